/*
 * Runs the journal's master-record caches against a real Firebird company database that is built
 * and seeded anew for every test. The caches work inside one open transaction and take a missing
 * argument from the current entry row, which here is a plain map behind a small adapter. Tests
 * change rows through a separate owner statement and then ask the caches again: an old value
 * proves that the record was cached, a new one that it was read again. This needs the open
 * transaction to see rows that others write after it began. Lookups with loading switched off show
 * what is in a cache without filling it.
 */
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/journal/kanne_caches.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::journal::TKanneCaches;

// A company database with a few master records of every kind the caches
// read, and a current entry row the caches take their defaults from.
class KanneCachesTest : public ::testing::Test {
protected:
    // The rows are written before the transaction starts and the caches come last, since they are
    // given the transaction and the row adapter. Account 9901 is in group 1 and account 9902 in
    // group 2, and the one partner link covers sub-account 7 of group 1; several tests lean on
    // that difference.
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company")}, QStringLiteral("caches.fdb"));
        execAsOwner(
            db,
            {
                QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('A', 'Aruandlus A')"),
                QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('B', 'Aruandlus B')"),
                QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('a', 'Väike a')"),
                QStringLiteral("INSERT INTO AKGRUPP (AKG_ID, AKG_NIMI) VALUES (1, 'Kliendid')"),
                QStringLiteral("INSERT INTO AKGRUPP (AKG_ID, AKG_NIMI) VALUES (2, 'Muud')"),
                QStringLiteral(
                    "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID, ON_RAHA_KONTO, "
                    "KASUTUSEL_ALATES, KASUTUSEL_KUNI, R_ALLIKAS_K, AK_K) VALUES ('9901', 'Ostjad', 'A', "
                    "1, 0, '2020-01-01', '2030-12-31', 3, 3)"),
                QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                               "VALUES ('9902', 'Muud nõuded', 'A', 2)"),
                QStringLiteral("INSERT INTO LUBATUD_RVK_D (KONTO_NR, RVK_ID) VALUES ('9901', 'A')"),
                QStringLiteral("INSERT INTO LUBATUD_RVK_D (KONTO_NR, RVK_ID) VALUES ('9901', 'B')"),
                QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, RIIGI_KOOD, KMREGNR) "
                               "VALUES (501, 'Ostja', 'OÜ', 'FI', 'FI123')"),
                QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('9901', "
                               "7, 'Ostja')"),
                QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                               "VALUES ('9901', 8, 'Sidumata')"),
                QStringLiteral(
                    "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('9902', 7, 'Muu')"),
                QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (501, 1, 7)"),
                QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (31, 'Maja')"),
                QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID, VIITENUMBER) "
                               "VALUES (41, 'Rendileping', 501, '77')"),
                QStringLiteral("INSERT INTO PV_KLASS (PVK_KOOD, PVK_NIMI) VALUES ('PV1', 'Hooned')"),
                QStringLiteral(
                    "INSERT INTO OMAKAPIT_KLASS (OMAKAPIT_KOOD, OMAKAPIT_NIMI) VALUES ('OK1', 'Kapital')"),
                QStringLiteral("INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('OB1', 'Objekt')"),
                QStringLiteral(
                    "INSERT INTO TEGEVUSALAD (TEGEVUSALA_KOOD, TEGEVUSALA_NIMI) VALUES ('T1', 'Müük')"),
                QStringLiteral("INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI) VALUES ('E1', 'Jaekaubandus')"),
                QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI) VALUES ('MM1', 'Linna maks')"),
                QStringLiteral("INSERT INTO R_ALLIKAD (R_ALLIKAS_KOOD, NIMI) VALUES ('10', 'Riigieelarve')"),
            });
        tr = std::make_unique<zq::db::Transaction>(db);
        caches = std::make_unique<TKanneCaches>(*tr, &rowAccess);
    }
    // The caches read through the transaction, so they go before it. Both are gone before the
    // database handle and its folder, which are members and are destroyed after TearDown.
    void TearDown() override {
        caches.reset();
        tr.reset();
    }

    // Writes past the caches' own transaction and tells the caches nothing, so whatever they hold
    // stays as it was until they read again.
    void exec(const QString& sql) { execAsOwner(db, {sql}); }

    // Members are destroyed in reverse order, so the folder outlives the database opened in it.
    TempFolder folder;
    zq::db::Database db;
    std::unique_ptr<zq::db::Transaction> tr;
    QVariantMap row;
    // The current row is the test's map; its display text the value as text.
    struct RowAccess : zq::journal::TKanneRowAccess {
        // A reference, not a copy: a test that fills or clears its map changes what the caches see
        // at their next call, without building them again. The map must therefore be declared
        // before the adapter.
        const QVariantMap& row;
        explicit RowAccess(const QVariantMap& r)
            : row(r) {}
        // A field that is not in the map gives an invalid QVariant and, as text, an empty string.
        // That is how the tests express a row without a value.
        QVariant value(const QString& f) const override { return row.value(f); }
        QString displayText(const QString& f) const override { return row.value(f).toString(); }
    } rowAccess{row};
    std::unique_ptr<TKanneCaches> caches;
};

