#include "core/redirector/redirector.h"

#include "core/util/inifile.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace zq::util;
using namespace zq::redirector;

namespace {

// A redirector on 127.0.0.1 in a thread of its own (the client blocks the
// calling thread). It serves one connection per expected request.
class FakeRedirector {
public:
    enum class Mode { Answer, Silent, CloseAtOnce, ShortAnswer };

    FakeRedirector(Mode mode, qint32 key, qint32 session, int connections = 1,
                   RedirectorSettings settings = {})
        : m_mode(mode)
        , m_key(key)
        , m_session(session)
        , m_settings(settings) {
        std::promise<quint16> port;
        auto portFuture = port.get_future();
        m_thread = std::thread([this, connections, p = std::move(port)]() mutable { Run(connections, p); });
        m_port = portFuture.get();
    }
    ~FakeRedirector() {
        m_stop = true;
        m_thread.join();
    }

    quint16 port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    // Requests received, in order (valid only after the client call returned).
    std::vector<TSignatureReq2> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    int signatureFailures() const { return m_badSignatures; }

private:
    void Run(int connections, std::promise<quint16>& port) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        for (int i = 0; i < connections && !m_stop; ++i) {
            while (!m_stop && !server.waitForNewConnection(50)) {
            }
            if (m_stop)
                break;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            Serve(*socket);
        }
    }

    void Serve(QTcpSocket& socket) {
        if (m_mode == Mode::CloseAtOnce) {
            socket.close();
            return;
        }
        QByteArray bytes;
        while (bytes.size() < TSignatureReq2::kSize && socket.waitForReadyRead(2000))
            bytes += socket.readAll();
        auto req = TSignatureReq2::fromBytes(bytes.left(TSignatureReq2::kSize));
        if (!req)
            return;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(*req);
        }
        if (m_mode == Mode::Silent) {
            // Keep the connection open and say nothing until the client gives up.
            while (!m_stop && socket.state() == QAbstractSocket::ConnectedState)
                socket.waitForDisconnected(50);
            return;
        }
        if (!CheckRespZt5Signature2(*req, m_key, m_session, m_settings)) {
            ++m_badSignatures;
            socket.close();
            return;
        }
        QByteArray answer = req->toBytes();
        if (m_mode == Mode::ShortAnswer)
            answer.chop(4);
        socket.write(answer);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }

    Mode m_mode;
    qint32 m_key;
    qint32 m_session;
    RedirectorSettings m_settings;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_badSignatures{0};
    mutable std::mutex m_mutex;
    std::vector<TSignatureReq2> m_requests;
    std::thread m_thread;
};

// Runs fn on a fresh thread, which starts with session number 0.
template <typename Fn> auto onFreshThread(Fn fn) {
    std::packaged_task<decltype(fn())()> task(std::move(fn));
    auto result = task.get_future();
    std::thread(std::move(task)).join();
    return result.get();
}

// Vectors computed by hand from the scrambling rule with the default settings
// (multiplier 52845, addend 22719, default key 0x5A4D).
struct EncodeCase {
    const char16_t* text;
    quint16 key;
    const char* hex;
};

const EncodeCase kEncodeCases[] = {
    {u"/data/central.fdb", 0x1234, "#3D#44#52#BD#89#8F#C0#24#C7#E6#9D#D6#3C#38#33#AC#F8"},
    // key 0 stands for the default key
    {u"C:\\ZQ\\FinUpdates.fdb", 0, "#19#D0#A0#31#C4#17#FA#F3#A9#1E#54#3E#7E#B0#F4#81#77#0D#D7#A5"},
    // a key whose high byte is 0 leaves the first character as it is
    {u"abc", 1, "#61#3C#32"},
    // Latin-1 letters above 127
    {u"M\u00fc\u00fck", 0xBEEF, "#F3#1B#BD#19"},
    // the first byte equals the key's high byte: it would become 0, so it stays
    {u"aaaa", 0x6100, "#61#BC#D7#19"},
};

