/*
 * Exercises how opening and closing a company binds and frees its plug-in library, and what the
 * company list shows while one is open. Tests with a plug-in first write the library and its
 * signature into pluginDir, then log in and open DEMO through zqOpenDemo and read the outcome from
 * getFirLink. PluginCounters passes the address of its counters through the environment, so
 * cleanup calls can still be counted once the binding is gone.
 */
#include "core/db/querydataset.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

using namespace zq::util;

using namespace zq::test;
using namespace zq::ledger;

namespace {

class ZQFirmaTest : public ZQMainDataTest {
protected:
    // Signs with the fixture's key, which SetUp has pinned, so Signed is the one state expected to
    // load. The result is the path of the installed copy.
    QString installDemo(PluginSigning signing) {
        return installPlugin(pluginDir, QStringLiteral("DEMO"), QStringLiteral(ZQ_TEST_FIRLINK_LIB), key,
                             signing);
    }
};

// The stored code "DEMO " (CHAR(5)) names DEMO_firlink.so in the plug-in folder.
TEST_F(ZQFirmaTest, SignedPluginIsBoundWhileTheCompanyIsOpen) {
    const QString path = installDemo(PluginSigning::Signed);
    // Constructed before the company opens, so that the counters' address is in the environment
    // before the library can be loaded.
    PluginCounters plugin(path);
    TdmZQMainData& m = zqOpenDemo();
    FirLink* link = m.getFirLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->libraryFile(), QDir(pluginDir).filePath(QStringLiteral("DEMO_firlink.so")));
    EXPECT_TRUE(link->HasDll()) << link->loadError().toStdString();
    link->Startup();
    m.CloseFirma();
    EXPECT_EQ(m.getFirLink(), nullptr);
    EXPECT_EQ(plugin.cleanups(), 1);
}

TEST_F(ZQFirmaTest, OpeningAgainFreesTheEarlierBindingFirst) {
    const QString path = installDemo(PluginSigning::Signed);
    PluginCounters plugin(path);
    TdmZQMainData& m = zqOpenDemo();
    m.getFirLink()->Startup();
    // No CloseFirma comes first: this open has to release the started binding itself, which the
    // single cleanup shows.
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(plugin.cleanups(), 1);
    ASSERT_NE(m.getFirLink(), nullptr);
    // The new binding does not inherit the started state of the old one.
    EXPECT_FALSE(m.getFirLink()->startAttempted());
    EXPECT_TRUE(m.getFirLink()->HasDll());
}

