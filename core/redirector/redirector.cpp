#include "core/redirector/redirector.h"

#include "core/util/inifile.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtEndian>

using namespace zq::util;

namespace zq::redirector {

namespace {

// Both sides draw their random numbers from this range; it need not match the
// redirector's.
constexpr qint32 kRandomMin = 1;
constexpr qint32 kRandomMax = 0x3FFFFFFF;

thread_local qint32 t_sessionId = 0;

qint32 drawRandom() {
    return QRandomGenerator::global()->bounded(kRandomMin, kRandomMax);
}

// Wrapping 32-bit arithmetic: signed overflow is undefined in C++, unsigned is not.
qint32 Wrap(quint32 v) {
    return static_cast<qint32>(v);
}
quint32 U(qint32 v) {
    return static_cast<quint32>(v);
}

quint16 effectiveKey(quint16 key, const RedirectorSettings& s) {
    return key == 0 ? s.defaultKey : key;
}

quint16 advanceKey(quint16 k, char16_t byte, const RedirectorSettings& s) {
    return static_cast<quint16>((static_cast<quint32>(k) + (byte & 0xFF)) * s.multiplier + s.addend);
}

// One character of the scrambler: the low byte XOR the key's high byte; a zero
// result keeps the character as it was.
char16_t scrambleChar(char16_t c, quint16 k) {
    const char16_t x = static_cast<char16_t>((c & 0xFF) ^ (k >> 8));
    return x != 0 ? x : c;
}

bool hasCharAbove255(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 255)
            return true;
    return false;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

quint16 readU16(const TCustomUtf8IniFile& ini, const QString& key, quint16 def) {
    const int v = ini.ReadInteger(QStringLiteral("Redirector"), key, def);
    return (v >= 0 && v <= 0xFFFF) ? static_cast<quint16>(v) : def;
}

struct HandshakeResult {
    quint16 key = 0;
    qint32 sessionId = 0;
};

bool readExactly(QTcpSocket& socket, char* buffer, qint64 size, QDeadlineTimer deadline) {
    qint64 got = 0;
    while (got < size) {
        const qint64 n = socket.read(buffer + got, size - got);
        if (n < 0)
            return false;
        got += n;
        if (got < size && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return true;
}

std::optional<HandshakeResult> Handshake(const RedirectorAddress& address, const RedirectorSettings& s) {
    QTcpSocket socket;
    socket.connectToHost(address.host, address.port);
    if (!socket.waitForConnected(s.connectTimeoutMs))
        return std::nullopt;
    const TSignatureReq2 request = CreateZt5Signature(t_sessionId, s);
    const QByteArray bytes = request.toBytes();
    if (socket.write(bytes) != bytes.size())
        return std::nullopt;
    const QDeadlineTimer deadline(s.readTimeoutMs);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    QByteArray answerBytes(TSignatureReq2::kSize, '\0');
    if (!readExactly(socket, answerBytes.data(), answerBytes.size(), deadline))
        return std::nullopt;
    socket.abort();
    // The answer carries no check of its own: a wrong one gives a name the
    // redirector cannot decode, and the database connection then fails.
    const TSignatureReq2 answer = *TSignatureReq2::fromBytes(answerBytes);
    const quint32 r = U(request.iRandom);
    HandshakeResult result;
    result.key = static_cast<quint16>(U(answer.iSignature) - U(answer.iRandom) + r);
    result.sessionId = Wrap(r + U(answer.iSessionId));
    return result;
}

} // namespace

RedirectorSettings readRedirectorSettings(const TCustomUtf8IniFile& ini) {
    const QString section = QStringLiteral("Redirector");
    RedirectorSettings s;
    s.signatureConstant = ini.ReadInteger(section, QStringLiteral("SignatureConstant"), s.signatureConstant);
    s.multiplier = readU16(ini, QStringLiteral("ScrambleMultiplier"), s.multiplier);
    s.addend = readU16(ini, QStringLiteral("ScrambleAddend"), s.addend);
    const quint16 key = readU16(ini, QStringLiteral("ScrambleDefaultKey"), s.defaultKey);
    if (key != 0)
        s.defaultKey = key;
    const int connectMs = ini.ReadInteger(section, QStringLiteral("ConnectTimeout"), s.connectTimeoutMs);
    if (connectMs > 0)
        s.connectTimeoutMs = connectMs;
    const int readMs = ini.ReadInteger(section, QStringLiteral("ReadTimeout"), s.readTimeoutMs);
    if (readMs > 0)
        s.readTimeoutMs = readMs;
    return s;
}

QByteArray TSignatureReq2::toBytes() const {
    QByteArray bytes(kSize, '\0');
    qToLittleEndian<qint32>(iSignature, bytes.data());
    qToLittleEndian<qint32>(iRandom, bytes.data() + 4);
    qToLittleEndian<qint32>(iSessionId, bytes.data() + 8);
    return bytes;
}

std::optional<TSignatureReq2> TSignatureReq2::fromBytes(const QByteArray& bytes) {
    if (bytes.size() != kSize)
        return std::nullopt;
    TSignatureReq2 r;
    r.iSignature = qFromLittleEndian<qint32>(bytes.constData());
    r.iRandom = qFromLittleEndian<qint32>(bytes.constData() + 4);
    r.iSessionId = qFromLittleEndian<qint32>(bytes.constData() + 8);
    return r;
}

TSignatureReq2 CreateZt5Signature(qint32 sessionId, const RedirectorSettings& settings) {
    TSignatureReq2 req;
    req.iRandom = drawRandom();
    req.iSignature = Wrap(U(req.iRandom) - U(settings.signatureConstant));
    req.iSessionId = sessionId;
    return req;
}

QString Encrypt(const QString& text, quint16 key, const RedirectorSettings& settings) {
    QString out;
    out.reserve(text.size());
    quint16 k = key;
    for (QChar ch : text) {
        const char16_t o = scrambleChar(ch.unicode(), k);
        out.append(QChar(o));
        k = advanceKey(k, o, settings);
    }
    return out;
}

QString Decrypt(const QString& text, quint16 key, const RedirectorSettings& settings) {
    QString out;
    out.reserve(text.size());
    quint16 k = key;
    for (QChar ch : text) {
        out.append(QChar(scrambleChar(ch.unicode(), k)));
        // Follows the encoder's key sequence, which advanced by the scrambled byte.
        k = advanceKey(k, ch.unicode(), settings);
    }
    return out;
}

QString DoEncodeZt5DbName_Int(const QString& text, quint16 key, const RedirectorSettings& settings) {
    QString out;
    for (QChar c : Encrypt(text, effectiveKey(key, settings), settings))
        out += u'#' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    return out;
}

QString DoDecodeZt5DbName(const QString& text, quint16 key, const RedirectorSettings& settings) {
    QString plain = text;
    if (text.size() >= 3) {
        QString decoded;
        bool valid = true;
        for (qsizetype i = 0; valid && i + 3 <= text.size(); i += 3) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            valid = text[i] == u'#' && high >= 0 && low >= 0;
            if (valid)
                decoded.append(QChar(static_cast<char16_t>(high * 16 + low)));
        }
        if (valid)
            plain = decoded;
    }
    return Decrypt(plain, effectiveKey(key, settings), settings);
}

bool CheckRespZt5Signature2(TSignatureReq2& req, qint32 key, qint32 sessionId,
                            const RedirectorSettings& settings) {
    if (Wrap(U(req.iRandom) - U(req.iSignature)) != settings.signatureConstant)
        return false;
    const quint32 oldRandom = U(req.iRandom);
    const qint32 newRandom = drawRandom();
    req.iSignature = Wrap(U(key) - oldRandom + U(newRandom));
    req.iSessionId = Wrap(U(sessionId) - oldRandom);
    req.iRandom = newRandom;
    return true;
}

bool CheckRespZt5Signature(TSignatureReq1& req, qint32 key, const RedirectorSettings& settings) {
    if (Wrap(U(req.iRandom) - U(req.iSignature)) != settings.signatureConstant)
        return false;
    const qint32 newRandom = drawRandom();
    req.iSignature = Wrap(U(key) - U(req.iRandom) + U(newRandom));
    req.iRandom = newRandom;
    return true;
}

qint32 getZt5SessionId() {
    return t_sessionId;
}

void setZt5SessionId(qint32 sessionId) {
    t_sessionId = sessionId;
}

std::optional<RedirectorAddress> parseRedirectorServer(const QString& server) {
    RedirectorAddress address;
    const qsizetype slash = server.indexOf(u'/');
    address.host = slash < 0 ? server : server.left(slash);
    if (address.host.trimmed().isEmpty())
        return std::nullopt;
    if (slash >= 0) {
        bool ok = false;
        const int port = server.mid(slash + 1).toInt(&ok, 10);
        if (!ok || port <= 0 || port > 0xFFFF)
            return std::nullopt;
        address.port = static_cast<quint16>(port);
    }
    return address;
}

QString DoEncodeZt5DbName(const QString& path, const QString& server, const RedirectorSettings& settings) {
    if (hasCharAbove255(path))
        return path;
    const std::optional<RedirectorAddress> address = parseRedirectorServer(server);
    if (!address)
        return path;
    try {
        const std::optional<HandshakeResult> result = Handshake(*address, settings);
        if (!result)
            return path;
        t_sessionId = result->sessionId;
        return DoEncodeZt5DbName_Int(path, result->key, settings) + u' ' + QString::number(result->sessionId);
    } catch (...) {
        // The encoder never raises: any failure means the plain path.
        return path;
    }
}

std::function<QString(const QString& path, const QString& server)>
redirectorDbNameEncoder(const RedirectorSettings& settings) {
    return [settings](const QString& path, const QString& server) {
        return DoEncodeZt5DbName(path, server, settings);
    };
}

} // namespace zq::redirector
