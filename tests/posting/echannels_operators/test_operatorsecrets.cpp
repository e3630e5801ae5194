// The operators' secrets among the company parameters: stored protected,
// read back in clear only in memory, old plain values still read, shown
// masked in the settings list; the centre's connection taken from them and
// the REST channel made through the channel factory.
#include "core/db/querydataset.h"
#include "posting/echannels_operators/dmbillberry.h"
#include "posting/echannels_operators/dmeakerp.h"
#include "posting/echannels_operators/operatorsecrets.h"
#include "tests/support/maindata_fixture.h"

namespace zq::test {
namespace {

using namespace zq::echannels;
using zq::util::TEdiSecretProtector;

// Stores and reads the operators' secrets in test databases and checks what lies in the table,
// what the reader returns and what a list displays. The helpers write and read the parameter rows
// directly, past the protector, so a test can plant an old plain value or look at the raw text,
// while StoreOperatorSecret and ReadOperatorSecret go through it. CreateEakErpClient then builds
// its connection from the same rows, the company's own phrase before the general one. The last
// test needs no database and checks the channels that the factory makes.
class OperatorSecretsTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
    }
    // Returns the column as it lies in the table, so a protected value comes back still protected.
    QString stored(const QString& name) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"),
                             {{QStringLiteral("N"), name}})
            .toString();
    }
    // Matching on the name makes a second call replace the value, so a test may change a setting
    // without deleting it first.
    void storePlain(const QString& name, const QString& value) {
        execAsOwner(sysFirma,
                    {QStringLiteral(
                        "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V) "
                        "MATCHING (PARAM_NAME)")},
                    {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    // Writes to the central database and not to the company's, which is how a test gives a phrase
    // that is shared and not the company's own.
    void storeGeneral(const QString& name, const QString& value) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
            {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // Made while the fixture is constructed, before SetUp runs; its key file lies in the test's
    // own folder, so keys are not shared with an installed program.
    TEdiSecretProtector protector{folder.file(QStringLiteral("zq_secret.key"))};
};

TEST_F(OperatorSecretsTest, SecretsAreStoredProtectedAndOldPlainValuesStillRead) {
    StoreOperatorSecret(*dm, protector, EAK_ERP_AUTH, QStringLiteral("ettevõtte-fraas"));
    const QString raw = stored(EAK_ERP_AUTH);
    EXPECT_TRUE(TEdiSecretProtector::IsProtected(raw));
    // The mark of a protected value alone would not prove much; this checks that the phrase cannot
    // be read in the stored text.
    EXPECT_FALSE(raw.contains(QStringLiteral("fraas")));
    EXPECT_EQ(ReadOperatorSecret(*dm, protector, EAK_ERP_AUTH), QStringLiteral("ettevõtte-fraas"));

    storePlain(BILLBERRY_AUTH_TOKEN, QStringLiteral("vana-token"));
    EXPECT_EQ(ReadOperatorSecret(*dm, protector, BILLBERRY_AUTH_TOKEN), QStringLiteral("vana-token"));

    // Another installation's key does not open it.
    const TEdiSecretProtector other(folder.file(QStringLiteral("other.key")));
    // A wrong key raises an error and does not hand back the protected text as if it were an old
    // plain value.
    EXPECT_THROW(ReadOperatorSecret(*dm, other, EAK_ERP_AUTH), zq::util::EZQError);
}

TEST_F(OperatorSecretsTest, TheCentresConnectionComesFromTheSettings) {
    // With no phrase stored the result is a null pointer and not an exception, so callers have to
    // test it.
    EXPECT_FALSE(CreateEakErpClient(*dm, protector, nullptr)) << "nothing set";

    // An operator's phrase among the general parameters, in clear as stored
    // before: an operator connection.
    storeGeneral(EAK_ERP_OPERATOR_AUTH, QStringLiteral("operaator"));
    storePlain(EAK_ERP_URL, QStringLiteral("https://eak.test/erp"));
    auto client = CreateEakErpClient(*dm, protector, nullptr);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->AuthPhrase, QStringLiteral("operaator"));
    EXPECT_TRUE(client->IsOperator);
    EXPECT_EQ(client->Url, QStringLiteral("https://eak.test/erp"));
    // The namespace has not been stored yet at this point, so the built-in default applies.
    EXPECT_EQ(client->ErpNamespace, EakErpDefaultNamespace);

    // The company's own protected phrase wins; the namespaces are settings.
    StoreOperatorSecret(*dm, protector, EAK_ERP_AUTH, QStringLiteral("oma"));
    storePlain(EAK_ERP_NAMESPACE, QStringLiteral("urn:erp"));
    // Created anew because the settings are taken when the client is made. The operator's phrase
    // is still stored, so this shows which one goes first and not merely which one exists.
    client = CreateEakErpClient(*dm, protector, nullptr);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->AuthPhrase, QStringLiteral("oma"));
    EXPECT_FALSE(client->IsOperator);
    EXPECT_EQ(client->ErpNamespace, QStringLiteral("urn:erp"));
}

TEST_F(OperatorSecretsTest, TheSettingsListShowsSecretsMasked) {
    StoreOperatorSecret(*dm, protector, EAK_ERP_OPERATOR_AUTH, QStringLiteral("x"));
    storePlain(EAK_ERP_AUTH, QStringLiteral("vana"));
    storePlain(EAK_ERP_URL, QStringLiteral("https://eak.test/erp"));
    zq::db::Transaction tr(dm->GetFirmaBaas());
    zq::db::QueryDataSet list(tr,
                              QStringLiteral("SELECT PARAM_NAME, PARAM_STR_VALUE FROM SETUP_PARAMS "
                                             "WHERE PARAM_NAME STARTING WITH 'EAK_ERP' ORDER BY PARAM_NAME"));
    // The mask acts on the display text: the loop below reads the value with displayText(), while
    // the name is read with asString().
    MaskOperatorSecrets(list);
    list.open();
    QStringList shown;
    for (list.first(); !list.eof(); list.next())
        shown << list.fieldByName(QStringLiteral("PARAM_NAME")).asString() + u'=' +
                     list.fieldByName(QStringLiteral("PARAM_STR_VALUE")).displayText();
    // The protected "x" and the plain "vana" both show eight asterisks, so the mask gives away
    // neither the length nor the way of storing. The address is no secret and stays readable.
    EXPECT_EQ(shown, (QStringList{"EAK_ERP_AUTH=********", "EAK_ERP_OPERATOR_AUTH=********",
                                  "EAK_ERP_URL=https://eak.test/erp"}));
    // An empty secret stays empty, so the list still tells a missing value from a hidden one.
    EXPECT_EQ(OperatorSettingDisplayText(BILLBERRY_AUTH_TOKEN_2, QString()), QString());
}

TEST(OperatorChannels, TheFactoryMakesTheRestChannelForBothAccounts) {
    TEArveChannelFactory factory;
    RegisterBillberryChannels(factory, QStringLiteral("/etc/ca.pem"));
    // Both kinds give the same class with the same path rules; the number only tells two accounts
    // apart.
    for (int kind : {5, 6}) {
        TEArveChannelSettings s;
        s.kind = kind;
        s.providerCode = QStringLiteral("P");
        s.url = QStringLiteral("https://op.test");
        s.userId = QStringLiteral("u");
        s.password = QStringLiteral("token");
        auto channel = factory.Create(s);
        auto* rest = dynamic_cast<TdmBillberry*>(channel.get());
        ASSERT_TRUE(rest) << kind;
        EXPECT_TRUE(rest->UsePartnerPath);
        EXPECT_EQ(rest->Password, QStringLiteral("token"));
        EXPECT_EQ(rest->AddressOf(rest->InvoicesPath),
                  QStringLiteral("https://op.test/partners/P/invoices/"));
    }
    // Registering these channels must not claim a kind that belongs to another one; 4 is the kind
    // of the state service channel.
    EXPECT_FALSE(factory.Has(4));
}

} // namespace
} // namespace zq::test
