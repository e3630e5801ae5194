/*
 * Makes and checks Ed25519 and RSA-PSS (SHA-256) signatures over byte strings with OpenSSL. Both
 * directions parse the PEM key, classify it and set up a digest context the same way, so a change
 * to the scheme has to be made for signing and verifying together. For a library the signature
 * comes from a side file and covers a framed message that binds a purpose tag and the file name to
 * the content. The outcome travels as a SignatureCheck and becomes either a user message, empty
 * when the signature is valid, or an exception.
 */
#include "core/maindata/signature.h"

#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

using namespace zq::util;

namespace zq::maindata {

namespace {

// Applies to public and private RSA keys alike. The error text in signContent spells out the same
// number and has to change with it.
constexpr int kMinRsaBits = 2048;

// Deleters for unique_ptr, so that the early returns and throws below release the OpenSSL objects.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

enum class KeyKind { Ed25519, Rsa, Unusable };

// Accepts null, so the result of readKey can be passed in unchecked. An RSA key of 1024 bits is
// Unusable, one of exactly 2048 is Rsa; a key of another algorithm, such as EC, is Unusable.
KeyKind KindOf(EVP_PKEY* key) {
    if (!key)
        return KeyKind::Unusable;
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_ED25519:
        return KeyKind::Ed25519;
    case EVP_PKEY_RSA:
    // A key restricted to PSS has its own type id but is used with the same padding and digest
    // here.
    case EVP_PKEY_RSA_PSS:
        return EVP_PKEY_get_bits(key) >= kMinRsaBits ? KeyKind::Rsa : KeyKind::Unusable;
    default:
        return KeyKind::Unusable;
    }
}

// Returns null for empty or unparsable text and leaves the reporting to the caller.
PkeyPtr readKey(const QByteArray& pem, bool privateKey) {
    if (pem.isEmpty())
        return {};
    // The BIO reads straight from pem's buffer without copying it, so pem must outlive the BIO.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    if (!bio)
        return {};
    EVP_PKEY* key = privateKey ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                               : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    // A key that does not parse is answered by the caller; OpenSSL's queue
    // must not leak into later, unrelated calls.
    ERR_clear_error();
    return PkeyPtr(key);
}

// Sets up ctx for the key's scheme; the digest is part of the scheme for RSA
// and built into Ed25519.
bool initContext(EVP_MD_CTX* ctx, EVP_PKEY* key, KeyKind kind, bool signing) {
    // Filled in by the init call and owned by ctx; it must not be freed separately.
    EVP_PKEY_CTX* pctx = nullptr;
    // OpenSSL requires a null digest for Ed25519 and refuses the init otherwise.
    const EVP_MD* md = kind == KeyKind::Rsa ? EVP_sha256() : nullptr;
    const int ok = signing ? EVP_DigestSignInit(ctx, &pctx, md, nullptr, key)
                           : EVP_DigestVerifyInit(ctx, &pctx, md, nullptr, key);
    if (ok != 1)
        return false;
    if (kind == KeyKind::Rsa) {
        // Plain RSA keys default to PKCS#1 v1.5 padding, so PSS has to be chosen on both sides or
        // signatures would not match.
        if (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) != 1)
            return false;
        // Signing uses a salt as long as the digest, 32 bytes for SHA-256; verifying takes the
        // length from the signature itself.
        const int salt = signing ? RSA_PSS_SALTLEN_DIGEST : RSA_PSS_SALTLEN_AUTO;
        if (EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, salt) != 1)
            return false;
    }
    return true;
}

const unsigned char* Bytes(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}

} // namespace

bool isUsablePublicKey(const QByteArray& publicKeyPem) {
    const PkeyPtr key = readKey(publicKeyPem, false);
    return KindOf(key.get()) != KeyKind::Unusable;
}