class EncodeVectors : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeVectors, GiveTheKnownHexFormAndDecodeBack) {
    const EncodeCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const QString hex = DoEncodeZt5DbName_Int(text, c.key);
    EXPECT_EQ(hex, QString::fromLatin1(c.hex));
    EXPECT_EQ(DoDecodeZt5DbName(hex, c.key), text);
    const quint16 key = c.key == 0 ? RedirectorSettings{}.defaultKey : c.key;
    EXPECT_EQ(Decrypt(Encrypt(text, key), key), text);
    EXPECT_FALSE(Encrypt(text, key).contains(QChar(0)));
}

INSTANTIATE_TEST_SUITE_P(Redirector, EncodeVectors, ::testing::ValuesIn(kEncodeCases));

TEST(RedirectorScramble, EveryLatin1CharacterRoundTripsWithEveryKeyHighByte) {
    QString all;
    for (char16_t c = 1; c <= 255; ++c)
        all.append(QChar(c));
    for (int high = 0; high < 256; ++high) {
        const quint16 key = static_cast<quint16>(high << 8 | 0x5A);
        const QString hex = DoEncodeZt5DbName_Int(all, key);
        ASSERT_EQ(hex.size(), all.size() * 3);
        ASSERT_EQ(DoDecodeZt5DbName(hex, key), all) << "key " << key;
    }
}

TEST(RedirectorScramble, ConstantsComeFromTheSettings) {
    RedirectorSettings other;
    other.multiplier = 1;
    other.addend = 7;
    const QString text = QStringLiteral("/db/x.fdb");
    EXPECT_NE(DoEncodeZt5DbName_Int(text, 0x1234, other), DoEncodeZt5DbName_Int(text, 0x1234));
    EXPECT_EQ(DoDecodeZt5DbName(DoEncodeZt5DbName_Int(text, 0x1234, other), 0x1234, other), text);
    other.defaultKey = 0x7777;
    EXPECT_EQ(DoEncodeZt5DbName_Int(text, 0, other), DoEncodeZt5DbName_Int(text, 0x7777, other));
}

TEST(RedirectorScramble, DecodeReadsOnlyTheWholeHexForm) {
    const quint16 key = 0x1234;
    // not wholly in the hexadecimal form: the text itself is decrypted
    EXPECT_EQ(DoDecodeZt5DbName(QStringLiteral("#4G#41"), key), Decrypt(QStringLiteral("#4G#41"), key));
    EXPECT_EQ(DoDecodeZt5DbName(QStringLiteral("ab"), key), Decrypt(QStringLiteral("ab"), key));
    // one whole triple and a hash with one digit: the rest is ignored
    const QString one = DoEncodeZt5DbName_Int(QStringLiteral("Q"), key);
    EXPECT_EQ(DoDecodeZt5DbName(one + QStringLiteral("#4"), key), QStringLiteral("Q"));
    // lower-case digits are hexadecimal as well
    EXPECT_EQ(DoDecodeZt5DbName(one.toLower(), key), QStringLiteral("Q"));
}

TEST(RedirectorSignature, PeerAnswerGivesTheClientKeyAndSession) {
    struct Case {
        qint32 key;
        qint32 session;
        qint32 previousSession;
    };
    const Case cases[] = {{0x4321, 77, 0}, {0x1FFFF, -5, 12}, {0, 0x7FFFFFFF, -1}, {-1, INT32_MIN, 3}};
    for (const Case& c : cases) {
        TSignatureReq2 req = CreateZt5Signature(c.previousSession);
        EXPECT_EQ(req.iSessionId, c.previousSession);
        const qint32 r = req.iRandom;
        ASSERT_TRUE(CheckRespZt5Signature2(req, c.key, c.session));
        const auto key = static_cast<quint16>(static_cast<quint32>(req.iSignature) -
                                              static_cast<quint32>(req.iRandom) + static_cast<quint32>(r));
        EXPECT_EQ(key, static_cast<quint16>(c.key));
        EXPECT_EQ(static_cast<qint32>(static_cast<quint32>(r) + static_cast<quint32>(req.iSessionId)),
                  c.session);
    }
}

