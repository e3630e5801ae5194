/*
 * Runs the fixed-asset data module against a company database and checks its register lookups, its
 * list datasets and its documents folder. The database tests take the module from openPv(), and
 * several change rows or settings through exec() and then ask the same module again, so an answer
 * kept from before the change would fail. Messages and questions go to the scripted dialogs, where
 * the tests count messages or prepare answers. The lists are walked row by row and compared with
 * each other, with fixed names or with aktiLiikNimi(), which turns a stored kind code into its
 * name.
 */
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/inifile.h"
#include "registers/register_list_search.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zq::assets;
using namespace zq::test;

// Code 0 has a text of its own for a kind not set, while 7, which is no kind, reads as unknown.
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
    // The empty choice plus the four kinds; asserted, because kinds[0] below needs a row.
    ASSERT_EQ(kinds.size(), 5);
    EXPECT_TRUE(kinds[0].isNull());
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Arvele"), QStringLiteral("Ümberhindlus"),
                                  QStringLiteral("Arvelt maha"), QStringLiteral("Amort")}));
}

TEST_F(PohiVaradTest, DefaultTransactionTypeOfAnActKind) {
    auto& m = openPv();
    // The second argument decides whether a missing type is reported: kind 1 is asked silently,
    // kind 3 with a message that names the kind.
    EXPECT_EQ(m.GetAktiTehLiik(1, false), QString());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(m.GetAktiTehLiik(3, true), QString());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().front(), QStringLiteral("Viga: Ei leia tehinguliiki aktile 'Arvelt maha'"));
    // Kind 9 does not exist: the answer is empty and, even with messages on, the count stays at 1.
    EXPECT_EQ(m.GetAktiTehLiik(9, true), QString());
    EXPECT_EQ(dialogs.Messages().size(), 1);
    // The demo company names its revaluation type.
    EXPECT_EQ(m.GetAktiTehLiik(2, true), QStringLiteral("PVYH"));

    // MATCHING updates the setting the company already has instead of adding a second one. The
    // blanks around the value are trimmed on the way out: ' YH ' comes back as 'YH'.
    exec({QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                         "('PV_YH_DEFAULT_TEH_LIIK', ' YH ') "
                         "MATCHING (PARAM_NAME)")});
    EXPECT_EQ(m.GetAktiTehLiik(2, true), QStringLiteral("YH"));
}

TEST_F(PohiVaradTest, GroupPrincipleAndTransactionTypeCode) {
    auto& m = openPv();
    bool found = false;
    EXPECT_EQ(m.GetGruppAmordiPohimote(QStringLiteral("SOIDUK"), &found), QStringLiteral("LIN"));
    EXPECT_TRUE(found);
    // Put back by hand after the first lookup, so a call that leaves the flag untouched also
    // passes as not found.
    found = false;
    EXPECT_EQ(m.GetGruppAmordiPohimote(QStringLiteral("POLE"), &found), QString());
    EXPECT_FALSE(found);
    // The stored code ends in a blank, which the lookup drops.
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
    // The act is dated 2026-03-01. On 1 January the earlier principle still answers with AMORT; on
    // the act's own day KIIRE is already in force and gives AMKIIRE. The steps then go from the
    // weakest source to the strongest, so each new value has to override the ones set before it.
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
    // The setting has to be gone first, or the call without a date would read it over the given
    // one.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PV_MOODUL_KASUTUSEL_ALATES'")});
    m.LoeMooduliAlgus(QDate(2020, 1, 1));
    m.LoeMooduliAlgus();
    EXPECT_EQ(m.MooduliAlgus(), QDate(2020, 1, 1)); // no setting: kept
    exec({QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_DATE_VALUE) VALUES "
                         "('PV_MOODUL_KASUTUSEL_ALATES', '2024-01-01')")});
    m.LoeMooduliAlgus();
    EXPECT_EQ(m.MooduliAlgus(), QDate(2024, 1, 1));
}

