#pragma once

#include "warehouse/cardterminal/posxml.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QTcpSocket;

namespace zq::cardterminal {

// The default port of a terminal address that names none.
inline constexpr quint16 kPosXmlDefaultPort = 4445;

// Host and port of a terminal address: an optional "scheme://" prefix is
// dropped, a ":" separates the port. A port that is no number throws.
struct TPosXMLAddress {
    QString host;
    quint16 port = kPosXmlDefaultPort;
};
TPosXMLAddress parsePosXmlAddress(const QString& address);

// PosXML over one TCP connection kept open between messages. The socket is
// read on the main thread by Qt's event loop (the modal dialog's loop while a
// payment waits), so the receive buffer needs no lock; trace texts and the
// missing-answer report are queued so they run in the order they arose.
class TPosXMLIdTCP : public TPosXML {
public:
    explicit TPosXMLIdTCP(QString address);
    ~TPosXMLIdTCP() override;

    // Connects when needed (waiting at most the connect time-out), frames and
    // writes the document. A refused or unreachable terminal throws EZQError
    // naming the address; a peer that closes the connection is traced and
    // reported later as a missing answer.
    void Send(const QByteArray& document) override;
    void Disconnect() override;
    // Queues the text to the base trace on the main thread.
    void Trace(const QString& text) override;

    bool isConnected() const;
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }

private:
    void createClient();
    void connectClient();
    void onReadyRead();
    void onStateChanged(int state);
    void onSocketError(int error);
    void parseReceived();
    void parseReceivedUnguarded();
    void refuseOversizeFrame(qint64 announced);
    void noAnswer();

    std::unique_ptr<QObject> m_queue; // context of the queued calls
    QPointer<QTcpSocket> m_client;
    QByteArray m_receiveBuffer;
    bool m_received = false;
    bool m_clientTraceEnabled = false;
    int m_connectTimeoutMs = 5000;
};

// The trace log next to the program: its file name with "_posxml.log" for
// the extension.
QString posXmlTraceLogPath();
// The most bytes the trace log grows to before it is set aside; with the one
// previous log kept, the trace never takes more than twice this.
inline constexpr qint64 kPosXmlTraceMaxBytes = 10 * 1024 * 1024;
// Appends one entry (date and time, CR LF, the text, CR LF) to the log in
// UTF-8; errors are swallowed, the trace must never stop a payment. When the
// entry would take the log over maxBytes, the log is first renamed to its
// previous name (replacing the one there) and a new one begun.
void writePosXmlTrace(const QString& text, const QString& path = {}, qint64 maxBytes = kPosXmlTraceMaxBytes);
// The name of the previous log beside a trace log: ".1" appended.
QString posXmlPreviousTracePath(const QString& path);

} // namespace zq::cardterminal
