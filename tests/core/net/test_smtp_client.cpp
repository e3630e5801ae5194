#include "core/net/smtp.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"
#include "tests/core/net/smtp_server_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

using zq::net::SmtpError;
using zq::net::SmtpLogin;
using zq::net::SmtpMessage;
using zq::net::SmtpOptions;
using zq::test::SmtpTestServer;
using zq::test::TestCertificate;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;

namespace {

// A message with something awkward in each part: letters outside ASCII in the recipient's name and
// the subject, and a body line that begins with a dot. Cases change single fields of their own
// copy.
SmtpMessage kaart() {
    SmtpMessage m;
    m.fromName = QStringLiteral("Mari Maasikas");
    m.fromAddress = QStringLiteral("mari@demo.ee");
    m.toName = QStringLiteral("Jüri Jõgi");
    m.toAddresses = QStringLiteral("jyri@demo.ee");
    m.subject = QStringLiteral("Tasuarvestuskaart-Demo-Jüri_Jõgi-202603-nr-15.pdf");
    m.body = QStringLiteral("Tere!\n.Punktiga algav rida\nLisatud on kaart.");
    // The attachment is given as bytes and takes its name from the subject, so the subject has to
    // be set first.
    m.attachments.push_back({{}, QByteArray("%PDF-1.4 kaart\n"), m.subject});
    return m;
}

// Five seconds are plenty on the loopback and keep a hanging send from holding up the run. The
// deadline for the whole message keeps its default.
SmtpOptions shortTimeouts() {
    SmtpOptions o;
    o.connectTimeoutMs = 5000;
    o.readTimeoutMs = 5000;
    return o;
}

// Turns the outcome into text, with a marker for success, so that both can be compared in one
// expectation. An exception of another kind passes through and fails the case.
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
    // This server asks for no login, so none is requested and the stored password is empty.
    zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, shortTimeouts());
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("X-Envelope-From: mari@demo.ee")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("X-Envelope-To: jyri@demo.ee"));
    EXPECT_TRUE(mail.contains("Content-Type: multipart/mixed"));
    EXPECT_TRUE(mail.contains("Content-Type: application/pdf"));
    // The 15 bytes of the attachment become 20 base64 characters, which fit on one line of the
    // mail, so they can be searched for as one piece.
    EXPECT_TRUE(mail.contains(QByteArray("%PDF-1.4 kaart\n").toBase64()));
    // The subject and the names travel as UTF-8 encoded words and read back whole.
    EXPECT_TRUE(mail.contains("Subject: =?utf-8?B?"));
    const QJsonObject headers = server.headers(1);
    EXPECT_EQ(headers[u"subject"].toString(), kaart().subject);
    // The "to" entry is a list of pairs, name first and address second, hence the two steps of
    // at(0).
    EXPECT_EQ(headers[u"to"].toArray().at(0).toArray().at(0).toString(), kaart().toName);
    EXPECT_EQ(headers[u"attachments"].toArray().at(0).toString(), kaart().subject);
    // The body keeps its line that begins with a dot (stuffed on the wire).
    const QByteArray body = QString(kaart().body).replace(u'\n', QStringLiteral("\r\n")).toUtf8().toBase64();
    // The body is 46 bytes once its line breaks are CR LF, and the first 60 base64 characters hold
    // 45 of them. The line with the dot starts after 7 bytes, so it lies inside the compared part,
    // which also stays below the usual wrap at 76 characters.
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
    // One message carries both recipients in its envelope; it is not sent once for each address.
    EXPECT_TRUE(mail.contains("X-Envelope-To: a@demo.ee,b@demo.ee")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("Content-Type: text/plain; charset=utf-8"));
    EXPECT_FALSE(mail.contains("multipart"));
    EXPECT_EQ(server.headers(1)[u"to"].toArray().size(), 2);

    // Empty places in the list are no recipients; a list of none goes to the blind copy only.
    m.toAddresses = QStringLiteral(" , a@demo.ee,, b@demo.ee ,");
    zq::net::SmtpSaadaKiri(server.server(), false, {}, m, login, shortTimeouts());
    // The text splits into five pieces, three of them blank, and two recipients remain. The line
    // end in the expected text rules out a third one behind them.
    EXPECT_TRUE(server.mail(2).contains("X-Envelope-To: a@demo.ee,b@demo.ee\r\n"));
    EXPECT_EQ(server.headers(2)[u"to"].toArray().size(), 2);
    m.toAddresses = QStringLiteral(" , ");
    // With no address left in the list, the blind copy to the sender is what still gives the
    // message a recipient. It shows in the envelope and must not show in the To header.
    m.bccSender = true;
    zq::net::SmtpSaadaKiri(server.server(), false, {}, m, login, shortTimeouts());
    EXPECT_TRUE(server.mail(3).contains("X-Envelope-To: mari@demo.ee\r\n"));
    EXPECT_TRUE(server.headers(3)[u"to"].toArray().isEmpty());
}

