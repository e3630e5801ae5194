// The terminal connection against a scripted terminal on 127.0.0.1: frames
// out, answers cut and dispatched, missing answers reported, the trace log.

#include "warehouse/cardterminal/posxmlidtcp.h"

#include "tests/warehouse/cardterminal/scripted_terminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zq::cardterminal;
using zq::test::posXmlBody;
using zq::test::ScriptedTerminal;
using zq::test::terminalFrame;
using zq::test::TerminalReply;

namespace {

// What the handler got: message names, "-" for no response.
struct Received {
    QStringList names;
    QStringList traces;
    // The handlers keep this object's address, so it must stay in place for as long as the
    // connection can still call them.
    void attach(TPosXML& posxml) {
        posxml.OnResponse = [this](TPosXML*, std::unique_ptr<TPosXMLResponse> r) {
            names.append(r ? r->GetName() : QStringLiteral("-"));
        };
        posxml.OnTrace = [this](const QString& t) { traces.append(t); };
    }
};

const QByteArray kParams =
    posXmlBody("GetParametersResponse", "<ReturnCode>0</ReturnCode><XMLECRName>Orvantis"
                                        "</XMLECRName>");
const QByteArray kStatus = posXmlBody("GetTerminalStatusResponse", "<ReturnCode>0</ReturnCode>");

} // namespace

TEST(PosXmlConnection, Addresses) {
    struct Case {
        const char* address;
        const char* host;
        quint16 port;
    };
    const Case cases[] = {{"10.1.2.3:4500", "10.1.2.3", 4500},
                          {"terminal", "terminal", 4445},
                          {"http://127.0.0.1:4600", "127.0.0.1", 4600},
                          {"tcp://kassa1", "kassa1", 4445}};
    for (const Case& c : cases) {
        const TPosXMLAddress a = parsePosXmlAddress(c.address);
        EXPECT_EQ(a.host, c.host) << c.address;
        EXPECT_EQ(a.port, c.port) << c.address;
    }
    // A port that is not a number is an error and must not fall back to 4445, or a mistyped
    // address would quietly lead to another port.
    EXPECT_THROW(parsePosXmlAddress("kassa:abc"), zq::util::EZQError);
}

TEST(PosXmlConnection, AnswersInOneOrSplitChunksAndTwoAtOnce) {
    struct Case {
        const char* name;
        std::function<TerminalReply()> reply;
        QStringList expected;
    };
    const QByteArray params = terminalFrame(kParams);
    const QList<Case> cases = {
        {"one chunk", [&] { return TerminalReply{{params}}; }, {"GetParametersResponse"}},
        {"split inside the body",
         [&] {
             // The last 20 bytes come as a chunk of their own. The body is longer than that, so
             // the first chunk already holds the whole header with its length, and the connection
             // has to wait for the rest of the body.
             return TerminalReply{{params.left(params.size() - 20), params.right(20)}, 80};
         },
         {"GetParametersResponse"}},
        {"two answers in one chunk",
         [&] { return TerminalReply{{params + terminalFrame(kStatus)}}; },
         {"GetParametersResponse", "GetTerminalStatusResponse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal terminal([&](const QByteArray&) { return c.reply(); });
        TPosXMLIdTCP connection(terminal.address());
        Received received;
        received.attach(connection);
        connection.SendGetParameters();
        // The wait compares with >=, so a surplus answer ends it too and is then caught by the
        // comparison of the names, not by the time limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.names.size() >= c.expected.size(); }, 5000));
        QTest::qWait(150); // nothing more arrives
        EXPECT_EQ(received.names, c.expected);
        // ASSERT ends the test here when the request is missing, since the lines below index the
        // first one. One send gives one request, however its answer is cut.
        ASSERT_EQ(terminal.requests().size(), 1);
        // The headers are compared as a whole, so an added or reordered one fails. The announced
        // length has to match the bytes that arrived as the body.
        EXPECT_EQ(terminal.requestHeaders()[0],
                  "POST / HTTP/1.0\r\nContent-Type: text/xml\r\nContent-Length: " +
                      QByteArray::number(terminal.requests()[0].size()));
        EXPECT_TRUE(terminal.requests()[0].contains("<PosXML version=\"7.2.0\">"));
    }
}

TEST(PosXmlConnection, CloseBeforeAnyByteIsAMissingAnswer) {
    ScriptedTerminal terminal([](const QByteArray&) { return TerminalReply{{}, 0, true}; });
    TPosXMLIdTCP connection(terminal.address());
    Received received;
    received.attach(connection);
    connection.SendGetParameters();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.names.isEmpty(); }, 5000));
    // Exactly one "-" is expected: the close gives the handler a single null response, not one for
    // the close and another for the request left waiting.
    EXPECT_EQ(received.names, QStringList{"-"});
    EXPECT_TRUE(received.traces.contains("LAST SESSION: NO ANSWER FROM SERVER"));
    EXPECT_FALSE(connection.isConnected());

    // The next send connects again.
    terminal.setScript([](const QByteArray&) { return TerminalReply{{terminalFrame(kStatus)}, 0, true}; });
    // No reconnect is asked for here. The connection is down after the close, so this send has to
    // open the second one itself, which the count at the end confirms.
    connection.SendGetTerminalStatus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.names.size() >= 2; }, 5000));
    // The terminal closes after this answer as well. The pause gives a false "-" time to turn up
    // before the names are compared.
    QTest::qWait(200);
    // A close right after a complete answer reports nothing missing.
    EXPECT_EQ(received.names, (QStringList{"-", "GetTerminalStatusResponse"}));
    EXPECT_EQ(terminal.connections(), 2);
}