// The number is passed with blanks on both sides and must still find the account, with KONTO_NR
// coming back trimmed. The two allowed classes seeded for the debit side become one text joined by
// a comma, while the credit list, which has no rows, stays empty.
TEST_F(KanneCachesTest, AccountRecordKeepsItsRulesAndListsWithoutBlanks) {
    const auto* k = caches->GetKontoAndmed(QStringLiteral(" 9901 "));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->KONTO_NR, QStringLiteral("9901"));
    EXPECT_EQ(k->KONTO_NIMI, QStringLiteral("Ostjad"));
    EXPECT_EQ(k->AKG_ID, 1);
    EXPECT_EQ(k->LUBATUD_RVK_D_LIST, QStringLiteral("A,B"));
    EXPECT_TRUE(k->LUBATUD_RVK_K_LIST.isEmpty());
    EXPECT_EQ(k->KASUTUSEL_ALATES, QDate(2020, 1, 1));
    EXPECT_EQ(k->KASUTUSEL_KUNI, QDate(2030, 12, 31));
    EXPECT_EQ(k->AK_K, 3);
    // Not a state-accounting chart: the state codes read as 0.
    EXPECT_EQ(k->R_ALLIKAS_K, 0);

    // The row holds 3 in R_ALLIKAS_K from the start, and the setting decides whether it is shown.
    // The record was read above with 0, so the account is loaded again to pick the code up under
    // the new setting.
    caches->setStateAccounting(true);
    EXPECT_EQ(caches->LoadKontoAndmed(false, QStringLiteral("9901"))->R_ALLIKAS_K, 3);
}

// Without an argument the account number comes from KONTO_NR of the current row, here with a
// trailing blank that must not spoil the match. A miss has three forms a caller must tell apart:
// an empty name, group -1 and a null record. An empty row counts as a miss as well.
TEST_F(KanneCachesTest, AccountNamesFollowTheRowAndMissesAreEmpty) {
    row[QStringLiteral("KONTO_NR")] = QStringLiteral("9902 ");
    EXPECT_EQ(caches->GetKontoNimi(), QStringLiteral("Muud nõuded"));
    EXPECT_EQ(caches->GetKontoAKGId(), 2);
    EXPECT_EQ(caches->GetKontoNimi(QStringLiteral("0000")), QString());
    EXPECT_EQ(caches->GetKontoAKGId(QStringLiteral("0000")), -1);
    EXPECT_EQ(caches->GetKontoAndmed(QStringLiteral("0000")), nullptr);
    row.clear();
    EXPECT_EQ(caches->GetKontoNimi(), QString());
    EXPECT_EQ(caches->GetKontoAKGId(), -1);
}