// The server wants a login but offers no TLS: the password would cross the
// wire readable, so the client stops before AUTH.
TEST(SmtpClient, RefusesToLogInWithoutTls) {
    // The server is started with a login but without --tls, so it has no encryption to offer.
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na")});
    SmtpLogin login;
    const QString error = errorOf([&] {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("salas6na"), kaart(), login,
                               shortTimeouts());
    });
    EXPECT_TRUE(error.contains(QStringLiteral("ei paku krüptitud ühendust"))) << error.toStdString();
    // The log takes AUTH, MAIL and STARTTLS. Its being empty means that neither the password nor
    // the sender's address was sent.
    EXPECT_TRUE(server.commands().isEmpty()) << server.commands().join(u'|').toStdString();
    EXPECT_EQ(server.mailCount(), 0);
}

TEST(SmtpClient, ShowsTheServersRefusalWithItsCodes) {
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("jyri@demo.ee")});
    SmtpLogin login;
    // Caught here and not through errorOf, because the reply codes are checked as well as the
    // text.
    try {
        zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, shortTimeouts());
        ADD_FAILURE() << "sent";
    } catch (const SmtpError& e) {
        EXPECT_EQ(e.replyCode(), 550);
        EXPECT_EQ(e.enhancedCode(), QStringLiteral("5.1.1"));
        // The server's text comes first and both codes follow in brackets, so the user sees the
        // cause and support can look up the numbers.
        EXPECT_EQ(e.message(), QStringLiteral("Mailbox unavailable: jyri@demo.ee (veakood 550 5.1.1)"));
    }
    EXPECT_EQ(server.mailCount(), 0);
}

