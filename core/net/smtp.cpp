#include "core/net/smtp.h"

#include "core/net/smtp_reply.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>

namespace zq::net {

using zq::util::_;

namespace {

// One conversation with the server over one socket; every wait is bounded
// by the time-out of its kind and by the deadline of the whole message.
class SmtpSession {
public:
    SmtpSession(const QString& host, int port, const SmtpOptions& options)
        : m_host(host)
        , m_port(port)
        , m_options(options)
        , m_deadline(options.messageDeadlineMs > 0 ? QDeadlineTimer(options.messageDeadlineMs)
                                                   : QDeadlineTimer(QDeadlineTimer::Forever)) {}
    ~SmtpSession() { m_socket.abort(); }

    void connect();
    SmtpReply command(const QByteArray& line, int expectedClass, bool logged = true);
    void ehlo();
    void startTls();
    bool isEncrypted() const { return m_socket.isEncrypted(); }
    bool offers(const QString& keyword) const;
    void sendData(const QByteArray& message);
    void quit();
    const QString& host() const { return m_host; }

private:
    SmtpReply readReply();
    void send(const QByteArray& bytes);
    [[noreturn]] void socketFailed(const QString& what);
    int waitLimit(int limitMs) const;
    void configureTls();

    QString m_host;
    int m_port;
    const SmtpOptions& m_options;
    QDeadlineTimer m_deadline;
    QSslSocket m_socket;
    SmtpReplyReader m_reader;
    QStringList m_extensions;
};

QString replyMessage(const SmtpReply& r) {
    QString text = r.text() + QStringLiteral(" (veakood ") + QString::number(r.code);
    if (!r.enhancedCode.isEmpty())
        text += u' ' + r.enhancedCode;
    return text + u')';
}

// A wait that ended when the deadline passed says so, whatever the socket
// reports.
void SmtpSession::socketFailed(const QString& what) {
    if (m_deadline.hasExpired())
        throw SmtpError(_("SMTP-server %1 ei võtnud kirja vastu %2 sekundi jooksul: saatmine katkestati")
                            .arg(m_host)
                            .arg(m_options.messageDeadlineMs / 1000.0),
                        0, {}, true);
    throw SmtpError(_("SMTP-serveriga %1 ei saa ühendust: %2 (%3)").arg(m_host, what, m_socket.errorString()),
                    0, {}, true);
}

void SmtpSession::configureTls() {
    QSslConfiguration conf = m_socket.sslConfiguration();
    QList<QSslCertificate> cas = QSslConfiguration::systemCaCertificates();
    cas << m_options.extraCaCertificates;
    conf.setCaCertificates(cas);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket.setSslConfiguration(conf);
    m_socket.setPeerVerifyName(m_host);
}

// The wait for one step: its own limit, or what is left of the deadline.
int SmtpSession::waitLimit(int limitMs) const {
    const qint64 left = m_deadline.remainingTime();
    return left < 0 ? limitMs : int(qMin<qint64>(limitMs, left));
}

void SmtpSession::connect() {
    if (m_port == 465) {
        configureTls();
        m_socket.connectToHostEncrypted(m_host, quint16(m_port));
        if (!m_socket.waitForEncrypted(waitLimit(m_options.connectTimeoutMs)))
            socketFailed(_("TLS-ühendus ei õnnestunud"));
    } else {
        m_socket.connectToHost(m_host, quint16(m_port));
        if (!m_socket.waitForConnected(waitLimit(m_options.connectTimeoutMs)))
            socketFailed(_("ühendus ei õnnestunud"));
    }
    const SmtpReply greeting = readReply();
    if (greeting.code != 220)
        throw SmtpError(replyMessage(greeting), greeting.code, greeting.enhancedCode);
}

SmtpReply SmtpSession::readReply() {
    for (;;) {
        if (std::optional<SmtpReply> r = m_reader.next())
            return *r;
        // A reply that keeps coming in pieces is given up all the same.
        if (m_deadline.hasExpired())
            socketFailed(_("server ei vasta (aegumine)"));
        if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(waitLimit(m_options.readTimeoutMs))) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                socketFailed(_("server sulges ühenduse"));
            socketFailed(_("server ei vasta (aegumine)"));
        }
        m_reader.add(m_socket.readAll());
    }
}