// The partner is reached in two steps: the account gives the group, then group and sub-account
// number together give the link. For 9901/7 that is group 1, number 7, partner 501 and country FI.
// Account 9902 has a sub-account 7 too, and a match on the number alone would wrongly give it the
// same partner.
TEST_F(KanneCachesTest, SubAccountOfPartnerGroupCarriesThePartnerCountry) {
    struct Case {
        const char* konto;
        int allk;
        const char* nimi;
        const char* riik;
        int partId;
    };
    const Case cases[] = {
        {"9901", 7, "Ostja", "FI", 501}, // group 1 with a partner link
        {"9901", 8, "Sidumata", "", 0},  // group 1 without a link
        {"9902", 7, "Muu", "", 0},       // another group: no partner look-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.konto) + "/" + std::to_string(c.allk));
        const auto* a = caches->GetAllkontoInfo(QLatin1String(c.konto), c.allk);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->ALLKONTO_NIMI, QLatin1String(c.nimi));
        EXPECT_EQ(a->RIIGI_KOOD, QLatin1String(c.riik));
        EXPECT_EQ(a->PART_ID, c.partId);
    }
    // With no arguments both the account and the sub-account are taken from the row.
    row[QStringLiteral("KONTO_NR")] = QStringLiteral("9901");
    row[QStringLiteral("ALLKONTO_NR")] = 7;
    EXPECT_EQ(caches->GetAllkontoRiik(), QStringLiteral("FI"));
    EXPECT_EQ(caches->GetAllkontoNimi(QStringLiteral("9901"), 99), QString());
}

// The reference comes from the customer's or the purchase column, whichever is filled. It is
// appended unless the name already contains it: "Arve 15" with 1234 becomes "Arve 15 (viitenr
// 1234)", while "Arve-1234" stays as it is.
TEST_F(KanneCachesTest, InvoiceNameShowsTheReferenceUnlessTheNameHasIt) {
    struct Case {
        int id;
        const char* nimi;
        const char* kliendi;
        const char* ostu;
        const char* expected;
    };
    const Case cases[] = {
        {61, "Arve 15", "1234", "", "Arve 15 (viitenr 1234)"}, {62, "Arve-1234", "1234", "", "Arve-1234"},
        {63, "Arve 7", "", "555", "Arve 7 (viitenr 555)"},     {64, "1234", "1234", "", "1234"},
        {65, "Ilma viiteta", "", "", "Ilma viiteta"},
    };
    // NULLIF stores an empty reference as NULL, so a case without one has a true NULL in the
    // column. The three texts go into one arg call, which fills their places in a single pass.
    for (const Case& c : cases)
        exec(QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, KLIENDI_VIIDE, OSTU_VIIDE) VALUES (%1, '%2', "
                            "NULLIF('%3', ''), NULLIF('%4', ''))")
                 .arg(c.id)
                 .arg(QLatin1String(c.nimi), QLatin1String(c.kliendi), QLatin1String(c.ostu)));
    for (const Case& c : cases)
        EXPECT_EQ(caches->GetViiteNimi(c.id), QString::fromUtf8(c.expected)) << c.id;
    EXPECT_EQ(caches->GetViiteNimi(99), QString());
    EXPECT_EQ(caches->GetViiteNimi(), QString()); // no row value
}

