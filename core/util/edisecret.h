#pragma once

#include <QByteArray>
#include <QString>

namespace zq::util {

// The one protected form of the installation's secrets (the e-document
// operators' EDI and certificate passwords, the business register's service
// account), for every program of the suite: AES-256-GCM under a key that
// lives in a file of the installation, never in a database, so a copy of the
// central database alone opens none of them. The stored text is the prefix
// "zqsec1:" and the Base64 of nonce, tag and cipher text. Clear values exist
// only in memory; nothing here logs them.
class TEdiSecretProtector {
public:
    // keyFile: absolute; made with 32 random bytes, readable by its owner
    // only, on the first Protect or Unprotect that needs it.
    explicit TEdiSecretProtector(QString keyFile);

    // The key file beside the installation's ini file.
    static TEdiSecretProtector forIniFile(const QString& iniFileName);

    // Empty stays empty.
    QString Protect(const QString& plain) const;
    // A protected value opened; a value stored earlier in clear comes back as
    // it is. Raises EZQError when a protected value does not open with the
    // installation's key (another installation's, or changed).
    QString Unprotect(const QString& stored) const;
    static bool IsProtected(const QString& stored);

    const QString& keyFile() const { return m_keyFile; }

private:
    QByteArray key() const;
    QByteArray storedKey() const;
    QString m_keyFile;
};

} // namespace zq::util