// A server that sent all its replies at once and closed leaves them in the
// reader while the socket is already gone: a write it cannot take must fail
// the message, or the buffered replies would answer every command and the
// mail would count as sent. The session sends one command at a time, so a
// reply that is already waiting before a command came ahead of it: whether
// the closed socket shows yet or not, such replies answer nothing.
void SmtpSession::send(const QByteArray& bytes) {
    if (m_reader.hasPending() || m_socket.bytesAvailable() > 0)
        throw SmtpError(
            _("SMTP-server %1 saatis vastuse enne käsku: ühendus katkestati, kirja ei saadetud").arg(m_host),
            0, {}, true);
    if (m_socket.state() != QAbstractSocket::ConnectedState || m_socket.write(bytes) != bytes.size())
        socketFailed(_("server sulges ühenduse"));
    if (!m_socket.waitForBytesWritten(waitLimit(m_options.readTimeoutMs)) && m_socket.bytesToWrite() > 0)
        socketFailed(_("saatmine ei õnnestunud"));
}

SmtpReply SmtpSession::command(const QByteArray& line, int expectedClass, bool) {
    send(line + "\r\n");
    SmtpReply r = readReply();
    if (r.code / 100 != expectedClass)
        throw SmtpError(replyMessage(r), r.code, r.enhancedCode);
    return r;
}

void SmtpSession::ehlo() {
    const QByteArray name = m_options.helloName.toLatin1();
    send("EHLO " + name + "\r\n");
    SmtpReply r = readReply();
    if (r.code / 100 != 2) {
        command("HELO " + name, 2);
        m_extensions.clear();
        return;
    }
    m_extensions = r.lines.mid(1);
}

bool SmtpSession::offers(const QString& keyword) const {
    for (const QString& e : m_extensions) {
        const QStringList words = e.split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first().compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        if (words.size() > 1 && keyword.startsWith(QLatin1String("AUTH=")) &&
            words.first().compare(QLatin1String("AUTH"), Qt::CaseInsensitive) == 0)
            for (const QString& w : words.mid(1))
                if (w.compare(keyword.mid(5), Qt::CaseInsensitive) == 0)
                    return true;
    }
    return false;
}

void SmtpSession::startTls() {
    command("STARTTLS", 2);
    if (m_reader.hasPending())
        throw SmtpError(_("SMTP-server saatis andmeid enne TLS-ühendust"), 0, {}, true);
    configureTls();
    m_socket.startClientEncryption();
    if (!m_socket.waitForEncrypted(waitLimit(m_options.connectTimeoutMs)))
        socketFailed(_("TLS-ühendus ei õnnestunud"));
    ehlo();
}

void SmtpSession::sendData(const QByteArray& message) {
    command("DATA", 3);
    QByteArray stuffed;
    for (QByteArray line : message.split('\n')) {
        if (line.startsWith('.'))
            line.prepend('.');
        stuffed += line + '\n';
    }
    stuffed.chop(1);
    if (!stuffed.endsWith("\r\n"))
        stuffed += "\r\n";
    send(stuffed);
    command(".", 2);
}

void SmtpSession::quit() {
    m_socket.write("QUIT\r\n");
    m_socket.waitForBytesWritten(1000);
    m_socket.disconnectFromHost();
}

void splitServer(const QString& server, QString& host, int& port) {
    const QString s = server.trimmed();
    const qsizetype colon = s.indexOf(u':');
    host = colon < 0 ? s : s.left(colon).trimmed();
    port = 25;
    if (colon >= 0 && colon + 1 < s.size()) {
        bool ok = false;
        port = s.mid(colon + 1).trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            throw zq::util::EZQError(_("SMTP-serveri pordi number '%1' ei sobi").arg(s.mid(colon + 1)));
    }
    if (host.isEmpty())
        throw zq::util::EZQError(_("Kasutaja: SMTP-serveri nimi puudu !"));
}

// One AUTH exchange; false with the reply when the server refused it.
bool tryLogin(SmtpSession& s, const QString& user, const QString& password, SmtpReply& refusal) {
    try {
        if (s.offers(QStringLiteral("AUTH=PLAIN")) || !s.offers(QStringLiteral("AUTH=LOGIN"))) {
            const QByteArray token =
                QByteArray(1, '\0') + user.toUtf8() + QByteArray(1, '\0') + password.toUtf8();
            s.command("AUTH PLAIN " + token.toBase64(), 2, false);
        } else {
            s.command("AUTH LOGIN", 3);
            s.command(user.toUtf8().toBase64(), 3, false);
            s.command(password.toUtf8().toBase64(), 2, false);
        }
        return true;
    } catch (const SmtpError& e) {
        if (e.isConnectionError())
            throw;
        refusal.code = e.replyCode();
        refusal.enhancedCode = e.enhancedCode();
        refusal.lines = QStringList{e.message()};
        return false;
    }
}

