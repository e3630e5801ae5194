/*
 * Runs the fixed-asset card TdmPohiVaraKaart against the fixture's database. A card is built on
 * the module that openPv() returns, or on *pv once it is open, and Open(id) loads one asset with
 * its components. Field edits then go through StartEdit, setValue and Save, in that order. Results
 * are mostly read back with SQL through value() and count(), so a test sees what was stored and
 * not just what the card holds. The literals rely on assets 1 and 2 already being in the database,
 * and further rows are inserted under ids the tests choose themselves.
 */
#include "assets/data/dmpohivarakaart.h"
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

using PohiVaraKaartTest = PohiVaradTest;

TEST_F(PohiVaraKaartTest, OpensTheAssetWithItsComponentsAndTheirFigures) {
    TdmPohiVaraKaart kaart(openPv());
    kaart.Open(2);
    EXPECT_EQ(kaart.GetState(), TPvAktState::Saved);
    EXPECT_EQ(kaart.value(QStringLiteral("PV_NIMI")).toString(), QStringLiteral("Pakiauto"));
    ASSERT_EQ(kaart.components().size(), 1u);
    const TPvKomponent& k = kaart.components().front();
    EXPECT_EQ(k.pvkNimi, QStringLiteral("Pakiauto"));
    // Compared as text, so the four decimal places of the amount are checked along with its value.
    EXPECT_EQ(k.sums.value(QStringLiteral("SOETUSMAKSUMUS")).value<zq::Decimal>().toString(),
              QStringLiteral("24000.0000"));
    EXPECT_EQ(k.sums.value(QStringLiteral("SOETUSM_KUUP")).toDate(), QDate(2024, 6, 1));
    // An id with no asset raises an error; the card does not simply come up empty.
    EXPECT_THROW(kaart.Open(999), zq::util::EZQError);
}

TEST_F(PohiVaraKaartTest, SavesEditedFieldsAndComponentNames) {
    struct Told final : zq::assets::TPohiVaraMuutusListener {
        void pohiVaraMuutus(int pvId) override { id = pvId; }
        int id = 0;
    } told;
    // told is declared before the card that holds its address, so it is destroyed after it.
    TdmPohiVaraKaart kaart(openPv(), &told);
    kaart.Open(1);
    // Outside an edit setValue throws, so the name read back below can only come from the edit
    // started next.
    EXPECT_THROW(kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("X")), zq::util::EZQError);
    kaart.StartEdit();
    kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Sülearvuti X1"));
    kaart.setValue(QStringLiteral("SEERIANUMBER"), QStringLiteral("SN-1"));
    // The key stays closed to writing even during an edit, and the refused call does not spoil the
    // edit: Save still works below.
    EXPECT_THROW(kaart.setValue(QStringLiteral("PV_ID"), 5), zq::util::EZQError);
    // Component names have no setter here. They are changed in place through components(), and
    // Save writes them together with the asset's fields.
    kaart.components().front().pvkNimi = QStringLiteral("Arvuti ise");
    kaart.Save();
    // id starts at 0, so the 1 can only come from Save telling the listener which asset it wrote.
    EXPECT_EQ(told.id, 1);
    // In SQL, || with a NULL gives NULL, so this one comparison fails if either field was not
    // stored.
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI || '/' || SEERIANUMBER FROM POHIVARA WHERE PV_ID = 1"))
                  .toString(),
              QStringLiteral("Sülearvuti X1/SN-1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT PVK_NIMI FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = 1")).toString(),
        QStringLiteral("Arvuti ise"));

    // An empty component name saves nothing of the edit.
    kaart.StartEdit();
    // A valid change goes in beside the bad one. If Save wrote the asset before checking its
    // components, "Muu" would show up in the query below.
    kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Muu"));
    kaart.components().front().pvkNimi.clear();
    EXPECT_THROW(kaart.Save(), zq::util::EZQError);
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = 1")).toString(),
              QStringLiteral("Sülearvuti X1"));
}

