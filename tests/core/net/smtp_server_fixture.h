#pragma once

// The loopback SMTP server of the client tests: aiosmtpd in a child process
// (tests/core/net/smtp_test_server.py), which records the messages and the
// commands it got in a folder of the test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QStringList>
#include <QTemporaryDir>

namespace zq::test {

class SmtpTestServer {
public:
    explicit SmtpTestServer(const QStringList& options = {}) {
        const QString script =
            QStringLiteral(ZQ_TEST_SOURCE_DIR) + QStringLiteral("/tests/core/net/smtp_test_server.py");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script, m_dir.path()} + options);
        // A fixed port another test holds is waited for (up to a minute).
        if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(80000))
            throw std::runtime_error("the SMTP test server did not start");
        m_port = m_process.readLine().trimmed().toInt();
        if (m_port <= 0)
            throw std::runtime_error("the SMTP test server gave no port");
    }
    ~SmtpTestServer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    int port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString folder() const { return m_dir.path(); }

    // The n-th message received (from 1), empty when there is none.
    QByteArray mail(int n) const { return readAll(QStringLiteral("mail-%1.eml").arg(n)); }
    // What a mail reader makes of the n-th message's headers and text (see
    // the server's read_headers).
    QJsonObject headers(int n) const {
        return QJsonDocument::fromJson(readAll(QStringLiteral("mail-%1.json").arg(n))).object();
    }
    int mailCount() const {
        return int(QDir(m_dir.path()).entryList({QStringLiteral("mail-*.eml")}, QDir::Files).size());
    }
    // The commands the server logged (AUTH, MAIL, STARTTLS), one per line.
    QStringList commands() const {
        return QString::fromUtf8(readAll(QStringLiteral("commands.log"))).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QByteArray readAll(const QString& name) const {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A certificate for 127.0.0.1 the client is told to trust.
struct TestCertificate {
    TestCertificate() {
        const int rc = QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key(),
             QStringLiteral("-out"), cert(), QStringLiteral("-days"), QStringLiteral("1"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (rc != 0)
            throw std::runtime_error("openssl could not make a certificate");
    }
    QString key() const { return dir.filePath(QStringLiteral("key.pem")); }
    QString cert() const { return dir.filePath(QStringLiteral("cert.pem")); }
    QList<QSslCertificate> trusted() const { return QSslCertificate::fromPath(cert()); }
    QTemporaryDir dir;
};

} // namespace zq::test
