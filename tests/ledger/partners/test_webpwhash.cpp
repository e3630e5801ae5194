/*
 * Checks the web login digest and the rules for a new web password. The digest is tested as a free
 * function, with its default salts and with given ones, and again through the partner module,
 * which must reach the same two digests once its salts come from the settings. The password rules
 * are tested by the message they return.
 */
#include "tests/ledger/partners/partnerdata_fixture.h"

#include "ledger/partners/webpwhash.h"

using namespace zq::test;
using zq::partners::MakeWebPwHash;
using zq::partners::TWebPwSalts;

// Digests computed independently (SHA-1 over the ASCII bytes of user id,
// password and the two salts).
TEST(WebPwHash, KnownDigests) {
    // The "õ" row is read as UTF-8 so that it reaches the hash as one character, while the digests
    // are plain hex.
    const struct {
        const char* uid;
        const char* pw;
        const char* digest;
    } cases[] = {
        {"", "", "da3cbf46b4849d6ceb9e852770178755e3c1dd72"},
        {"W41234", "salasona1", "28e87775da33eb8b25eb6ccf24b7e9568e4bdd3d"},
        {"W51234", "salasona1", "3085faee74fb751cb4ac950427f8f550a1ee668d"},
        {"W41234", "sõna12", "ed450906e5e6cf09848558a8f90f55770c8cb4b1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeWebPwHash(QString::fromUtf8(c.uid), QString::fromUtf8(c.pw)), QLatin1String(c.digest))
            << c.uid << " " << c.pw;
    // The braces fill a TWebPwSalts in place of the default one, first salt and then second.
    EXPECT_EQ(MakeWebPwHash(QStringLiteral("W4"), QStringLiteral("ab1"),
                            {QStringLiteral("S1x"), QStringLiteral("S 2")}),
              QLatin1String("703ecc6769526bdb95867a5f13509d410dbb89d7"));
}

TEST(WebPwHash, DefaultSaltsAreTheWebShopsShape) {
    const TWebPwSalts salts;
    EXPECT_EQ(salts.First.size(), 6);
    EXPECT_EQ(salts.Second.size(), 8);
    EXPECT_TRUE(salts.Second.contains(QLatin1Char(' ')));
    // Outside ASCII every character is the same byte: why such passwords are refused.
    EXPECT_EQ(MakeWebPwHash(QStringLiteral("U"), QStringLiteral("ä1")),
              MakeWebPwHash(QStringLiteral("U"), QStringLiteral("ö1")));
    EXPECT_FALSE(zq::partners::isAsciiText(QStringLiteral("parool1ä")));
    EXPECT_TRUE(zq::partners::isAsciiText(QStringLiteral("parool1!")));
}

TEST_F(PartnerDataTest, WebLoginDigestUsesTheCompanysSalts) {
    zq::partners::TdmPartnerData& m = openPartners();
    EXPECT_EQ(m.MakeWebPwHash(QStringLiteral("W41234"), QStringLiteral("salasona1")),
              QLatin1String("28e87775da33eb8b25eb6ccf24b7e9568e4bdd3d"));
    // The module is already open and has hashed once with other salts, so the digest below only
    // comes out if the salts are read at each call.
    zq().settings().SetSetupParamStr(QStringLiteral("WEB_PW_SOOL_1"), QStringLiteral("S1x"));
    zq().settings().SetSetupParamStr(QStringLiteral("WEB_PW_SOOL_2"), QStringLiteral("S 2"));
    EXPECT_EQ(m.MakeWebPwHash(QStringLiteral("W4"), QStringLiteral("ab1")),
              QLatin1String("703ecc6769526bdb95867a5f13509d410dbb89d7"));
}

TEST(WebPwHash, NewPasswordRules) {
    // Each refused password breaks a single rule: "abc12" has letters, digits and a matching
    // repeat but five characters, and "sõna123" is long enough and mixed, so only its "õ" can
    // refuse it.
    const struct {
        const char* pw;
        const char* repeat;
        const char* error;
    } cases[] = {
        {"abc12", "abc12", "Parooli minimaalne pikkus on 6 sümbolit"},
        {"abcd12", "abcd13", "Parool ja kordusparool erinevad"},
        {"123456", "123456", "Parool peab sisaldama nii tähti kui ka numbreid"},
        {"abcdef", "abcdef", "Parool peab sisaldama nii tähti kui ka numbreid"},
        {"sõna123", "sõna123",
         "Parool tohib sisaldada ainult ladina tähti, numbreid ja tavalisi märke (täpitähed ja muud "
         "erimärgid ei sobi)"},
        {"abcd12", "abcd12", ""},
        {"ab,c-12", "ab,c-12", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zq::partners::CheckNewWebPassword(QString::fromUtf8(c.pw), QString::fromUtf8(c.repeat)),
                  QString::fromUtf8(c.error))
            << c.pw;
}