// The asset's own sub-account and storage warehouse are kept and written
// back; another warehouse leaves the asset without its storage place.
TEST_F(PohiVaraKaartTest, AnotherStorageWarehouseClearsTheStoragePlace) {
    // The returned reference is not needed, but the call must come first because pv is
    // dereferenced in the loop.
    openPv();
    struct Case {
        const char* name;
        QVariant ladu;
        bool kohtJaab;
    };
    // The row starts as 7/1/5 (sub-account, warehouse, place). Choosing warehouse 1 again leaves
    // 7/1/5, warehouse 2 gives 7/2/-, and no warehouse gives 7/-/-.
    const Case cases[] = {
        {"sama ladu", 1, true}, {"teine ladu", 2, false}, {"ladu tühjaks", QVariant(), false}};
    for (const Case& c : cases) {
        // The previous round's Save changed the row, so it is reset before a fresh card reads it.
        exec({QStringLiteral("UPDATE POHIVARA SET ALLKONTO_NUMBER = 7, STORAGE_WAREHOUSE_ID = 1, "
                             "STORAGE_ADDRESS_ID = 5 WHERE PV_ID = 1")});
        TdmPohiVaraKaart kaart(*pv);
        kaart.Open(1);
        EXPECT_EQ(kaart.value(QStringLiteral("ALLKONTO_NUMBER")).toInt(), 7) << c.name;
        EXPECT_EQ(kaart.value(QStringLiteral("STORAGE_WAREHOUSE_ID")).toInt(), 1) << c.name;
        kaart.StartEdit();
        kaart.setValue(QStringLiteral("STORAGE_WAREHOUSE_ID"), c.ladu);
        // The place is cleared by setValue itself, so the card shows it before anything is saved.
        EXPECT_EQ(kaart.value(QStringLiteral("STORAGE_ADDRESS_ID")).isNull(), !c.kohtJaab) << c.name;
        kaart.Save();
        // COALESCE turns an empty column into '-'; without it one NULL would make the whole text
        // NULL.
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT ALLKONTO_NUMBER || '/' || COALESCE(CAST(STORAGE_WAREHOUSE_ID AS VARCHAR(9)), "
                      "'-') || '/' || COALESCE(CAST(STORAGE_ADDRESS_ID AS VARCHAR(9)), '-') "
                      "FROM POHIVARA WHERE PV_ID = 1"))
                .toString(),
            QStringLiteral("7/%1/%2").arg(c.ladu.isNull() ? QStringLiteral("-") : c.ladu.toString(),
                                          c.kohtJaab ? QStringLiteral("5") : QStringLiteral("-")))
            << c.name;
    }
}

// A look-up of a field runs in the transaction the card works on and may
// have started it: saving or deleting commits it all the same, so another
// connection sees the change at once.
TEST_F(PohiVaraKaartTest, SaveAndDeleteCommitAlsoATransactionALookUpStarted) {
    openPv();
    // The asset has no acts, since Delete refuses an asset that has them.
    exec({QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI) VALUES (78, 'Aktideta')")});
    TdmPohiVaraKaart kaart(*pv);
    kaart.Open(78);
    kaart.StartEdit();
    // Plays the part of the look-up: the transaction is already active when Save begins, so Save
    // did not start it.
    pv->trPohiVarad().ensureStarted();
    kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Riiul"));
    kaart.Save();
    EXPECT_TRUE(pv->trPohiVarad().isActive()) << "its context is kept";
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = 78")).toString(),
              QStringLiteral("Riiul"));
    // The transaction is still active after Save, so Delete also works in one it did not start.
    kaart.Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 78")), 0);
}