// Runs the same four steps over classifiers that differ in table, key field and getter, so a new
// classifier needs one more line in the table.
TEST_F(KanneCachesTest, ClassifierNamesByCodeAndRowField) {
    struct Case {
        const char* field;
        const char* kood;
        const char* nimi;
        // Holds either a member function, called with the caches as its object, or a lambda.
        // Projects and contracts are found by a number, so their lambdas turn an empty code into
        // -1, which makes the getter look at the row.
        std::function<QString(TKanneCaches&, const QString&)> get;
    };
    const Case cases[] = {
        {"RVK_ID", "A", "Aruandlus A", &TKanneCaches::GetRVKlassNimi},
        {"PVK_KOOD", "PV1", "Hooned", &TKanneCaches::GetPVKlassNimi},
        {"OMAKAPIT_KOOD", "OK1", "Kapital", &TKanneCaches::GetOmaKapitaliKlassNimi},
        {"OBJKL_KOOD", "OB1", "Objekt", &TKanneCaches::GetObjKlassNimi},
        {"TEGEVUSALA_KOOD", "T1", "Müük", &TKanneCaches::GetFirTegevusAlaNimi},
        {"EMTAK_KOOD", "E1", "Jaekaubandus", &TKanneCaches::GetFirEMTAKNimi},
        {"MM_KOOD", "MM1", "Linna maks", &TKanneCaches::GetMyygiMaksuNimi},
        {"R_ALLIKAS_KOOD", "10", "Riigieelarve", &TKanneCaches::GetRAllikasNimi},
        {"PROJEKT_ID", "31", "Maja",
         [](TKanneCaches& c, const QString& k) { return c.GetProjektNimi(k.isEmpty() ? -1 : k.toInt()); }},
        {"LEPING_ID", "41", "Rendileping",
         [](TKanneCaches& c, const QString& k) { return c.GetLepingNimi(k.isEmpty() ? -1 : k.toInt()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Names contain letters such as ü and are decoded as UTF-8; the codes and field names are
        // plain ASCII, for which Latin-1 is enough.
        const QString nimi = QString::fromUtf8(c.nimi);
        EXPECT_EQ(c.get(*caches, QLatin1String(c.kood)), nimi);
        // The row still holds the field of the previous case, so it is emptied before the step
        // that expects nothing to be found.
        row.clear();
        EXPECT_EQ(c.get(*caches, {}), QString()); // empty code, empty row: nothing read
        row[QLatin1String(c.field)] = QLatin1String(c.kood);
        EXPECT_EQ(c.get(*caches, {}), nimi);
        // The row still has a valid code here. A code that is passed wins over the row, and when
        // it is unknown the getter does not fall back to the row.
        EXPECT_EQ(c.get(*caches, QStringLiteral("999")), QString());
    }
}

// The table holds both 'A' and 'a' with different names, so a lookup that ignored case would
// return the wrong name for one of them. The two codes must also have separate records, or loading
// one would overwrite the other.
TEST_F(KanneCachesTest, CodesAreTrimmedButCaseSensitive) {
    EXPECT_EQ(caches->GetRVKlassNimi(QStringLiteral("  A ")), QStringLiteral("Aruandlus A"));
    EXPECT_EQ(caches->GetRVKlassNimi(QStringLiteral("a")), QStringLiteral("Väike a"));
    EXPECT_NE(caches->LoadRVKlassData(false, QStringLiteral("A")),
              caches->LoadRVKlassData(false, QStringLiteral("a")));
}

// The Load call with false goes to the database even when the record is cached, while the name
// getter is content with the cached one. That is why the getter still answers "Aruandlus B" after
// the update.
TEST_F(KanneCachesTest, RefreshRereadsIntoTheSameRecordWhileNamesReadTheCache) {
    auto* before = caches->LoadRVKlassData(false, QStringLiteral("B"));
    ASSERT_NE(before, nullptr);
    exec(QStringLiteral("UPDATE RV_KLASS SET NIMI = 'Uus B' WHERE RVK_ID = 'B'"));
    EXPECT_EQ(caches->GetRVKlassNimi(QStringLiteral("B")), QStringLiteral("Aruandlus B"));
    auto* after = caches->LoadRVKlassData(false, QStringLiteral("B"));
    // The record is refilled in place. Code that kept the pointer from an earlier load goes on
    // using it and sees the new name, as the next line does.
    EXPECT_EQ(after, before);
    EXPECT_EQ(before->Nimi, QStringLiteral("Uus B"));
}

TEST_F(KanneCachesTest, ContractReadsItsReferenceAndPartner) {
    const auto* l = caches->GetLepingData(41);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Nimi, QStringLiteral("Rendileping"));
    EXPECT_EQ(l->VIITE_NR, QStringLiteral("77"));
    EXPECT_EQ(l->PART_ID, 501);
    // Id 0 and an id without a row both give null, so callers must test the pointer before they
    // use it.
    EXPECT_EQ(caches->GetLepingData(0), nullptr);
    EXPECT_EQ(caches->GetLepingData(42), nullptr);
}

TEST_F(KanneCachesTest, ContactPersonCacheDropsTheLastEntryBeyondTen) {
    // The marker %1 stands twice in the statement and one arg call fills both, so person 3 gets
    // the id 3 and the surname Nr3.
    for (int id = 1; id <= 11; ++id)
        exec(QStringLiteral("INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI) VALUES (%1, 'Isik', 'Nr%1')")
                 .arg(id));
    // Ten persons fill the cache exactly, so the eleventh has to push one out.
    for (int id = 1; id <= 10; ++id)
        ASSERT_NE(caches->GetKontaktIsikData(id), nullptr);
    // Each was found once: none passes another, so the tenth stands last.
    EXPECT_EQ(caches->GetKontaktIsikData(11)->Nimi, QStringLiteral("Isik Nr11"));
    // Both persons change in the table, but person 1 is still cached and shows the old name, while
    // person 10 made room for 11 and is read again with the new one. A cache that dropped its
    // oldest entry would give the opposite result.
    exec(QStringLiteral("UPDATE ISIK SET PERENIMI = 'Muudetud' WHERE ISIK_ID IN (1, 10)"));
    EXPECT_EQ(caches->GetKontaktIsikData(1)->Nimi, QStringLiteral("Isik Nr1"));       // still cached
    EXPECT_EQ(caches->GetKontaktIsikData(10)->Nimi, QStringLiteral("Isik Muudetud")); // was dropped
    EXPECT_EQ(caches->GetKontaktIsikData(0), nullptr);
    EXPECT_EQ(caches->GetKontaktIsikData(99), nullptr);
}

TEST_F(KanneCachesTest, ForgottenPartnerIsReadAgain) {
    EXPECT_EQ(caches->GetPartnerData(501, false), nullptr); // not cached, not loaded
    const auto* p = caches->GetPartnerData(501);
    ASSERT_NE(p, nullptr);
    // The name is put together from NIMI and OMVORM: 'Ostja' and 'OÜ' give "Ostja OÜ". Changing
    // OMVORM alone is therefore enough to tell a cached name from a fresh one.
    EXPECT_EQ(p->Nimi, QStringLiteral("Ostja OÜ"));
    EXPECT_EQ(p->KmReg.KMREGNR, QStringLiteral("FI123"));
    exec(QStringLiteral("UPDATE PARTNER SET OMVORM = 'AS' WHERE PART_ID = 501"));
    caches->ForgetCachedRecord(14, QStringLiteral("abc")); // partner 0: nothing
    caches->ForgetCachedRecord(7, QStringLiteral("501"));  // another kind: nothing
    // Loading is off, so a record that had been dropped by mistake would show as null instead of
    // being quietly read again.
    EXPECT_EQ(caches->GetPartnerData(501, false)->Nimi, QStringLiteral("Ostja OÜ"));
    caches->ForgetCachedRecord(14, QStringLiteral("501"));
    EXPECT_EQ(caches->GetPartnerData(501, false), nullptr);
    EXPECT_EQ(caches->GetPartnerData(501)->Nimi, QStringLiteral("Ostja AS"));
    EXPECT_EQ(caches->GetPartnerData(0), nullptr);
}

// Items are found by their trimmed, case-sensitive code; the reader's
// statement is prepared once and serves every item.
TEST_F(KanneCachesTest, ItemsAreReadOnceAndAgainAfterTheyAreForgotten) {
    // The two codes differ in case alone, and just the upper-case item has a net weight.
    exec(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, YHIKU_NETOKAAL) VALUES ('KRUVI', 'Kruvi', "
                        "'tk', 0.5)"));
    exec(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK) VALUES ('kruvi', 'Väike kruvi', 'tk')"));
    EXPECT_EQ(caches->GetArtData(QStringLiteral("KRUVI"), false), nullptr); // not cached, not loaded
    const auto* item = caches->GetArtData(QStringLiteral(" KRUVI "));
    ASSERT_NE(item, nullptr);
    // The decimal is given as digits and scale: 5 with one decimal place is 0.5.
    EXPECT_EQ(item->YHIKU_NETOKAAL, zq::Decimal(5, 1));
    EXPECT_EQ(caches->GetArtData(QStringLiteral("KRUVI"), false), item);
    const auto* small = caches->GetArtData(QStringLiteral("kruvi"));
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, item);
    EXPECT_EQ(caches->GetArtData(QStringLiteral("POLT")), nullptr);
    // Blanks alone are trimmed to an empty code, which is no item.
    EXPECT_EQ(caches->GetArtData(QStringLiteral("  ")), nullptr);
    exec(QStringLiteral("UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 2 WHERE ART_ID = 'KRUVI'"));
    EXPECT_EQ(caches->GetArtData(QStringLiteral("KRUVI"))->YHIKU_NETOKAAL, zq::Decimal(5, 1)); // still cached
    // The key is trimmed here as in the lookups, so ' KRUVI' drops the item KRUVI.
    caches->ForgetCachedRecord(9, QStringLiteral(" KRUVI"));
    EXPECT_EQ(caches->GetArtData(QStringLiteral("KRUVI"), false), nullptr);
    EXPECT_EQ(caches->GetArtData(QStringLiteral("KRUVI"))->YHIKU_NETOKAAL, zq::Decimal::fromInt(2));
    EXPECT_EQ(caches->GetArtData(QStringLiteral("kruvi"), false), small); // the other code stays
}

