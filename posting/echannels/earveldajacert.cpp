/*
 * Turns the certificate container into its stored text and back: its bytes become Base64, which
 * the caller's protector then wraps, and opening undoes both steps. The protector comes in as a
 * function, so no key is handled here.
 */
#include "posting/echannels/earveldajacert.h"

#include "core/util/error.h"

namespace zq::echannels {

QByteArray ProtectStateServiceCertificate(const QByteArray& container, const SecretProtect& protect) {
    if (container.isEmpty())
        return {};
    return protect(QString::fromLatin1(container.toBase64())).toLatin1();
}

StateServiceCertificate OpenStateServiceCertificate(const std::optional<QByteArray>& storedCertificate,
                                                    const QString& storedPassword,
                                                    const SecretUnprotect& unprotect) {
    StateServiceCertificate out;
    out.password = unprotect(storedPassword);
    if (!storedCertificate || storedCertificate->isEmpty())
        return out;
    // Latin-1 carries every byte unchanged, so a container stored as its
    // plain bytes comes back from the protector as it went in.
    const QString stored = QString::fromLatin1(*storedCertificate);
    const QString opened = unprotect(stored);
    // An unchanged text means the value was stored unprotected, so the stored bytes are the
    // container itself and must not be Base64-decoded.
    if (opened == stored) {
        out.container = *storedCertificate;
        return out;
    }
    // The default decoding mode skips invalid characters and would hand on a damaged container;
    // this mode reports them.
    auto decoded = QByteArray::fromBase64Encoding(opened.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw zq::util::EZQError(QStringLiteral("E-arveldaja sertifikaat on seadetes vigasel kujul"));
    out.container = std::move(*decoded);
    return out;
}

} // namespace zq::echannels