// The key is judged before the signature, so with an unusable key even an unsigned file is
// reported as UnusableKey and not as Unsigned.
SignatureCheck verifyFileSignature(const QByteArray& content, const QByteArray& signature,
                                   const QByteArray& publicKeyPem) {
    const PkeyPtr key = readKey(publicKeyPem, false);
    const KeyKind kind = KindOf(key.get());
    if (kind == KeyKind::Unusable)
        return SignatureCheck::UnusableKey;
    if (signature.isEmpty())
        return SignatureCheck::Unsigned;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    // The comparison with 1 matters: EVP_DigestVerify returns 0 for a wrong signature but may
    // return a negative number on other errors, which would count as true. The one-shot call is
    // needed because Ed25519 has no incremental update.
    bool valid = ctx && initContext(ctx.get(), key.get(), kind, false) &&
                 EVP_DigestVerify(ctx.get(), Bytes(signature), static_cast<size_t>(signature.size()),
                                  Bytes(content), static_cast<size_t>(content.size())) == 1;
    ERR_clear_error();
    return valid ? SignatureCheck::Valid : SignatureCheck::Mismatch;
}

// An unreadable file is an EZQError with the system's reason, not one of the SignatureCheck
// results.
SignatureCheck verifyFileSignature(const QString& fileName, const QByteArray& signature,
                                   const QByteArray& publicKeyPem) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(_("Faili '%1' ei saa lugeda").arg(QDir::toNativeSeparators(fileName)),
                       file.errorString());
    return verifyFileSignature(file.readAll(), signature, publicKeyPem);
}

// Valid gives an empty string, which librarySignatureRefusal hands on as "no refusal". The use
// only selects the closing sentence, not installed or not loaded.
QString signatureCheckMessage(SignatureCheck check, const QString& what, SignedUse use) {
    const QString refused = use == SignedUse::Install ? _("Faili ei paigaldata.") : _("Faili ei laadita.");
    switch (check) {
    case SignatureCheck::Valid:
        return {};
    case SignatureCheck::Unsigned:
        return _("Fail '%1' ei ole allkirjastatud.").arg(what) + u' ' + refused;
    case SignatureCheck::Mismatch:
        return _("Faili '%1' allkiri ei ole kehtiv: fail ei ole väljaandja allkirjastatud või seda on "
                 "muudetud.")
                   .arg(what) +
               u' ' + refused;
    case SignatureCheck::UnusableKey:
        return _("Väljaandja avalik võti on seadistamata või ei sobi, faili '%1' allkirja ei saa "
                 "kontrollida.")
                   .arg(what) +
               u' ' + refused;
    }
    return {};
}

void requireValidSignature(const QByteArray& content, const QByteArray& signature,
                           const QByteArray& publicKeyPem, const QString& what) {
    const SignatureCheck check = verifyFileSignature(content, signature, publicKeyPem);
    if (check != SignatureCheck::Valid)
        throw ESignatureError(signatureCheckMessage(check, what));
}

QByteArray signContent(const QByteArray& content, const QByteArray& privateKeyPem) {
    const PkeyPtr key = readKey(privateKeyPem, true);
    const KeyKind kind = KindOf(key.get());
    if (kind == KeyKind::Unusable)
        throw ESignatureError(
            _("Allkirjastamise võti ei ole kasutatav Ed25519 või RSA (vähemalt 2048 bitti) võti"));
    MdCtxPtr ctx(EVP_MD_CTX_new());
    size_t length = 0;
    // With a null buffer EVP_DigestSign signs nothing and only reports the largest size the
    // signature can have: 64 bytes for Ed25519, 256 for a 2048-bit RSA key.
    if (!ctx || !initContext(ctx.get(), key.get(), kind, true) ||
        EVP_DigestSign(ctx.get(), nullptr, &length, Bytes(content), static_cast<size_t>(content.size())) !=
            1) {
        ERR_clear_error();
        throw ESignatureError(_("Faili allkirjastamine ebaõnnestus"));
    }
    QByteArray signature(static_cast<qsizetype>(length), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, Bytes(content),
                       static_cast<size_t>(content.size())) != 1) {
        ERR_clear_error();
        throw ESignatureError(_("Faili allkirjastamine ebaõnnestus"));
    }
    // The second call sets length to the bytes really written, which may be fewer than the
    // reported maximum.
    signature.truncate(static_cast<qsizetype>(length));
    return signature;
}