TEST(SmtpClient, AServerThatDoesNotAnswerTimesOut) {
    // Nobody accepts on this socket, yet the system completes the connection from the listen
    // queue. The connect therefore succeeds, and the wait for the greeting is what runs out after
    // 300 ms.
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

// No server is started for these two calls: the fault lies in the server text itself, a port that
// is no number and a host that is blank once trimmed.
TEST(SmtpClient, ServerTextWithABadPortOrNoHostIsRefused) {
    SmtpLogin login;
    EXPECT_EQ(errorOf([&] {
                  zq::net::SmtpSaadaKiri(QStringLiteral("mail.demo.ee:smtp"), false, {}, kaart(), login);
              }),
              QStringLiteral("SMTP-serveri pordi number 'smtp' ei sobi"));
    EXPECT_EQ(errorOf([&] { zq::net::SmtpSaadaKiri(QStringLiteral(" "), false, {}, kaart(), login); }),
              QStringLiteral("Kasutaja: SMTP-serveri nimi puudu !"));
}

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
    // An unreadable file gives an empty list, which would otherwise surface later as a puzzling
    // TLS error.
    ASSERT_EQ(o.extraCaCertificates.size(), 1);

    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // The queue holds a wrong password, an OK to the offered retry and then the right password.
    // The texts given with the answers tie them to the prompts they are meant for.
    dialogs.answerPassword(QStringLiteral("vale"), QStringLiteral("Sisestage kasutaja mari@demo.ee parool:"))
        .Answer(DialogAnswer::Ok, QStringLiteral("Proovime uuesti?"))
        .answerPassword(QStringLiteral("salas6na"));
    SmtpLogin login;
    zq::net::SmtpSaadaKiri(server.server(), true, {}, kaart(), login, o);
    EXPECT_EQ(server.mailCount(), 1);
    // What stays in the login is the accepted password, not the wrong one typed first.
    EXPECT_EQ(login.password, QStringLiteral("salas6na"));
    const QStringList questions = dialogs.Questions();
    ASSERT_EQ(questions.size(), 3);
    // Of the three questions the middle one offers the retry, and it starts with the server's
    // refusal.
    EXPECT_TRUE(questions.at(1).startsWith(QStringLiteral("VIGA:\n"))) << questions.at(1).toStdString();
    EXPECT_TRUE(questions.at(1).contains(QLatin1String("(veakood 535"))) << questions.at(1).toStdString();
    const QStringList commands = server.commands();
    ASSERT_FALSE(commands.isEmpty());
    // The upgrade has to be the first logged command, before the password or an address is sent.
    EXPECT_EQ(commands.first(), QStringLiteral("STARTTLS"));

    // The same login object is passed again and no answers are left in the queue, so a second
    // prompt would show up among the problems.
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
    // The login starts out filled with an older password, "vana", while the call brings "vale". No
    // dialogs are scripted, since a stored password that is refused must end in an error and not
    // in a prompt.
    SmtpLogin login{QStringLiteral("127.0.0.1"), QStringLiteral("mari@demo.ee"), QStringLiteral("vana")};
    try {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("vale"), kaart(), login, o);
        ADD_FAILURE() << "sent";
    } catch (const SmtpError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("(veakood 535"))) << e.message().toStdString();
    }
    EXPECT_EQ(server.mailCount(), 0);
    // Both fields must be emptied; a refused login kept here would be used again by the next send.
    EXPECT_TRUE(login.password.isEmpty());
    EXPECT_TRUE(login.userName.isEmpty());
}

TEST(SmtpClient, AnUntrustedCertificateEndsTheSendBeforeTheLogin) {
    TestCertificate certificate;
    SmtpTestServer server({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                           QStringLiteral("--tls"), certificate.cert(), certificate.key()});
    // The options lack extraCaCertificates, so the self-signed certificate has no issuer the
    // client knows.
    SmtpLogin login;
    const QString error = errorOf([&] {
        zq::net::SmtpSaadaKiri(server.server(), true, QStringLiteral("salas6na"), kaart(), login,
                               shortTimeouts());
    });
    EXPECT_TRUE(error.contains(QLatin1String("TLS"))) << error.toStdString();
    // STARTTLS itself may be in the log, because the certificate is seen only after that command.
    // AUTH must not follow it.
    for (const QString& c : server.commands())
        EXPECT_FALSE(c.startsWith(QLatin1String("AUTH"))) << c.toStdString();
    EXPECT_EQ(server.mailCount(), 0);
}

