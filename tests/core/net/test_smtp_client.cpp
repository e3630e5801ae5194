#include "core/net/smtp.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"
#include "tests/core/net/smtp_server_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

using zq::net::SmtpError;
using zq::net::SmtpLogin;
using zq::net::SmtpMessage;
using zq::net::SmtpOptions;
using zq::test::SmtpTestServer;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;

namespace {

SmtpMessage kaart() {
    SmtpMessage m;
    m.fromName = QStringLiteral("Mari Maasikas");
    m.fromAddress = QStringLiteral("mari@demo.ee");
    m.toName = QStringLiteral("Jüri Jõgi");
    m.toAddresses = QStringLiteral("jyri@demo.ee");
    m.subject = QStringLiteral("Tasuarvestuskaart-Demo-Jüri_Jõgi-202603-nr-15.pdf");
    m.body = QStringLiteral("Tere!\n.Punktiga algav rida\nLisatud on kaart.");
    m.attachments.push_back({{}, QByteArray("%PDF-1.4 kaart\n"), m.subject});
    return m;
}

SmtpOptions shortTimeouts() {
    SmtpOptions o;
    o.connectTimeoutMs = 5000;
    o.readTimeoutMs = 5000;
    return o;
}

QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

TEST(SmtpClient, SendsAMessageWithItsPdfToTheServer) {
    SmtpTestServer server;
    SmtpLogin login;
    zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, shortTimeouts());
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("X-Envelope-From: mari@demo.ee")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("X-Envelope-To: jyri@demo.ee"));
    EXPECT_TRUE(mail.contains("Content-Type: multipart/mixed"));
    EXPECT_TRUE(mail.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(mail.contains(QByteArray("%PDF-1.4 kaart\n").toBase64()));
    // The subject and the recipient's name travel as UTF-8 encoded words.
    EXPECT_TRUE(mail.contains(
        QByteArray(QByteArray("Subject: =?utf-8?B?") + kaart().subject.toUtf8().toBase64() + "?=")));
    // The body keeps its line that begins with a dot (stuffed on the wire).
    const QByteArray body = QString(kaart().body).replace(u'\n', QStringLiteral("\r\n")).toUtf8().toBase64();
    EXPECT_TRUE(mail.contains(body.left(60)));
    EXPECT_TRUE(login.password.isEmpty());
}

TEST(SmtpClient, SendsToEveryAddressOfAListAndPlainTextWithoutAttachment) {
    SmtpTestServer server;
    SmtpMessage m = kaart();
    m.attachments.clear();
    m.toAddresses = QStringLiteral("a@demo.ee, b@demo.ee");
    SmtpLogin login;
    zq::net::SmtpSaadaKiri(server.server(), false, {}, m, login, shortTimeouts());
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("X-Envelope-To: a@demo.ee,b@demo.ee")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("Content-Type: text/plain; charset=utf-8"));
    EXPECT_FALSE(mail.contains("multipart"));
}

// The server wants a login but offers no TLS: the password would cross the
// wire readable, so the client stops before AUTH.
TEST(SmtpClient, RefusesToLogInWithoutTls) {
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na")});
    SmtpLogin login;
    const QString error = errorOf([&] {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("salas6na"), kaart(), login,
                               shortTimeouts());
    });
    EXPECT_TRUE(error.contains(QStringLiteral("ei paku krüptitud ühendust"))) << error.toStdString();
    EXPECT_TRUE(server.commands().isEmpty()) << server.commands().join(u'|').toStdString();
    EXPECT_EQ(server.mailCount(), 0);
}

TEST(SmtpClient, ShowsTheServersRefusalWithItsCodes) {
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("jyri@demo.ee")});
    SmtpLogin login;
    try {
        zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, shortTimeouts());
        ADD_FAILURE() << "sent";
    } catch (const SmtpError& e) {
        EXPECT_EQ(e.replyCode(), 550);
        EXPECT_EQ(e.enhancedCode(), QStringLiteral("5.1.1"));
        EXPECT_EQ(e.message(), QStringLiteral("Mailbox unavailable: jyri@demo.ee (veakood 550 5.1.1)"));
    }
    EXPECT_EQ(server.mailCount(), 0);
}

TEST(SmtpClient, AServerThatDoesNotAnswerTimesOut) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SmtpOptions o = shortTimeouts();
    o.readTimeoutMs = 300;
    SmtpLogin login;
    const QString error = errorOf([&] {
        zq::net::SmtpSaadaKiri(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), false, {}, kaart(),
                               login, o);
    });
    EXPECT_TRUE(error.contains(QLatin1String("aegumine"))) << error.toStdString();
}