TEST_F(PohiVaraKaartTest, AnAssetWithActsIsNotDeleted) {
    TdmPohiVaraKaart kaart(openPv());
    kaart.Open(1);
    EXPECT_THROW(kaart.Delete(), zq::util::EZQError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 1")), 1);
    exec({QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI) VALUES (77, 'Aktideta')")});
    // The refused Delete leaves the card usable, and it can open another asset directly.
    kaart.Open(77);
    kaart.Delete();
    EXPECT_EQ(kaart.GetState(), TPvAktState::Closed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 77")), 0);
}

TEST_F(PohiVaraKaartTest, TransactionTypeOfAnActOnTheAsset) {
    auto& m = openPv();
    // Sets up two sources for a revaluation act (kind 2): the group's own type and the general
    // default. Asset 2 gets YHGR from its group even though the default is set, while asset 1
    // falls through to YHVAIKE.
    exec({QStringLiteral("UPDATE POHIVARA_GRUPP SET YH_TEH_LIIK = 'YHGR' WHERE PV_GR_KOOD = 'SOIDUK'"),
          QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                         "('PV_YH_DEFAULT_TEH_LIIK', 'YHVAIKE') MATCHING (PARAM_NAME)")});
    TdmPohiVaraKaart kaart(m);
    kaart.Open(2);
    EXPECT_EQ(kaart.GetAktiTehLiik(2, true), QStringLiteral("YHGR"));
    EXPECT_EQ(kaart.GetAktiTehLiik(4, true), QStringLiteral("AMORT")); // the principle's
    EXPECT_EQ(kaart.GetAktiTehLiik(1, false), QString());
    EXPECT_EQ(kaart.GetAktiTehLiik(6, true), QString());
    // Kinds 1 and 6 gave an empty type without any message. Checking here ties the single message
    // expected at the end to the calls on asset 1.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    kaart.Open(1);
    EXPECT_EQ(kaart.GetAktiTehLiik(2, true), QStringLiteral("YHVAIKE"));
    kaart.StartEdit();
    kaart.setValue(QStringLiteral("AMORT_TEH_LIIK"), QStringLiteral("AMOMA"));
    // The edit is not saved, so the answer follows the value the card holds and not the stored
    // row.
    EXPECT_EQ(kaart.GetAktiTehLiik(4, true), QStringLiteral("AMOMA"));
    EXPECT_EQ(kaart.GetAktiTehLiik(3, true), QString());
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: Ei leia tehinguliiki aktile 'Arvelt maha'")});
}

namespace {

// Keeps row order and repeats, so callers can count a kind as well as look for it.
QList<int> kinds(const std::vector<TPvAjaluguRida>& rows) {
    QList<int> out;
    for (const TPvAjaluguRida& r : rows)
        out << r.pvAktiLiik;
    return out;
}

} // namespace

// The asset's history leaves depreciation out until asked for it; the
// component's always has it; a deleted act or row leaves both.
TEST_F(PohiVaraKaartTest, TheHistoriesListTheLiveActsInDateOrder) {
    TdmPohiVaraKaart kaart(openPv());
    // Three acts on asset 2: 94531 is live with a live row, 94532 is a deleted act with a live
    // row, and 94533 is a live depreciation act (kind 4) whose row is deleted.
    exec(
        {QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
                        "TEH_LIIK_KOOD, PVAL_KOOD) VALUES (94531, DATE '2025-03-01', 2, 2, 'Hindamine', "
                        "'PVSOET', 'EUR')"),
         QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, TURUVAARTUS) "
                        "VALUES (94531, 94531, 2, 20000)"),
         QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
                        "TEH_LIIK_KOOD, PVAL_KOOD, DELETED) VALUES (94532, DATE '2025-02-01', 2, 2, "
                        "'Kustutatud', 'PVSOET', 'EUR', CURRENT_TIMESTAMP)"),
         QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID) "
                        "VALUES (94532, 94532, 2)"),
         QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
                        "TEH_LIIK_KOOD, PVAL_KOOD) VALUES (94533, DATE '2024-12-31', 4, 2, 'Amort', 'AMORT', "
                        "'EUR')"),
         QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, DELETED) "
                        "VALUES (94533, 94533, 2, CURRENT_TIMESTAMP)")});
    kaart.Open(2);
    // Counts acts without looking at their rows, so 94533 is included. The asset's full history
    // must grow by exactly this number.
    const int amortActs = count(QStringLiteral(
        "SELECT COUNT(*) FROM PV_AKT_HEAD H WHERE H.PV_ID = 2 AND H.DELETED IS NULL AND H.PV_AKTI_LIIK = 4"));
    const std::vector<TPvAjaluguRida> asset = kaart.PohiVaraAjalugu();
    EXPECT_FALSE(kinds(asset).contains(4));
    // Stops the test here if the list is too short, because front() and back() need rows.
    ASSERT_GE(asset.size(), 2u);
    EXPECT_EQ(asset.front().pvAktHeadId, 2);
    EXPECT_EQ(asset.front().aktiLiik, QStringLiteral("Arvele"));
    EXPECT_EQ(asset.back().pvAktHeadId, 94531);
    EXPECT_EQ(asset.back().aktiLiik, QStringLiteral("Ümberhindlus"));
    EXPECT_EQ(asset.back().selgitus, QStringLiteral("Hindamine"));

    kaart.SetAjaluguAmort(true);
    const std::vector<TPvAjaluguRida> all = kaart.PohiVaraAjalugu();
    EXPECT_EQ(all.size(), asset.size() + size_t(amortActs));
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].dokKuup, all[i].dokKuup);
    // Opening again hides the depreciation acts.
    kaart.Open(2);
    EXPECT_FALSE(kaart.AjaluguAmort());

    // The reopening above switched depreciation off for the asset's list, yet the component's list
    // must still contain it.
    const std::vector<TPvAjaluguRida> komp = kaart.KomponendiAjalugu(2);
    EXPECT_EQ(
        int(kinds(komp).count(4)),
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_READ R JOIN PV_AKT_HEAD H ON H.PV_AKT_HEAD_ID = "
                             "R.PV_AKT_HEAD_ID WHERE R.PV_KOMP_ID = 2 AND H.PV_AKTI_LIIK = 4 AND "
                             "R.DELETED IS NULL AND H.DELETED IS NULL")));
    // Runs parallel to komp, so a position found here is also the position of the row in komp.
    QList<int> heads;
    for (const TPvAjaluguRida& r : komp)
        heads << r.pvAktHeadId;
    EXPECT_TRUE(heads.contains(94531));
    EXPECT_FALSE(heads.contains(94532));
    EXPECT_FALSE(heads.contains(94533));
    EXPECT_EQ(komp[size_t(heads.indexOf(94531))].pvAktReadId, 94531);
    // Component 1 belongs to asset 1 while asset 2 is open: the history goes by the component id
    // given.
    EXPECT_TRUE(kaart.KomponendiAjalugu(1).size() >= 1u);
}

