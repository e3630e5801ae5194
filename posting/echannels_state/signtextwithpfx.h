#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QString>

namespace zq::echannels {

// A failed signing step. The text names the step and OpenSSL's error code in
// upper-case hexadecimal, e.g. "PFXImportCertStore err 0x11800071"; it is
// English, as it reaches users only inside a caller's message.
class ESignError : public zq::util::EZQError {
public:
    using EZQError::EZQError;
};

// Signs the text with the private key of a PKCS#12 container: RSA PKCS#1
// v1.5 over SHA-256 of the text's Windows-1257 bytes, the signature
// big-endian in one line of Base64. The container opens with the password
// when one is given, else (or when that fails) with the empty password, and
// last with none, so a container stored without a password opens whatever
// password is given. The password and the key are held in memory only for the
// call.
QString SignTextWithPfx(const QString& text, const QByteArray& certificate, const QString& password);

} // namespace zq::echannels
