#include "warehouse/cardterminal/posxmlidtcp.h"

#include "core/util/date_text.h"
#include "warehouse/cardterminal/posxmlframes.h"

#include "core/util/exception_report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

namespace zq::cardterminal {

TPosXMLAddress parsePosXmlAddress(const QString& address) {
    QString rest = address;
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        rest = rest.mid(scheme + 3);
    TPosXMLAddress result;
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0) {
        result.host = rest;
        return result;
    }
    result.host = rest.left(colon);
    bool ok = false;
    const uint port = rest.mid(colon + 1).trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        throw util::EZQError(
            QStringLiteral("Kaarditerminali aadressi \"%1\" port ei ole number").arg(address));
    result.port = quint16(port);
    return result;
}

TPosXMLIdTCP::TPosXMLIdTCP(QString address)
    : m_queue(std::make_unique<QObject>()) {
    Address = std::move(address);
    TraceEnabled = true;
}

TPosXMLIdTCP::~TPosXMLIdTCP() {
    if (m_client) {
        m_client->disconnect();
        m_client->abort();
        delete m_client.data();
    }
}

void TPosXMLIdTCP::Trace(const QString& text) {
    QMetaObject::invokeMethod(
        m_queue.get(),
        [this, text] {
            try {
                TPosXML::Trace(text);
            } catch (...) {
                util::reportCurrentException();
            }
        },
        Qt::QueuedConnection);
}

