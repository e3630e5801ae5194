#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QString>

// Signatures of files that the programs install or load: program files from
// the update database and plug-in libraries. A file is accepted only when its
// signature was made with the private key of the publisher whose public key is
// pinned in the settings. Two kinds of keys are accepted: Ed25519, and RSA of
// at least 2048 bits with RSA-PSS over SHA-256. The signature is the raw
// signature bytes over the whole content.

class ESignatureError : public EZQError {
public:
    using EZQError::EZQError;
};

enum class SignatureCheck {
    Valid,
    Unsigned,   // no signature at all
    Mismatch,   // made with another key, or the content was changed afterwards
    UnusableKey // no public key, or one that is not a usable Ed25519 / RSA key
};

SignatureCheck VerifyFileSignature(const QByteArray& content, const QByteArray& signature,
                                   const QByteArray& publicKeyPem);
// Reads the file; a file that cannot be read raises EZQError.
SignatureCheck VerifyFileSignature(const QString& fileName, const QByteArray& signature,
                                   const QByteArray& publicKeyPem);

// True for a public key in PEM form that the check can use.
bool IsUsablePublicKey(const QByteArray& publicKeyPem);

// The message a refused check shows; `what` names the file for the user.
QString SignatureCheckMessage(SignatureCheck check, const QString& what);
// Raises ESignatureError with that message unless the signature is valid.
void RequireValidSignature(const QByteArray& content, const QByteArray& signature,
                           const QByteArray& publicKeyPem, const QString& what);

// Signs with a private key in PEM form (the publishing step). Raises
// ESignatureError when the key is not a usable Ed25519 or RSA key.
QByteArray SignContent(const QByteArray& content, const QByteArray& privateKeyPem);

// The public key in PEM form from a setting's value: either the PEM itself
// (its line breaks may be written as "\n") or the name of a PEM file, relative
// to baseDir unless absolute. Empty when the value is empty or the file cannot
// be read; whether it is a usable key is decided by the check.
QByteArray PublicKeyFromSetting(const QString& value, const QString& baseDir);
