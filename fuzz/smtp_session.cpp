// A whole SMTP conversation as the mail client (SmtpSaadaKiri, core/net)
// has it with a server: the target is the server, on a loopback socket, and
// says what the fuzzer gives it.
//
// Input: one option byte (bit 0: the send needs a login, bit 1: a login
// without TLS is allowed), then what the server says, in pieces split at NUL
// bytes: the first piece on connecting, each next one when the client waits
// for the server (it has no whole reply to what it sent, or it is in the TLS
// handshake, which this server never answers); once all is said and the
// client waits, the server closes its side. No step waits on a clock, so an
// input costs what its conversation costs.
// Checks: only the client's errors come out, a refusal with the server's
// code of 200 to 599 (or none for a lost connection); the client sends only
// its own commands (whatever the server says, no line of it ever becomes a
// command), the message body only after DATA, nothing after QUIT, and never
// a login in clear unless that is allowed; a send that succeeds went all
// the way to the end of the message (QUIT is a courtesy the server may no
// longer hear).

#include "core/net/smtp.h"
#include "core/net/smtp_reply.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/local_http_server.h"

#include <QList>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

using namespace zq::net;

namespace {

// What the client has had and what it owes: the server's bytes read as the
// client reads them, and the client's lines counted by the answer each one
// waits for. The client acts (sends a line, or closes) only on a whole
// reply; without one it waits, and nothing but more from the server moves
// it on. So the server knows without any clock when to say more.
class Conversation {
public:
    void serverSent(const QByteArray& bytes) {
        if (m_unreadable)
            return;
        try {
            m_replies.add(bytes);
            while (m_replies.next())
                ++m_whole;
        } catch (const zq::util::EZQError&) {
            m_unreadable = true; // the client gives up on it as well
        }
    }
    void clientSent(const QByteArray& bytes) {
        m_clientBytes += bytes;
        for (qsizetype end; !m_tls && (end = m_clientBytes.indexOf('\n')) >= 0;) {
            const QByteArray line = m_clientBytes.left(end).trimmed();
            m_clientBytes.remove(0, end + 1);
            if (m_inBody) {
                m_inBody = line != ".";
                m_owed += m_inBody ? 0 : 1;
                continue;
            }
            ++m_owed;
            m_inBody = line == "DATA";
            m_tls = line == "STARTTLS";
        }
    }
    // The client waits for the server: it has no whole reply for what it
    // sent (the greeting for the connect), or it is in a TLS handshake that
    // this server never answers.
    bool clientWaits() const {
        if (m_unreadable)
            return false;
        return m_whole < m_owed || (m_tls && m_whole >= m_owed);
    }

private:
    zq::net::SmtpReplyReader m_replies;
    int m_whole = 0;
    int m_owed = 1; // the greeting
    bool m_unreadable = false;
    bool m_inBody = false;
    bool m_tls = false;
    QByteArray m_clientBytes;
};

// The server side: one listening socket for the run, one connection per
// input, served from a thread of its own.
class ScriptedServer {
public:
    ScriptedServer()
        : m_listen(zq::test::listenOnLoopback(m_port)) {}
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Serves one connection with the pieces until the client closes it or
    // stop is set; gives what the client sent.
    QByteArray serve(const QList<QByteArray>& pieces, const std::atomic<bool>& stop) {
        int fd = -1;
        while (fd < 0 && !stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, kStopCheckMs) > 0)
                fd = ::accept(m_listen, nullptr, nullptr);
        }
        QByteArray received;
        if (fd < 0)
            return received;
        ackAtOnce(fd);
        Conversation conversation;
        qsizetype sent = 0;
        bool writing = true;
        while (!stop) {
            if (writing && conversation.clientWaits()) {
                // The next piece, or the end of the conversation once
                // everything is said.
                if (sent < pieces.size()) {
                    sendAll(fd, pieces[sent]);
                    conversation.serverSent(pieces[sent++]);
                } else if (::shutdown(fd, SHUT_WR) == 0) {
                    writing = false;
                }
                continue;
            }
            // The client answers, or closes: the poll ends then, never on
            // its limit, which only lets a stop be seen.
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, kStopCheckMs);
            if (ready < 0)
                break;
            if (ready == 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            received.append(chunk, qsizetype(n));
            conversation.clientSent(QByteArray(chunk, qsizetype(n)));
            ackAtOnce(fd);
        }
        // The client has closed its end by now: what it sent last is still
        // to be read.
        for (pollfd p{fd, POLLIN, 0}; ::poll(&p, 1, 0) > 0;) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            received.append(chunk, qsizetype(n));
        }
        ::close(fd);
        return received;
    }

