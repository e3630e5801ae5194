#pragma once

// A card terminal on 127.0.0.1 for the tests: it reads the program's HTTP/1.0
// POST frames on its own (not with the program's frame cutter) and answers
// each request as the test's script says, in chunks, with pauses, or by
// closing the connection.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace zq::test {

// The reply frame the terminal sends for one body.
inline QByteArray terminalFrame(const QByteArray& body) {
    return QByteArrayLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: ") +
           QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n") + body;
}

// A PosXML document with one message element holding `inner`.
inline QByteArray posXmlBody(const QByteArray& message, const QByteArray& inner) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PosXML version=\"7.2.0\"><") +
           message + ">" + inner + "</" + message + "></PosXML>";
}

struct TerminalReply {
    QList<QByteArray> chunks; // written one after another, `pauseMs` apart
    int pauseMs = 30;
    bool closeAfter = false; // close the connection after the last chunk
};

class ScriptedTerminal {
public:
    using Script = std::function<TerminalReply(const QByteArray& requestBody)>;

    explicit ScriptedTerminal(Script script)
        : m_script(std::move(script)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++m_connections;
                m_socket = s;
                m_pending.clear();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    const QList<QByteArray>& requests() const { return m_requests; }
    const QList<QByteArray>& requestHeaders() const { return m_headers; }
    int connections() const { return m_connections; }
    void setScript(Script script) { m_script = std::move(script); }

private:
    void read(QTcpSocket* s) {
        m_pending += s->readAll();
        for (;;) {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray header = m_pending.left(end);
            const qsizetype at = header.indexOf("Content-Length: ");
            const qsizetype length = at < 0 ? 0 : header.mid(at + 16).split('\r').first().toLongLong();
            if (m_pending.size() < end + 4 + length)
                return;
            const QByteArray body = m_pending.mid(end + 4, length);
            m_pending = m_pending.mid(end + 4 + length);
            m_headers.append(header);
            m_requests.append(body);
            play(s, m_script ? m_script(body) : TerminalReply{}, 0);
        }
    }

    void play(QTcpSocket* s, TerminalReply reply, int index) {
        QPointer<QTcpSocket> socket(s);
        if (index >= reply.chunks.size()) {
            if (reply.closeAfter && socket)
                socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(index == 0 ? 0 : reply.pauseMs, &m_server, [this, socket, reply, index] {
            if (!socket)
                return;
            socket->write(reply.chunks[index]);
            socket->flush();
            play(socket, reply, index + 1);
        });
    }

    QTcpServer m_server;
    Script m_script;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_pending;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_headers;
    int m_connections = 0;
};

} // namespace zq::test
