#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

TEST(PvAktiLiik, NamesOfTheStoredKinds) {
    const std::pair<int, const char*> cases[] = {{0, "(määramata)"}, {1, "Arvele"}, {2, "Ümberhindlus"},
                                                 {3, "Arvelt maha"}, {4, "Amort"},  {7, "(tundmatu)"}};
    for (const auto& [liik, nimi] : cases)
        EXPECT_EQ(aktiLiikNimi(liik), QString::fromUtf8(nimi)) << liik;
}

TEST_F(PohiVaradTest, ActKindListStartsWithTheEmptyChoice) {
    auto& ds = openPv().dsPvAktiLiigid();
    QStringList names;
    QVariantList kinds;
    for (ds.first(); !ds.eof(); ds.next()) {
        kinds << ds.fieldByName(QStringLiteral("PV_AKTI_LIIK")).value();
        names << ds.fieldByName(QStringLiteral("NIMI")).asString();
    }
    ASSERT_EQ(kinds.size(), 5);
    EXPECT_TRUE(kinds[0].isNull());
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Arvele"), QStringLiteral("Ümberhindlus"),
                                  QStringLiteral("Arvelt maha"), QStringLiteral("Amort")}));
}

TEST_F(PohiVaradTest, DefaultTransactionTypeOfAnActKind) {
    auto& m = openPv();
    EXPECT_EQ(m.GetAktiTehLiik(1, false), QString());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(m.GetAktiTehLiik(3, true), QString());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().front(), QStringLiteral("Viga: Ei leia tehinguliiki aktile 'Arvelt maha'"));
    EXPECT_EQ(m.GetAktiTehLiik(9, true), QString());
    EXPECT_EQ(dialogs.Messages().size(), 1);

    exec({QStringLiteral(
        "INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES ('PV_YH_DEFAULT_TEH_LIIK', ' YH ')")});
    EXPECT_EQ(m.GetAktiTehLiik(2, true), QStringLiteral("YH"));
}

TEST_F(PohiVaradTest, GroupPrincipleAndTransactionTypeCode) {
    auto& m = openPv();
    bool found = false;
    EXPECT_EQ(m.GetGruppAmordiPohimote(QStringLiteral("SOIDUK"), &found), QStringLiteral("LIN"));
    EXPECT_TRUE(found);
    found = false;
    EXPECT_EQ(m.GetGruppAmordiPohimote(QStringLiteral("POLE"), &found), QString());
    EXPECT_FALSE(found);
    exec({QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, PVK_KOOD) "
                         "VALUES ('PV', 'PVTEST', 'MASIN ')")});
    EXPECT_EQ(m.GetTehLiikPvkKood(QStringLiteral("PVTEST")), QStringLiteral("MASIN"));
    EXPECT_EQ(m.GetTehLiikPvkKood(QStringLiteral("POLE")), QString());
}

// The asset's own type wins, then its group's, then that of the principle in
// force at the date (an acquisition act may set the asset's own principle).
TEST_F(PohiVaradTest, DepreciationTransactionTypeFallsBackToGroupThenPrinciple) {
    auto& m = openPv();
    exec({QStringLiteral("INSERT INTO AMORDI_POHIMOTE (AP_KOOD, AP_NIMI, AP_VALEM, AMORT_TEH_LIIK) "
                         "VALUES ('KIIRE', 'Kiire', 'AMORT_SOETUSEKS', 'AMKIIRE')"),
          QStringLiteral(
              "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, TEH_LIIK_KOOD, "
              "AP_KOOD) VALUES (50, '2026-03-01', 2, 1, 'YH', 'KIIRE')")});
    EXPECT_EQ(m.GetAmordiTehLiik(1, QDate(2026, 1, 1)), QStringLiteral("AMORT"));
    EXPECT_EQ(m.GetAmordiTehLiik(1, QDate(2026, 3, 1)), QStringLiteral("AMKIIRE"));
    exec({QStringLiteral(
        "UPDATE POHIVARA_GRUPP SET AMORT_TEH_LIIK = 'AMGRUPP' WHERE PV_GR_KOOD = 'ARVUTID'")});
    EXPECT_EQ(m.GetAmordiTehLiik(1, QDate(2026, 3, 1)), QStringLiteral("AMGRUPP"));
    exec({QStringLiteral("UPDATE POHIVARA SET AMORT_TEH_LIIK = 'AMOMA' WHERE PV_ID = 1")});
    EXPECT_EQ(m.GetAmordiTehLiik(1, QDate(2026, 3, 1)), QStringLiteral("AMOMA"));
}

TEST_F(PohiVaradTest, ModuleStartDateFromTheSettingOrGiven) {
    auto& m = openPv();
    m.LoeMooduliAlgus(QDate(2020, 1, 1));
    m.LoeMooduliAlgus();
    EXPECT_EQ(m.MooduliAlgus(), QDate(2020, 1, 1)); // no setting: kept
    exec({QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_DATE_VALUE) VALUES "
                         "('PV_MOODUL_KASUTUSEL_ALATES', '2024-01-01')")});
    m.LoeMooduliAlgus();
    EXPECT_EQ(m.MooduliAlgus(), QDate(2024, 1, 1));
}
