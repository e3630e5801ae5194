#pragma once

#include "core/util/automation.h"
#include "core/util/error.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Signatures of files that the programs install or load: program files from
// the update database and plug-in libraries. A file is accepted only when its
// signature was made with the private key of the publisher whose public key is
// pinned in the settings. Two kinds of keys are accepted: Ed25519, and RSA of
// at least 2048 bits with RSA-PSS over SHA-256. The signature is the raw
// signature bytes over a message: for a file, a framed message that names
// what the file is signed for (framedSignedMessage).

namespace zq::maindata {

class ESignatureError : public zq::util::EZQError {
public:
    using zq::util::EZQError::EZQError;
};

enum class SignatureCheck {
    Valid,
    Unsigned,   // no signature at all
    Mismatch,   // made with another key, or the content was changed afterwards
    UnusableKey // no public key, or one that is not a usable Ed25519 / RSA key
};

SignatureCheck verifyFileSignature(const QByteArray& content, const QByteArray& signature,
                                   const QByteArray& publicKeyPem);
// Reads the file; a file that cannot be read raises EZQError.
SignatureCheck verifyFileSignature(const QString& fileName, const QByteArray& signature,
                                   const QByteArray& publicKeyPem);

// True for a public key in PEM form that the check can use.
bool isUsablePublicKey(const QByteArray& publicKeyPem);

// What a refused file is not allowed to do.
enum class SignedUse { Install, Load };

// The message a refused check shows; `what` names the file for the user.
QString signatureCheckMessage(SignatureCheck check, const QString& what, SignedUse use = SignedUse::Install);
// Raises ESignatureError with that message unless the signature is valid.
void requireValidSignature(const QByteArray& content, const QByteArray& signature,
                           const QByteArray& publicKeyPem, const QString& what);

// Signs with a private key in PEM form (the publishing step). Raises
// ESignatureError when the key is not a usable Ed25519 or RSA key.
QByteArray signContent(const QByteArray& content, const QByteArray& privateKeyPem);

// The public key in PEM form from a setting's value: either the PEM itself
// (its line breaks may be written as "\n") or the name of a PEM file, relative
// to baseDir unless absolute. Empty when the value is empty or the file cannot
// be read; whether it is a usable key is decided by the check.
QByteArray publicKeyFromSetting(const QString& value, const QString& baseDir);

// The message a signature covers: a fixed domain tag naming what the file is
// signed for, then each field, every one (the tag too) preceded by its length
// as 8 bytes, most significant first. No field's bytes can thus be read as
// part of its neighbour, and a signature made for one use never passes for
// another.
QByteArray framedSignedMessage(const QByteArray& domainTag, std::initializer_list<QByteArray> fields);

// A company's plug-in library: bound to the company code (trimmed) and the
// library's file name, so that one company's plug-in is never taken for
// another's.
QByteArray companyPluginSignedMessage(const QString& firKood, const QString& fileName,
                                      const QByteArray& content);
// An automation provider library: bound to its file name.
QByteArray automationProviderSignedMessage(const QString& fileName, const QByteArray& content);

// The detached signature of a library, "<library>.sig": a line "signature="
// with the Base64 of the raw signature bytes. Reading gives an empty
// signature when there is none.
QByteArray readDetachedSignature(const QString& libraryPath);
QByteArray detachedSignatureText(const QByteArray& signature);

// Empty when the detached signature of the library is valid for message with
// the key; otherwise why the library is not loaded, naming its file.
QString librarySignatureRefusal(const QByteArray& message, const QString& libraryPath,
                                const QByteArray& publicKeyPem);

// The check an automation provider library must pass: its detached signature
// for automationProviderSignedMessage with the pinned publisher key. The
// program gives it to TAutomationRegistry::setProviderFolder.
zq::util::TAutomationProviderVerifier signedAutomationProviderVerifier(QByteArray publicKeyPem);

} // namespace zq::maindata
