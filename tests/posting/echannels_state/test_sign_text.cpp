// Request signatures made with a PKCS#12 container that the openssl command
// line produced, checked with `openssl dgst -sha256 -verify`.
#include "core/util/cp1257.h"
#include "posting/echannels_state/signtextwithpfx.h"
#include "tests/posting/echannels_state/pfx_maker.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::echannels::ESignError;
using zq::echannels::SignTextWithPfx;

// One PfxMaker serves the whole suite, since it is static and made before the first test. Tests
// take containers from it, sign through SignTextWithPfx and hand the signature back to it for
// verification, so the signing code does not check its own output.
class SignTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pfx = new PfxMaker; }
    static void TearDownTestSuite() {
        delete pfx;
        pfx = nullptr;
    }
    // Signs a fixed text and gives the message of the ESignError that stops it. Another exception
    // type passes through and fails the test. A signing that succeeds gives the marker text, which
    // matches no expected prefix.
    static std::string SignError(const QByteArray& cert, const QString& password) {
        try {
            SignTextWithPfx(QStringLiteral("P1#05.01.2024 14:03:09"), cert, password);
        } catch (const ESignError& e) {
            return e.message().toStdString();
        }
        return "<no error>";
    }
    static PfxMaker* pfx;
};
PfxMaker* SignTextTest::pfx = nullptr;

TEST_F(SignTextTest, ASignatureOfA2048BitKeyIsOneLineOf344CharactersThatVerifies) {
    const QByteArray cert = pfx->withPassword(QStringLiteral("salajane"));
    const struct {
        QString text;
    } cases[] = {
        {QStringLiteral("P1#05.01.2024 14:03:09")},
        {QString()}, // the hash of no bytes
        {QStringLiteral("EE123#05.01.2024 14:03:09#PD94bWw+#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString signature = SignTextWithPfx(c.text, cert, QStringLiteral("salajane"));
        // A signature of a 2048-bit key has 256 bytes. Base64 turns each started group of three
        // into four characters: 256 = 85 * 3 + 1, so 86 groups give 344, the last one padded with
        // two equals signs.
        EXPECT_EQ(signature.size(), 344);
        EXPECT_FALSE(signature.contains(u'\n') || signature.contains(u'\r'));
        EXPECT_EQ(QByteArray::fromBase64(signature.toLatin1()).size(), 256);
        EXPECT_TRUE(pfx->verifies(c.text.toLatin1(), signature));
    }
}

TEST_F(SignTextTest, TheSignedBytesAreThoseOfTheAnsiCodePage) {
    const QByteArray cert = pfx->withPassword(QString());
    const QString text = QStringLiteral("Põhjala Puit OÜ#1");
    const QString signature = SignTextWithPfx(text, cert, QString());
    EXPECT_TRUE(pfx->verifies(zq::util::encodeCp1257(text), signature));
    // The letters õ and Ü take one byte each in CP1257 and two in UTF-8, 17 bytes against 19 for
    // this text. With ASCII alone both encodings would agree and this check could not tell them
    // apart.
    EXPECT_FALSE(pfx->verifies(text.toUtf8(), signature));
}

TEST_F(SignTextTest, AContainerWithoutPasswordOpensWithAnyPassword) {
    for (const QByteArray& cert : {pfx->withPassword(QString()), pfx->unprotected()}) {
        for (const QString& password : {QString(), QStringLiteral("mis tahes")}) {
            SCOPED_TRACE(password.toStdString());
            const QString signature = SignTextWithPfx(QStringLiteral("abc"), cert, password);
            EXPECT_TRUE(pfx->verifies("abc", signature));
        }
    }
}

TEST_F(SignTextTest, AProtectedContainerOpensOnlyWithItsPassword) {
    const QByteArray cert = pfx->withPassword(QStringLiteral("õige"));
    EXPECT_TRUE(pfx->verifies("abc", SignTextWithPfx(QStringLiteral("abc"), cert, QStringLiteral("õige"))));
    for (const QString& password : {QString(), QStringLiteral("vale")}) {
        SCOPED_TRACE(password.toStdString());
        const std::string error = SignError(cert, password);
        EXPECT_TRUE(error.starts_with("PFXImportCertStore err 0x")) << error;
        // An empty rest would pass the digit check below, because find_first_not_of returns npos
        // for it, so the length is checked as well.
        EXPECT_GT(error.size(), std::string("PFXImportCertStore err 0x").size());
        const std::string hex = error.substr(std::string("PFXImportCertStore err 0x").size());
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    }
}

TEST_F(SignTextTest, BytesThatAreNoContainerFailAtTheImport) {
    // Nothing at all, plain text, and the first 100 bytes of a real container.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a container"), pfx->withPassword({}).left(100)}) {
        EXPECT_TRUE(SignError(bytes, QString()).starts_with("PFXImportCertStore err 0x"));
    }
}

} // namespace
} // namespace zq::test
