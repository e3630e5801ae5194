#include "core/util/http.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace zq::util;

namespace {

struct SeenRequest {
    std::string method;
    std::string target;
    std::string headers; // the raw header block, lower-cased
    QByteArray body;
};

struct CannedReply {
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders; // each line ending in \r\n
    bool silent = false;     // read the request and never answer
};

// A small HTTP/1.1 server on 127.0.0.1 in its own thread. It keeps
// connections open between requests, so a client that reuses its connection
// shows up as one accepted connection.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::function<CannedReply(const SeenRequest&)> handler)
        : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 8) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    QString Url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromUtf8(path));
    }
    quint16 Port() const { return m_port; }
    std::vector<SeenRequest> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    int Connections() const { return m_connections; }

private:
    struct Conn {
        int fd;
        std::string buffer;
    };

    void Run() {
        std::vector<Conn> conns;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const Conn& c : conns)
                fds.push_back({c.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                conns.push_back({::accept(m_listen, nullptr, nullptr), {}});
                ++m_connections;
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                Conn& c = conns[i - 1];
                char chunk[4096];
                const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
                if (n <= 0) {
                    ::close(c.fd);
                    c.fd = -1;
                    continue;
                }
                c.buffer.append(chunk, size_t(n));
                serveComplete(c);
            }
            std::erase_if(conns, [](const Conn& c) { return c.fd < 0; });
        }
        for (const Conn& c : conns)
            ::close(c.fd);
    }

    // Answers every complete request in the buffer.
    void serveComplete(Conn& c) {
        for (;;) {
            const size_t end = c.buffer.find("\r\n\r\n");
            if (end == std::string::npos)
                return;
            std::string head = c.buffer.substr(0, end);
            for (char& ch : head)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
            size_t length = 0;
            if (const size_t at = head.find("content-length:"); at != std::string::npos)
                length = std::stoul(head.substr(at + 15));
            if (c.buffer.size() < end + 4 + length)
                return;
            const std::string original = c.buffer.substr(0, end);
            SeenRequest req;
            req.method = original.substr(0, original.find(' '));
            const size_t t = original.find(' ') + 1;
            req.target = original.substr(t, original.find(' ', t) - t);
            req.headers = head;
            req.body = QByteArray(c.buffer.data() + end + 4, qsizetype(length));
            c.buffer.erase(0, end + 4 + length);
            const CannedReply reply = m_handler(req);
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(req);
            }
            if (reply.silent)
                continue;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) +
                             " Canned\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n" +
                             reply.extraHeaders + "\r\n" + reply.body;
            ::send(c.fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
        }
    }

    std::function<CannedReply(const SeenRequest&)> m_handler;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<SeenRequest> m_requests;
};

// A port on which nobody listens.
quint16 closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A proxy set in the test's environment must not catch the local server.
class Http : public ::testing::Test {
protected:
    ScopedEnv noProxy{"no_proxy", "127.0.0.1,localhost"};
    ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1,localhost"};
    void TearDown() override { setHttpTimeouts(HttpTimeouts{}); }
};

TEST_F(Http, GetAppendsTheBodyAndSendsNoExtraHeaders) {
    const QByteArray body = QStringLiteral("Tere, õäöüšž!").toUtf8();
    LocalHttpServer server([&](const SeenRequest&) { return CannedReply{200, body}; });
    QByteArray data("ALGUS:");
    QBuffer stream(&data);
    stream.open(QIODevice::ReadWrite);
    stream.seek(data.size());

    WinInetHelper_GetURLData(server.Url("/aadress?q=Tänav 5"), stream);

    EXPECT_EQ(data, "ALGUS:" + body);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Blanks and letters outside ASCII are percent-encoded.
    EXPECT_EQ(requests[0].target, "/aadress?q=T%C3%A4nav%205");
    EXPECT_EQ(requests[0].headers.find("content-type"), std::string::npos);
    EXPECT_EQ(requests[0].headers.find("cookie"), std::string::npos);
}