// Addresses that would add commands or header lines are refused before any
// connection, and the message names the field the address came from.
TEST(SmtpClient, AddressesThatWouldChangeTheCommandsAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        // An empty fromField or toField leaves the default caption, "Saatja aadress" or "Saaja
        // aadress"; a caller's caption replaces it.
        QString from, to, fromField, toField;
        QString named; // the field the message begins with
    };
    const QString mari = QStringLiteral("mari@demo.ee"), jyri = QStringLiteral("jyri@demo.ee");
    // In SMTP an address stands between '<' and '>' on a line that ends in CR LF. A bracket or
    // line break inside it would end the address early, and the rest would be read as a parameter
    // or as a new command. The list row has its fault in the second of three addresses, so
    // checking the first alone is not enough.
    const Case cases[] = {
        {"CR LF and a command in the sender",
         QStringLiteral("mari@demo.ee\r\nRCPT TO:<kuri@kuri.ee>"),
         jyri,
         {},
         {},
         QStringLiteral("Saatja aadress")},
        {"a line feed and a header in the recipient",
         mari,
         QStringLiteral("jyri@demo.ee\nBcc: kuri@kuri.ee"),
         {},
         {},
         QStringLiteral("Saaja aadress")},
        {"a lone CR in the recipient",
         mari,
         QStringLiteral("jyri@demo.ee\rkuri@kuri.ee"),
         {},
         {},
         QStringLiteral("Saaja aadress")},
        {"'>' and a parameter in one address of a list",
         mari,
         QStringLiteral("a@demo.ee, b@demo.ee> NOTIFY=NEVER, c@demo.ee"),
         {},
         {},
         QStringLiteral("Saaja aadress")},
        {"'<' in the recipient",
         mari,
         QStringLiteral("<jyri@demo.ee"),
         {},
         {},
         QStringLiteral("Saaja aadress")},
        {"a control character in the recipient",
         mari,
         QStringLiteral("jyri@demo.ee\x01"),
         {},
         {},
         QStringLiteral("Saaja aadress")},
        {"DEL in the sender",
         QStringLiteral("mari\x7f@demo.ee"),
         jyri,
         {},
         {},
         QStringLiteral("Saatja aadress")},
        {"a C1 control in the sender under the caller's caption",
         QString(mari + QChar(0x85)),
         jyri,
         QStringLiteral("Kasutaja e-post"),
         {},
         QStringLiteral("Kasutaja e-post")},
        {"NUL in the recipient under the caller's caption",
         mari,
         QString(jyri + QChar(0)),
         {},
         QStringLiteral("Töötaja e-post"),
         QStringLiteral("Töötaja e-post")},
    };
    // One server serves all rows. As nothing may ever reach it, an empty log after a row also
    // holds for the rows before it.
    SmtpTestServer server;
    for (const Case& c : cases) {
        SmtpMessage m = kaart();
        m.fromAddress = c.from;
        m.toAddresses = c.to;
        m.fromField = c.fromField;
        m.toField = c.toField;
        // The blind copy makes the sender a recipient too, and the message must still name the
        // field where the address was typed.
        m.bccSender = true;
        SmtpLogin login;
        try {
            zq::net::SmtpSaadaKiri(server.server(), false, {}, m, login, shortTimeouts());
            ADD_FAILURE() << c.what << ": sent";
        } catch (const SmtpError& e) {
            // The caption is followed by a blank and the quoted address, so a longer caption with
            // the same beginning would not match.
            EXPECT_TRUE(e.message().startsWith(c.named + QStringLiteral(" '")))
                << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("ei sobi"))) << c.what;
            // The refused address is quoted in the message, so its line breaks have to be replaced
            // there as well.
            EXPECT_FALSE(e.message().contains(u'\n') || e.message().contains(u'\r')) << c.what;
            // Trying again cannot cure a wrong address, so it must not be flagged as a fault of
            // the connection.
            EXPECT_FALSE(e.isConnectionError()) << c.what;
        }
        EXPECT_TRUE(server.commands().isEmpty())
            << c.what << ": " << server.commands().join(u'|').toStdString();
        EXPECT_EQ(server.mailCount(), 0) << c.what;
    }
}

