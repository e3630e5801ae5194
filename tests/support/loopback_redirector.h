#pragma once

#include "core/redirector/redirector.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace zq::test {

// A database redirector on 127.0.0.1, in a thread of its own (the client
// blocks its thread while it connects). Every connection is served in turn:
// a 12-byte request with a valid signature is a handshake and gets the answer
// with the key and session number given here; anything else is the database
// connection that follows a handshake: its first bytes are kept and the
// connection is closed, so the client's attach fails with a network error.
class LoopbackRedirector {
public:
    LoopbackRedirector(qint32 key, qint32 session)
        : m_key(key)
        , m_session(session) {
        std::promise<quint16> port;
        auto portFuture = port.get_future();
        m_thread = std::thread([this, p = std::move(port)]() mutable { Run(p); });
        m_port = portFuture.get();
    }
    ~LoopbackRedirector() {
        m_stop = true;
        m_thread.join();
    }
    LoopbackRedirector(const LoopbackRedirector&) = delete;
    LoopbackRedirector& operator=(const LoopbackRedirector&) = delete;

    // "MainServer" of an installation behind this redirector.
    QString server() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    std::vector<zq::redirector::TSignatureReq2> handshakes() const {
        std::lock_guard lock(m_mutex);
        return m_handshakes;
    }
    // The first bytes of each database connection.
    std::vector<QByteArray> connections() const {
        std::lock_guard lock(m_mutex);
        return m_connections;
    }
    // The name a client sends after a handshake with this redirector.
    QString encodedName(const QString& path) const {
        return zq::redirector::DoEncodeZt5DbName_Int(path, quint16(m_key)) + u' ' +
               QString::number(m_session);
    }

private:
    void Run(std::promise<quint16>& port) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            Serve(*socket);
        }
    }

    void Serve(QTcpSocket& socket) {
        QByteArray bytes;
        while (bytes.size() < zq::redirector::TSignatureReq2::kSize && socket.waitForReadyRead(2000))
            bytes += socket.readAll();
        auto req = zq::redirector::TSignatureReq2::fromBytes(bytes);
        if (req && zq::redirector::CheckRespZt5Signature2(*req, m_key, m_session)) {
            {
                std::lock_guard lock(m_mutex);
                m_handshakes.push_back(*zq::redirector::TSignatureReq2::fromBytes(bytes));
            }
            socket.write(req->toBytes());
            socket.waitForBytesWritten(2000);
        } else {
            // The rest of the database client's first packet.
            while (socket.waitForReadyRead(200))
                bytes += socket.readAll();
            std::lock_guard lock(m_mutex);
            m_connections.push_back(bytes);
        }
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }

    qint32 m_key;
    qint32 m_session;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<zq::redirector::TSignatureReq2> m_handshakes;
    std::vector<QByteArray> m_connections;
    std::thread m_thread;
};

} // namespace zq::test