private:
    // How often a wait looks at the stop flag; a wait ends on the socket.
    static constexpr int kStopCheckMs = 100;

    // Small writes that follow one another unanswered (the client's message
    // and its dot, the server's pieces of one reply) would each wait for the
    // other side's delayed acknowledgement, 40 ms on Linux: the server sends
    // at once and acknowledges at once. The kernel forgets the latter now
    // and then, so it is asked again after each read.
    static void ackAtOnce(int fd) {
        const int on = 1;
        (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        (void)::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }

    static void sendAll(int fd, const QByteArray& bytes) {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            at += n;
        }
    }

    quint16 m_port = 0;
    int m_listen = -1;
};

ScriptedServer* server = nullptr;

const char kBody[] = "Kuu aruanne on lisatud";

// The body as the message carries it: one line of Base64.
const QByteArray& bodyLine() {
    static const QByteArray line = QByteArray(kBody).toBase64();
    return line;
}

SmtpMessage message() {
    SmtpMessage m;
    m.fromName = QStringLiteral("Raamatupidamine");
    m.fromAddress = QStringLiteral("arved@example.ee");
    m.toName = QStringLiteral("Mari Maasikas");
    m.toAddresses = QStringLiteral("mari@example.ee");
    m.subject = QStringLiteral("Aruanne");
    m.body = QString::fromUtf8(kBody);
    return m;
}

bool isBase64Line(const QByteArray& line) {
    for (char c : line)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=')
            return false;
    return !line.isEmpty();
}

// What the client sent, line by line: its own commands, the login's
// answers right after AUTH LOGIN, the message between DATA and its dot; up
// to STARTTLS, after which only the TLS handshake comes.
struct ClientLines {
    bool sentAuth = false;
    bool sentBody = false;
    bool endedMessage = false;
    bool quit = false;
};

ClientLines readClientLines(const QByteArray& received) {
    static const QList<QByteArray> commands{"EHLO ",       "HELO ",     "STARTTLS", "AUTH ",
                                            "MAIL FROM:<", "RCPT TO:<", "DATA",     "QUIT"};
    ClientLines seen;
    bool inBody = false;
    int loginAnswers = 0;
    QList<QByteArray> lines = received.split('\n');
    if (!received.endsWith('\n'))
        lines.removeLast(); // a line the client had not finished when the server went
    for (QByteArray line : lines) {
        zqfuzz::check(!seen.quit || line.isEmpty(), "the client sent something after QUIT", QString(line));
        if (line.isEmpty())
            continue;
        zqfuzz::check(line.endsWith('\r'), "a client line does not end in CRLF", QString(line));
        line.chop(1);
        if (inBody) {
            seen.sentBody = seen.sentBody || line == bodyLine();
            if (line == ".") {
                inBody = false;
                seen.endedMessage = true;
            }
            continue;
        }
        zqfuzz::check(line != bodyLine(), "the message body was sent outside DATA", QString(line));
        if (loginAnswers > 0 && isBase64Line(line)) {
            --loginAnswers;
            continue;
        }
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [&](const QByteArray& c) { return line.startsWith(c); });
        zqfuzz::check(known, "the client sent a line that is none of its commands", QString(line));
        if (line.startsWith("AUTH "))
            seen.sentAuth = true;
        if (line == "AUTH LOGIN")
            loginAnswers = 2;
        inBody = line == "DATA";
        seen.quit = line == "QUIT";
        if (line == "STARTTLS")
            break; // a TLS handshake follows, which this server never completes
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zqfuzz::startCoreApplication(argc, argv);
    static ScriptedServer loopback;
    server = &loopback;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t flags = input.takeByte();
    const bool needsLogin = (flags & 1) != 0;
    SmtpOptions options;
    options.allowLoginWithoutTls = (flags & 2) != 0;
    options.connectTimeoutMs = 2000;
    options.readTimeoutMs = 1000;
    const QList<QByteArray> pieces = input.takePieces('\0');

    std::atomic<bool> stop = false;
    QByteArray received;
    std::thread serving([&] { received = server->serve(pieces, stop); });
    bool sent = false;
    try {
        SmtpLogin login;
        SmtpSaadaKiri(server->server(), needsLogin, QStringLiteral("salasõna"), message(), login, options);
        sent = true;
    } catch (const SmtpCancelled&) {
        zqfuzz::fail("the send was cancelled though nobody was asked");
    } catch (const SmtpError& e) {
        zqfuzz::check(e.replyCode() == 0 || (e.replyCode() >= 200 && e.replyCode() <= 599),
                      "a refusal carries no reply code", e.message());
    } catch (const zq::util::EZQError&) {
    }
    stop = true;
    serving.join();

    const ClientLines seen = readClientLines(received);
    zqfuzz::check(!seen.sentAuth || options.allowLoginWithoutTls, "the login was sent in clear");
    zqfuzz::check(!sent || (seen.sentBody && seen.endedMessage), "a send succeeded without the whole message",
                  QString(received));
    return 0;
}
