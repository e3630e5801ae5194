/*
 * Runs the HTTP client's GET and POST against a small server on this machine and compares what the
 * server saw with what the caller got. Successful replies are written to the caller's stream from
 * its present position, while error statuses, refused headers and transport failures must raise an
 * error and leave the stream untouched. The canned server records each request and counts
 * connections, which shows whether anything was sent and whether a connection was reused. Timeouts
 * are shared by the whole process, so the fixture resets them after each test.
 */
#include "core/util/http.h"
#include "tests/support/local_http_server.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <chrono>

using namespace zq::util;
using namespace zq::test;

namespace {

// The largest reply in bytes that a request may take, here 1 MiB. The bodies in these tests stay
// far below it, so the limit itself plays no part.
constexpr qint64 kLimit = 1024 * 1024;

// A proxy set in the test's environment must not catch the local server.
class Http : public ::testing::Test {
protected:
    // Environment names are case sensitive and libcurl knows this one in both spellings, so both
    // are set.
    ScopedEnv noProxy{"no_proxy", "127.0.0.1,localhost"};
    ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1,localhost"};
    // A test may shorten the timeouts, and they would otherwise stay in force for the tests that
    // run after it.
    void TearDown() override { setHttpTimeouts(HttpTimeouts{}); }
};

TEST_F(Http, GetAppendsTheBodyAndSendsNoExtraHeaders) {
    const QByteArray body = QStringLiteral("Tere, õäöüšž!").toUtf8();
    LocalHttpServer server([&](const SeenRequest&) { return CannedReply{200, body}; });
    QByteArray data("ALGUS:");
    QBuffer stream(&data);
    stream.open(QIODevice::ReadWrite);
    // Opening the buffer puts the position at 0. Without the seek the reply would overwrite
    // "ALGUS:" instead of following it.
    stream.seek(data.size());

    WinInetHelper_GetURLData(server.Url("/aadress?q=Tänav 5"), stream, kLimit);

    EXPECT_EQ(data, "ALGUS:" + body);
    // The server keeps header names in lower case, hence the lower-case searches below.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Blanks and letters outside ASCII are percent-encoded.
    EXPECT_EQ(requests[0].target, "/aadress?q=T%C3%A4nav%205");
    EXPECT_EQ(requests[0].headers.find("content-type"), std::string::npos);
    EXPECT_EQ(requests[0].headers.find("cookie"), std::string::npos);
}

TEST_F(Http, GetFollowsRedirectsAndReusesTheSharedConnection) {
    LocalHttpServer server([](const SeenRequest& r) {
        if (r.target == "/vana")
            return CannedReply{302, {}, "Location: /uus\r\n"};
        return CannedReply{200, "uus sisu"};
    });
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // The 302 is followed inside this one call, and its own empty body adds nothing. The two calls
    // therefore make three requests, and the stream holds "uus sisu" twice because the second
    // reply goes on where the first ended.
    WinInetHelper_GetURLData(server.Url("/vana"), stream, kLimit);
    WinInetHelper_GetURLData(server.Url("/uus"), stream, kLimit);
    EXPECT_EQ(stream.data(), "uus sisuuus sisu");
    EXPECT_EQ(server.Requests().size(), 3u);
    // One process-wide session: later requests ride on the open connection.
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(Http, PostSendsTheWholeStreamWithItsContentType) {
    LocalHttpServer server([](const SeenRequest& r) { return CannedReply{200, "vastus:" + r.body}; });
    // The letters outside ASCII take two bytes each in UTF-8, so a length counted in characters
    // would cut the body short. The 5000 extra bytes make it more than a few short lines.
    QByteArray payload = QStringLiteral("{\"nimi\": \"Jõe ÕÜ\"}").toUtf8() + QByteArray(5000, 'x');
    QBuffer body(&payload);
    body.open(QIODevice::ReadOnly);
    body.seek(7); // the whole stream goes, wherever it stands
    QByteArray replyData("ees|");
    QBuffer reply(&replyData);
    reply.open(QIODevice::ReadWrite);
    reply.seek(replyData.size());

    HttpPostStream(server.Url("/api/arved"), body, QStringLiteral("application/json; charset=utf-8"), reply,
                   kLimit);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Comparing with the whole payload shows that the seven bytes before the stream's position
    // were sent too.
    EXPECT_EQ(requests[0].body, payload);
    EXPECT_NE(requests[0].headers.find("content-type: application/json; charset=utf-8"), std::string::npos);
    EXPECT_EQ(replyData, "ees|vastus:" + payload);
}

TEST_F(Http, PostSendsTheCallersHeadersBesideTheContentType) {
    LocalHttpServer server([](const SeenRequest&) { return CannedReply{200, "<vastus/>"}; });
    QBuffer body;
    body.setData("<Envelope/>");
    body.open(QIODevice::ReadOnly);
    QBuffer reply;
    reply.open(QIODevice::WriteOnly);

    // This overload also takes the caller's headers and the trust settings; a default HttpTrust
    // names no certificate file of its own.
    HttpPostStream(server.Url("/teenus"), body, QStringLiteral("text/xml; charset=utf-8"),
                   HttpHeaders{{"SOAPAction", "\"GetInvoiceService\""}, {"X-Tyhi", ""}}, reply, kLimit,
                   HttpTrust{});

    EXPECT_EQ(reply.data(), "<vastus/>");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& headers = requests[0].headers;
    EXPECT_NE(headers.find("content-type: text/xml; charset=utf-8\r\n"), std::string::npos) << headers;
    // The server lower-cases the whole header block, values included, so the service name is
    // searched in lower case although it was sent in mixed case.
    EXPECT_NE(headers.find("soapaction: \"getinvoiceservice\"\r\n"), std::string::npos) << headers;
    // A header with an empty value still goes, empty.
    EXPECT_NE(headers.find("x-tyhi:"), std::string::npos) << headers;
    EXPECT_EQ(requests[0].body, "<Envelope/>");
}

// The content type has a default because one case alone needs a bad one; the others put the fault
// in the name or the value.
struct RefusedHeaderCase {
    const char* name;
    QByteArray headerName;
    QByteArray value;
    QString contentType = QStringLiteral("text/xml");
};

// Http already derives from Test, so the parameter comes through WithParamInterface. TestWithParam
// would bring in a second Test base.
class HttpRefusedHeader : public Http, public ::testing::WithParamInterface<RefusedHeaderCase> {};

// A name or value that could end its line would let outside text add headers
// or a request of its own: the request is refused before anything is sent.
TEST_P(HttpRefusedHeader, IsRefusedBeforeAnythingIsSent) {
    const RefusedHeaderCase& c = GetParam();
    LocalHttpServer server([](const SeenRequest&) { return CannedReply{200, "ei tohi"}; });
    QBuffer body;
    body.setData("<Envelope/>");
    body.open(QIODevice::ReadOnly);
    QByteArray replyData;
    QBuffer reply(&replyData);
    reply.open(QIODevice::WriteOnly);
    // EHttpStatusError is itself an EZQError, so it has to be caught first; in the other order the
    // general handler would take it and the difference would be lost.
    try {
        HttpPostStream(server.Url("/teenus"), body, c.contentType, HttpHeaders{{c.headerName, c.value}},
                       reply, kLimit, HttpTrust{});
        FAIL() << "the header was sent";
    } catch (const EHttpStatusError&) {
        FAIL() << "a refused header is no status";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Päringu päis on vigane"));
        // The refused value may be a secret: the log line names no value.
        EXPECT_FALSE(e.detail().contains(QStringLiteral("Evil"), Qt::CaseInsensitive))
            << e.detail().toStdString();
    }
    EXPECT_TRUE(replyData.isEmpty());
    EXPECT_TRUE(server.Requests().empty());
    // Zero connections is stronger than zero requests: the header is checked before the client
    // even connects.
    EXPECT_EQ(server.Connections(), 0);
}

// The faults cover CR, LF, both together, NUL, a colon, a blank and an empty name. The NUL case
// passes its length, because a byte array built from the bare literal would end at the first zero
// and hold nothing but "a". Nine bytes are the eight characters and the closing zero of the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRefusedHeader,
    ::testing::Values(RefusedHeaderCase{"crlfInValue", "SOAPAction", "\"a\"\r\nX-Evil: 1"},
                      RefusedHeaderCase{"lfInValue", "SOAPAction", "\"a\"\nX-Evil: 1"},
                      RefusedHeaderCase{"crInValue", "SOAPAction", "\"a\"\rX-Evil: 1"},
                      RefusedHeaderCase{"nulInValue", "SOAPAction", QByteArray("a\0X-Evil", 9)},
                      RefusedHeaderCase{"crlfInName", "X-Evil: 1\r\nSOAPAction", "a"},
                      RefusedHeaderCase{"colonInName", "X-Evil: 1", "a"},
                      RefusedHeaderCase{"blankInName", "SOAP Action", "a"},
                      RefusedHeaderCase{"emptyName", "", "a"},
                      RefusedHeaderCase{"crlfInContentType", "SOAPAction", "a",
                                        QStringLiteral("text/xml\r\nX-Evil: 1")}),
    [](const auto& p) { return std::string(p.param.name); });

// The post flag picks the call, so that both directions are held to the same rules for an error
// status.
struct StatusCase {
    const char* name;
    bool post;
    int status;
    QByteArray body;
};

class HttpStatus : public Http, public ::testing::WithParamInterface<StatusCase> {};

// An error status is an error, never data: nothing reaches the stream, and the
// caller still gets the status and the whole body (a service fault) from the error.
TEST_P(HttpStatus, IsRaisedWithStatusAndExcerpt) {
    const StatusCase& c = GetParam();
    LocalHttpServer server([&](const SeenRequest&) { return CannedReply{c.status, c.body}; });
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    QBuffer body;
    body.setData("<pyynd/>");
    body.open(QIODevice::ReadOnly);
    // The key stands in the query, so the checks below can tell a log detail that keeps the path
    // from one that also keeps the query.
    const QString url = server.Url("/teenus?api_key=SALAJANE");
    try {
        if (c.post)
            HttpPostStream(url, body, QStringLiteral("text/xml"), stream, kLimit);
        else
            WinInetHelper_GetURLData(url, stream, kLimit);
        FAIL() << "no error raised";
    } catch (const EHttpStatusError& e) {
        EXPECT_EQ(e.status(), c.status);
        // The error carries the body byte for byte, while the log detail has just an excerpt with
        // its white space simplified.
        EXPECT_EQ(e.body(), c.body);
        EXPECT_TRUE(e.message().contains(QString::number(c.status))) << e.message().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("HTTP %1").arg(c.status))) << e.detail().toStdString();
        // The 40 is counted in bytes and must not split a letter. In the SOAP fault the tags take
        // 30 bytes, "Vigane " 7 and "p" 1, so the cut falls right after the two bytes of "ä".
        EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.body.left(40)).simplified()))
            << e.detail().toStdString();
        // The case with a body of 2000 bytes proves that the excerpt is shortened: taken whole, it
        // alone would exceed this bound.
        EXPECT_LT(e.detail().size(), 450);
        // The query can carry keys; the log detail leaves it out.
        EXPECT_FALSE(e.detail().contains(QStringLiteral("SALAJANE")));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("/teenus")));
    }
    EXPECT_TRUE(data.isEmpty());
}

