// The operator connection's own HTTP client against local servers that
// misbehave, send it elsewhere or are reached in the clear, and with header
// texts that would start lines of their own.

#include "posting/echannels_operators/operatorhttp.h"

#include "core/util/http.h"
#include "tests/support/operator_server.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/server_tls.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace zq::echannels;
using namespace zq::test;
using namespace std::chrono_literals;

namespace {

// Drives TOperatorHttpClient against servers on this machine and checks both what comes back to
// the caller and what reached the server. The first group meets servers that send too much or too
// slowly, over TLS with a certificate written out as the client's CA file. The others check that a
// plain http address or a broken header ends the request before any connection, and that an answer
// of exactly the limit is accepted. The fixture shortens the HTTP timeouts around each test, and
// the limit below is passed to every Perform call.
constexpr qint64 kAnswerLimit = 64 * 1024;

class OperatorHttp : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    // The timeouts are set through a free function and not on the client, so they outlive a test;
    // TearDown puts the defaults back for whatever runs next in the same process.
    void SetUp() override { zq::util::setHttpTimeouts({2000, 60000, 100, 1}); }
    void TearDown() override { zq::util::setHttpTimeouts(zq::util::HttpTimeouts{}); }
};

struct HostileCase {
    const char* name;
    ScriptedHttpServer::Script script;
    QString message;
    // GoogleTest finds this friend by argument lookup and prints a failing case by its name;
    // otherwise it would fall back to dumping the bytes of the struct.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class OperatorHttpHostile : public OperatorHttp, public ::testing::WithParamInterface<HostileCase> {};

// The operator is reached over TLS like a real one; whatever it does, the
// request ends within seconds with its message and keeps nothing.
TEST_P(OperatorHttpHostile, EndsSoonWithItsMessage) {
    const HostileCase& c = GetParam();
    // The server shares this object, and its certificate is written to a file that the client is
    // given as its CA, so the connection is accepted and the script gets to run.
    auto tls = std::make_shared<ServerTls>();
    ScriptedHttpServer server(c.script, tls);
    QTemporaryDir dir;
    const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
    tls->writeCertificate(caFile.toStdString());
    TOperatorHttpClient client;
    client.SetCaFile(caFile);
    client.SetBasicAuth(QStringLiteral("kasutaja"), QStringLiteral("salasõna"));
    QByteArray answer;
    const auto started = std::chrono::steady_clock::now();
    const TOperatorHttpResult r =
        client.Perform("GET", server.Url("/api/invoices"), {}, nullptr, answer, kAnswerLimit);
    // The bound is on elapsed time because a server that keeps sending a little would never look
    // idle; only a limit on the whole request ends the dripping case.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(r.outcome, TOperatorHttpOutcome::OtherError);
    EXPECT_EQ(r.errorText.toStdString(), c.message.toStdString());
    EXPECT_TRUE(answer.isEmpty());
    // Exactly one request also means that a failure is not tried again behind the caller's back.
    EXPECT_EQ(server.Requests(), 1);
    // The announced answer is 256 << 20 bytes, that is 256 MiB, and the endless one has no end, so
    // staying under 16 MiB shows that the client stopped reading instead of measuring a finished
    // download.
    EXPECT_LT(server.Sent(), 16 * 1024 * 1024);
}

// The 64 in the text is kAnswerLimit / 1024, so the two have to change together.
const QString kTooLarge = QStringLiteral("Serveri vastus on liiga suur (lubatud kuni 64 kB)");
const QString kTooSlow = QStringLiteral("Server ei vastanud lubatud aja jooksul");

INSTANTIATE_TEST_SUITE_P(Cases, OperatorHttpHostile,
                         ::testing::Values(HostileCase{"announcedTooLarge", scripts::announced(256 << 20),
                                                       kTooLarge},
                                           HostileCase{"endless", scripts::endless(), kTooLarge},
                                           HostileCase{"byteEveryFewTenths", scripts::drip(300ms), kTooSlow},
                                           HostileCase{"silent", scripts::hang(), kTooSlow}),
                         [](const auto& p) { return std::string(p.param.name); });

// Credentials go with every request: an address in the clear is never
// connected to, not even on this machine.
TEST_F(OperatorHttp, PlainHttpAddressIsRefusedBeforeConnecting) {
    // This server would answer 200, so the error below can come only from the client's own check
    // of the address.
    LocalHttpServer plain([](const SeenRequest&) { return CannedReply{200, "[]"}; });
    TOperatorHttpClient client;
    client.SetBasicAuth(QStringLiteral("kasutaja"), QStringLiteral("salasõna"));
    QByteArray answer;
    const TOperatorHttpResult r = client.Perform("GET", plain.Url("/api"), {}, nullptr, answer, kAnswerLimit);
    EXPECT_EQ(r.outcome, TOperatorHttpOutcome::OtherError);
    EXPECT_TRUE(r.errorText.contains(QStringLiteral("oodatakse https-aadressi")))
        << r.errorText.toStdString();
    EXPECT_EQ(plain.Connections(), 0);
}

struct HeaderCase {
    const char* name;
    QByteArray headerName;
    // A byte array carries its length, which lets a value hold a NUL; the cases with one give the
    // size explicitly (8 for "k\0X-Evil"), as the text would otherwise end after "k".
    QByteArray value;
    bool fixed; // set for every request rather than for this one
};

class OperatorHttpHeader : public OperatorHttp, public ::testing::WithParamInterface<HeaderCase> {};

// The same check as the shared POST: nothing is sent, and the message names
// no value (it may be a token).
TEST_P(OperatorHttpHeader, IsRefusedBeforeAnythingIsSent) {
    const HeaderCase& c = GetParam();
    OperatorServer server;
    server.otherwise({200, "[]"});
    TOperatorHttpClient client;
    client.SetCaFile(server.caFile());
    TOperatorHeaders headers;
    // A header can reach the request by two routes, stored on the client or passed with the call,
    // and both must meet the same check.
    if (c.fixed)
        client.SetRequestHeader(c.headerName, c.value);
    else
        headers.append({c.headerName, c.value});
    QByteArray answer;
    const QByteArray body = "{}";
    const TOperatorHttpResult r = client.Perform("POST", server.baseUrl() + QStringLiteral("/api"), headers,
                                                 &body, answer, kAnswerLimit);
    EXPECT_EQ(r.outcome, TOperatorHttpOutcome::OtherError);
    // Compared whole and not by a part, which is what proves that neither the name nor the value
    // of the header is in the message.
    EXPECT_EQ(r.errorText, QStringLiteral("Päringu päis on vigane"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(server.connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorHttpHeader,
    ::testing::Values(HeaderCase{"crlfInValue", "X-Api-Key", "k\r\nX-Evil: 1", false},
                      HeaderCase{"lfInValue", "X-Api-Key", "k\nX-Evil: 1", false},
                      HeaderCase{"crInValue", "X-Api-Key", "k\rX-Evil: 1", false},
                      HeaderCase{"nulInValue", "X-Api-Key", QByteArray("k\0X-Evil", 8), false},
                      HeaderCase{"crlfInName", "X-Evil: 1\r\nX-Api-Key", "k", false},
                      HeaderCase{"crlfInFixedValue", "X-Api-Key", "k\r\nX-Evil: 1", true},
                      HeaderCase{"nulInFixedValue", "X-Api-Key", QByteArray("k\0", 2), true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OperatorHttp, AnEmptyValueStillRemovesAHeaderAndAnAnswerAtTheLimitComesWhole) {
    OperatorServer server;
    // Exactly 65536 bytes, so the limit counts as allowed: a check written with "at least" instead
    // of "more than" would fail here.
    const QByteArray whole(kAnswerLimit, 'a');
    server.otherwise({200, whole});
    TOperatorHttpClient client;
    client.SetCaFile(server.caFile());
    QByteArray answer;
    // An empty value is not a broken header: it takes Accept out of the request, so the header
    // check must let it through.
    const TOperatorHttpResult r = client.Perform("GET", server.baseUrl() + QStringLiteral("/api"),
                                                 {{"Accept", ""}}, nullptr, answer, kAnswerLimit);
    EXPECT_EQ(r.outcome, TOperatorHttpOutcome::Answered) << r.errorText.toStdString();
    EXPECT_EQ(answer, whole);
    EXPECT_FALSE(hasHeader(server.last(), "accept"));
}

} // namespace
