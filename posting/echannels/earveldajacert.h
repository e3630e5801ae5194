#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// How the state service's company certificate and its password are kept in
// the central settings: E_ARVELDAJA_CERT holds the protected text of the
// container's Base64 (the e-document secrets' protected form), and
// E_ARVELDAJA_CERT_PASSWORD the protected text of the password, which may be
// empty. A container stored earlier as its plain bytes, or a password stored
// in clear, is still read. The opened values exist only in memory.
namespace zq::echannels {

inline const QString E_ARVELDAJA_CERT = QStringLiteral("E_ARVELDAJA_CERT");
inline const QString E_ARVELDAJA_CERT_PASSWORD = QStringLiteral("E_ARVELDAJA_CERT_PASSWORD");

// The secrets' protector: Protect gives the stored text of a clear value;
// Unprotect opens a stored text and gives a value stored in clear back as it
// is (TEdiSecretProtector's contract).
using SecretProtect = std::function<QString(const QString&)>;
using SecretUnprotect = std::function<QString(const QString&)>;

struct StateServiceCertificate {
    std::optional<QByteArray> container; // absent when nothing is stored
    QString password;
};

// The stored value of E_ARVELDAJA_CERT for a PKCS#12 container.
QByteArray ProtectStateServiceCertificate(const QByteArray& container, const SecretProtect& protect);

// Opens what the settings hold. Raises EZQError when a protected value does
// not open (the installation's key changed) or does not hold Base64.
StateServiceCertificate OpenStateServiceCertificate(const std::optional<QByteArray>& storedCertificate,
                                                    const QString& storedPassword,
                                                    const SecretUnprotect& unprotect);

} // namespace zq::echannels