// The status codes cover both the 4xx and the 5xx range, and the body may be HTML, XML, plain text
// or a long run without blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpStatus,
    ::testing::Values(StatusCase{"getNotFound", false, 404, "<html>Lehte ei leitud</html>"},
                      StatusCase{"getServerError", false, 500, QByteArray(2000, 'e')},
                      StatusCase{
                          "postSoapFault", true, 500,
                          "<Envelope><Fault><faultstring>Vigane päring</faultstring></Fault></Envelope>"},
                      StatusCase{"postUnauthorized", true, 401, "Unauthorized"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Http, RefusedConnectionRaisesTheTransportError) {
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    // Nothing listens on the port, so the connection is refused at once. This is libcurl's error
    // 7, could not connect, and no status exists that could be reported.
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    try {
        WinInetHelper_GetURLData(url, stream, kLimit);
        FAIL() << "no error raised";
    } catch (const EHttpStatusError&) {
        FAIL() << "a refused connection is not a status";
    } catch (const EZQError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_TRUE(e.detail().contains(QStringLiteral("curl error 7"))) << e.detail().toStdString();
    }
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(Http, SilentServerTimesOut) {
    LocalHttpServer server([](const SeenRequest&) { return CannedReply{200, {}, {}, true}; });
    // The bound of four seconds below is shorter than the first limit of 5000 ms, so passing shows
    // that the second one, 600 ms, ended the wait. Connecting succeeds; the reply is what never
    // comes. Error 28 is libcurl's timeout.
    setHttpTimeouts(HttpTimeouts{5000, 600});
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    const auto started = std::chrono::steady_clock::now();
    try {
        WinInetHelper_GetURLData(server.Url("/vaikiv"), stream, kLimit);
        FAIL() << "no error raised";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.detail().contains(QStringLiteral("curl error 28"))) << e.detail().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    // One request means that the client did not try again after the timeout.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Http, OnlyHttpAndHttpsAreSpoken) {
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // libcurl itself can speak such schemes, and with file: an address could read from the local
    // disk. The client has to narrow the choice to http and https.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        EXPECT_THROW(WinInetHelper_GetURLData(QString::fromLatin1(url), stream, kLimit), EZQError) << url;
    }
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST_F(Http, UsesTheProxyThatTheEnvironmentNames) {
    LocalHttpServer proxy([](const SeenRequest&) { return CannedReply{200, "puhverserverilt"}; });
    const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(proxy.Port());
    ScopedEnv httpProxy("http_proxy", proxyUrl.constData());
    // The fixture has set these two exceptions for the other tests; here they are removed, so that
    // the proxy setting alone decides.
    ScopedEnv none("no_proxy", nullptr);
    ScopedEnv noneUpper("NO_PROXY", nullptr);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // Names under .invalid never resolve, so a reply can have come through the proxy alone. The
    // proxy also sees the full address in the request line instead of just the path.
    WinInetHelper_GetURLData(QStringLiteral("http://aadressid.invalid/otsi?q=1"), stream, kLimit);
    EXPECT_EQ(stream.data(), "puhverserverilt");
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "http://aadressid.invalid/otsi?q=1");
}

} // namespace
