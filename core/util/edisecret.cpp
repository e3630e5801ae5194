/*
 * Encrypts short texts with AES-256-GCM under a key kept in a separate file, and opens them again.
 * Protect and Unprotect both get the key from key(), which reads the file or creates it on first
 * use. The result is one line of text: a prefix, then Base64 of nonce, tag and ciphertext. Since
 * the key is not in the text, a stored value opens only with the same key file.
 */
#include "core/util/edisecret.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace zq::util {

using zq::util::_;

namespace {

// Tells protected values from plain ones. Protect does not look for it, so a value protected twice
// takes two Unprotect calls to open.
const QLatin1String kPrefix("zqsec1:");
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

zq::util::EZQError cryptoError(const QString& what) {
    return zq::util::EZQError(_("Salasõna kaitsmine ebaõnnestus: %1").arg(what));
}

} // namespace

TEdiSecretProtector::TEdiSecretProtector(QString keyFile)
    : m_keyFile(std::move(keyFile)) {}

TEdiSecretProtector TEdiSecretProtector::forIniFile(const QString& iniFileName) {
    return TEdiSecretProtector(
        QFileInfo(iniFileName).absoluteDir().filePath(QStringLiteral("zq_secret.key")));
}

bool TEdiSecretProtector::IsProtected(const QString& stored) {
    return stored.startsWith(kPrefix);
}

QByteArray TEdiSecretProtector::storedKey() const {
    QFile f(m_keyFile);
    if (!f.open(QIODevice::ReadOnly))
        throw zq::util::EZQError(_("Salasõnade võtmefaili '%1' ei saa lugeda").arg(m_keyFile));
    const QByteArray k = f.readAll();
    // The file holds the raw key and nothing else: a trailing newline makes 33 bytes and is
    // refused.
    if (k.size() != kKeySize)
        throw zq::util::EZQError(_("Salasõnade võtmefail '%1' on vigane").arg(m_keyFile));
    return k;
}

QByteArray TEdiSecretProtector::key() const {
    if (QFileInfo::exists(m_keyFile))
        return storedKey();
    QByteArray k(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), kKeySize) != 1)
        throw cryptoError(QStringLiteral("RAND_bytes"));
    zq::util::AtomicFileWriter out(m_keyFile, zq::util::AtomicFileWriter::Start::Empty,
                                   zq::util::AtomicFileWriter::Access::OwnerOnly);
    out.write(k);
    // The key appears whole and only when there is none: when another
    // program made one at the same time, its key is the one both keep, or
    // the passwords one of them protects would not open for the other.
    return out.commitIfAbsent() ? k : storedKey();
}

QString TEdiSecretProtector::Protect(const QString& plain) const {
    if (plain.isEmpty())
        return QString();
    const QByteArray k = key();
    const QByteArray clear = plain.toUtf8();
    // A new nonce for every call: GCM loses its protection when a nonce repeats under one key. It
    // also makes the same password give a different text each time.
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1)
        throw cryptoError(QStringLiteral("RAND_bytes"));
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    // GCM output is as long as its input; the extra 16 bytes are spare room that truncate drops.
    QByteArray cipher(clear.size() + 16, '\0');
    int len = 0;
    int total = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(k.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &len, reinterpret_cast<const unsigned char*>(clear.constData()),
                          int(clear.size())) != 1)
        throw cryptoError(QStringLiteral("encrypt"));
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), out + total, &len) != 1)
        throw cryptoError(QStringLiteral("encrypt final"));
    total += len;
    cipher.truncate(total);
    QByteArray tag(kTagSize, '\0');
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        throw cryptoError(QStringLiteral("tag"));
    // Unprotect cuts by these positions, so the order is part of the stored format. A 5-byte
    // password gives 12 + 16 + 5 = 33 bytes, 44 Base64 characters and 51 with the prefix.
    return kPrefix + QString::fromLatin1(QByteArray(nonce + tag + cipher).toBase64());
}

QString TEdiSecretProtector::Unprotect(const QString& stored) const {
    // A value without the prefix comes back unchanged, so passwords stored as plain text still
    // work.
    if (!IsProtected(stored))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    auto refused = [&] {
        return zq::util::EZQError(
            _("Salvestatud salasõna ei avane selle paigalduse võtmega (%1): sisestage salasõna uuesti")
                .arg(m_keyFile));
    };
    // Below 28 bytes the nonce or tag would be cut short; exactly 28 goes on with an empty
    // ciphertext.
    if (raw.size() < kNonceSize + kTagSize)
        throw refused();
    const QByteArray k = key();
    const QByteArray nonce = raw.left(kNonceSize);
    QByteArray tag = raw.mid(kNonceSize, kTagSize);
    const QByteArray cipher = raw.mid(kNonceSize + kTagSize);
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    QByteArray clear(cipher.size() + 16, '\0');
    int len = 0;
    int total = 0;
    auto* out = reinterpret_cast<unsigned char*>(clear.data());
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(k.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, reinterpret_cast<const unsigned char*>(cipher.constData()),
                          int(cipher.size())) != 1)
        throw refused();
    total = len;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so a wrong key or an altered value is refused and none of
    // them is returned.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + total, &len) != 1)
        throw refused();
    total += len;
    return QString::fromUtf8(clear.constData(), total);
}

} // namespace zq::util