TEST(RedirectorSignature, WrongSignatureIsRefusedAndLeftUnchanged) {
    TSignatureReq2 req = CreateZt5Signature(9);
    req.iSignature += 1;
    const TSignatureReq2 before = req;
    EXPECT_FALSE(CheckRespZt5Signature2(req, 1, 2));
    EXPECT_EQ(req.toBytes(), before.toBytes());

    RedirectorSettings other;
    other.signatureConstant = 12345;
    TSignatureReq2 fromOther = CreateZt5Signature(0, other);
    EXPECT_FALSE(CheckRespZt5Signature2(fromOther, 1, 2));
    EXPECT_TRUE(CheckRespZt5Signature2(fromOther, 1, 2, other));

    TSignatureReq1 old{};
    old.iRandom = 1000;
    old.iSignature = 1000 - RedirectorSettings{}.signatureConstant;
    EXPECT_TRUE(CheckRespZt5Signature(old, 0x55, {}));
    EXPECT_NE(old.iRandom, 1000);
}

TEST(RedirectorSignature, RecordIsTwelveLittleEndianBytes) {
    TSignatureReq2 r;
    r.iSignature = 0x01020304;
    r.iRandom = -2;
    r.iSessionId = 5;
    EXPECT_EQ(r.toBytes().toHex(), QByteArray("04030201feffffff05000000"));
    EXPECT_EQ(TSignatureReq2::fromBytes(r.toBytes())->iRandom, -2);
    EXPECT_FALSE(TSignatureReq2::fromBytes(QByteArray(11, 'x')).has_value());
}

TEST(RedirectorServerText, HostAndPort) {
    EXPECT_EQ(parseRedirectorServer(QStringLiteral("dbhost"))->port, 3050);
    EXPECT_EQ(parseRedirectorServer(QStringLiteral("dbhost"))->host, QStringLiteral("dbhost"));
    EXPECT_EQ(parseRedirectorServer(QStringLiteral("dbhost/3051"))->port, 3051);
    EXPECT_FALSE(parseRedirectorServer(QStringLiteral("dbhost/")));
    EXPECT_FALSE(parseRedirectorServer(QStringLiteral("dbhost/abc")));
    EXPECT_FALSE(parseRedirectorServer(QStringLiteral("dbhost/70000")));
    EXPECT_FALSE(parseRedirectorServer(QString()));
}

TEST(RedirectorHandshake, AnswerGivesEncodedNameAndSession) {
    FakeRedirector peer(FakeRedirector::Mode::Answer, 0x2468, 4711);
    const QString path = QStringLiteral("/srv/zq/FinUpdates.fdb");
    const QString name = onFreshThread([&] { return DoEncodeZt5DbName(path, peer.server()); });
    EXPECT_EQ(name, DoEncodeZt5DbName_Int(path, 0x2468) + QStringLiteral(" 4711"));
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0].iSessionId, 0);
    EXPECT_EQ(peer.signatureFailures(), 0);
}

TEST(RedirectorHandshake, EncoderFormUsesItsSettings) {
    RedirectorSettings s;
    s.signatureConstant = 777;
    s.multiplier = 3;
    FakeRedirector peer(FakeRedirector::Mode::Answer, 0x0102, 9, 1, s);
    const auto encoder = redirectorDbNameEncoder(s);
    const QString path = QStringLiteral("/srv/e.fdb");
    EXPECT_EQ(onFreshThread([&] { return encoder(path, peer.server()); }),
              DoEncodeZt5DbName_Int(path, 0x0102, s) + QStringLiteral(" 9"));
    EXPECT_EQ(peer.signatureFailures(), 0);
}

TEST(RedirectorHandshake, NextRequestOfTheThreadSendsTheSessionOfTheFirst) {
    FakeRedirector peer(FakeRedirector::Mode::Answer, 0, -42, 2);
    const QString path = QStringLiteral("/srv/a.fdb");
    const auto names = onFreshThread([&] {
        const QString first = DoEncodeZt5DbName(path, peer.server());
        const QString second = DoEncodeZt5DbName(path, peer.server());
        return std::make_pair(first, second);
    });
    // key 0 from the redirector: the default key scrambles
    EXPECT_EQ(names.first,
              DoEncodeZt5DbName_Int(path, RedirectorSettings{}.defaultKey) + QStringLiteral(" -42"));
    EXPECT_EQ(names.second, names.first);
    ASSERT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(peer.requests()[0].iSessionId, 0);
    EXPECT_EQ(peer.requests()[1].iSessionId, -42);
}