// Joins the text to itself the given number of times; zero or less gives an empty string.
QString repeated(const QString& text, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Header texts as a mail reader shows them: whole (long texts split into
// encoded words and folded lines), with a line break turned into a blank
// instead of starting a header, and a text that only looks like an encoded
// word kept as typed.
TEST(SmtpClient, HeaderTextsArriveEncodedAndFoldedAsTheyWereMeant) {
    struct Case {
        const char* what;
        QString subject, fromName, attachment;
        QString shownSubject, shownFrom; // empty: as given
    };
    // One copy is 34 bytes in UTF-8, so the eightfold subject has 272. An encoded word may be 75
    // characters long, which leaves room for 45 bytes, so at least seven words are needed. The
    // last sign is a surrogate pair in UTF-16 and must not be cut in two between words.
    const QString estonian = QStringLiteral("Õunapuu Äärmine Šõž ü 😀 ");
    // Each character of a line break becomes one blank: CR LF in the subject gives two, the single
    // LF in the name gives one. The subject that looks encoded is plain ASCII, yet it has to be
    // encoded itself, or a mail reader would decode it.
    const Case cases[] = {
        {"a long Estonian subject with a character outside the BMP", repeated(estonian, 8),
         QStringLiteral("Jüri Õunapuu"),
         QStringLiteral("Tasuarvestuskaart-Õie-Ääremaa-") + repeated(estonian, 3) + QStringLiteral(".pdf")},
        {"a subject and a name with line breaks and headers after them",
         QStringLiteral("Arve 15\r\nBcc: kuri@kuri.ee"), QStringLiteral("Mari \"Kuri\"\nBcc: kuri@kuri.ee"),
         QStringLiteral("arve\r\n15.pdf"), QStringLiteral("Arve 15  Bcc: kuri@kuri.ee"),
         QStringLiteral("Mari \"Kuri\" Bcc: kuri@kuri.ee")},
        {"a plain subject that looks like an encoded word", QStringLiteral("=?utf-8?B?SGVp?= ja muud"),
         QStringLiteral("Mari Maasikas"), QStringLiteral("arve.pdf")},
        {"a long plain subject",
         repeated(QStringLiteral("Arve number 15 kuupäevaga 01.03.2026, "), 10).toLatin1(),
         QStringLiteral("Mari Maasikas"), QStringLiteral("arve.pdf")},
    };
    SmtpTestServer server;
    // Counts the mails along with the shared server, so n is also the number of the mail just
    // sent.
    int n = 0;
    for (const Case& c : cases) {
        SmtpMessage m = kaart();
        m.subject = c.subject;
        m.fromName = c.fromName;
        m.attachments.first().name = c.attachment;
        SmtpLogin login;
        zq::net::SmtpSaadaKiri(server.server(), false, {}, m, login, shortTimeouts());
        // Stops at the first mail that did not arrive, as every later number would then point at
        // the wrong one.
        ASSERT_EQ(server.mailCount(), ++n) << c.what;
        const QJsonObject h = server.headers(n);
        EXPECT_EQ(h[u"subject"].toString(), c.shownSubject.isEmpty() ? c.subject : c.shownSubject) << c.what;
        const QJsonArray from = h[u"from"].toArray().at(0).toArray();
        EXPECT_EQ(from.at(0).toString(), c.shownFrom.isEmpty() ? c.fromName : c.shownFrom) << c.what;
        EXPECT_EQ(from.at(1).toString(), QStringLiteral("mari@demo.ee")) << c.what;
        // Only a CR LF occurs in these attachment names, so replacing that pair gives the name a
        // reader should see for every row.
        EXPECT_EQ(h[u"attachments"].toArray().at(0).toString(),
                  QString(c.attachment).replace(QLatin1String("\r\n"), QLatin1String("  ")))
            << c.what;
        // 78 characters is the line length the mail format recommends, so longer headers must have
        // been folded.
        EXPECT_LE(h[u"longestHeaderLine"].toInt(), 78) << c.what;
        EXPECT_TRUE(h[u"defects"].toArray().isEmpty()) << c.what;
        // Text after a line break may stay inside its own header, but must never become a Bcc
        // header.
        for (const QJsonValue name : h[u"names"].toArray())
            EXPECT_NE(name.toString().toLower(), QStringLiteral("bcc")) << c.what;
        // The line end after the address shows that the texts added no recipient to the envelope
        // either.
        EXPECT_TRUE(server.mail(n).contains("X-Envelope-To: jyri@demo.ee\r\n")) << c.what;
    }
}

// A server on 127.0.0.1 that keeps each answer just inside the client's
// read limit: it drips a greeting that never ends, or answers every command
// whole, but each only after a pause. Or one that says all its replies at
// once and closes before the client has written anything.
class SlowSmtpServer {
public:
    enum class Mode { DripGreeting, SlowReplies, AllAtOnceThenClose };
    // The port is left at 0, so the system picks a free one and getsockname reads it back. The
    // socket listens before the constructor returns, so a client can connect at once, even if the
    // thread has not reached its accept.
    SlowSmtpServer(Mode mode, int pauseMs) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
            ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("the slow server could not listen");
        m_port = ntohs(a.sin_port);
        // Started last, when the socket and the port are set, as the thread uses the socket
        // straight away.
        m_thread = std::thread([this, mode, pauseMs] { serve(mode, pauseMs); });
    }
    // The flag ends the thread's loops, and the join comes before the close so that the thread
    // never polls a descriptor that is already closed.
    ~SlowSmtpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Atomic behind this call, as the server thread sets it while the test's thread reads it.
    bool mailTaken() const { return m_taken; }

private:
    // Waits up to ms for the stop or for bytes from the client.
    bool wait(int fd, int ms) {
        // Waits in slices of at most 20 ms, so that a stop is noticed quickly; 100 ms are five
        // polls. A client that hangs up also ends the wait with true, and the read that follows
        // then returns 0.
        for (int waited = 0; waited < ms && !m_stop; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, qMin(20, ms - waited)) > 0)
                return true;
        }
        return false;
    }
    void pause(int ms) {
        // Sleeps in steps of 10 ms for the same reason: 350 ms are 35 steps, and a stop cuts the
        // rest short.
        for (int waited = 0; waited < ms && !m_stop; waited += 10)
            ::usleep(10000);
    }
    bool say(int fd, const QByteArray& line) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; the signal sent
        // otherwise would end the whole test process. A partly sent line counts as failed too.
        return ::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size();
    }
    void serve(Mode mode, int pauseMs) {
        // Looks for a client in turns of 100 ms, so a server nobody connects to can still be
        // stopped. One connection is served, then the thread ends.
        while (!m_stop && !wait(m_listen, 100)) {
        }
        const int fd = m_stop ? -1 : ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // The hyphen in "220-" announces a further line of the same reply, so the dripped greeting
        // is never complete. The loop ends when the client closes or the server is stopped. The
        // second mode writes the replies for a whole session, from greeting to farewell, without
        // reading a single command.
        if (mode == Mode::DripGreeting)
            while (!m_stop && say(fd, "220-bitte oodake\r\n"))
                pause(pauseMs);
        else if (mode == Mode::AllAtOnceThenClose)
            say(fd, "220 kiire\r\n250 tere\r\n250 saatja\r\n250 saaja\r\n354 edasi\r\n250 vastu võetud\r\n"
                    "221 head aega\r\n");
        else
            answerSlowly(fd, pauseMs);
        ::close(fd);
    }
    void answerSlowly(int fd, int pauseMs) {
        pause(pauseMs);
        say(fd, "220 aeglane\r\n");
        QByteArray buffer;
        bool inData = false;
        while (!m_stop) {
            // Commands are cut out of the buffer line by line, since one read may bring half a
            // line or several.
            const qsizetype eol = buffer.indexOf("\r\n");
            if (eol < 0) {
                char chunk[4096];
                // -1 covers both nothing yet and a failed read, and the loop goes round again. 0
                // means that the client has closed, which ends the session.
                const ssize_t got = wait(fd, 100) ? ::recv(fd, chunk, sizeof(chunk), 0) : -1;
                if (got == 0)
                    return;
                if (got > 0)
                    buffer.append(chunk, got);
                continue;
            }
            const QByteArray line = buffer.left(eol);
            buffer.remove(0, eol + 2);
            // Lines of the mail itself get no reply and no pause; the single dot that ends them
            // does.
            if (inData && line != ".")
                continue;
            pause(pauseMs);
            if (inData) {
                inData = false;
                // Set before the reply goes out, so the flag is already there when the client
                // learns that its mail was taken.
                m_taken = true;
                say(fd, "250 vastu võetud\r\n");
            } else if (line.toUpper() == "DATA") {
                inData = true;
                say(fd, "354 edasi\r\n");
            } else {
                // Greeting, sender, recipient and farewell all get this one line. The client is
                // therefore offered no extensions, neither STARTTLS nor a login.
                say(fd, "250 korras\r\n");
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_taken{false};
    // Declared after the members the thread uses, so they are initialised before it can start.
    std::thread m_thread;
};

// Every answer comes just inside the read limit, so only the deadline of the
// whole message ends the send: in a few seconds, not after the server's
// whole drip.
TEST(SmtpClient, AServerJustInsideTheReadLimitIsGivenUpAtTheDeadline) {
    struct Case {
        const char* what;
        SlowSmtpServer::Mode mode;
        int pauseMs;
    };
    // Both pauses are below the read limit of 500 ms set further down, so no single wait runs out.
    // With 350 ms the replies come at about 350, 700 and 1050 ms, and the third is past the
    // deadline of 1000.
    const Case cases[] = {
        {"a greeting that never ends", SlowSmtpServer::Mode::DripGreeting, 150},
        {"every reply after a pause", SlowSmtpServer::Mode::SlowReplies, 350},
    };
    for (const Case& c : cases) {
        // A new server for each row, as one object serves a single connection.
        SlowSmtpServer server(c.mode, c.pauseMs);
        SmtpOptions o = shortTimeouts();
        o.readTimeoutMs = 500;
        o.messageDeadlineMs = 1000;
        SmtpLogin login;
        QElapsedTimer timer;
        timer.start();
        try {
            zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, o);
            ADD_FAILURE() << c.what << ": sent";
        } catch (const SmtpError& e) {
            // The deadline of 1000 ms appears in the text as one second.
            EXPECT_TRUE(e.message().contains(QLatin1String("1 sekundi jooksul")))
                << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.isConnectionError()) << c.what;
        }
        // The margin above one second allows for a busy machine. The drip has no end of its own,
        // so a send without a deadline would hang there.
        EXPECT_LT(timer.elapsed(), 2500) << c.what;
        // The slow server would need six pauses, about 2.1 seconds, to accept the mail. That is
        // still under the time limit above, so this check is the one that shows the send stopped
        // early.
        EXPECT_FALSE(server.mailTaken()) << c.what;
    }
}