// The asset list shows each asset's figures in today's national currency;
// the list without figures is the registers' search statement, so the two
// lists show the same assets in the same order.
TEST_F(PohiVaradTest, AssetListsShowTheSameAssets) {
    auto& m = openPv();
    auto& sums = m.quOtsiPohiVara();
    sums.open();
    EXPECT_EQ(sums.param(QStringLiteral("P_ESITUS_VAL")).toString(),
              zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    QList<int> ids;
    for (sums.first(); !sums.eof(); sums.next()) {
        ids << sums.value(QStringLiteral("PV_ID")).toInt();
        EXPECT_EQ(sums.value(QStringLiteral("ESITUS_VAL")).toString().trimmed(),
                  sums.param(QStringLiteral("P_ESITUS_VAL")).toString());
    }
    ASSERT_FALSE(ids.isEmpty());
    // Compares the ids with a sorted copy of themselves: the list has to come in ascending PV_ID.
    EXPECT_EQ(ids, [&] {
        QList<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
    sums.first();
    const QVariant cost = sums.value(QStringLiteral("SOETUSMAKSUMUS_K"));
    // The row is read again in place: the cursor stays on the first asset and its cost must not
    // change, which it could if the currency parameter were lost.
    sums.refreshRecord();
    EXPECT_EQ(sums.value(QStringLiteral("PV_ID")).toInt(), ids.first());
    EXPECT_EQ(sums.value(QStringLiteral("SOETUSMAKSUMUS_K")), cost);

    auto& plain = m.quOtsiPohiVaraMod();
    EXPECT_EQ(plain.sql(), zq::registers::pohivaradSelect({}, {}, {}, QDate()).sql());
    plain.open();
    QList<int> plainIds;
    for (plain.first(); !plain.eof(); plain.next())
        plainIds << plain.value(QStringLiteral("PV_ID")).toInt();
    EXPECT_EQ(plainIds, ids);
}

// The act list names each act's kind and asset; an act of a kind no act has
// shows as unknown rather than as an empty cell.
TEST_F(PohiVaradTest, ActListShowsKindNames) {
    auto& m = openPv();
    exec({QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
                         "TEH_LIIK_KOOD) VALUES (60, '1999-01-01', 3, 1, 'vana', 'YH')")});
    auto& acts = m.quOtsiPvAkt();
    acts.open();
    ASSERT_FALSE(acts.isEmpty());
    EXPECT_EQ(acts.value(QStringLiteral("PV_AKT_HEAD_ID")).toInt(), 60); // earliest date first
    // The field stores the code 3; its display text is where the name comes in.
    EXPECT_EQ(acts.fieldByName(QStringLiteral("PV_AKTI_LIIK")).displayText(),
              zq::assets::aktiLiikNimi(zq::assets::PvAktiLiik::ArveltMaha));
    EXPECT_FALSE(acts.value(QStringLiteral("PV_NIMI")).toString().isEmpty());

    auto& kinds = m.tamPvAktiLiigid();
    kinds.first();
    EXPECT_TRUE(kinds.value(QStringLiteral("PV_AKTI_LIIK")).isNull());
    QStringList names;
    // Starts with next() because first() above stands on the empty choice, which leaves four
    // names; index 1 is therefore kind 2.
    for (kinds.next(); !kinds.eof(); kinds.next())
        names << kinds.value(QStringLiteral("NIMI")).toString();
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names.at(1), zq::assets::aktiLiikNimi(2));
}

// The documents folder comes from the company's setting; the user who
// declines to make a missing one gets no folder rather than a wrong one.
TEST_F(PohiVaradTest, DocumentsFolderMadeOnlyWhenTheUserAgrees) {
    auto& m = openPv();
    EXPECT_EQ(m.GetDokKaust(), QString()); // no folder named
    QTemporaryDir tmp;
    // The folder lies inside tmp but is not made yet, which is the missing-folder case. tmp
    // removes it with its contents at the end of the test.
    const QString root = tmp.filePath(QStringLiteral("dokumendid"));
    zq::util::TUTF8IniFile(m.mainData().GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), root);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("dokumendid"));
    EXPECT_EQ(m.GetDokKaust(), QString());
    EXPECT_FALSE(QDir(root).exists());
    dialogs.Answer(zq::util::DialogAnswer::Yes);
    EXPECT_EQ(m.GetDokKaust(), root);
    EXPECT_TRUE(QDir(root).exists());
    EXPECT_EQ(m.GetDokKaust(), root); // found now: not asked again
    EXPECT_EQ(dialogs.Problems(), QStringList());
}
