// The company certificate of the state service as the settings keep it: in
// the protected form of the e-document secrets (the installation's own key
// file), with an optional protected password, and still readable when it was
// stored earlier as plain bytes.
#include "core/util/edisecret.h"
#include "posting/echannels/earveldajacert.h"
#include "posting/echannels_state/signtextwithpfx.h"
#include "tests/posting/echannels_state/pfx_maker.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::echannels;
using zq::util::TEdiSecretProtector;

class EArveldajaCertTest : public ::testing::Test {
protected:
    EArveldajaCertTest()
        : protector(pfx.path(QStringLiteral("zq_secret.key"))) {}
    SecretProtect protect() const {
        return [this](const QString& s) { return protector.Protect(s); };
    }
    SecretUnprotect unprotect(const TEdiSecretProtector& p) const {
        return [&p](const QString& s) { return p.Unprotect(s); };
    }
    PfxMaker pfx;
    TEdiSecretProtector protector;
};

TEST_F(EArveldajaCertTest, AProtectedCertificateAndPasswordOpenAndSign) {
    const QByteArray container = pfx.withPassword(QStringLiteral("parool"));
    const QByteArray stored = ProtectStateServiceCertificate(container, protect());
    const QString storedPassword = protector.Protect(QStringLiteral("parool"));
    // Nothing of the container or the password is in the stored values.
    EXPECT_TRUE(TEdiSecretProtector::IsProtected(QString::fromLatin1(stored)));
    EXPECT_FALSE(stored.contains(container.toBase64().left(40)));
    EXPECT_FALSE(storedPassword.contains(QStringLiteral("parool")));

    const StateServiceCertificate opened =
        OpenStateServiceCertificate(stored, storedPassword, unprotect(protector));
    ASSERT_TRUE(opened.container);
    EXPECT_EQ(*opened.container, container);
    EXPECT_EQ(opened.password, QStringLiteral("parool"));
    EXPECT_TRUE(
        pfx.verifies("P1#05.01.2024 14:03:09", SignTextWithPfx(QStringLiteral("P1#05.01.2024 14:03:09"),
                                                               *opened.container, opened.password)));
}

TEST_F(EArveldajaCertTest, ValuesStoredEarlierInClearAreStillRead) {
    const QByteArray container = pfx.withPassword(QString());
    const StateServiceCertificate opened =
        OpenStateServiceCertificate(container, QString(), unprotect(protector));
    ASSERT_TRUE(opened.container);
    EXPECT_EQ(*opened.container, container);
    EXPECT_EQ(opened.password, QString());
    EXPECT_EQ(
        OpenStateServiceCertificate(std::nullopt, QStringLiteral("selge"), unprotect(protector)).password,
        QStringLiteral("selge"));
    EXPECT_FALSE(OpenStateServiceCertificate(std::nullopt, QString(), unprotect(protector)).container);
    EXPECT_FALSE(OpenStateServiceCertificate(QByteArray(), QString(), unprotect(protector)).container);
    EXPECT_TRUE(ProtectStateServiceCertificate(QByteArray(), protect()).isEmpty());
}

TEST_F(EArveldajaCertTest, AnotherInstallationsKeyOpensNothing) {
    const QByteArray stored = ProtectStateServiceCertificate(pfx.withPassword(QString()), protect());
    const TEdiSecretProtector stranger(pfx.path(QStringLiteral("other.key")));
    EXPECT_THROW(OpenStateServiceCertificate(stored, QString(), unprotect(stranger)), zq::util::EZQError);
    // A protected value that holds no Base64 is refused too.
    const QByteArray notBase64 = protector.Protect(QStringLiteral("%%%")).toLatin1();
    EXPECT_EQ(ErrorOf([&] { OpenStateServiceCertificate(notBase64, QString(), unprotect(protector)); }),
              "E-arveldaja sertifikaat on seadetes vigasel kujul");
}

} // namespace
} // namespace zq::test