TEST(PosXmlConnection, AnUnreachableTerminalEndsWithItsMessage) {
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The probe stops listening when the block
        // ends, which leaves a port number with no listener behind it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    TPosXMLIdTCP connection(QStringLiteral("127.0.0.1:%1").arg(port));
    // Bounds the wait on a system where connecting to a closed port is not refused at once.
    connection.setConnectTimeoutMs(2000);
    Received received;
    received.attach(connection);
    try {
        connection.SendGetParameters();
        FAIL() << "no error for a closed port";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(port)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("ei saa ühendust"));
    }
    // EXPECT_THROW covers the whole expression, so the test holds whether the constructor or the
    // send finds the bad port.
    EXPECT_THROW(TPosXMLIdTCP("127.0.0.1:port").SendGetParameters(), zq::util::EZQError);
}

TEST(PosXmlConnection, TraceLogWritesExchangesOnlyWhileTracing) {
    QTemporaryDir dir;
    const QString log = dir.filePath("varuna_posxml.log");
    ScriptedTerminal terminal([](const QByteArray&) { return TerminalReply{{terminalFrame(kParams)}}; });
    TPosXMLIdTCP connection(terminal.address());
    int answers = 0;
    connection.OnResponse = [&](TPosXML*, std::unique_ptr<TPosXMLResponse>) { ++answers; };
    connection.TraceEnabled = false;
    connection.SendGetParameters();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 5000));
    EXPECT_FALSE(QFile::exists(log));

    // From here on the trace texts go to the log file. The handler that counts answers stays in
    // place, so the second exchange shows as answers == 2.
    connection.OnTrace = [&](const QString& t) { writePosXmlTrace(t, log); };
    connection.TraceEnabled = true;
    connection.SendGetParameters();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 2; }, 5000));
    // Lets the event loop run on, so that any trace text that comes after the answer handler is
    // also in the file before it is read.
    QTest::qWait(50);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Each direction has its own marker line, followed by the HTTP text as it was sent or
    // received. The line break in front is part of the pattern, so a marker glued to earlier text
    // fails.
    EXPECT_TRUE(text.contains("\r\n######### SEND\r\nPOST / HTTP/1.0\r\n"));
    EXPECT_TRUE(text.contains("\r\n######### RECEIVE\r\nHTTP/1.0 200 OK"));
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF)));
    EXPECT_LT(text.indexOf("######### SEND"), text.indexOf("######### RECEIVE"));
}

// A peer that announces a huge frame is cut off at its header: the waiting
// payment hears that no answer came, and the next send connects anew.
TEST(PosXmlConnection, AnOversizeFrameClosesTheConnection) {
    // 268435456 is 256 * 1024 * 1024, but each chunk brings only 65536 bytes of body. Waiting for
    // the full body would never end, so the announced length alone has to cause the refusal. The
    // frame goes out twice to have more bytes follow the refused header.
    const QByteArray huge = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 268435456\r\n\r\n" +
                            QByteArray(64 * 1024, '<');
    ScriptedTerminal terminal([&](const QByteArray&) { return TerminalReply{{huge, huge}}; });
    TPosXMLIdTCP connection(terminal.address());
    Received received;
    received.attach(connection);
    connection.SendGetParameters();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.names.isEmpty(); }, 5000));
    QTest::qWait(150);
    EXPECT_EQ(received.names, QStringList{"-"});
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(std::any_of(received.traces.begin(), received.traces.end(),
                            [](const QString& t) { return t.contains("frame refused: 268435456 bytes"); }));

    terminal.setScript([](const QByteArray&) { return TerminalReply{{terminalFrame(kStatus)}}; });
    connection.SendGetTerminalStatus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.names.size() >= 2; }, 5000));
    EXPECT_EQ(received.names, (QStringList{"-", "GetTerminalStatusResponse"}));
    EXPECT_EQ(terminal.connections(), 2);
}

// The log is capped: an entry that would take it over the cap first moves
// it to the one previous log, which replaces the previous one before it.
TEST(PosXmlConnection, TraceLogRotatesAtItsCapKeepingOnePreviousLog) {
    QTemporaryDir dir;
    const QString log = dir.filePath("varuna_posxml.log");
    const QString previous = posXmlPreviousTracePath(log);
    const auto read = [](const QString& path) {
        QFile f(path);
        // A missing file reads as empty text, so the checks for a word in it simply fail.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // At about 125 bytes an entry, two fit into 300 and a third would reach about 375. So "kolm"
    // moves yks and kaks to the previous log and neli joins kolm; "viis" then moves those two over
    // the older pair, and kuus joins viis.
    constexpr qint64 kCap = 300;
    const QString entry(100, u'a'); // with its date and line ends about 125 bytes
    writePosXmlTrace("yks " + entry, log, kCap);
    writePosXmlTrace("kaks " + entry, log, kCap);
    EXPECT_FALSE(QFile::exists(previous));
    writePosXmlTrace("kolm " + entry, log, kCap);
    EXPECT_TRUE(read(previous).contains("yks ") && read(previous).contains("kaks "));
    EXPECT_TRUE(read(log).contains("kolm ") && !read(log).contains("kaks "));
    for (const char* word : {"neli ", "viis ", "kuus "})
        writePosXmlTrace(word + entry, log, kCap);
    EXPECT_LE(QFileInfo(log).size(), kCap);
    EXPECT_LE(QFileInfo(previous).size(), kCap);
    // Only the latest earlier log stays; nothing older is kept anywhere.
    EXPECT_FALSE(read(previous).contains("yks "));
    EXPECT_TRUE(read(previous).contains("neli ") || read(previous).contains("kolm "));
    EXPECT_TRUE(read(log).contains("kuus "));
    // The log and the one previous log are all that may be left in the folder after two rotations.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