TEST_F(Http, GetFollowsRedirectsAndReusesTheSharedConnection) {
    LocalHttpServer server([](const SeenRequest& r) {
        if (r.target == "/vana")
            return CannedReply{302, {}, "Location: /uus\r\n"};
        return CannedReply{200, "uus sisu"};
    });
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    WinInetHelper_GetURLData(server.Url("/vana"), stream);
    WinInetHelper_GetURLData(server.Url("/uus"), stream);
    EXPECT_EQ(stream.data(), "uus sisuuus sisu");
    EXPECT_EQ(server.Requests().size(), 3u);
    // One process-wide session: later requests ride on the open connection.
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(Http, PostSendsTheWholeStreamWithItsContentType) {
    LocalHttpServer server([](const SeenRequest& r) { return CannedReply{200, "vastus:" + r.body}; });
    QByteArray payload = QStringLiteral("{\"nimi\": \"Jõe ÕÜ\"}").toUtf8() + QByteArray(5000, 'x');
    QBuffer body(&payload);
    body.open(QIODevice::ReadOnly);
    body.seek(7); // the whole stream goes, wherever it stands
    QByteArray replyData("ees|");
    QBuffer reply(&replyData);
    reply.open(QIODevice::ReadWrite);
    reply.seek(replyData.size());

    HttpPostStream(server.Url("/api/arved"), body, QStringLiteral("application/json; charset=utf-8"), reply);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, payload);
    EXPECT_NE(requests[0].headers.find("content-type: application/json; charset=utf-8"), std::string::npos);
    EXPECT_EQ(replyData, "ees|vastus:" + payload);
}

struct StatusCase {
    const char* name;
    bool post;
    int status;
    QByteArray body;
};

class HttpStatus : public Http, public ::testing::WithParamInterface<StatusCase> {};

// An error status is an error, never data: nothing reaches the stream, and the
// caller still gets the status and the whole body (a service fault) from the error.
TEST_P(HttpStatus, IsRaisedWithStatusAndExcerpt) {
    const StatusCase& c = GetParam();
    LocalHttpServer server([&](const SeenRequest&) { return CannedReply{c.status, c.body}; });
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    QBuffer body;
    body.setData("<pyynd/>");
    body.open(QIODevice::ReadOnly);
    const QString url = server.Url("/teenus?api_key=SALAJANE");
    try {
        if (c.post)
            HttpPostStream(url, body, QStringLiteral("text/xml"), stream);
        else
            WinInetHelper_GetURLData(url, stream);
        FAIL() << "no error raised";
    } catch (const EHttpStatusError& e) {
        EXPECT_EQ(e.status(), c.status);
        EXPECT_EQ(e.body(), c.body);
        EXPECT_TRUE(e.message().contains(QString::number(c.status))) << e.message().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("HTTP %1").arg(c.status))) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.body.left(40)).simplified()))
            << e.detail().toStdString();
        EXPECT_LT(e.detail().size(), 450);
        // The query can carry keys; the log detail leaves it out.
        EXPECT_FALSE(e.detail().contains(QStringLiteral("SALAJANE")));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("/teenus")));
    }
    EXPECT_TRUE(data.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpStatus,
    ::testing::Values(StatusCase{"getNotFound", false, 404, "<html>Lehte ei leitud</html>"},
                      StatusCase{"getServerError", false, 500, QByteArray(2000, 'e')},
                      StatusCase{
                          "postSoapFault", true, 500,
                          "<Envelope><Fault><faultstring>Vigane päring</faultstring></Fault></Envelope>"},
                      StatusCase{"postUnauthorized", true, 401, "Unauthorized"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Http, RefusedConnectionRaisesTheTransportError) {
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    try {
        WinInetHelper_GetURLData(url, stream);
        FAIL() << "no error raised";
    } catch (const EHttpStatusError&) {
        FAIL() << "a refused connection is not a status";
    } catch (const EZQError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_TRUE(e.detail().contains(QStringLiteral("curl error 7"))) << e.detail().toStdString();
    }
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(Http, SilentServerTimesOut) {
    LocalHttpServer server([](const SeenRequest&) { return CannedReply{200, {}, {}, true}; });
    setHttpTimeouts(HttpTimeouts{5000, 600});
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    const auto started = std::chrono::steady_clock::now();
    try {
        WinInetHelper_GetURLData(server.Url("/vaikiv"), stream);
        FAIL() << "no error raised";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.detail().contains(QStringLiteral("curl error 28"))) << e.detail().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Http, OnlyHttpAndHttpsAreSpoken) {
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        EXPECT_THROW(WinInetHelper_GetURLData(QString::fromLatin1(url), stream), EZQError) << url;
    }
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST_F(Http, UsesTheProxyThatTheEnvironmentNames) {
    LocalHttpServer proxy([](const SeenRequest&) { return CannedReply{200, "puhverserverilt"}; });
    const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(proxy.Port());
    ScopedEnv httpProxy("http_proxy", proxyUrl.constData());
    ScopedEnv none("no_proxy", nullptr);
    ScopedEnv noneUpper("NO_PROXY", nullptr);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    WinInetHelper_GetURLData(QStringLiteral("http://aadressid.invalid/otsi?q=1"), stream);
    EXPECT_EQ(stream.data(), "puhverserverilt");
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "http://aadressid.invalid/otsi?q=1");
}

} // namespace
