// Cutting the terminal's byte stream into message bodies.

#include "warehouse/cardterminal/posxmlframes.h"

#include <gtest/gtest.h>

using namespace zq::cardterminal;

namespace {

QByteArray reply(const QByteArray& body, const char* lengthHeader = "Content-Length: ") {
    return QByteArrayLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n") + lengthHeader +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

TEST(PosXmlFrames, RequestFrame) {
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
            buffer += arrival;
            const TPosXMLCut cut = cutPosXmlFrames(buffer);
            bodies += cut.bodies;
            unexpected = unexpected || cut.hadUnexpected;
        }
        EXPECT_EQ(bodies, c.bodies);
        EXPECT_EQ(unexpected, c.unexpected);
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST(PosXmlFrames, AnIncompleteBodyWaitsWhole) {
    QByteArray buffer = reply("<PosXML><A/></PosXML>").left(70);
    const QByteArray kept = buffer;
    EXPECT_TRUE(cutPosXmlFrames(buffer).bodies.isEmpty());
    EXPECT_EQ(buffer, kept);
    // A length beyond anything that will come never completes and never
    // overflows.
    buffer = "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nabc";
    EXPECT_TRUE(cutPosXmlFrames(buffer).bodies.isEmpty());
    EXPECT_FALSE(buffer.isEmpty());
    // A header without end waits only as long as it could be a header.
    buffer = "HTTP/1.0 200 OK\r\n" + QByteArray(9000, 'x');
    EXPECT_TRUE(cutPosXmlFrames(buffer).hadUnexpected);
    EXPECT_TRUE(buffer.isEmpty());
}