// The setting holds either the PEM text itself or the path of a key file. An empty setting or an
// unreadable file gives an empty array, which the checks later report as UnusableKey.
QByteArray publicKeyFromSetting(const QString& value, const QString& baseDir) {
    const QString v = value.trimmed();
    if (v.isEmpty())
        return {};
    if (v.contains(QStringLiteral("-----BEGIN"))) {
        QString pem = v;
        // Lets a one-line setting carry a PEM: each backslash followed by n becomes a real line
        // break, which the PEM parser needs.
        pem.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        return pem.toUtf8();
    }
    // A relative path is taken from baseDir and not from the working directory: "keys/pub.pem"
    // with "/opt/app" gives "/opt/app/keys/pub.pem".
    const QString path = QDir::isAbsolutePath(v) ? v : QDir(baseDir).filePath(v);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

const QString kSignatureLine = QStringLiteral("signature=");

// Writes the length as eight bytes, highest first, then the field: 258 bytes give six zero bytes,
// 0x01 and 0x02. Without the lengths, the fields "AB", "C" and "A", "BC" would produce the same
// message.
void appendFramed(QByteArray& message, const QByteArray& field) {
    const quint64 length = static_cast<quint64>(field.size());
    for (int shift = 56; shift >= 0; shift -= 8)
        message += static_cast<char>((length >> shift) & 0xFF);
    message += field;
}

} // namespace

QByteArray framedSignedMessage(const QByteArray& domainTag, std::initializer_list<QByteArray> fields) {
    // Eight length bytes per part: a 20-byte tag with fields of 4, 8 and 100 bytes needs 28 + 12 +
    // 16 + 108 = 164 bytes.
    qsizetype size = domainTag.size() + 8;
    for (const QByteArray& f : fields)
        size += f.size() + 8;
    QByteArray message;
    message.reserve(size);
    appendFramed(message, domainTag);
    for (const QByteArray& f : fields)
        appendFramed(message, f);
    return message;
}

// The tag, the order of the fields and the framing are all signed, so changing one of them
// invalidates existing signatures. The company code is trimmed, but the file name enters exactly
// as given.
QByteArray companyPluginSignedMessage(const QString& firKood, const QString& fileName,
                                      const QByteArray& content) {
    return framedSignedMessage(QByteArrayLiteral("zq-company-plugin-v1"),
                               {firKood.trimmed().toUtf8(), fileName.toUtf8(), content});
}

// The separate tag keeps a signature made for a company plugin from being accepted for a provider,
// and the reverse.
QByteArray automationProviderSignedMessage(const QString& fileName, const QByteArray& content) {
    return framedSignedMessage(QByteArrayLiteral("zq-automation-provider-v1"), {fileName.toUtf8(), content});
}

// Looks beside the library, "x.dll" having "x.dll.sig", and decodes the first line that starts
// with the prefix; other lines are ignored. A missing file or line gives an empty array, which
// verification reports as Unsigned.
QByteArray readDetachedSignature(const QString& libraryPath) {
    QFile file(libraryPath + QStringLiteral(".sig"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        // Trimming also removes the carriage return that splitting at line feeds leaves in files
        // with Windows line ends.
        const QString line = raw.trimmed();
        if (line.startsWith(kSignatureLine))
            return QByteArray::fromBase64(line.mid(kSignatureLine.size()).trimmed().toLatin1());
    }
    return {};
}

// The counterpart of readDetachedSignature; both use kSignatureLine, so they stay in step.
QByteArray detachedSignatureText(const QByteArray& signature) {
    return kSignatureLine.toLatin1() + signature.toBase64() + '\n';
}

// The message must already be framed by the caller, as only the signature file is read here. An
// empty result means the library may be loaded.
QString librarySignatureRefusal(const QByteArray& message, const QString& libraryPath,
                                const QByteArray& publicKeyPem) {
    const SignatureCheck check =
        verifyFileSignature(message, readDetachedSignature(libraryPath), publicKeyPem);
    return signatureCheckMessage(check, QFileInfo(libraryPath).fileName(), SignedUse::Load);
}

TAutomationProviderVerifier signedAutomationProviderVerifier(QByteArray publicKeyPem) {
    // The key is moved into the closure, so the verifier does not depend on the caller's copy.
    // Just the bare file name is signed: a library can move to another folder with its signature
    // file, but renaming it breaks the check.
    return [key = std::move(publicKeyPem)](const QString& libraryPath, const QByteArray& content) {
        return librarySignatureRefusal(
            automationProviderSignedMessage(QFileInfo(libraryPath).fileName(), content), libraryPath, key);
    };
}

} // namespace zq::maindata
