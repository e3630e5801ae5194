#include "core/db/querydataset.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

using namespace zq::util;

using namespace zq::test;
using namespace zq::ledger;

namespace {

class ZQFirmaTest : public ZQMainDataTest {
protected:
    QString installDemo(PluginSigning signing) {
        return InstallPlugin(pluginDir, QStringLiteral("DEMO"), QStringLiteral(ZQ_TEST_FIRLINK_LIB), key,
                             signing);
    }
};

// The stored code "DEMO " (CHAR(5)) names DEMO_firlink.so in the plug-in folder.
TEST_F(ZQFirmaTest, SignedPluginIsBoundWhileTheCompanyIsOpen) {
    const QString path = installDemo(PluginSigning::Signed);
    PluginCounters plugin(path);
    TdmZQMainData& m = zqOpenDemo();
    FirLink* link = m.GetFirLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->LibraryFile(), QDir(pluginDir).filePath(QStringLiteral("DEMO_firlink.so")));
    EXPECT_TRUE(link->HasDll()) << link->LoadError().toStdString();
    link->Startup();
    m.CloseFirma();
    EXPECT_EQ(m.GetFirLink(), nullptr);
    EXPECT_EQ(plugin.cleanups(), 1);
}

TEST_F(ZQFirmaTest, OpeningAgainFreesTheEarlierBindingFirst) {
    const QString path = installDemo(PluginSigning::Signed);
    PluginCounters plugin(path);
    TdmZQMainData& m = zqOpenDemo();
    m.GetFirLink()->Startup();
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(plugin.cleanups(), 1);
    ASSERT_NE(m.GetFirLink(), nullptr);
    EXPECT_FALSE(m.GetFirLink()->StartAttempted());
    EXPECT_TRUE(m.GetFirLink()->HasDll());
}

TEST_F(ZQFirmaTest, MissingPluginGivesABindingWithoutLibrary) {
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_NE(m.GetFirLink(), nullptr);
    EXPECT_FALSE(m.GetFirLink()->IsLoaded());
    EXPECT_FALSE(m.GetFirLink()->HasDll());
    // Without a library the partner data comes from the company database.
    EXPECT_TRUE(m.GetFirLink()->CanFind());
    EXPECT_TRUE(m.IsFirmaOpen());
}

class ZQFirmaRefusedTest : public ZQFirmaTest, public ::testing::WithParamInterface<PluginSigning> {};

TEST_P(ZQFirmaRefusedTest, PluginIsNotLoadedButTheCompanyOpens) {
    installDemo(GetParam());
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_TRUE(m.IsFirmaOpen());
    ASSERT_NE(m.GetFirLink(), nullptr);
    EXPECT_FALSE(m.GetFirLink()->IsLoaded());
    EXPECT_FALSE(m.GetFirLink()->LoadError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signing, ZQFirmaRefusedTest,
                         ::testing::Values(PluginSigning::Unsigned, PluginSigning::Tampered,
                                           PluginSigning::OtherKey, PluginSigning::OtherCompany));

TEST_F(ZQFirmaTest, PluginSignedWhileAnotherKeyIsPinnedIsRefused) {
    installDemo(PluginSigning::Signed);
    pinKey(MakeEd25519Key().publicPem);
    EXPECT_FALSE(zqOpenDemo().GetFirLink()->IsLoaded());
}

// A code that could name a file elsewhere never reaches the loader: the
// company open refuses it and no binding is left.
TEST_F(ZQFirmaTest, CompanyCodeWithPathCharactersOpensNothing) {
    installDemo(PluginSigning::Signed);
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_NE(m.GetFirLink(), nullptr);
    for (const QString& code : {QStringLiteral("../x"), QStringLiteral("A/B"), QStringLiteral("POLE")}) {
        EXPECT_THROW(m.OpenFirma(code, {}, {}, {}), EZQError) << code.toStdString();
        EXPECT_FALSE(m.IsFirmaOpen());
        EXPECT_EQ(m.GetFirLink(), nullptr);
    }
}

TEST_F(ZQFirmaTest, CloseFirmaClosesTheItemAccountClassesAndDropsDocumentTypes) {
    emptyCompanyTables();
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, TEKITAB_TASU) VALUES ('ARVE', 1)")});
    TdmZQMainData& m = zqOpenDemo();
    m.quArtKontKlassid().setParam(QStringLiteral("KPLAAN_ID"), m.KPLAAN_ID());
    m.quArtKontKlassid().open();
    ASSERT_NE(m.GetDokTyypData(QStringLiteral("ARVE")), nullptr);
    EXPECT_TRUE(m.HasDokTyypCache());
    m.CloseFirma();
    EXPECT_FALSE(m.quArtKontKlassid().isActive());
    EXPECT_FALSE(m.HasDokTyypCache());
}

class ZQFirmadListTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, KPLAAN_ID, FILE_NAME) "
                                                "VALUES ('AAA', 'Esimene', 'EE', 'aaa.fdb')")});
    }
    QString current() { return dm->quFirmad().value(QStringLiteral("FIR_KOOD")).toString().trimmed(); }
};

TEST_F(ZQFirmadListTest, CompanyListStandsOnTheOpenCompany) {
    TdmZQMainData& m = zqLogin();
    m.OpenKeskbaasAndmed();
    EXPECT_EQ(current(), QStringLiteral("AAA")); // no company open: no move
    m.RollbackFirmad(false);
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    m.OpenKeskbaasAndmed();
    EXPECT_EQ(m.quFirmad().recordCount(), 2);
    EXPECT_EQ(current(), QStringLiteral("DEMO"));
}

TEST_F(ZQFirmadListTest, ActiveCompanyListHoldsOnlyTheOpenCompany) {
    TdmZQMainData& m = zqOpenDemo();
    m.OpenAktiivneFirma();
    EXPECT_TRUE(m.quFirmad().isActive());
    EXPECT_EQ(m.quFirmad().recordCount(), 1);
    EXPECT_EQ(current(), QStringLiteral("DEMO"));
    EXPECT_EQ(m.quFirmad().sql(), m.quAktiivneFirma().sql());
}

} // namespace