// Items read for many codes at once are the items read one by one: more
// codes than one statement takes, a code padded with blanks, codes of no
// item or another case left out. While a run lives the cache keeps the
// items beyond its limit, and its end drops them, so that one changed
// before the next run is read afresh; those within the limit stay.
TEST_F(KanneCachesTest, ItemsOfARunAreReadAtOnceAndThoseBeyondTheLimitGoWithTheRun) {
    // Fifty more than ten thousand, so that a full preload passes the cache's limit.
    constexpr int kItems = 10050;
    // One block makes the rows inside the server instead of sending thousands of statements. Row 7
    // becomes T00007 with the name "Toode 7", weight 0.07 and stock flag 1, since odd numbers are
    // flagged; the expectations below compute the same values from the index.
    exec(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, YHIKU_NETOKAAL, LADUSTATUD) VALUES "
                       "('T' || LPAD(:I, 5, '0'), 'Toode ' || :I, 'tk', :I / 100.00, MOD(:I, 2)); I = I + 1; "
                       "END END")
            .arg(kItems));
    // Must build the same code as LPAD in the block above: width 5, filled with zeros, so 42 gives
    // T00042.
    const auto code = [](int i) { return QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')); };
    // The padded T00001 comes again in the loop below, so after trimming the list names one item
    // twice. POLT does not exist, and t00002 differs from a real code in case.
    QStringList codes{QStringLiteral(" T00001 "), QStringLiteral("POLT"), QStringLiteral("t00002")};
    for (int i = 0; i < 150; ++i)
        codes << code(i);
    caches->PreloadArtData(codes);
    // A second, empty set of caches on the same transaction reads each item singly and serves as
    // the measure for the batch.
    TKanneCaches oneByOne(*tr, &rowAccess);
    for (int i = 0; i < 150; ++i) {
        // With loading off, an item is found here if the preload put it there; reading it now
        // would hide a gap.
        const auto* item = caches->GetArtData(code(i), false);
        ASSERT_NE(item, nullptr) << i;
        const auto* read = oneByOne.GetArtData(code(i));
        ASSERT_NE(read, nullptr) << i;
        EXPECT_EQ(item->Kood, code(i));
        EXPECT_EQ(item->Nimi, QStringLiteral("Toode %1").arg(i));
        EXPECT_EQ(item->YHIKU_NETOKAAL, zq::Decimal(i, 2));
        EXPECT_EQ(item->LADUSTATUD, i % 2 == 1);
        EXPECT_EQ(item->Nimi, read->Nimi);
        EXPECT_EQ(item->YHIKU_NETOKAAL, read->YHIKU_NETOKAAL);
        EXPECT_EQ(item->LADUSTATUD, read->LADUSTATUD);
        EXPECT_EQ(item->ART_MM_VABAST_ARV, read->ART_MM_VABAST_ARV);
        EXPECT_EQ(item->PART_ID, read->PART_ID);
    }
    EXPECT_EQ(caches->GetArtData(QStringLiteral("POLT"), false), nullptr);
    EXPECT_EQ(caches->GetArtData(QStringLiteral("t00002"), false), nullptr);

    QStringList all;
    for (int i = 0; i < kItems; ++i)
        all << code(i);
    const QString last = code(kItems - 1);
    {
        // The run lasts until the end of this block, and its destructor trims the cache. The
        // lookups after the block see the state that is left.
        TKanneCaches::TItemRun run(*caches);
        caches->PreloadArtData(all);
        // Indexes 9999 and 10000 are the ten-thousandth item and the one after it, and the last
        // index is the furthest beyond.
        for (int i : {0, 9999, 10000, kItems - 1})
            EXPECT_NE(caches->GetArtData(code(i), false), nullptr) << i;
    }
    EXPECT_NE(caches->GetArtData(code(0), false), nullptr) << "within the limit";
    EXPECT_EQ(caches->GetArtData(last, false), nullptr) << "beyond the limit, gone with the run";
    exec(QStringLiteral("UPDATE ARTIKKEL SET NIMI = 'Uus nimi' WHERE ART_ID = '%1'").arg(last));
    {
        TKanneCaches::TItemRun run(*caches);
        caches->PreloadArtData({last});
        const auto* item = caches->GetArtData(last, false);
        ASSERT_NE(item, nullptr);
        // The item was called "Toode 10049" in the first run, so the new name shows that no record
        // of it was kept.
        EXPECT_EQ(item->Nimi, QStringLiteral("Uus nimi"));
    }
}