TEST_F(ZQFirmaTest, MissingPluginGivesABindingWithoutLibrary) {
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_NE(m.getFirLink(), nullptr);
    EXPECT_FALSE(m.getFirLink()->IsLoaded());
    EXPECT_FALSE(m.getFirLink()->HasDll());
    // Without a library the partner data comes from the company database.
    EXPECT_TRUE(m.getFirLink()->CanFind());
    EXPECT_TRUE(m.isFirmaOpen());
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class ZQFirmaRefusedTest : public ZQFirmaTest, public ::testing::WithParamInterface<PluginSigning> {};

TEST_P(ZQFirmaRefusedTest, PluginIsNotLoadedButTheCompanyOpens) {
    installDemo(GetParam());
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_TRUE(m.isFirmaOpen());
    // A refusal still leaves a binding object, so callers must look at IsLoaded, not at the
    // pointer alone.
    ASSERT_NE(m.getFirLink(), nullptr);
    EXPECT_FALSE(m.getFirLink()->IsLoaded());
    EXPECT_FALSE(m.getFirLink()->loadError().isEmpty());
}

// Tampered adds one byte after signing. OtherCompany uses the pinned key but signs for ZZ and
// ZZ_firlink.so, so the key alone is not enough.
INSTANTIATE_TEST_SUITE_P(Signing, ZQFirmaRefusedTest,
                         ::testing::Values(PluginSigning::Unsigned, PluginSigning::Tampered,
                                           PluginSigning::OtherKey, PluginSigning::OtherCompany));

TEST_F(ZQFirmaTest, PluginSignedWhileAnotherKeyIsPinnedIsRefused) {
    installDemo(PluginSigning::Signed);
    // The signature still fits the key that made it, but another key is pinned before the company
    // opens.
    pinKey(makeEd25519Key().publicPem);
    EXPECT_FALSE(zqOpenDemo().getFirLink()->IsLoaded());
}

// A code that could name a file elsewhere never reaches the loader: the
// company open refuses it and no binding is left.
TEST_F(ZQFirmaTest, CompanyCodeWithPathCharactersOpensNothing) {
    installDemo(PluginSigning::Signed);
    // Starts with a binding in place, so that the null in the first round proves the failed open
    // dropped it.
    TdmZQMainData& m = zqOpenDemo();
    ASSERT_NE(m.getFirLink(), nullptr);
    for (const QString& code : {QStringLiteral("../x"), QStringLiteral("A/B"), QStringLiteral("POLE")}) {
        EXPECT_THROW(m.OpenFirma(code, {}, {}, {}), EZQError) << code.toStdString();
        EXPECT_FALSE(m.isFirmaOpen());
        EXPECT_EQ(m.getFirLink(), nullptr);
    }
}

TEST_F(ZQFirmaTest, CloseFirmaClosesTheItemAccountClassesAndDropsDocumentTypes) {
    emptyCompanyTables();
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, TEKITAB_TASU) VALUES ('ARVE', 1)")});
    TdmZQMainData& m = zqOpenDemo();
    m.classifiers().quArtKontKlassid().setParam(QStringLiteral("KPLAAN_ID"), m.KPLAAN_ID());
    m.classifiers().quArtKontKlassid().open();
    // This lookup fills the cache; without it the last check would prove nothing.
    ASSERT_NE(m.GetDokTyypData(QStringLiteral("ARVE")), nullptr);
    EXPECT_TRUE(m.hasDokTyypCache());
    m.CloseFirma();
    EXPECT_FALSE(m.classifiers().quArtKontKlassid().isActive());
    EXPECT_FALSE(m.hasDokTyypCache());
}

class ZQFirmadListTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, KPLAAN_ID, FILE_NAME) "
                                                "VALUES ('AAA', 'Esimene', 'EE', 'aaa.fdb')")});
    }
    // The code is stored padded with blanks, hence the trimming.
    QString current() {
        return dm->firmad().quFirmad().value(QStringLiteral("FIR_KOOD")).toString().trimmed();
    }
};

TEST_F(ZQFirmadListTest, CompanyListStandsOnTheOpenCompany) {
    TdmZQMainData& m = zqLogin();
    m.OpenKeskbaasAndmed();
    EXPECT_EQ(current(), QStringLiteral("AAA")); // no company open: no move
    m.firmad().RollbackFirmad(false);
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    m.OpenKeskbaasAndmed();
    // The added company and the demo's two (Demo OÜ and the leasing demo).
    EXPECT_EQ(m.firmad().quFirmad().recordCount(), 3);
    EXPECT_EQ(current(), QStringLiteral("DEMO"));
}

TEST_F(ZQFirmadListTest, ActiveCompanyListHoldsOnlyTheOpenCompany) {
    TdmZQMainData& m = zqOpenDemo();
    m.OpenAktiivneFirma();
    EXPECT_TRUE(m.firmad().quFirmad().isActive());
    EXPECT_EQ(m.firmad().quFirmad().recordCount(), 1);
    EXPECT_EQ(current(), QStringLiteral("DEMO"));
    // The same dataset serves both lists: quFirmad takes over the select of quAktiivneFirma.
    EXPECT_EQ(m.firmad().quFirmad().sql(), m.firmad().quAktiivneFirma().sql());
}

} // namespace
