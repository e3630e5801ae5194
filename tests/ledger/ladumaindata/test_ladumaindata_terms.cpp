#include "core/db/querydataset.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;

namespace {

class LaduTermsTest : public LaduMainDataTest {
protected:
    // Sets a counter back, so that a change made now is not seen by it.
    void restartCounter(const char* name, qint64 value) {
        exec({QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(QString::fromLatin1(name)).arg(value)});
    }
    qint64 counter(const char* name) {
        return value(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QString::fromLatin1(name)))
            .toLongLong();
    }
};

TEST_F(LaduTermsTest, PaymentTermCacheAnswersFromTheDemoTermsAndMisses) {
    TdmLaduMainData& m = openLadu();
    zq::ledger::terms::TdmTingimused& t = openTingimused();
    // Before the first refresh there is no cache: every look-up misses.
    EXPECT_FALSE(m.hasMakTInfo());
    EXPECT_EQ(m.GetMakseViis(1), -1);
    EXPECT_EQ(m.GetDefaultMakseTId(), 0);
    m.RefreshBaseData(true);
    ASSERT_TRUE(m.hasMakTInfo());
    const struct {
        int id;
        int aeg;
        const char* ettemaks;
        int viis;
        int pank;
    } cases[] = {{1, 14, "0", 0, 0}, {2, 0, "100", 3, 1}, {3, 30, "0", 0, 0},
                 {4, 0, "0", 1, 0},  {99, 0, "0", -1, 0}, {0, 0, "0", -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetMakseTAeg(c.id), c.aeg) << c.id;
        EXPECT_EQ(m.GetMakseTEttemaksuProtsent(c.id),
                  zq::Decimal::fromString(QString::fromLatin1(c.ettemaks)))
            << c.id;
        EXPECT_EQ(m.GetMakseViis(c.id), c.viis) << c.id;
        EXPECT_EQ(m.GetMakseTPankId(c.id), c.pank) << c.id;
    }
    EXPECT_EQ(m.GetDefaultMakseTId(), 1);
    EXPECT_EQ(m.FindMakTInfo(1)->TRYKI_DOKUMENDIL, QStringLiteral("Maksetähtaeg 14 päeva"));
    EXPECT_EQ(m.FindMakTInfo(3)->VIIVIS, zq::Decimal::fromString(u"0.05"));
    // The pick lists follow the terms, payment terms by period.
    ASSERT_TRUE(t.quluMakseTingimus().isActive());
    t.quluMakseTingimus().first();
    EXPECT_EQ(t.quluMakseTingimus().value(QStringLiteral("AEG")).toInt(), 0);
    EXPECT_EQ(t.quluTarneTingimus().recordCount(), 4); // the demo's four delivery terms
    // Only one default term: a new default takes the flag from the old one.
    exec({QStringLiteral("UPDATE MAKSE_T SET KASUTA_VAIKIMISI = 1 WHERE MAKSE_T_ID = 3")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MAKSE_T WHERE KASUTA_VAIKIMISI = 1")), 1);
    m.RefreshBaseData(false);
    EXPECT_EQ(m.GetDefaultMakseTId(), 3);
    // Closing the company forgets the cache.
    zq().CloseFirma();
    EXPECT_FALSE(m.hasMakTInfo());
    EXPECT_EQ(m.GetMakseTAeg(1), 0);
}

TEST_F(LaduTermsTest, RefreshReadsTheBaseDataOnlyWhenItsCounterMoved) {
    TdmLaduMainData& m = openLadu();
    m.RefreshBaseData(true);
    EXPECT_EQ(m.BaseDataGen, counter("BASEDATA_GEN"));
    EXPECT_EQ(m.GetMakseTAeg(3), 30);

    // A change whose counter move is taken back is not seen by a refresh.
    const qint64 seen = counter("BASEDATA_GEN");
    exec({QStringLiteral("UPDATE MAKSE_T SET AEG = 45 WHERE MAKSE_T_ID = 3")});
    EXPECT_GT(counter("BASEDATA_GEN"), seen);
    restartCounter("BASEDATA_GEN", seen);
    m.RefreshBaseData(false);
    EXPECT_EQ(m.GetMakseTAeg(3), 30);

    // The counter moved by another change: the cache is read again.
    exec({QStringLiteral("UPDATE TARNE_T SET NIMI = 'Kuller' WHERE TARNE_T_ID = 2")});
    m.RefreshBaseData(false);
    EXPECT_EQ(m.GetMakseTAeg(3), 45);
    EXPECT_EQ(m.BaseDataGen, counter("BASEDATA_GEN"));

    // A VAT-rate change moves the same counter.
    const qint64 before = counter("BASEDATA_GEN");
    exec({QStringLiteral("UPDATE KM_MAARAD SET KASUTA_VAIKIMISI = KASUTA_VAIKIMISI")});
    EXPECT_GT(counter("BASEDATA_GEN"), before);

    // A full refresh reads everything even with an unchanged counter.
    m.RefreshBaseData(false);
    exec({QStringLiteral("UPDATE MAKSE_T SET AEG = 61 WHERE MAKSE_T_ID = 3")});
    restartCounter("BASEDATA_GEN", m.BaseDataGen);
    m.RefreshBaseData(false);
    EXPECT_EQ(m.GetMakseTAeg(3), 45);
    m.RefreshBaseData(true);
    EXPECT_EQ(m.GetMakseTAeg(3), 61);
}

TEST_F(LaduTermsTest, RefreshReadsTheCompanyParametersOnlyWhenTheirCounterMoved) {
    TdmLaduMainData& m = openLadu();
    m.RefreshBaseData(true);
    EXPECT_EQ(m.ArtLadustatudDefault, 1); // the default without a parameter
    EXPECT_EQ(m.ArtAktsiisikaupDefault, 0);
    EXPECT_EQ(m.SetupParamsVer, counter("SETUP_PARAMS_CHANGE_VER"));

    const qint64 seen = counter("SETUP_PARAMS_CHANGE_VER");
    exec({QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) "
                         "VALUES ('ARTIKKEL_LADUSTATUD_DEFAULT', 0)")});
    EXPECT_GT(counter("SETUP_PARAMS_CHANGE_VER"), seen);
    restartCounter("SETUP_PARAMS_CHANGE_VER", seen);
    m.RefreshBaseData(false);
    EXPECT_EQ(m.ArtLadustatudDefault, 1);

    exec({QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) "
                         "VALUES ('PART_EMTAK_KOHUSTUSLIK', 1)")});
    m.RefreshBaseData(false);
    EXPECT_EQ(m.ArtLadustatudDefault, 0);
    EXPECT_TRUE(partners->PartEmtakKohustuslik);
}

