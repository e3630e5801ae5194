#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the network clients:
// it answers each request with what the test's handler returns and keeps
// every request it saw. Plain by default; tests/support/server_tls.h gives
// it TLS for the clients that need HTTPS.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zq::test {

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

// How the bytes of an accepted connection travel. The plain one reads and
// writes the socket; a TLS one keeps a session per socket.
class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    virtual const char* scheme() const { return "http"; }
    // False drops the connection before any request is read (a refused handshake).
    virtual bool open(int /*fd*/) { return true; }
    virtual ssize_t read(int fd, char* buffer, size_t size) { return ::recv(fd, buffer, size, 0); }
    // Bytes already taken off the socket but not yet read.
    virtual bool pending(int /*fd*/) const { return false; }
    // False when the client is gone.
    virtual bool write(int fd, const QByteArray& bytes) {
        return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    virtual void close(int fd) { ::close(fd); }
};

// A listening socket on 127.0.0.1 at a port the system chooses, given in
// port. Throws std::runtime_error when it cannot listen.
inline int listenOnLoopback(quint16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// A small HTTP/1.1 server on 127.0.0.1 in its own thread. It keeps
// connections open between requests, so a client that reuses its connection
// shows up as one accepted connection.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::function<CannedReply(const SeenRequest&)> handler,
                             std::shared_ptr<ServerTransport> transport = nullptr)
        : m_handler(std::move(handler))
        , m_transport(transport ? std::move(transport) : std::make_shared<ServerTransport>()) {
        m_listen = listenOnLoopback(m_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The address of the server itself, for settings that name a host.
    QString BaseUrl() const {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(QString::fromLatin1(m_transport->scheme()))
            .arg(m_port);
    }
    QString Url(const char* path) const { return BaseUrl() + QString::fromUtf8(path); }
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
        // A client that gives up mid-answer must not end the test run.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::vector<Conn> conns;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const Conn& c : conns)
                fds.push_back({c.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0 && m_transport->open(fd)) {
                    conns.push_back({fd, {}});
                    ++m_connections;
                } else if (fd >= 0) {
                    m_transport->close(fd);
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                Conn& c = conns[i - 1];
                if (!readAvailable(c)) {
                    m_transport->close(c.fd);
                    c.fd = -1;
                    continue;
                }
                serveComplete(c);
            }
            std::erase_if(conns, [](const Conn& c) { return c.fd < 0; });
        }
        for (const Conn& c : conns)
            m_transport->close(c.fd);
    }

    // Reads what the socket has, and what the transport took off it
    // already; false when the client closed.
    bool readAvailable(Conn& c) {
        char chunk[4096];
        do {
            const ssize_t n = m_transport->read(c.fd, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            c.buffer.append(chunk, size_t(n));
        } while (m_transport->pending(c.fd));
        return true;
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
            m_transport->write(c.fd, out);
        }
    }

    std::function<CannedReply(const SeenRequest&)> m_handler;
    std::shared_ptr<ServerTransport> m_transport;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<SeenRequest> m_requests;
};

// A port on which nobody listens.
inline quint16 closedPort() {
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

// A local server must not be reached through a proxy that the test's
// environment names.
struct NoProxyForLoopback {
    ScopedEnv noProxy{"no_proxy", "127.0.0.1,localhost"};
    ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1,localhost"};
};

} // namespace zq::test
