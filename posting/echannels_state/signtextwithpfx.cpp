/*
 * Signs text with the RSA key of a PKCS#12 container and returns the signature as Base64.
 * SignTextWithPfx first has OpenContainer decode the container and try its passwords, then feeds
 * the encoded text through one OpenSSL digest-sign context. Each OpenSSL object is held by an
 * owning pointer, so an exception from Fail releases whatever was built up to then. The steps
 * share OpenSSL's error queue: it is emptied at the start and after a successful opening, so that
 * a code reported later belongs to the step that failed.
 */
#include "posting/echannels_state/signtextwithpfx.h"

#include "core/util/cp1257.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace zq::echannels {

namespace {

// One deleter serves all the OpenSSL types, as overload resolution picks the matching free
// function from the pointer's type. A new type used with Owned needs its own overload here. The
// X509 stack is freed together with the certificates in it.
struct Free {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, Free>;

[[noreturn]] void Fail(const char* step) {
    // The last error of the queue is the one closest to the failing call;
    // 0 when OpenSSL recorded none (a missing key, say).
    const unsigned long code = ERR_peek_last_error();
    // The code is read before this clears the queue; the other order would always report 0.
    ERR_clear_error();
    throw ESignError(QLatin1String(step) + QString::number(qulonglong(code), 16).toUpper());
}

// The password's bytes, wiped when the call ends.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text)
        : m_bytes(text.toUtf8()) {}
    // A plain memset just before the buffer is freed may be optimised away, while OPENSSL_cleanse
    // is not.
    ~SecretBytes() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    bool empty() const { return m_bytes.isEmpty(); }

private:
    QByteArray m_bytes;
};

struct KeyAndCert {
    Owned<EVP_PKEY> key;
    Owned<X509> cert;
};

// Opens the container with the password, the empty password, then none.
KeyAndCert OpenContainer(const QByteArray& certificate, const QString& password) {
    // The BIO reads straight from the array's memory without copying it, so the certificate must
    // outlive it.
    Owned<BIO> in(BIO_new_mem_buf(certificate.constData(), int(certificate.size())));
    Owned<PKCS12> p12(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
    if (!p12)
        Fail("PFXImportCertStore err 0x");
    const SecretBytes secret(password);
    const char* attempts[] = {secret.empty() ? nullptr : secret.data(), "", nullptr};
    // With the password "abc" the loop tries "abc", "" and null. With an empty password it starts
    // at 1 and tries only "" and null. PKCS#12 treats an empty and an absent password as
    // different, hence the two last attempts.
    for (int i = secret.empty() ? 1 : 0; i < 3; ++i) {
        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        STACK_OF(X509)* ca = nullptr;
        if (PKCS12_parse(p12.get(), attempts[i], &key, &cert, &ca) == 1) {
            // The extra certificates are not used; they are owned here only to be freed.
            Owned<STACK_OF(X509)> chain(ca);
            // Failed attempts before this one may have left errors in the queue, which a later
            // Fail would otherwise report as its own.
            ERR_clear_error();
            return {Owned<EVP_PKEY>(key), Owned<X509>(cert)};
        }
    }
    Fail("PFXImportCertStore err 0x");
}

} // namespace

QString SignTextWithPfx(const QString& text, const QByteArray& certificate, const QString& password) {
    ERR_clear_error();
    const KeyAndCert kc = OpenContainer(certificate, password);
    if (!kc.cert)
        Fail("CertFindCertificateInStore err 0x");
    // A container can parse well and still hold no key or certificate, so both are tested after
    // opening. The RSA test comes before the padding call, which applies to RSA keys only.
    if (!kc.key || EVP_PKEY_get_base_id(kc.key.get()) != EVP_PKEY_RSA)
        Fail("CryptAcquireCertificatePrivateKey err 0x");

    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    // The digest context owns pctx, so it is not freed separately.
    EVP_PKEY_CTX* pctx = nullptr;
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha256(), nullptr, kc.key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1)
        Fail("CryptCreateHash err 0x");
    const QByteArray bytes = zq::util::encodeCp1257(text);
    if (EVP_DigestSignUpdate(ctx.get(), bytes.constData(), size_t(bytes.size())) != 1)
        Fail("CryptHashData err 0x");
    // The call with a null buffer gives the greatest possible length, and the second call sets the
    // real one, to which the buffer is cut. A 2048-bit key gives 256 bytes, or 344 Base64
    // characters.
    size_t length = 0;
    if (EVP_DigestSignFinal(ctx.get(), nullptr, &length) != 1)
        Fail("CryptSignHash(len) err 0x");
    QByteArray signature(qsizetype(length), '\0');
    if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length) != 1)
        Fail("CryptSignHash err 0x");
    signature.truncate(qsizetype(length));
    // OpenSSL gives the signature big-endian already, the form the service
    // expects.
    return QString::fromLatin1(signature.toBase64());
}

} // namespace zq::echannels