TEST(SmtpClient, ServerTextWithABadPortOrNoHostIsRefused) {
    SmtpLogin login;
    EXPECT_EQ(errorOf([&] {
                  zq::net::SmtpSaadaKiri(QStringLiteral("mail.demo.ee:smtp"), false, {}, kaart(), login);
              }),
              QStringLiteral("SMTP-serveri pordi number 'smtp' ei sobi"));
    EXPECT_EQ(errorOf([&] { zq::net::SmtpSaadaKiri(QStringLiteral(" "), false, {}, kaart(), login); }),
              QStringLiteral("Kasutaja: SMTP-serveri nimi puudu !"));
}

// A certificate for 127.0.0.1 the client is told to trust.
struct TestCertificate {
    TestCertificate() {
        const int rc = QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key(),
             QStringLiteral("-out"), cert(), QStringLiteral("-days"), QStringLiteral("1"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (rc != 0)
            throw std::runtime_error("openssl could not make a certificate");
    }
    QString key() const { return dir.filePath(QStringLiteral("key.pem")); }
    QString cert() const { return dir.filePath(QStringLiteral("cert.pem")); }
    QTemporaryDir dir;
};

// Over STARTTLS the typed password is asked for, a refusal shown with the
// server's reply and a retry offered; the accepted password is remembered
// for the next send of the run.
TEST(SmtpClient, LogsInOverStartTlsAskingAndRememberingThePassword) {
    TestCertificate certificate;
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                           QStringLiteral("--tls"), certificate.cert(), certificate.key(),
                           QStringLiteral("--require-starttls")});
    SmtpOptions o = shortTimeouts();
    o.extraCaCertificates = QSslCertificate::fromPath(certificate.cert());
    ASSERT_EQ(o.extraCaCertificates.size(), 1);

    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    dialogs.answerPassword(QStringLiteral("vale"), QStringLiteral("Sisestage kasutaja mari@demo.ee parool:"))
        .Answer(DialogAnswer::Ok, QStringLiteral("Proovime uuesti?"))
        .answerPassword(QStringLiteral("salas6na"));
    SmtpLogin login;
    zq::net::SmtpSaadaKiri(server.server(), true, {}, kaart(), login, o);
    EXPECT_EQ(server.mailCount(), 1);
    EXPECT_EQ(login.password, QStringLiteral("salas6na"));
    const QStringList questions = dialogs.Questions();
    ASSERT_EQ(questions.size(), 3);
    EXPECT_TRUE(questions.at(1).startsWith(QStringLiteral("VIGA:\n"))) << questions.at(1).toStdString();
    EXPECT_TRUE(questions.at(1).contains(QLatin1String("(veakood 535"))) << questions.at(1).toStdString();
    const QStringList commands = server.commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), QStringLiteral("STARTTLS"));

    zq::net::SmtpSaadaKiri(server.server(), true, {}, kaart(), login, o);
    EXPECT_EQ(server.mailCount(), 2);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

TEST(SmtpClient, AStoredPasswordRefusedIsShownAndForgotten) {
    TestCertificate certificate;
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                           QStringLiteral("--tls"), certificate.cert(), certificate.key()});
    SmtpOptions o = shortTimeouts();
    o.extraCaCertificates = QSslCertificate::fromPath(certificate.cert());
    SmtpLogin login{QStringLiteral("127.0.0.1"), QStringLiteral("mari@demo.ee"), QStringLiteral("vana")};
    try {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("vale"), kaart(), login, o);
        ADD_FAILURE() << "sent";
    } catch (const SmtpError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("(veakood 535"))) << e.message().toStdString();
    }
    EXPECT_EQ(server.mailCount(), 0);
    EXPECT_TRUE(login.password.isEmpty());
    EXPECT_TRUE(login.userName.isEmpty());
}

TEST(SmtpClient, AnUntrustedCertificateEndsTheSendBeforeTheLogin) {
    TestCertificate certificate;
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                           QStringLiteral("--tls"), certificate.cert(), certificate.key()});
    SmtpLogin login;
    const QString error = errorOf([&] {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("salas6na"), kaart(), login,
                               shortTimeouts());
    });
    EXPECT_TRUE(error.contains(QLatin1String("TLS"))) << error.toStdString();
    for (const QString& c : server.commands())
        EXPECT_FALSE(c.startsWith(QLatin1String("AUTH"))) << c.toStdString();
    EXPECT_EQ(server.mailCount(), 0);
}

} // namespace
