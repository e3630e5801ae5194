/*
 * Puts bounds on what a server can do to the HTTP client: how much it may send, how long it may
 * stall, where it may redirect, and how a running request is cancelled from another thread.
 * Scripted servers misbehave on purpose, and a helper turns the outcome of a GET or POST into an
 * error object whose message the tests compare. Time limits are shared by the process and are
 * therefore set and reset around each test. A table of addresses at the end covers the rule for
 * which service addresses count as secure.
 */
#include "core/util/http.h"
#include "tests/support/local_http_server.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/server_tls.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace zq::util;
using namespace zq::test;
using namespace std::chrono_literals;

namespace {

// The message for a reply that is too large states this limit as 64 kB, so the two have to change
// together.
constexpr qint64 kSmallLimit = 64 * 1024;

// Short limits, so that a server that stalls is given up within a second or two.
const HttpTimeouts kQuickLimits{2000, 60000, 100, 1};

class HttpLimits : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    void SetUp() override { setHttpTimeouts(kQuickLimits); }
    void TearDown() override { setHttpTimeouts(HttpTimeouts{}); }
};

// Runs the GET or the POST and gives the error it raised (none: empty message).
EZQError requestError(const QString& url, bool post, QByteArray& data, const HttpTrust& trust = {}) {
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    QBuffer body;
    body.setData("<pyynd/>");
    body.open(QIODevice::ReadOnly);
    try {
        if (post)
            HttpPostStream(url, body, QStringLiteral("text/xml"), stream, kSmallLimit, trust);
        else
            WinInetHelper_GetURLData(url, stream, kSmallLimit, trust);
    } catch (const EZQError& e) {
        return e;
    }
    // Stands for success, which callers recognise by the empty message.
    return EZQError(QString());
}

struct HostileCase {
    const char* name;
    ScriptedHttpServer::Script script;
    bool post;
    QString message;
    // GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump
    // the raw bytes of the struct.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HttpHostileServer : public HttpLimits, public ::testing::WithParamInterface<HostileCase> {};

// Whatever the server does, the request ends within seconds with a message
// that says why, nothing reaches the caller's stream, and a long answer is
// cut off while it comes instead of being taken whole.
TEST_P(HttpHostileServer, IsGivenUpSoonWithItsMessage) {
    const HostileCase& c = GetParam();
    ScriptedHttpServer server(c.script);
    QByteArray data;
    const auto started = std::chrono::steady_clock::now();
    const EZQError e = requestError(server.Url("/teenus"), c.post, data);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(e.message().toStdString(), c.message.toStdString()) << e.detail().toStdString();
    EXPECT_TRUE(data.isEmpty());
    // A single request shows that the client gives up instead of trying again, for GET as well as
    // POST.
    EXPECT_EQ(server.Requests(), 1);
    // The bound is well above the 64 kB limit because the system's socket buffers take in data
    // that the client never reads. It is still a small part of the 256 MiB that the largest script
    // announces.
    EXPECT_LT(server.Sent(), 16 * 1024 * 1024);
}

const QString kTooLarge = QStringLiteral("Serveri vastus on liiga suur (lubatud kuni 64 kB)");
const QString kTooSlow = QStringLiteral("Server ei vastanud lubatud aja jooksul");

// Every kind of server is tried with both GET and POST. The size limit has to hold whether the
// length is announced at the start or the answer simply goes on. A byte every 300 ms is about
// three per second, so the connection is never quite silent and a limit on silence alone would not
// end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpHostileServer,
    ::testing::Values(
        HostileCase{"getAnnouncedTooLarge", scripts::announced(256 * 1024 * 1024), false, kTooLarge},
        HostileCase{"postAnnouncedTooLarge", scripts::announced(256 * 1024 * 1024), true, kTooLarge},
        HostileCase{"getEndless", scripts::endless(), false, kTooLarge},
        HostileCase{"postEndless", scripts::endless(), true, kTooLarge},
        HostileCase{"getByteEveryFewTenths", scripts::drip(300ms), false, kTooSlow},
        HostileCase{"postByteEveryFewTenths", scripts::drip(300ms), true, kTooSlow},
        HostileCase{"getSilent", scripts::hang(), false, kTooSlow},
        HostileCase{"postSilent", scripts::hang(), true, kTooSlow}),
    [](const auto& p) { return std::string(p.param.name); });

// The limit is inclusive: exactly 65536 bytes still pass.
TEST_F(HttpLimits, AnAnswerUpToTheLimitIsTakenWhole) {
    const QByteArray body(kSmallLimit, 'a');
    LocalHttpServer server([&](const SeenRequest&) { return CannedReply{200, body}; });
    QByteArray data;
    EXPECT_TRUE(requestError(server.Url("/x"), false, data).message().isEmpty());
    EXPECT_EQ(data, body);
}

