#pragma once

// The loopback FTP server of the upload tests: pyftpdlib in a child process
// (tests/support/ftp_test_server.py) with a login folder and a log of the
// commands it got, plain or with explicit TLS on a certificate made for
// 127.0.0.1 that the client is given as trusted.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace zq::test {

// A self-signed certificate and key for 127.0.0.1.
struct FtpTestCertificate {
    FtpTestCertificate() {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key(),
                 QStringLiteral("-out"), cert(), QStringLiteral("-days"), QStringLiteral("1"),
                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            throw std::runtime_error("openssl could not make a certificate");
    }
    QString key() const { return dir.filePath(QStringLiteral("key.pem")); }
    QString cert() const { return dir.filePath(QStringLiteral("cert.pem")); }
    QTemporaryDir dir;
};

class FtpTestServer {
public:
    enum class Tls { Plain, Offered };

    FtpTestServer(const QString& user, const QString& password, Tls tls = Tls::Plain) {
        QDir().mkpath(root());
        QStringList args{QStringLiteral(ZQ_TEST_SOURCE_DIR) +
                             QStringLiteral("/tests/support/ftp_test_server.py"),
                         root(),
                         m_dir.path(),
                         QStringLiteral("--user"),
                         user,
                         QStringLiteral("--password"),
                         password};
        if (tls == Tls::Offered) {
            m_cert = std::make_unique<FtpTestCertificate>();
            args << QStringLiteral("--tls") << m_cert->cert() << m_cert->key();
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(30000))
            throw std::runtime_error("the FTP test server did not start");
        m_port = m_process.readLine().trimmed().toInt();
        if (m_port <= 0)
            throw std::runtime_error("the FTP test server gave no port");
    }
    ~FtpTestServer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int port() const { return m_port; }
    // The host setting as a user writes it: "127.0.0.1:port".
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The certificate the client is told to trust (empty for a plain server).
    QString caFile() const { return m_cert ? m_cert->cert() : QString(); }
    // The user's login folder.
    QString root() const { return m_dir.filePath(QStringLiteral("root")); }
    QByteArray file(const QString& name) const {
        QFile f(QDir(root()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(root()).entryList(QDir::Files, QDir::Name); }
    // The commands the server got, one per line, PASS without its argument.
    QStringList commands() const {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("commands.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Everything the server wrote about the session (for a secret's absence).
    QByteArray log() const {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("commands.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FtpTestCertificate> m_cert;
    QProcess m_process;
    int m_port = 0;
};

} // namespace zq::test