TEST_F(LaduTermsTest, EveryRefreshReadsTheUsersAgentAndAFullOneTheBarcodeFlag) {
    TdmLaduMainData& m = openLadu();
    m.EANGeneratorInUse = false;
    m.RefreshBaseData(true);
    EXPECT_TRUE(m.EANGeneratorInUse); // the demo's barcode generator is set up
    EXPECT_EQ(m.GetEANGenerator(), 474000000009);
    const int agent = partners->KasutajaAgentId;
    partners->KasutajaAgentId = -5;
    m.RefreshBaseData(false); // nothing changed, the agent is read again
    EXPECT_EQ(partners->KasutajaAgentId, agent);
}

TEST_F(LaduTermsTest, TheTermsModulesPickListsFollowTheRefreshWhileTheModuleLives) {
    TdmLaduMainData& m = openLadu();
    zq::ledger::terms::TdmTingimused& t = openTingimused();
    // Closed until the first refresh opens them.
    EXPECT_FALSE(t.quluMakseTingimus().isActive());
    EXPECT_FALSE(t.quluTarneTingimus().isActive());
    EXPECT_FALSE(t.quluHinnakiri().isActive());
    m.RefreshBaseData(true);
    ASSERT_TRUE(t.quluMakseTingimus().isActive());
    ASSERT_TRUE(t.quluTarneTingimus().isActive());
    ASSERT_TRUE(t.quluHinnakiri().isActive());
    EXPECT_FALSE(t.quluTarneTingimus().locate(QStringLiteral("NIMI"), QStringLiteral("Kuller")));

    // A change whose counter move is taken back leaves the lists as read.
    const qint64 seen = counter("BASEDATA_GEN");
    exec({QStringLiteral("UPDATE TARNE_T SET NIMI = 'Kuller' WHERE TARNE_T_ID = 2")});
    restartCounter("BASEDATA_GEN", seen);
    m.RefreshBaseData(false);
    EXPECT_FALSE(t.quluTarneTingimus().locate(QStringLiteral("NIMI"), QStringLiteral("Kuller")));
    // A moved counter reopens them.
    exec({QStringLiteral("UPDATE MAKSE_T SET AEG = 45 WHERE MAKSE_T_ID = 3")});
    m.RefreshBaseData(false);
    EXPECT_TRUE(t.quluTarneTingimus().locate(QStringLiteral("NIMI"), QStringLiteral("Kuller")));

    // Without the terms module the refresh still reads the caches.
    tingimused.reset();
    exec({QStringLiteral("UPDATE MAKSE_T SET AEG = 50 WHERE MAKSE_T_ID = 3")});
    m.RefreshBaseData(true);
    EXPECT_EQ(m.GetMakseTAeg(3), 50);
    // A module made again is lent again.
    zq::ledger::terms::TdmTingimused& again = openTingimused();
    m.RefreshBaseData(true);
    EXPECT_TRUE(again.quluMakseTingimus().isActive());
}

} // namespace