// A request that went out over https never follows a redirect to plain
// http, where anyone on the way would read it; https to https goes on.
TEST_F(HttpLimits, RedirectFromHttpsToHttpIsRefused) {
    LocalHttpServer plain([](const SeenRequest&) { return CannedReply{200, "avalik"}; });
    // Kept in a variable of its own because the secure server's handler refers to it for as long
    // as that server runs.
    const QByteArray plainUrl = plain.Url("/avalik").toUtf8();
    auto tls = std::make_shared<ServerTls>();
    LocalHttpServer secure(
        [&](const SeenRequest& r) {
            if (r.target == "/turvaline")
                return CannedReply{200, "turvaline"};
            if (r.target == "/edasi")
                return CannedReply{302, {}, "Location: /turvaline\r\n"};
            return CannedReply{302, {}, "Location: " + plainUrl + "\r\n"};
        },
        tls);
    QTemporaryDir dir;
    const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
    // The test certificate is written out so that the client can be told to accept it. The
    // temporary directory must exist until the last request below.
    tls->writeCertificate(caFile.toStdString());

    QByteArray data;
    const EZQError e = requestError(secure.Url("/alla"), false, data, HttpTrust{caFile});
    EXPECT_EQ(e.message(), QStringLiteral("Server suunas turvalise päringu turvamata aadressile"))
        << e.detail().toStdString();
    EXPECT_TRUE(data.isEmpty());
    // The plain server must not have been contacted: the refusal comes before the redirect is
    // followed, not after its reply.
    EXPECT_TRUE(plain.Requests().empty());

    // With the same certificate a redirect that stays on https succeeds, so the refusal above was
    // due to the change of scheme.
    EXPECT_TRUE(requestError(secure.Url("/edasi"), false, data, HttpTrust{caFile}).message().isEmpty());
    EXPECT_EQ(data, "turvaline");
}

// A window's cancel button sets the flag from another thread: the request
// running on the worker ends at once, as a cancel and not as a failure.
TEST_F(HttpLimits, CancelFlagEndsTheRequestOfItsThread) {
    // The fixture's short limits would end the silent request themselves, and the test could then
    // not tell a cancel from a timeout.
    setHttpTimeouts(HttpTimeouts{});
    ScriptedHttpServer server(scripts::hang(10s));
    std::atomic<bool> cancel{false};
    bool cancelled = false;
    QString message;
    const auto started = std::chrono::steady_clock::now();
    std::thread worker([&] {
        // The scope is created on the worker because the flag applies to the requests of the
        // thread that sets it up. The flag itself lives outside and lasts until the join.
        HttpCancelScope scope(cancel);
        QByteArray data;
        QBuffer stream(&data);
        stream.open(QIODevice::WriteOnly);
        try {
            WinInetHelper_GetURLData(server.Url("/ootab"), stream, kSmallLimit);
        } catch (const EHttpCancelled& e) {
            cancelled = true;
            message = e.message();
        } catch (const EZQError&) {
        }
    });
    // Gives the worker time to get its request under way, so that the flag interrupts a wait and
    // not just a start.
    std::this_thread::sleep_for(300ms);
    cancel = true;
    // After the join the worker's plain variables can be read without a lock. The four seconds
    // checked below are less than the ten for which the server hangs, so the request did not end
    // by itself.
    worker.join();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(message, QStringLiteral("Päring katkestati"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

struct AddressCase {
    const char* name;
    const char* url;
    PlainHttp plain;
    bool secure;
};

class HttpSecureAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HttpSecureAddress, FollowsTheOneRule) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(isSecureServiceAddress(QString::fromUtf8(c.url), c.plain), c.secure) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpSecureAddress,
    ::testing::Values(
        AddressCase{"https", "https://op.example/api", PlainHttp::Refused, true},
        AddressCase{"httpsUpperCase", "HTTPS://op.example", PlainHttp::Refused, true},
        AddressCase{"http", "http://op.example/api", PlainHttp::Refused, false},
        AddressCase{"httpLoopbackRefused", "http://127.0.0.1:8080", PlainHttp::Refused, false},
        AddressCase{"httpLoopbackAllowed", "http://127.0.0.1:8080", PlainHttp::ThisMachineOnly, true},
        AddressCase{"httpLocalhostAllowed", "http://localhost", PlainHttp::ThisMachineOnly, true},
        AddressCase{"httpIpv6LoopbackAllowed", "http://[::1]:81", PlainHttp::ThisMachineOnly, true},
        AddressCase{"httpElsewhereNeverAllowed", "http://op.example", PlainHttp::ThisMachineOnly, false},
        AddressCase{"noHost", "https://", PlainHttp::Refused, false},
        AddressCase{"otherScheme", "ftp://op.example", PlainHttp::ThisMachineOnly, false},
        AddressCase{"noScheme", "op.example", PlainHttp::Refused, false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
