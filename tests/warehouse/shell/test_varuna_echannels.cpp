// The e-invoice operators as a program's start-up sets them up:
// the registry reads the operators' secrets through the installation's key,
// and the operators' client modules come only from the program folder.
#include "core/util/automation.h"
#include "core/util/edisecret.h"
#include "posting/echannels_setup/earve_channels.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include <QCoreApplication>

namespace zq::test {
namespace {

using zq::echannels::TdmEArveExchangeBase;
using zq::echannels::TEArveChannelSettings;

// Follows a protected token from the central store to the creator of a channel, which must receive
// it in clear text.
TEST_F(MainLaduTest, TheRegistryOpensTheOperatorsTokenWithTheInstallationsKey) {
    loggedIn();
    // Built from the same ini file that makeEArveChannels gets below; a token protected with
    // another installation's key could not be opened there.
    const auto protector = zq::util::TEdiSecretProtector::forIniFile(iniPath);
    // Only the token is stored protected; the other three values go in as plain text.
    for (const auto& [name, value] :
         {std::pair{"BILLBERRY_PROVIDER_CODE", QStringLiteral("BB1")},
          std::pair{"BILLBERRY_URL", QStringLiteral("https://127.0.0.1:1/bb")},
          std::pair{"BILLBERRY_AUTH_ID", QStringLiteral("kasutaja")},
          std::pair{"BILLBERRY_AUTH_TOKEN", protector.Protect(QStringLiteral("salajane"))}})
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) VALUES "
                            "(GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V)")},
            {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    const auto made = zq::echannels::makeEArveChannels(*zq, iniPath);
    ASSERT_TRUE(made->dmEArveldajaBase);
    // No channel is active until one is selected.
    EXPECT_EQ(made->dmEArveldajaBase->ActiveKind, 0);
    for (int kind : {4, 5, 6})
        EXPECT_TRUE(made->factory.Has(kind)) << kind;
    EXPECT_FALSE(made->factory.Has(3)) << "the e-invoice centre is no registry channel";
    ASSERT_TRUE(made->centre);
    // Compares addresses: the base must point to the very centre that the result owns, not to a
    // second one.
    EXPECT_EQ(made->dmEArveldajaBase->InvoiceCentre(), made->centre.get());
    // A creator that keeps what it was given, in place of the real one.
    QString seen;
    // Replaces the creator for kind 5, so the settings can be seen without contacting the
    // operator.
    made->factory.Register(5, [&seen](const TEArveChannelSettings& s) {
        seen = s.password;
        return std::make_unique<TdmEArveExchangeBase>(QString(), QString(), s.providerCode, s.url, nullptr,
                                                      s.userId, s.password);
    });
    // Selecting the channel is what calls the creator; until then seen stays empty.
    EXPECT_TRUE(made->dmEArveldajaBase->SelectChannel(5));
    EXPECT_EQ(seen, QStringLiteral("salajane"));
}

// The registry is one object for the whole process, so the folder is remembered first and put back
// at the end for the tests that follow.
TEST_F(MainLaduTest, OperatorClientModulesComeOnlyFromTheProgramFolder) {
    auto& registry = zq::util::TAutomationRegistry::Instance();
    const QString before = registry.providerFolder();
    zq::echannels::installProviderFolder(QCoreApplication::applicationDirPath(), iniPath);
    // A non-fatal check, so that the line restoring the folder is reached even when it fails.
    EXPECT_EQ(registry.providerFolder(), QCoreApplication::applicationDirPath());
    registry.setProviderFolder(before);
}

} // namespace
} // namespace zq::test