TEST_F(PohiVaraKaartTest, TheActivityLogIsOldestFirst) {
    TdmPohiVaraKaart kaart(openPv());
    // The later entry is inserted first, so insertion order would fail the test. Entry 94533 is
    // the earliest of the three but belongs to asset 2, so it must not appear.
    exec({QStringLiteral("INSERT INTO PV_TEGEVUS (PV_TEGEVUS_ID, PV_ID, TEGEVUS_AEG, LIIK, KOMMENT, "
                         "TEGEVUSE_TEGIJA) VALUES (94532, 1, TIMESTAMP '2025-05-02 10:00:00', 'Muutmine', "
                         "'Nimi', 'DEMO')"),
          QStringLiteral("INSERT INTO PV_TEGEVUS (PV_TEGEVUS_ID, PV_ID, TEGEVUS_AEG, LIIK) "
                         "VALUES (94531, 1, TIMESTAMP '2025-05-01 09:00:00', 'Lisamine')"),
          QStringLiteral("INSERT INTO PV_TEGEVUS (PV_TEGEVUS_ID, PV_ID, TEGEVUS_AEG, LIIK) "
                         "VALUES (94533, 2, TIMESTAMP '2025-05-01 08:00:00', 'Teine')")});
    kaart.Open(1);
    std::vector<TPvTegevus> log = kaart.Tegevused();
    // Drops entries that were there before and keeps the order. 94533 would survive this filter,
    // so a log that mixed assets would have three entries, not two.
    std::erase_if(log, [](const TPvTegevus& t) { return t.id < 94531; });
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].liik, QStringLiteral("Lisamine"));
    EXPECT_EQ(log[1].id, 94532);
    EXPECT_EQ(log[1].komment, QStringLiteral("Nimi"));
    EXPECT_EQ(log[1].tegija, QStringLiteral("DEMO"));
    EXPECT_EQ(log[1].aeg, QDateTime(QDate(2025, 5, 2), QTime(10, 0)));
}

// A link is committed at once, a second one of the same document is not
// made, and removing it leaves the document.
TEST_F(PohiVaraKaartTest, DocumentLinksAreAddedOnceAndRemovedWithoutTheDocument) {
    TdmPohiVaraKaart kaart(openPv());
    kaart.Open(1);
    // The asset may already have links, so the checks below compare with this number.
    const int before = int(kaart.ManusLingid().size());
    const int id = kaart.LisaManusLink(2);
    EXPECT_GT(id, 0);
    // Linking the same document again returns the existing link's id and raises no error.
    EXPECT_EQ(kaart.LisaManusLink(2), id);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ATTD_POHIVARA WHERE PV_ID = 1 AND ATTD_DOCUMENT_ID = 2")),
        1);
    const std::vector<TPvManusLink> links = kaart.ManusLingid();
    ASSERT_EQ(int(links.size()), before + 1);
    EXPECT_EQ(links.back().documentName, QStringLiteral("Kviitung.png"));
    // Another asset's card does not remove this asset's link.
    TdmPohiVaraKaart teine(*pv);
    teine.Open(2);
    // The link id is valid but belongs to asset 1, so the call on asset 2's card changes nothing
    // and does not throw.
    teine.EemaldaManusLink(id);
    EXPECT_EQ(int(kaart.ManusLingid().size()), before + 1);
    kaart.EemaldaManusLink(id);
    EXPECT_EQ(int(kaart.ManusLingid().size()), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 2")), 1);
}
