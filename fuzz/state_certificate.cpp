// The stored certificate of the state e-invoicing service and its password
// (OpenStateServiceCertificate, posting/echannels).
//
// Input: a flag (whether a certificate is stored), the stored password text
// up to a NUL byte, then the stored certificate bytes. The protector opens a
// text that starts with "p:" to the rest and gives any other text back as it
// is, as the installation's protector does with a value stored in clear.
// Checks: only EZQError is raised; a stored value in clear comes back as its
// bytes; nothing stored gives no container.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "posting/echannels/earveldajacert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const bool stored = input.takeFlag();
    const QString password = QString::fromUtf8(input.takeUntil('\0'));
    const QByteArray certificate = input.rest();
    const zq::echannels::SecretUnprotect open = [](const QString& text) {
        return text.startsWith(QLatin1String("p:")) ? text.mid(2) : text;
    };
    try {
        const auto opened = zq::echannels::OpenStateServiceCertificate(
            stored ? std::optional<QByteArray>(certificate) : std::nullopt, password, open);
        zqfuzz::check(opened.password == open(password), "a password not opened", password.left(200));
        if (!stored || certificate.isEmpty())
            zqfuzz::check(!opened.container.has_value(), "a container from nothing", QString());
        else if (!QString::fromLatin1(certificate).startsWith(QLatin1String("p:")))
            zqfuzz::check(opened.container == certificate, "a clear container changed",
                          QString::fromLatin1(certificate.left(200).toHex()));
    } catch (const zq::util::EZQError&) {
    }
    return 0;
}
