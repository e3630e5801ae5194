// The e-invoice centre's settings as the sending reads them: the key comes
// back opened from its protected form, a key stored earlier in clear as it
// is, the operator key of the general parameters marks an operator
// connection, and another installation's key file opens nothing.
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "posting/einvoice/earveseaded.h"
#include "tests/support/maindata_fixture.h"

namespace zq::test {
namespace {

using zq::einvoice::GetEakErpSeaded;
using zq::einvoice::GetEArveSaatmisViis;
using zq::util::TEdiSecretProtector;

class EakErpSeadedTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
    }
    void storeCompany(const QString& name, const QString& value) {
        execAsOwner(sysFirma,
                    {QStringLiteral(
                        "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V) "
                        "MATCHING (PARAM_NAME)")},
                    {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    void storeGeneral(const QString& name, const QString& value) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
            {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    TEdiSecretProtector protector{folder.file(QStringLiteral("zq_secret.key"))};
};

struct KeyCase {
    const char* name;
    bool companyKey;  // EAK_ERP_AUTH of the company, else EAK_ERP_OPERATOR_AUTH of the general parameters
    bool protectedly; // stored protected, else in clear as before
};

class EakErpKey : public EakErpSeadedTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EakErpKey, ComesBackInClear) {
    const KeyCase& c = GetParam();
    const QString plain = QStringLiteral("fraas-õäöü");
    const QString stored = c.protectedly ? protector.Protect(plain) : plain;
    if (c.companyKey)
        storeCompany(QStringLiteral("EAK_ERP_AUTH"), stored);
    else
        storeGeneral(QStringLiteral("EAK_ERP_OPERATOR_AUTH"), stored);
    storeCompany(QStringLiteral("EAK_ERP_URL"), QStringLiteral("https://eak.example/erp"));

    QString key, url;
    bool operatorKey = !c.companyKey;
    ASSERT_TRUE(GetEakErpSeaded(*dm, protector, key, url, operatorKey));
    EXPECT_EQ(key, plain);
    EXPECT_EQ(url, QStringLiteral("https://eak.example/erp"));
    EXPECT_EQ(operatorKey, !c.companyKey);
    // The installation's own protector is the one beside its ini file.
    QString ownKey;
    ASSERT_TRUE(GetEakErpSeaded(*dm, ownKey, url, operatorKey));
    EXPECT_EQ(ownKey, plain);
    // Choosing the sending mode needs the key set, not opened.
    QString caption;
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, true, nullptr), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, EakErpKey,
                         ::testing::Values(KeyCase{"companyProtected", true, true},
                                           KeyCase{"companyInClear", true, false},
                                           KeyCase{"operatorProtected", false, true},
                                           KeyCase{"operatorInClear", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EakErpSeadedTest, TheCompanysOwnKeyWinsAndAMissingPartIsNoSetting) {
    QString key, url;
    bool operatorKey = true;
    EXPECT_FALSE(GetEakErpSeaded(*dm, protector, key, url, operatorKey)) << "nothing set";
    EXPECT_TRUE(key.isEmpty());
    EXPECT_FALSE(operatorKey);

    storeGeneral(QStringLiteral("EAK_ERP_OPERATOR_AUTH"), protector.Protect(QStringLiteral("operaator")));
    storeCompany(QStringLiteral("EAK_ERP_AUTH"), protector.Protect(QStringLiteral("oma")));
    // The key alone, without an address, is no setting; the key still opens.
    EXPECT_FALSE(GetEakErpSeaded(*dm, protector, key, url, operatorKey));
    EXPECT_EQ(key, QStringLiteral("oma"));
    EXPECT_FALSE(operatorKey);
    QString caption;
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, true, nullptr), 0);

    storeGeneral(QStringLiteral("EAK_ERP_URL"), QStringLiteral("https://eak.example/yld"));
    ASSERT_TRUE(GetEakErpSeaded(*dm, protector, key, url, operatorKey));
    EXPECT_EQ(key, QStringLiteral("oma"));
    EXPECT_EQ(url, QStringLiteral("https://eak.example/yld"));
}

TEST_F(EakErpSeadedTest, AnotherInstallationsKeyFileOpensNothing) {
    storeCompany(QStringLiteral("EAK_ERP_AUTH"), protector.Protect(QStringLiteral("salajane")));
    storeCompany(QStringLiteral("EAK_ERP_URL"), QStringLiteral("https://eak.example/erp"));
    const TEdiSecretProtector other(folder.file(QStringLiteral("other.key")));
    QString key, url;
    bool operatorKey = false;
    EXPECT_THROW(GetEakErpSeaded(*dm, other, key, url, operatorKey), zq::util::EZQError);
    EXPECT_FALSE(key.contains(QStringLiteral("salajane")));
}

} // namespace
} // namespace zq::test
