#include "core/util/http_ftp.h"
#include "tests/support/ftp_test_server.h"

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::test;

namespace {

const QString kUser = QStringLiteral("grupp");
const QString kPassword = QStringLiteral("Salajane-7x");

bool hasCommand(const QStringList& commands, const QString& start) {
    for (const QString& c : commands)
        if (c.startsWith(start))
            return true;
    return false;
}

int indexOfCommand(const QStringList& commands, const QString& start) {
    for (int i = 0; i < commands.size(); ++i)
        if (commands[i].startsWith(start))
            return i;
    return -1;
}

// How the client talks to a plain server and to one that offers TLS.
struct UploadCase {
    const char* name;
    FtpTestServer::Tls tls;
    bool expectTlsCommands;
};

class FtpUpload : public ::testing::TestWithParam<UploadCase> {};

TEST_P(FtpUpload, AsksForTlsFirstAndStoresTheBytesAsWritten) {
    FtpTestServer server(kUser, kPassword, GetParam().tls);
    FtpSession ftp({server.host(), kUser, kPassword, {server.caFile()}});
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "A;B;\r\n1;x y;\r\n";
    ftp.store(QStringLiteral("KON_2010_08_C1_Fail.txt"), bytes, false);
    ftp.store(QStringLiteral("SUM_KON.txt"), "rida 1\r\n", true);
    ftp.store(QStringLiteral("SUM_KON.txt"), "rida 2\r\n", true);
    // A file stored again is replaced.
    ftp.store(QStringLiteral("KON_2010_08_C1_Fail.txt"), bytes, false);
    ftp.close();

    EXPECT_EQ(server.file(QStringLiteral("KON_2010_08_C1_Fail.txt")), bytes);
    EXPECT_EQ(server.file(QStringLiteral("SUM_KON.txt")), QByteArray("rida 1\r\nrida 2\r\n"));
    const QStringList commands = server.commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_TRUE(commands.first().startsWith(QStringLiteral("AUTH TLS"))) << commands.join(u'|').toStdString();
    EXPECT_EQ(hasCommand(commands, QStringLiteral("PROT P")), GetParam().expectTlsCommands)
        << commands.join(u'|').toStdString();
    // One login for the whole session.
    EXPECT_EQ(commands.filter(QStringLiteral("USER")).size(), 1) << commands.join(u'|').toStdString();
    EXPECT_TRUE(hasCommand(commands, QStringLiteral("APPE SUM_KON.txt")));
    EXPECT_TRUE(hasCommand(commands, QStringLiteral("TYPE I")));
    EXPECT_FALSE(server.log().contains(kPassword.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpUpload,
                         ::testing::Values(UploadCase{"Plain", FtpTestServer::Tls::Plain, false},
                                           UploadCase{"Tls", FtpTestServer::Tls::Offered, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FtpSession, UntrustedCertificateEndsTheConnectionBeforeTheLogin) {
    FtpTestServer server(kUser, kPassword, FtpTestServer::Tls::Offered);
    // The system's store does not know the test's certificate.
    FtpSession ftp({server.host(), kUser, kPassword, {}});
    try {
        ftp.connect();
        FAIL() << "connected to an untrusted server";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("FTP viga (127.0.0.1)"))) << e.what();
        EXPECT_FALSE(e.message().contains(kPassword));
        EXPECT_FALSE(e.detail().contains(kPassword));
    }
    EXPECT_FALSE(ftp.isConnected());
    const QStringList commands = server.commands();
    EXPECT_GE(indexOfCommand(commands, QStringLiteral("AUTH TLS")), 0);
    EXPECT_FALSE(hasCommand(commands, QStringLiteral("USER"))) << commands.join(u'|').toStdString();
    EXPECT_FALSE(hasCommand(commands, QStringLiteral("PASS")));
}

TEST(FtpSession, WrongPasswordIsRefusedWithItsReasonAndNothingIsStored) {
    FtpTestServer server(kUser, kPassword, FtpTestServer::Tls::Offered);
    FtpSession ftp({server.host(), kUser, QStringLiteral("vale-parool"), {server.caFile()}});
    try {
        ftp.store(QStringLiteral("a.txt"), "x", false);
        FAIL() << "stored with a wrong password";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("FTP server 127.0.0.1 ei lubanud sisse logida: vale "
                                              "kasutajatunnus või parool"));
        EXPECT_FALSE(e.detail().contains(QStringLiteral("vale-parool")));
    }
    EXPECT_FALSE(ftp.isConnected());
    EXPECT_TRUE(server.files().isEmpty());
    // The login went over TLS all the same.
    const QStringList commands = server.commands();
    EXPECT_LT(indexOfCommand(commands, QStringLiteral("AUTH TLS")),
              indexOfCommand(commands, QStringLiteral("USER")));
}

TEST(FtpSession, RefusesHostsAndNamesThatAreNoPlainValues) {
    struct HostCase {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    const HostCase hosts[] = {
        {"ftp.grupp.example", true, "ftp.grupp.example", 21},
        {" 127.0.0.1:2121 ", true, "127.0.0.1", 2121},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"user@host", false, "", 0},
        {"host/dir", false, "", 0},
        {"ftp://host", false, "", 0},
        {"", false, "", 0},
        {"-host", false, "", 0},
    };
    for (const HostCase& c : hosts) {
        QString host;
        int port = 0;
        EXPECT_EQ(FtpSession::splitHost(QString::fromUtf8(c.text), host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
    EXPECT_THROW(FtpSession({QStringLiteral("a b"), kUser, kPassword, {}}), EZQError);
    FtpSession ftp({QStringLiteral("127.0.0.1:1"), kUser, kPassword, {}});
    for (const char* name : {"../x.txt", "dir/x.txt", "", "..", "a\r\nDELE b"})
        EXPECT_THROW(ftp.store(QString::fromUtf8(name), "x", false), EZQError) << name;
    EXPECT_FALSE(ftp.isConnected());
}

} // namespace
