/*
 * Drives the FTP client against a test server that either offers TLS or does not, and then reads
 * the server's files and command list. A session connects and logs in by itself at the first store
 * and keeps that login until it is closed. TLS is asked for before the user name goes out; a
 * server without TLS is still served, but a certificate that cannot be verified ends the
 * connection. Errors and logs are searched for the password, which must not appear in them.
 */
#include "core/util/http_ftp.h"
#include "tests/support/ftp_test_server.h"

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::test;

namespace {

const QString kFtpUser = QStringLiteral("grupp");
const QString kFtpPassword = QStringLiteral("Salajane-7x");

// Commands are matched by their start, so "USER" finds the line whatever user name follows.
bool ftpHasCommand(const QStringList& commands, const QString& start) {
    for (const QString& c : commands)
        if (c.startsWith(start))
            return true;
    return false;
}

// Gives the position of the first match, so that two commands can be compared for order, or -1
// when there is none.
int ftpCommandIndex(const QStringList& commands, const QString& start) {
    for (int i = 0; i < commands.size(); ++i)
        if (commands[i].startsWith(start))
            return i;
    return -1;
}

// How the client talks to a plain server and to one that offers TLS.
struct FtpUploadCase {
    // Serves as the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    FtpTestServer::Tls tls;
    bool expectTlsCommands;
};

class FtpUpload : public ::testing::TestWithParam<FtpUploadCase> {};

TEST_P(FtpUpload, AsksForTlsFirstAndStoresTheBytesAsWritten) {
    FtpTestServer server(kFtpUser, kFtpPassword, GetParam().tls);
    FtpSession ftp({server.host(), kFtpUser, kFtpPassword, {server.caFile()}});
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it: "\xBF" followed directly by "A" would be read as one escape.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "A;B;\r\n1;x y;\r\n";
    ftp.store(QStringLiteral("KON_2010_08_C1_Fail.txt"), bytes, false);
    // The last argument chooses between appending and replacing. Appended, the two lines end up
    // one after the other in the file, whereas the name stored twice without it holds a single
    // copy of the bytes.
    ftp.store(QStringLiteral("SUM_KON.txt"), "rida 1\r\n", true);
    ftp.store(QStringLiteral("SUM_KON.txt"), "rida 2\r\n", true);
    // A file stored again is replaced.
    ftp.store(QStringLiteral("KON_2010_08_C1_Fail.txt"), bytes, false);
    // The session is ended before the server's files and commands are read.
    ftp.close();

    EXPECT_EQ(server.file(QStringLiteral("KON_2010_08_C1_Fail.txt")), bytes);
    EXPECT_EQ(server.file(QStringLiteral("SUM_KON.txt")), QByteArray("rida 1\r\nrida 2\r\n"));
    const QStringList commands = server.commands();
    ASSERT_FALSE(commands.isEmpty());
    // The request for TLS comes first on the plain server too, which turns it down; the client
    // then logs in without it.
    EXPECT_TRUE(commands.first().startsWith(QStringLiteral("AUTH TLS"))) << commands.join(u'|').toStdString();
    // PROT P asks for encrypted data connections, so it makes sense only once TLS is in place.
    EXPECT_EQ(ftpHasCommand(commands, QStringLiteral("PROT P")), GetParam().expectTlsCommands)
        << commands.join(u'|').toStdString();
    // One login for the whole session.
    EXPECT_EQ(commands.filter(QStringLiteral("USER")).size(), 1) << commands.join(u'|').toStdString();
    EXPECT_TRUE(ftpHasCommand(commands, QStringLiteral("APPE SUM_KON.txt")));
    // Binary transfer keeps the byte order mark and the line ends as they are; text mode could
    // convert them on the way.
    EXPECT_TRUE(ftpHasCommand(commands, QStringLiteral("TYPE I")));
    EXPECT_FALSE(server.log().contains(kFtpPassword.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpUpload,
                         ::testing::Values(FtpUploadCase{"Plain", FtpTestServer::Tls::Plain, false},
                                           FtpUploadCase{"Tls", FtpTestServer::Tls::Offered, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FtpSession, UntrustedCertificateEndsTheConnectionBeforeTheLogin) {
    FtpTestServer server(kFtpUser, kFtpPassword, FtpTestServer::Tls::Offered);
    // The system's store does not know the test's certificate.
    FtpSession ftp({server.host(), kFtpUser, kFtpPassword, {}});
    try {
        ftp.connect();
        FAIL() << "connected to an untrusted server";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("FTP viga (127.0.0.1)"))) << e.what();
        EXPECT_FALSE(e.message().contains(kFtpPassword));
        EXPECT_FALSE(e.detail().contains(kFtpPassword));
    }
    EXPECT_FALSE(ftp.isConnected());
    const QStringList commands = server.commands();
    // The index shows that the client did ask for TLS. Neither USER nor PASS may follow, because
    // the certificate is checked before the login is sent.
    EXPECT_GE(ftpCommandIndex(commands, QStringLiteral("AUTH TLS")), 0);
    EXPECT_FALSE(ftpHasCommand(commands, QStringLiteral("USER"))) << commands.join(u'|').toStdString();
    EXPECT_FALSE(ftpHasCommand(commands, QStringLiteral("PASS")));
}

TEST(FtpSession, WrongPasswordIsRefusedWithItsReasonAndNothingIsStored) {
    FtpTestServer server(kFtpUser, kFtpPassword, FtpTestServer::Tls::Offered);
    // The certificate is accepted here, so the password is the one thing that can fail.
    FtpSession ftp({server.host(), kFtpUser, QStringLiteral("vale-parool"), {server.caFile()}});
    try {
        // There is no connect call before this: the store opens the session itself, and the
        // refused login surfaces here, before a file is created.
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
    EXPECT_LT(ftpCommandIndex(commands, QStringLiteral("AUTH TLS")),
              ftpCommandIndex(commands, QStringLiteral("USER")));
}

TEST(FtpSession, RefusesHostsAndNamesThatAreNoPlainValues) {
    struct HostCase {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // Blanks around the host are trimmed and a missing port becomes 21. Ports 0 and 70000 lie
    // outside 1 to 65535. A user part, a path, a scheme or a leading dash makes the text something
    // other than a plain host and port.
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
        // For a refused text just the result counts; the values left in host and port are not
        // checked.
        if (c.ok) {
            EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
    // The constructor checks the host, so a bad one is reported before there is a session to use.
    EXPECT_THROW(FtpSession({QStringLiteral("a b"), kFtpUser, kFtpPassword, {}}), EZQError);
    FtpSession ftp({QStringLiteral("127.0.0.1:1"), kFtpUser, kFtpPassword, {}});
    // A name must stay within the current directory, so separators and ".." are refused. CR LF
    // ends a command in FTP, and with it in the name "DELE b" would reach the server as a command
    // of its own.
    for (const char* name : {"../x.txt", "dir/x.txt", "", "..", "a\r\nDELE b"})
        EXPECT_THROW(ftp.store(QString::fromUtf8(name), "x", false), EZQError) << name;
    EXPECT_FALSE(ftp.isConnected());
}

} // namespace
