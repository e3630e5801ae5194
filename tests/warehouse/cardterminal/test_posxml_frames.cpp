// Cutting the terminal's byte stream into message bodies.

#include "warehouse/cardterminal/posxmlframes.h"

#include <gtest/gtest.h>

using namespace zq::cardterminal;

namespace {

// The header name is written exactly as given, with its colon and any blank, so a case can vary
// its spelling. The length is counted in bytes, which matters for bodies with letters such as õ.
QByteArray reply(const QByteArray& body, const char* lengthHeader = "Content-Length: ") {
    return QByteArrayLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n") + lengthHeader +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

TEST(PosXmlFrames, RequestFrame) {
    // The length counts UTF-8 bytes, not characters: 3 for the opening tag, 2 for ä and 4 for the
    // closing tag make 9.
    EXPECT_EQ(frameHttp("<a>ä</a>"),
              QByteArray("POST / HTTP/1.0\r\nContent-Type: text/xml\r\nContent-Length: 9\r\n\r\n<a>ä</a>"));
}

TEST(PosXmlFrames, CutsWhatArrives) {
    struct Case {
        const char* name;
        QList<QByteArray> arrivals;
        QList<QByteArray> bodies;
        bool unexpected;
    };
    const QByteArray a = "<PosXML><A/></PosXML>";
    const QByteArray b = "<PosXML><B>õ</B></PosXML>";
    const QByteArray ab = reply(a) + reply(b);
    const QList<Case> cases = {
        {"one chunk", {reply(a)}, {a}, false},
        {"split inside the body", {reply(a).left(reply(a).size() - 5), reply(a).right(5)}, {a}, false},
        {"split inside the header", {reply(a).left(10), reply(a).mid(10)}, {a}, false},
        {"two in one chunk", {ab}, {a, b}, false},
        {"second split", {ab.left(ab.size() - 3), ab.right(3)}, {a, b}, false},
        {"length in other letter case", {reply(a, "CONTENT-length: ")}, {a}, false},
        // The body is taken as empty; what follows it has no header.
        {"no blank after the colon", {reply(a, "Content-Length:")}, {QByteArray()}, true},
        {"lf only",
         {QByteArray("HTTP/1.0 200 OK\nContent-Length: ") + QByteArray::number(a.size()) + "\n\n" + a},
         {a},
         false},
        {"no end of header", {QByteArray("garbage without end")}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray buffer;
        QList<QByteArray> bodies;
        bool unexpected = false;
        for (const QByteArray& arrival : c.arrivals) {
            // The buffer lives on between arrivals. The cut takes complete frames off its front
            // and leaves an unfinished one for the next round, so the bodies have to be collected
            // over all calls.
            buffer += arrival;
            const TPosXMLCut cut = cutPosXmlFrames(buffer);
            bodies += cut.bodies;
            // Each call reports only on its own cut, so the flag is gathered here; a later clean
            // cut must not hide an earlier unexpected one.
            unexpected = unexpected || cut.hadUnexpected;
        }
        EXPECT_EQ(bodies, c.bodies);
        EXPECT_EQ(unexpected, c.unexpected);
        // Nothing may linger, not even after unexpected input, or it would be taken as the start
        // of the next answer.
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST(PosXmlFrames, AnIncompleteBodyWaitsWhole) {
    // The header is 63 bytes long and announces 21 bytes of body, 84 in all. The first 70
    // therefore hold the full header and 7 bytes of the body, "<PosXML", and must stay untouched.
    QByteArray buffer = reply("<PosXML><A/></PosXML>").left(70);
    const QByteArray kept = buffer;
    EXPECT_TRUE(cutPosXmlFrames(buffer).bodies.isEmpty());
    EXPECT_EQ(buffer, kept);
    // A header without end waits only as long as it could be a header.
    buffer = "HTTP/1.0 200 OK\r\n" + QByteArray(9000, 'x');
    EXPECT_TRUE(cutPosXmlFrames(buffer).hadUnexpected);
    EXPECT_TRUE(buffer.isEmpty());
}

// A frame that announces more than a terminal ever sends is refused as soon
// as its header is read: nothing of it is kept, whatever its number.
TEST(PosXmlFrames, AnAnnouncedLengthOverTheLimitIsRefused) {
    struct Case {
        const char* name;
        QByteArray length;
        qint64 tooLarge;
    };
    // The last length does not fit into a qint64. It must still count as too large and not wrap
    // round to a small or negative number, so only a lower bound is given for it.
    const QList<Case> cases = {
        {"just over", QByteArray::number(kMaxPosXmlFrameBytes + 1), kMaxPosXmlFrameBytes + 1},
        {"256 MB", "268435456", 268435456},
        {"beyond any number", "99999999999999999999999", qint64(1) << 40},
    };
    const QByteArray before = reply("<PosXML><A/></PosXML>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A complete frame stands before the refused one and must still be delivered. The 4000
        // bytes after the refused header go with it.
        QByteArray buffer =
            before + "HTTP/1.0 200 OK\r\nContent-Length: " + c.length + "\r\n\r\n" + QByteArray(4000, 'x');
        const TPosXMLCut cut = cutPosXmlFrames(buffer);
        EXPECT_EQ(cut.bodies, QList<QByteArray>{"<PosXML><A/></PosXML>"});
        EXPECT_GE(cut.tooLarge, c.tooLarge);
        EXPECT_TRUE(buffer.isEmpty());
    }
    // At the limit a frame is still waited for.
    QByteArray buffer =
        "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(kMaxPosXmlFrameBytes) + "\r\n\r\nabc";
    // The limit itself is still allowed: tooLarge stays 0, and the header with its first three
    // body bytes remains in the buffer.
    const TPosXMLCut cut = cutPosXmlFrames(buffer);
    EXPECT_EQ(cut.tooLarge, 0);
    EXPECT_FALSE(buffer.isEmpty());
}