TEST(RedirectorHandshake, PathAboveLatin1IsUsedPlainWithoutHandshake) {
    FakeRedirector peer(FakeRedirector::Mode::Answer, 0x1111, 1);
    const QString path = QStringLiteral("/srv/\u0161ampanja/\u017eurnaal.fdb");
    EXPECT_EQ(onFreshThread([&] { return DoEncodeZt5DbName(path, peer.server()); }), path);
    EXPECT_TRUE(peer.requests().empty());
}

TEST(RedirectorHandshake, SilentPeerTimesOutToThePlainPath) {
    RedirectorSettings s;
    s.readTimeoutMs = 400;
    FakeRedirector peer(FakeRedirector::Mode::Silent, 1, 1, 1, s);
    const QString path = QStringLiteral("/srv/b.fdb");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(onFreshThread([&] { return DoEncodeZt5DbName(path, peer.server(), s); }), path);
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(peer.requests().size(), 1u);
}

TEST(RedirectorHandshake, ClosedOrShortAnswerGivesThePlainPath) {
    const QString path = QStringLiteral("/srv/c.fdb");
    {
        FakeRedirector peer(FakeRedirector::Mode::CloseAtOnce, 1, 1);
        EXPECT_EQ(onFreshThread([&] { return DoEncodeZt5DbName(path, peer.server()); }), path);
    }
    {
        FakeRedirector peer(FakeRedirector::Mode::ShortAnswer, 1, 1);
        EXPECT_EQ(onFreshThread([&] {
                      const QString name = DoEncodeZt5DbName(path, peer.server());
                      return std::make_pair(name, getZt5SessionId());
                  }),
                  std::make_pair(path, 0));
    }
}

TEST(RedirectorHandshake, RefusedConnectionGivesThePlainPath) {
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString path = QStringLiteral("/srv/d.fdb");
    EXPECT_EQ(DoEncodeZt5DbName(path, QStringLiteral("127.0.0.1/%1").arg(port)), path);
    EXPECT_EQ(DoEncodeZt5DbName(path, QStringLiteral("127.0.0.1/x")), path);
}

TEST(RedirectorSettingsIni, ReadsTheConstantsAndKeepsDefaults) {
    QTemporaryDir dir;
    TUTF8IniFile ini(dir.filePath(QStringLiteral("zqini.ini")));
    EXPECT_EQ(readRedirectorSettings(ini).signatureConstant, RedirectorSettings{}.signatureConstant);
    EXPECT_EQ(readRedirectorSettings(ini).readTimeoutMs, 10000);
    ini.WriteString(QStringLiteral("Redirector"), QStringLiteral("SignatureConstant"),
                    QStringLiteral("0x1234"));
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ScrambleMultiplier"), 3);
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ScrambleAddend"), 4);
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ScrambleDefaultKey"), 5);
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ReadTimeout"), 2500);
    const RedirectorSettings s = readRedirectorSettings(ini);
    EXPECT_EQ(s.signatureConstant, 0x1234);
    EXPECT_EQ(s.multiplier, 3);
    EXPECT_EQ(s.addend, 4);
    EXPECT_EQ(s.defaultKey, 5);
    EXPECT_EQ(s.readTimeoutMs, 2500);
    EXPECT_EQ(s.connectTimeoutMs, 10000);
    // 0 is no usable default key, and a value beyond 16 bits is no 16-bit constant
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ScrambleDefaultKey"), 0);
    ini.WriteInteger(QStringLiteral("Redirector"), QStringLiteral("ScrambleAddend"), 70000);
    EXPECT_EQ(readRedirectorSettings(ini).defaultKey, RedirectorSettings{}.defaultKey);
    EXPECT_EQ(readRedirectorSettings(ini).addend, RedirectorSettings{}.addend);
}

} // namespace
