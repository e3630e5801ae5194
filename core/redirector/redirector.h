#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace zq::util {
class TCustomUtf8IniFile;
}

// Client of the database redirector: a service in front of the Firebird
// server that lets a connection name its database by a scrambled path. Before
// the connection is opened the client makes a 12-byte handshake over TCP,
// receives a 16-bit key and a session number, and names the database as the
// scrambled path in hexadecimal followed by the session number. Without a
// redirector the plain path is used, so one installation works either way.
//
// The scrambling only keeps the path from being read off the wire at a glance;
// it protects nothing. Its constants must equal the redirector's, so they are
// settings (zqini.ini, section "Redirector") whose defaults are the values our
// redirector is delivered with.

namespace zq::redirector {

struct RedirectorSettings {
    // Request check: iRandom - iSignature must equal this on the redirector.
    qint32 signatureConstant = 0x2F6A4C19;
    // The key advances after each character: k = (k + byte) * multiplier + addend.
    quint16 multiplier = 52845;
    quint16 addend = 22719;
    // Used when the redirector hands out key 0.
    quint16 defaultKey = 0x5A4D;
    int connectTimeoutMs = 10000;
    // A peer that accepts the connection and then says nothing must not hold
    // the login for ever.
    int readTimeoutMs = 10000;
};

// Keys "SignatureConstant", "ScrambleMultiplier", "ScrambleAddend",
// "ScrambleDefaultKey" (decimal, or hexadecimal after "0x"), "ConnectTimeout"
// and "ReadTimeout" (milliseconds) of section "Redirector"; a missing key keeps
// the default.
RedirectorSettings readRedirectorSettings(const zq::util::TCustomUtf8IniFile& ini);

// The handshake record: three signed 32-bit integers, little-endian, 12 bytes.
// All sums and differences wrap modulo 2^32.
struct TSignatureReq2 {
    qint32 iSignature = 0;
    qint32 iRandom = 0;
    qint32 iSessionId = 0;

    static constexpr int kSize = 12;
    QByteArray toBytes() const;
    // nullopt unless exactly kSize bytes.
    static std::optional<TSignatureReq2> fromBytes(const QByteArray& bytes);
};

// The older record without a session (8 bytes). No client sends it; the
// redirector still accepts it.
struct TSignatureReq1 {
    qint32 iSignature = 0;
    qint32 iRandom = 0;
};

// A request with a fresh random number: iSignature = iRandom - the constant.
TSignatureReq2 CreateZt5Signature(qint32 sessionId, const RedirectorSettings& settings = {});

// Scrambles each character's low byte with the high byte of a running key
// (key 0 is taken as it stands here; the callers below replace it by the
// default key). A byte that would become 0 is left as it was, so the result
// never holds a character 0.
QString Encrypt(const QString& text, quint16 key, const RedirectorSettings& settings = {});
QString Decrypt(const QString& text, quint16 key, const RedirectorSettings& settings = {});

// "#" and the code in upper-case hexadecimal (at least two digits) for every
// character of Encrypt(text, key); key 0 means the default key.
QString DoEncodeZt5DbName_Int(const QString& text, quint16 key, const RedirectorSettings& settings = {});

// The redirector's reading of a name (without the blank and session number):
// when the whole text is "#xx" triples they are turned back into characters
// (one or two characters after the last whole triple are ignored), else the
// text is taken as it is; then Decrypt with the key (0: the default key).
QString DoDecodeZt5DbName(const QString& text, quint16 key, const RedirectorSettings& settings = {});

// The redirector's answer: when the request's signature holds, turns it into
// the answer in place (iSignature = key - old iRandom + new random,
// iSessionId = sessionId - old iRandom, iRandom = new random) and gives true;
// otherwise leaves it unchanged and gives false.
bool CheckRespZt5Signature2(TSignatureReq2& req, qint32 key, qint32 sessionId,
                            const RedirectorSettings& settings = {});
bool CheckRespZt5Signature(TSignatureReq1& req, qint32 key, const RedirectorSettings& settings = {});

// The session number of this thread's last successful handshake (0 before the
// first); the next request of the thread sends it.
qint32 getZt5SessionId();
void setZt5SessionId(qint32 sessionId);

// "host" or "host/port" (port 3050 when none is given); nullopt when the host
// is empty or the port text is no port number.
struct RedirectorAddress {
    QString host;
    quint16 port = 3050;
};
std::optional<RedirectorAddress> parseRedirectorServer(const QString& server);

// The database name to connect with: on a successful handshake with the
// redirector at `server` ("MainServer"), the encoded name + " " + the session
// number; otherwise `path` unchanged. Never raises. A path with a character
// above code 255 cannot pass the byte-wise scrambling intact, so it is used
// plain, without a handshake.
QString DoEncodeZt5DbName(const QString& path, const QString& server,
                          const RedirectorSettings& settings = {});

// The encoder in the form the database core installs (setDbNameEncoder of
// core/maindata/maindata.h, and the updater's): (path, "MainServer") -> name.
std::function<QString(const QString& path, const QString& server)>
redirectorDbNameEncoder(const RedirectorSettings& settings = {});

} // namespace zq::redirector
