#pragma once

// PKCS#12 containers for the signing tests, made with the openssl command
// line in a folder of the test's own: a 2048-bit RSA key with a self-signed
// certificate, exported with a password, with the empty password or with no
// protection at all.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>

namespace zq::test {

class PfxMaker {
public:
    PfxMaker() {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             path(QStringLiteral("key.pem")), QStringLiteral("-out"), path(QStringLiteral("cert.pem")),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=Demo OÜ/serialNumber=10000001")});
        run({QStringLiteral("x509"), QStringLiteral("-in"), path(QStringLiteral("cert.pem")),
             QStringLiteral("-pubkey"), QStringLiteral("-noout"), QStringLiteral("-out"),
             path(QStringLiteral("pub.pem"))});
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The container protected by the password ("" the empty password).
    QByteArray withPassword(const QString& password) {
        const QString out = path(QStringLiteral("p%1.p12").arg(m_count++));
        run(exportArgs(out) << QStringLiteral("-passout") << QStringLiteral("pass:") + password);
        return read(out);
    }
    // The container with neither encryption nor integrity password.
    QByteArray unprotected() {
        const QString out = path(QStringLiteral("p%1.p12").arg(m_count++));
        run(exportArgs(out) << QStringLiteral("-keypbe") << QStringLiteral("NONE")
                            << QStringLiteral("-certpbe") << QStringLiteral("NONE")
                            << QStringLiteral("-nomac") << QStringLiteral("-passout")
                            << QStringLiteral("pass:"));
        return read(out);
    }

    // Whether `openssl dgst -sha256 -verify` accepts the Base64 signature of
    // the bytes with the certificate's public key.
    bool verifies(const QByteArray& data, const QString& base64Signature) {
        const QString dataFile = path(QStringLiteral("data.bin"));
        const QString sigFile = path(QStringLiteral("sig.bin"));
        write(dataFile, data);
        write(sigFile, QByteArray::fromBase64(base64Signature.toLatin1()));
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-verify"),
                 path(QStringLiteral("pub.pem")), QStringLiteral("-signature"), sigFile, dataFile});
        p.waitForFinished(30000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
               p.readAllStandardOutput().contains("Verified OK");
    }

private:
    QStringList exportArgs(const QString& out) const {
        return {QStringLiteral("pkcs12"), QStringLiteral("-export"),
                QStringLiteral("-inkey"), path(QStringLiteral("key.pem")),
                QStringLiteral("-in"),    path(QStringLiteral("cert.pem")),
                QStringLiteral("-out"),   out};
    }
    static void run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + args.join(u' ').toStdString() + ": " +
                                     p.readAllStandardError().toStdString());
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        return f.readAll();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + file.toStdString());
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace zq::test