bool TPosXMLIdTCP::isConnected() const {
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void TPosXMLIdTCP::createClient() {
    m_client = new QTcpSocket();
    QObject::connect(m_client, &QTcpSocket::readyRead, m_queue.get(), [this] { onReadyRead(); });
    QObject::connect(m_client, &QTcpSocket::stateChanged, m_queue.get(),
                     [this](QAbstractSocket::SocketState s) { onStateChanged(int(s)); });
    QObject::connect(m_client, &QTcpSocket::errorOccurred, m_queue.get(),
                     [this](QAbstractSocket::SocketError e) { onSocketError(int(e)); });
}

namespace {

QString stateText(int state) {
    switch (QAbstractSocket::SocketState(state)) {
    case QAbstractSocket::UnconnectedState:
        return QStringLiteral("Disconnected.");
    case QAbstractSocket::HostLookupState:
        return QStringLiteral("Resolving hostname.");
    case QAbstractSocket::ConnectingState:
        return QStringLiteral("Connecting.");
    case QAbstractSocket::ConnectedState:
        return QStringLiteral("Connected.");
    case QAbstractSocket::ClosingState:
        return QStringLiteral("Disconnecting.");
    default:
        return QStringLiteral("State %1.").arg(state);
    }
}

// The conditions that end a session quietly: the peer closed, aborted or
// reset it. Everything else is an error for the caller.
bool isPeerClose(int error) {
    return error == QAbstractSocket::RemoteHostClosedError || error == QAbstractSocket::NetworkError;
}

} // namespace

void TPosXMLIdTCP::connectClient() {
    const TPosXMLAddress address = parsePosXmlAddress(Address);
    m_received = false;
    m_client->connectToHost(address.host, address.port);
    if (!m_client->waitForConnected(m_connectTimeoutMs)) {
        const QString error = m_client->error() == QAbstractSocket::SocketTimeoutError
                                  ? QStringLiteral("ühenduse ootamise aeg (%1 s) sai täis")
                                        .arg(m_connectTimeoutMs / 1000.0, 0, 'f', 1)
                                  : m_client->errorString();
        m_client->abort();
        Trace(error);
        throw util::EZQError(QStringLiteral("Kaarditerminaliga %1:%2 ei saa ühendust: %3")
                                 .arg(address.host)
                                 .arg(address.port)
                                 .arg(error));
    }
    m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void TPosXMLIdTCP::Send(const QByteArray& document) {
    if (!m_client)
        createClient();
    if (TraceEnabled != m_clientTraceEnabled)
        m_clientTraceEnabled = TraceEnabled;
    const QByteArray framed = frameHttp(document);
    if (m_client->state() != QAbstractSocket::ConnectedState)
        connectClient();
    if (m_client->write(framed) != framed.size() || !m_client->flush()) {
        if (m_client->state() != QAbstractSocket::ConnectedState || isPeerClose(int(m_client->error()))) {
            Trace(m_client->errorString());
            m_client->abort();
        } else {
            const QString error = m_client->errorString();
            Trace(error);
            throw util::EZQError(QStringLiteral("Kaarditerminalile ei saa saata: %1").arg(error));
        }
    }
    if (TraceEnabled)
        Trace(QStringLiteral("######### SEND\r\n") + QString::fromUtf8(framed));
}

void TPosXMLIdTCP::Disconnect() {
    if (isConnected())
        m_client->disconnectFromHost();
    if (m_client && m_client->state() != QAbstractSocket::UnconnectedState)
        m_client->abort();
}

void TPosXMLIdTCP::onReadyRead() {
    const QByteArray bytes = m_client->readAll();
    if (bytes.isEmpty())
        return;
    m_received = true;
    if (m_clientTraceEnabled)
        Trace(QStringLiteral("######### RECEIVE\r\n") + QString::fromUtf8(bytes));
    m_receiveBuffer += bytes;
    QMetaObject::invokeMethod(
        m_queue.get(), [this] { parseReceived(); }, Qt::QueuedConnection);
}

void TPosXMLIdTCP::onStateChanged(int state) {
    if (m_clientTraceEnabled)
        Trace(QStringLiteral("###### ") + stateText(state));
    if (state != QAbstractSocket::UnconnectedState)
        return;
    if (!m_received) {
        if (m_clientTraceEnabled)
            Trace(QStringLiteral("LAST SESSION: NO ANSWER FROM SERVER"));
        QMetaObject::invokeMethod(
            m_queue.get(), [this] { noAnswer(); }, Qt::QueuedConnection);
    }
}

void TPosXMLIdTCP::onSocketError(int error) {
    // A connect failure is traced and thrown by connectClient itself.
    if (m_client->state() == QAbstractSocket::ConnectingState ||
        error == QAbstractSocket::ConnectionRefusedError || error == QAbstractSocket::HostNotFoundError ||
        error == QAbstractSocket::SocketTimeoutError)
        return;
    if (m_clientTraceEnabled)
        Trace(m_client->errorString());
}

// The queued steps run from the event loop: what fails there is reported to
// the user, never let through the loop.
void TPosXMLIdTCP::parseReceived() {
    try {
        parseReceivedUnguarded();
    } catch (...) {
        util::reportCurrentException();
    }
}

void TPosXMLIdTCP::parseReceivedUnguarded() {
    TPosXMLCut cut = cutPosXmlFrames(m_receiveBuffer);
    for (const QByteArray& body : cut.bodies)
        ReceiveStream(body.isEmpty() ? std::optional<QByteArray>() : std::optional<QByteArray>(body));
    if (cut.hadUnexpected)
        Trace(QStringLiteral("######### unexpected response:\r\n") + QString::fromUtf8(cut.unexpected));
    if (cut.tooLarge > 0)
        refuseOversizeFrame(cut.tooLarge);
}

// A peer that announces a frame beyond any terminal's would have us keep
// what it sends: the connection is closed, and whoever waits for the answer
// is told that none came.
void TPosXMLIdTCP::refuseOversizeFrame(qint64 announced) {
    Trace(QStringLiteral("######### frame refused: %1 bytes announced, at most %2 taken")
              .arg(announced)
              .arg(kMaxPosXmlFrameBytes));
    m_receiveBuffer.clear();
    if (m_client)
        m_client->abort();
    ReceiveStream(std::nullopt);
}

void TPosXMLIdTCP::noAnswer() {
    ReceiveStream(std::nullopt);
}

QString posXmlTraceLogPath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral("_posxml.log");
}

void writePosXmlTrace(const QString& text, const QString& path, qint64 maxBytes) {
    const QByteArray entry = (zq::util::DateTimeText(QDateTime::currentDateTime()) + QStringLiteral("\r\n") +
                              text + QStringLiteral("\r\n"))
                                 .toUtf8();
    const QString name = path.isEmpty() ? posXmlTraceLogPath() : path;
    // A log that the next entry would take over its cap becomes the one
    // previous log; the one before that goes.
    const QFileInfo current(name);
    if (current.exists() && current.size() > 0 && current.size() + entry.size() > maxBytes) {
        const QString previous = posXmlPreviousTracePath(name);
        QFile::remove(previous);
        QFile::rename(name, previous);
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(entry);
}

QString posXmlPreviousTracePath(const QString& path) {
    return path + QStringLiteral(".1");
}

} // namespace zq::cardterminal