// Replies that were all buffered before the server went away must not answer
// commands the server never got: the send fails instead of counting as done.
TEST(SmtpClient, RepliesLeftByAServerThatClosedDoNotMakeTheMailSent) {
    // The pause has no effect in this mode.
    SlowSmtpServer server(SlowSmtpServer::Mode::AllAtOnceThenClose, 0);
    SmtpLogin login;
    try {
        zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, shortTimeouts());
        ADD_FAILURE() << "sent";
    } catch (const SmtpError& e) {
        // The cause is the replies that came ahead of their commands, whether
        // the closed socket shows before the next command or not.
        EXPECT_TRUE(e.message().contains(QStringLiteral("enne käsku"))) << e.message().toStdString();
        // Flagged as the connection's fault, which tells a caller that another try may help.
        EXPECT_TRUE(e.isConnectionError());
    }
}

// Port 587 is the submission port: the connection must be upgraded with
// STARTTLS before anything else, and a server there that does not offer it
// gets nothing, not even the sender's address. The loopback server listens
// on 587 itself (waiting while another test holds the port).
TEST(SmtpClient, OnPort587OnlyAStartTlsConnectionCarriesTheMail) {
    struct Case {
        const char* what;
        bool tls;
        QString error; // empty: sent
    };
    const Case cases[] = {
        {"a plain server", false,
         QStringLiteral("SMTP-server 127.0.0.1 ei paku STARTTLS-i: turvalist ühendust ei saa luua")},
        {"a server that offers STARTTLS", true, {}},
    };
    TestCertificate certificate;
    for (const Case& c : cases) {
        QStringList options{QStringLiteral("--port"), QStringLiteral("587")};
        if (c.tls)
            options << QStringLiteral("--tls") << certificate.cert() << certificate.key();
        // Lives for one pass of the loop, so the port is free again before the next row asks for
        // it.
        SmtpTestServer server(options);
        // The rule hangs on the port number, so a server on another port would make the row
        // meaningless.
        ASSERT_EQ(server.server(), QStringLiteral("127.0.0.1:587")) << c.what;
        SmtpOptions o = shortTimeouts();
        // Given in both rows, so the plain server cannot be refused because of a certificate.
        o.extraCaCertificates = certificate.trusted();
        SmtpLogin login;
        // No login is asked for here, and the encrypted connection is still demanded.
        EXPECT_EQ(errorOf([&] { zq::net::SmtpSaadaKiri(server.server(), false, {}, kaart(), login, o); }),
                  c.error.isEmpty() ? QStringLiteral("<no error>") : c.error)
            << c.what;
        EXPECT_EQ(server.mailCount(), c.error.isEmpty() ? 1 : 0) << c.what;
        // value(0) gives an empty string for an empty list, which is just what the plain server
        // must show: not one logged command.
        EXPECT_EQ(server.commands().value(0), c.tls ? QStringLiteral("STARTTLS") : QString()) << c.what;
    }
}

