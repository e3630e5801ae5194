#pragma once

// A local server on 127.0.0.1 for the clients' tests against servers that
// misbehave while they answer: after a request has come (head and body), the
// test's script writes the answer as it likes, a byte at a time, without end
// or not at all, and the connection is closed. Connections are served one
// after the other on the server's thread, plain or with TLS.

#include "tests/support/local_http_server.h"

#include <chrono>
#include <functional>

namespace zq::test {

class ScriptedConnection {
public:
    ScriptedConnection(ServerTransport& transport, int fd, const std::atomic<bool>& stop)
        : m_transport(transport)
        , m_fd(fd)
        , m_stop(stop) {}
    // False once the client has gone or the server stops.
    bool send(const QByteArray& bytes) {
        if (m_stop || !m_transport.write(m_fd, bytes))
            return false;
        m_sent += bytes.size();
        return true;
    }
    // Waits, ending early when the server stops; false then.
    bool pause(std::chrono::milliseconds ms) {
        const auto until = std::chrono::steady_clock::now() + ms;
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !m_stop;
    }
    qint64 sent() const { return m_sent; }

private:
    ServerTransport& m_transport;
    int m_fd;
    const std::atomic<bool>& m_stop;
    qint64 m_sent = 0;
};

class ScriptedHttpServer {
public:
    using Script = std::function<void(ScriptedConnection&)>;

    explicit ScriptedHttpServer(Script script, std::shared_ptr<ServerTransport> transport = nullptr)
        : m_script(std::move(script))
        , m_transport(transport ? std::move(transport) : std::make_shared<ServerTransport>()) {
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
        m_thread = std::thread([this] { run(); });
    }
    ~ScriptedHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    QString Url(const char* path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(QString::fromLatin1(m_transport->scheme()))
            .arg(m_port)
            .arg(QString::fromUtf8(path));
    }
    quint16 Port() const { return m_port; }
    int Requests() const { return m_requests; }
    // The answer bytes the scripts got onto the wire, all connections together.
    qint64 Sent() const { return m_sent; }

private:
    void run() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!m_stop) {
            pollfd listen{m_listen, POLLIN, 0};
            if (::poll(&listen, 1, 20) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            if (m_transport->open(fd) && readRequest(fd)) {
                ++m_requests;
                ScriptedConnection conn(*m_transport, fd, m_stop);
                m_script(conn);
                m_sent += conn.sent();
            }
            m_transport->close(fd);
        }
    }

    // Reads one request, head and body; false when the client left first.
    bool readRequest(int fd) {
        std::string buffer;
        char chunk[4096];
        for (;;) {
            if (const size_t end = buffer.find("\r\n\r\n"); end != std::string::npos) {
                std::string head = buffer.substr(0, end);
                for (char& ch : head)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
                size_t length = 0;
                if (const size_t at = head.find("content-length:"); at != std::string::npos)
                    length = std::stoul(head.substr(at + 15));
                if (buffer.size() >= end + 4 + length)
                    return true;
            }
            if (!m_transport->pending(fd)) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) {
                    if (m_stop)
                        return false;
                    continue;
                }
            }
            const ssize_t n = m_transport->read(fd, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffer.append(chunk, size_t(n));
        }
    }

    Script m_script;
    std::shared_ptr<ServerTransport> m_transport;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<qint64> m_sent{0};
};

// The scripts of the misbehaving servers the clients are tried against.
namespace scripts {

// Announces a long body and sends one byte every `every`, at most `bytes`.
inline ScriptedHttpServer::Script drip(std::chrono::milliseconds every, int bytes = 100) {
    return [=](ScriptedConnection& c) {
        if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n"))
            return;
        for (int i = 0; i < bytes && c.pause(every) && c.send("x"); ++i) {
        }
    };
}

// A body of no stated length, in chunks of 64 kB until the client gives up
// (at most `chunks` of them).
inline ScriptedHttpServer::Script endless(int chunks = 4096) {
    return [=](ScriptedConnection& c) {
        if (!c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"))
            return;
        const QByteArray chunk(64 * 1024, 'y');
        for (int i = 0; i < chunks && c.send(chunk); ++i) {
        }
    };
}

// A body whose stated length is over the limit, sent whole.
inline ScriptedHttpServer::Script announced(qint64 length) {
    return [=](ScriptedConnection& c) {
        if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n"))
            return;
        const QByteArray chunk(64 * 1024, 'z');
        for (qint64 sent = 0; sent < length && c.send(chunk); sent += chunk.size()) {
        }
    };
}

// Reads the request and says nothing for `silence`.
inline ScriptedHttpServer::Script hang(std::chrono::milliseconds silence = std::chrono::seconds(15)) {
    return [=](ScriptedConnection& c) { c.pause(silence); };
}

// Sends the client elsewhere.
inline ScriptedHttpServer::Script redirect(QByteArray location) {
    return [=](ScriptedConnection& c) {
        c.send("HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n");
    };
}

} // namespace scripts

} // namespace zq::test