TEST_F(KanneCachesTest, OwnWarehouseIsReadByItsKey) {
    exec(QStringLiteral(
        "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS) VALUES (77, 'Kesklao', 'Pärnu mnt 5')"));
    const auto* ladu = caches->GetOmaLaduData(77);
    ASSERT_NE(ladu, nullptr);
    EXPECT_EQ(ladu->Id, 77);
    EXPECT_EQ(ladu->Nimi, QStringLiteral("Kesklao"));
    EXPECT_EQ(ladu->AADR, QStringLiteral("Pärnu mnt 5"));
    // An unknown key gives null and raises no error, unlike the contract currency record below.
    EXPECT_EQ(caches->GetOmaLaduData(78), nullptr);
}

TEST_F(KanneCachesTest, MissingContractCurrencyRecordNamesTheContract) {
    EXPECT_EQ(caches->GetLepValBuf(0), nullptr);
    // Contract 41 exists in LEPING, but the record sought here lives in LEPING_ISE, a table this
    // database does not have yet. The missing table gives the same error as a missing row, while
    // id 0 means no contract and gives null.
    try {
        caches->GetLepValBuf(41);
        ADD_FAILURE() << "found";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ei leia lepingut, ID: 41"));
    }
    // With the leasing contract table: read once, then kept.
    exec(QStringLiteral(
        "CREATE TABLE LEPING_ISE (LEPING_ID INTEGER, STATE INTEGER, GRAAF_VAL VARCHAR(3), "
        "ARV_VAL VARCHAR(3), VIITE_NR VARCHAR(20), ON_TARBIJAKREDIIT SMALLINT, ON_KREDIIDILIIN "
        "SMALLINT)"));
    exec(QStringLiteral("INSERT INTO LEPING_ISE VALUES (42, 0, 'USD', 'EUR', ' 123 ', 1, 0)"));
    // Row 43 is there, but its STATE is 2 where row 42 has 0, and that alone makes the lookup at
    // the end refuse it.
    exec(QStringLiteral("INSERT INTO LEPING_ISE VALUES (43, 2, 'USD', 'EUR', '124', 0, 0)"));
    // A new object, made once the table exists. It gets no row access, so every id has to be
    // passed to it.
    TKanneCaches leasing(*tr, {});
    const auto* v = leasing.GetLepValBuf(42);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GRAAF_VAL, QStringLiteral("USD"));
    EXPECT_EQ(v->VIITE_NR, QStringLiteral("123"));
    EXPECT_EQ(v->ON_TARBIJAKREDIIT, 1);
    exec(QStringLiteral("DELETE FROM LEPING_ISE WHERE LEPING_ID = 42"));
    // The row is gone from the table, so the same pointer can come from the cache alone.
    EXPECT_EQ(leasing.GetLepValBuf(42), v);
    EXPECT_THROW(leasing.GetLepValBuf(43), zq::util::EZQError); // a deleted version
}

} // namespace
} // namespace zq::test