// The capturing send gives every failure back as its result and says which
// ones were the connection's, so that a run over many documents can offer
// to try again; what the user cancelled is no failure and goes on.
TEST(SmtpClient, TheCapturingSendReturnsFailuresAndFlagsTheConnectionsOnes) {
    // Listening and closing again yields a port that was free a moment ago and has nobody behind
    // it, so the connection is refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    SmtpTestServer server;
    SmtpTestServer refusing({QStringLiteral("--reject-rcpt"), QStringLiteral("jyri@demo.ee")});
    struct Case {
        const char* what;
        QString server;
        bool sent, connection;
        QString error; // what the text begins with
    };
    const Case cases[] = {
        {"sent", server.server(), true, false, {}},
        {"nobody listening", closedServer, false, true,
         QStringLiteral("SMTP-serveriga 127.0.0.1 ei saa ühendust")},
        {"the recipient refused", refusing.server(), false, false,
         QStringLiteral("Mailbox unavailable: jyri@demo.ee (veakood 550 5.1.1)")},
        {"a port that is no number", QStringLiteral("127.0.0.1:smtp"), false, false,
         QStringLiteral("SMTP-serveri pordi number 'smtp' ei sobi")},
    };
    for (const Case& c : cases) {
        SmtpLogin login;
        // Both results start with the wrong value, the flag reversed and the text "eelmine". A
        // send that forgets to write either of them is caught, and a success has to empty the
        // text.
        bool connection = !c.connection;
        QString error = QStringLiteral("eelmine");
        EXPECT_EQ(
            zq::net::SmtpProoviSaata(c.server, false, {}, connection, error, kaart(), login, shortTimeouts()),
            c.sent)
            << c.what;
        EXPECT_EQ(connection, c.connection) << c.what;
        EXPECT_TRUE(c.error.isEmpty() ? error.isEmpty() : error.startsWith(c.error))
            << c.what << ": " << error.toStdString();
    }
    // Just one row may have reached this server; the row with the bad port must not have found its
    // way to it.
    EXPECT_EQ(server.mailCount(), 1);
    EXPECT_EQ(refusing.mailCount(), 0);

    // The password prompt cancelled: raised, not returned.
    TestCertificate certificate;
    SmtpTestServer tls({QStringLiteral("--auth"), QStringLiteral("mari@demo.ee:salas6na"),
                        QStringLiteral("--tls"), certificate.cert(), certificate.key()});
    SmtpOptions o = shortTimeouts();
    o.extraCaCertificates = certificate.trusted();
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // The queue holds a cancelled prompt and nothing else, so the send has no password to go on
    // with.
    dialogs.cancelPassword(QStringLiteral("Sisestage kasutaja mari@demo.ee parool:"));
    SmtpLogin login;
    bool connection = false;
    QString error;
    // An exception lets a run over many documents stop at once; returned as a failure, the
    // cancelling would look like one more mail that could not be sent.
    EXPECT_THROW(zq::net::SmtpProoviSaata(tls.server(), true, {}, connection, error, kaart(), login, o),
                 zq::net::SmtpCancelled);
    EXPECT_EQ(tls.mailCount(), 0);
    // The prompt was really shown and used up its answer, so the exception does not come from an
    // earlier step.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

} // namespace