// The login with the given password, or the remembered or typed one. A
// typed password stays remembered only after it was accepted. After the
// third refusal the last reply is raised: the send never goes on without
// the login the server asked for.
void authenticate(SmtpSession& s, const QString& user, const QString& given, SmtpLogin& login) {
    const bool prompting = given.trimmed().isEmpty();
    QString lastError;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString password = given;
        if (prompting) {
            if (login.userName == user && login.host == s.host() && !login.password.isEmpty()) {
                password = login.password;
            } else {
                login.password.clear();
                zq::util::InputRequest req{s.host(), _("Sisestage kasutaja ") + user + _(" parool:"), true,
                                           255};
                if (!zq::util::getUserDialogs().inputQuery(req, password))
                    throw SmtpCancelled();
            }
        }
        SmtpReply refusal;
        if (tryLogin(s, user, password, refusal)) {
            if (prompting)
                login = {s.host(), user, password};
            return;
        }
        login.password.clear();
        login.userName.clear();
        lastError = refusal.lines.value(0);
        if (!prompting)
            break;
        if (attempt < 2) {
            const zq::util::DialogQuestion q{
                zq::util::DialogButtons::OkCancel,
                _("VIGA:") + u'\n' + lastError + QStringLiteral("\n\n") + _("Proovime uuesti?"), s.host(),
                zq::util::MessageKind::Error, zq::util::DialogAnswer::Ok};
            if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
                throw SmtpCancelled();
        }
    }
    throw SmtpError(lastError, 535, {});
}

} // namespace

void SmtpSaadaKiri(const QString& server, bool needsLogin, const QString& password,
                   const SmtpMessage& message, SmtpLogin& login, const SmtpOptions& options) {
    QString host;
    int port = 25;
    splitServer(server, host, port);
    const QStringList recipients = recipientsOf(message);
    if (recipients.isEmpty())
        throw zq::util::EZQError(_("E-kirja saaja aadress puudu"));
    // Built before the connection: an address that would add commands or
    // headers is refused with nothing sent.
    const QByteArray boundary = "=_zq_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const QByteArray body = buildMimeMessage(message, boundary, QDateTime::currentDateTime());

    SmtpSession s(host, port, options);
    s.connect();
    s.ehlo();
    if (!s.isEncrypted() && s.offers(QStringLiteral("STARTTLS")))
        s.startTls();
    else if (port == 587 && !s.isEncrypted())
        throw SmtpError(_("SMTP-server %1 ei paku STARTTLS-i: turvalist ühendust ei saa luua").arg(host), 0,
                        {});
    if (needsLogin) {
        if (!s.isEncrypted() && !options.allowLoginWithoutTls)
            throw SmtpError(
                _("SMTP-server %1 ei paku krüptitud ühendust: parooli ei saadeta avatekstina").arg(host), 0,
                {});
        authenticate(s, message.fromAddress.trimmed(), password, login);
    }
    s.command("MAIL FROM:<" + message.fromAddress.trimmed().toUtf8() + ">", 2);
    for (const QString& r : recipients)
        s.command("RCPT TO:<" + r.toUtf8() + ">", 2);
    s.sendData(body);
    s.quit();
}

bool SmtpProoviSaata(const QString& server, bool needsLogin, const QString& password, bool& connectionError,
                     QString& errorText, const SmtpMessage& message, SmtpLogin& login,
                     const SmtpOptions& options) {
    connectionError = false;
    errorText.clear();
    try {
        SmtpSaadaKiri(server, needsLogin, password, message, login, options);
        return true;
    } catch (const SmtpCancelled&) {
        throw;
    } catch (const SmtpError& e) {
        connectionError = e.isConnectionError();
        errorText = e.message();
    } catch (const zq::util::EZQError& e) {
        errorText = e.message();
    } catch (const std::exception& e) {
        errorText = QString::fromUtf8(e.what());
    }
    if (errorText.trimmed().isEmpty())
        errorText = _("Tundmatu viga");
    return false;
}

} // namespace zq::net
