/*
 * Tests how the main data module answers repeated look-ups: what it keeps in memory, how a key is
 * matched, when a kept answer is dropped and what a failed read or write leaves behind. The usual
 * pattern is to ask once, change the row behind the module's back with execAsOwner and ask again:
 * the old value proves a kept answer, the new one a fresh read. RecordingBroker stands between the
 * module and the country query, so its counter shows whether the cache was enough. Rows that have
 * to be there at opening are written before open(), which opens the demo company and attaches the
 * broker.
 */
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "ledger/maindata/dates.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

using namespace zq::util;

using namespace zq::test;
using namespace zq::ledger;

namespace {

// A broker that counts the country look-ups it answers with the module's
// own, and records typed texts.
struct RecordingBroker : TZQLookupBroker {
    // Neither calls the base class nor writes to the field, so a field keeps its former text after
    // a call through this broker. The last test relies on that to tell the broker's path from
    // plain assignment.
    void CheckFieldText(zq::db::Field& field, const QString& text, zq::db::Transaction*) override {
        checked << field.fieldName() + u'=' + text;
    }
    // Counts before the base class answers, so a search that finds nothing counts too. An answer
    // from the module's cache does not get here, which makes an unchanged count the proof of a
    // cache hit.
    bool FindRiik(TRiikInfo& riik, bool byName, zq::db::Transaction& tr) override {
        ++countryLookups;
        return TZQLookupBroker::FindRiik(riik, byName, tr);
    }
    // One entry for each call, as field name, equals sign and text: Kassa typed into KONTO_NR
    // gives KONTO_NR=Kassa.
    QStringList checked;
    int countryLookups = 0;
};

class ZQCacheTest : public ZQMainDataTest {
protected:
    // The tables are emptied here, before the test body, so the rows a test inserts for itself are
    // not lost.
    void SetUp() override {
        ZQMainDataTest::SetUp();
        emptyCompanyTables();
    }
    // The broker is attached after the company is open, so look-ups made during the opening do not
    // reach countryLookups. The module gets the address of a fixture member, which lasts through
    // the whole test body; a local here would not.
    TdmZQMainData& open() {
        TdmZQMainData& m = zqOpenDemo();
        m.setLookupBroker(&broker);
        return m;
    }
    RecordingBroker broker;
};

// A currency is kept under the code exactly as it was asked, and only when a row was found. The
// count therefore follows the distinct known codes: EUR and EEK make 2, XXX makes 3.
TEST_F(ZQCacheTest, CurrenciesAreCachedByTheExactCode) {
    TdmZQMainData& m = open();
    // A blank code, whether null or only spaces, gives a default Decimal instead of an error.
    EXPECT_EQ(m.GetYmardusTapsus(QString()), zq::Decimal());
    EXPECT_EQ(m.GetYmardusTapsus(QStringLiteral("  ")), zq::Decimal());
    ASSERT_NE(m.GetValInfo(QStringLiteral("EUR")), nullptr);
    EXPECT_EQ(m.GetValuutaNimi(QStringLiteral("EUR")), QStringLiteral("Euro"));
    EXPECT_EQ(m.GetYmardusTapsus(QStringLiteral("EUR")), zq::Decimal(1, 2));
    EXPECT_EQ(m.GetYmardusTapsus(QStringLiteral("EEK")), zq::Decimal(1, 0));
    EXPECT_EQ(m.valCacheCount(), 2);
    // EUR is renamed after it was cached and XXX is new, so the first must keep its old name and
    // the second must come from the table. The spaces around Uus show that a name is trimmed when
    // it is read.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE VALUUTAD SET NIMI = 'Muudetud' WHERE VAL_KOOD = 'EUR'"),
                 QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('XXX', ' Uus ')")});
    EXPECT_EQ(m.GetValuutaNimi(QStringLiteral("EUR")), QStringLiteral("Euro")); // hit
    EXPECT_EQ(m.GetValInfo(QStringLiteral("eur")), nullptr);                    // exact: asked, not known
    EXPECT_EQ(m.GetValuutaNimi(QStringLiteral("XXX")), QStringLiteral("Uus"));
    EXPECT_EQ(m.GetValInfo(QStringLiteral("YYY")), nullptr);
    // eur and YYY were asked too but not found, so XXX is the only addition.
    EXPECT_EQ(m.valCacheCount(), 3);
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('YYY', 'Hiljem')")});
    EXPECT_EQ(m.GetValuutaNimi(QStringLiteral("YYY")), QStringLiteral("Hiljem")); // a miss is asked again
    // The cache outlives the company.
    m.CloseFirma();
    // The table has said Muudetud since the update, so Euro can only come from the cache filled
    // before the close.
    EXPECT_EQ(m.GetValuutaNimi(QStringLiteral("EUR")), QStringLiteral("Euro"));
}

// GetRiikInfo takes a code, or an empty code with a name. Both ways lead to the same cached
// record, so the test compares pointers and not just contents, and reads the broker's count to see
// when the database was asked.
TEST_F(ZQCacheTest, CountriesByCodeAndByName) {
    TdmZQMainData& m = open();
    const TRiikInfo* ee = m.GetRiikInfo(QStringLiteral("EE"));
    ASSERT_NE(ee, nullptr);
    EXPECT_EQ(ee->RIIGI_NIMI, QStringLiteral("Eesti"));
    EXPECT_EQ(ee->RIIGI_ISO_KOOD_3, QStringLiteral("EST"));
    EXPECT_TRUE(ee->ON_EU && ee->ON_SEPA && ee->ON_IBAN);
    EXPECT_EQ(broker.countryLookups, 1);
    EXPECT_FALSE(m.trDefault().isActive()); // the look-up ends the transaction it started
    // By name ignoring case, from the cache.
    EXPECT_EQ(m.GetRiikInfo(QString(), QStringLiteral("estonia")), ee);
    // The Estonian name finds the cached record in any letter case, just as the English one did,
    // and the count stays at 1.
    EXPECT_EQ(m.FindRiigiKood(QStringLiteral("EESTI")), QStringLiteral("EE"));
    EXPECT_EQ(broker.countryLookups, 1);
    // Exact code: "ee" misses the cache and is asked (and not found).
    EXPECT_EQ(m.GetRiikInfo(QStringLiteral("ee")), nullptr);
    EXPECT_EQ(broker.countryLookups, 2);
    // By a name not cached yet: asked by name, the code comes from the row.
    EXPECT_EQ(m.FindRiigiKood(QStringLiteral("läti")), QStringLiteral("LV"));
    EXPECT_EQ(m.FindRiigiKood(QStringLiteral("Atlantis")), QString());
    // An empty code with a name of spaces leaves nothing to search by, and the answer is null.
    EXPECT_EQ(m.GetRiikInfo(QString(), QStringLiteral("  ")), nullptr);
    // The second argument picks the language: 1 gives the English name and 0 the Estonian. Left
    // out, as for EE further down, it gives the Estonian one.
    EXPECT_EQ(m.GetRiigiNimi(QStringLiteral("LV"), 1), QStringLiteral("Latvia"));
    EXPECT_EQ(m.GetRiigiNimi(QStringLiteral("LV"), 0), QStringLiteral("Läti"));
    EXPECT_TRUE(m.GetRiigiNimi(QStringLiteral("XX")).isEmpty());
    EXPECT_TRUE(m.IsRiikSepa(QStringLiteral("NO")));
    // UA keeps the two flags apart: it is inside IBAN but outside SEPA. An unknown country such as
    // XX answers false, not an error.
    EXPECT_FALSE(m.IsRiikSepa(QStringLiteral("UA")));
    EXPECT_TRUE(m.IsRiikIban(QStringLiteral("UA")));
    EXPECT_FALSE(m.IsRiikIban(QStringLiteral("XX")));
    EXPECT_EQ(m.GetRiikIsoKood3(QStringLiteral("FI")), QStringLiteral("FIN"));
    EXPECT_TRUE(m.GetRiikIsoKood3(QStringLiteral("XX")).isEmpty());
    // Several countries have been read by now. If reopening the company emptied the cache, asking
    // for EE would leave a count of 1 and not this one.
    const int cached = m.riikCacheCount();
    m.CloseFirma();
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(m.GetRiigiNimi(QStringLiteral("EE")), QStringLiteral("Eesti"));
    EXPECT_EQ(m.riikCacheCount(), cached);
}

// A country can be found by its alias names as well as by its two ordinary names, and the alias
// comes along in the record that GetRiikInfo returns.
TEST_F(ZQCacheTest, CountryAliasesAreSearchedWhenTheTableHasThem) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE RIIGID SET RIIGI_NIMI_ALIAS = 'Inglismaa', "
                                "RIIGI_NIMI_ENG_ALIAS = 'Great Britain' WHERE RIIGI_KOOD = 'GB'")});
    TdmZQMainData& m = open();
    // Both aliases are asked in another letter case than the table holds, Great Britain as great
    // britain and Inglismaa as INGLISMAA, and both lead to GB.
    EXPECT_EQ(m.FindRiigiKood(QStringLiteral("great britain")), QStringLiteral("GB"));
    const TRiikInfo* gb = m.GetRiikInfo(QStringLiteral("GB"));
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->RIIGI_NIMI_ALIAS, QStringLiteral("Inglismaa"));
    EXPECT_EQ(m.FindRiigiKood(QStringLiteral("INGLISMAA")), QStringLiteral("GB"));
}

// Membership depends on the country and on the date; the country of a VAT number comes from its
// prefix. Greece gets a row here because its VAT prefix EL differs from its country code GR.
TEST_F(ZQCacheTest, EuMembershipVatPrefixes) {
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO RIIGID (RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, "
                                            "ON_EU, ON_SEPA, ON_IBAN, RIIGI_ISO_KOOD_3, RIIGI_ISO_NUMBER_3) "
                                            "VALUES ('GR', 'Kreeka', 'Greece', 1, 1, 1, 'GRC', '300')")});
    TdmZQMainData& m = open();
    // GB is a member to the end of 2020-12-31, here at 23:00, and no longer one at the midnight
    // that follows.
    EXPECT_TRUE(m.IsRiikEL(QStringLiteral("GB"), QDateTime(QDate(2020, 12, 31), QTime(23, 0))));
    EXPECT_FALSE(m.IsRiikEL(QStringLiteral("GB"), QDateTime(QDate(2021, 1, 1), QTime(0, 0))));
    // QDateTime turns an empty QTime beside a valid date into midnight, so these are ordinary
    // valid moments. An unknown country is simply not a member.
    EXPECT_TRUE(m.IsRiikEL(QStringLiteral("FI"), QDateTime(QDate(2030, 1, 1), QTime())));
    EXPECT_FALSE(m.IsRiikEL(QStringLiteral("NO"), QDateTime(QDate(2020, 1, 1), QTime())));
    EXPECT_FALSE(m.IsRiikEL(QStringLiteral("XX"), QDateTime(QDate(2020, 1, 1), QTime())));
    // The prefix is read in any letter case and must lead to a known country: el gives GR and fi
    // gives FI, while XX gives an empty string. So does a single letter, which is too short for a
    // prefix.
    EXPECT_EQ(m.GetKmRegNrRiik(QStringLiteral("el094259216")), QStringLiteral("GR"));
    EXPECT_EQ(m.GetKmRegNrRiik(QStringLiteral("fi12345678")), QStringLiteral("FI"));
    EXPECT_EQ(m.GetKmRegNrRiik(QStringLiteral("XX123")), QString());
    EXPECT_EQ(m.GetKmRegNrRiik(QStringLiteral("E")), QString());
}

// The cache holds at most 100 types and makes room by dropping the one used least. The table has
// 101, and the test gives T000 to T098 two uses and T099 one, so reading T100 must push out T099.
TEST_F(ZQCacheTest, DocumentTypesKeepTheHundredMostUsed) {
    QStringList rows;
    // T000 to T100, with TEKITAB_TASU 0 for even numbers and 1 for odd ones: T100 has 0, T001 and
    // T003 have 1.
    for (int i = 0; i <= 100; ++i)
        rows << QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, TEKITAB_TASU) VALUES ('T%1', %2)")
                    .arg(i, 3, 10, QChar(u'0'))
                    .arg(i % 2);
    execAsOwner(sysFirma, rows);
    TdmZQMainData& m = open();
    EXPECT_EQ(m.GetDokTyypData(QString()), nullptr);
    // An unknown type answers -1, which keeps it apart from a known type whose value is 0.
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("POLE")), -1);
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(m.GetDokTyypData(QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'))), nullptr);
    // The spaces show that the code is trimmed before the search: this is a second use of the
    // cached T000, not a new entry.
    for (int i = 0; i < 99; ++i) // all but T099 used twice
        m.GetDokTyypData(QStringLiteral(" T%1 ").arg(i, 3, 10, QChar(u'0')));
    EXPECT_EQ(m.dokTyypCacheCount(), 100);
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("T100")), 0);
    EXPECT_EQ(m.dokTyypCacheCount(), 100);
    // Deleting both rows separates kept from read. T099 has to be asked from the table and is
    // gone, while T001 has two uses, stayed in the cache and still answers.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM DOK_TYYP WHERE DOK_TYYP_KOOD IN ('T099', 'T001')")});
    EXPECT_EQ(m.GetDokTyypData(QStringLiteral("T099")), nullptr);  // dropped, so read again
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("T001")), 1); // still cached
    // A new company open reads the types again.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE DOK_TYYP SET TEKITAB_TASU = 7 WHERE DOK_TYYP_KOOD = 'T003'")});
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("T003")), 1);
    // Opening a company, even the same one, throws the whole cache away, and none exists until the
    // next look-up. T003 then shows the updated 7, and T001, deleted earlier, turns from 1 to -1.
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(m.hasDokTyypCache());
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("T003")), 7);
    EXPECT_EQ(m.GetDokTyypTekitabTasu(QStringLiteral("T001")), -1);
}

// Load takes the code, trimmed, and the fee flag from the data set's current row. A null data set
// is allowed and means that there is nothing to load, so the X set beforehand stays.
TEST_F(ZQCacheTest, DokTyypDataLoadsFromARowOrKeepsItsFields) {
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("DOK_TYYP_KOOD"), zq::db::FieldType::VarChar, 10);
    ds.addField(QStringLiteral("TEKITAB_TASU"), zq::db::FieldType::Integer);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral(" MA "));
    ds.setValue(QStringLiteral("TEKITAB_TASU"), 1);
    ds.post();
    DokTyypData d;
    d.DokTyypKood = QStringLiteral("X");
    d.Load(nullptr);
    EXPECT_EQ(d.DokTyypKood, QStringLiteral("X"));
    d.Load(&ds);
    EXPECT_EQ(d.DokTyypKood, QStringLiteral("MA"));
    EXPECT_EQ(d.TEKITAB_TASU, 1);
}

// FindProbleemiKonto takes a text, the number of the field to compare it with, and a direction,
// where -1 accepts any. Here 0 compares ALGNE_KONTO, 2 VIIVISE_TULUKONTO, 8 NIMI and 15
// SISSENOUDEKULU_TKK_SELGITUS. The answers point into one loaded list, so an account found through
// different fields is the same pointer.
TEST_F(ZQCacheTest, ProblemAccountsBySelectableFieldAndDirection) {
    execAsOwner(
        sysCentral,
        {QStringLiteral(
             "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
             "ALGNE_KONTO, PROBLEEMI_KONTO, NIMI, SUUND, VIIVISE_TULUKONTO, "
             "SISSENOUDEKULU_TKK_SELGITUS) VALUES (1, 'EE', '1', 'x', '1210', '1290', 'Ostjad', 2, "
             "'3810', 'Nõudekulu')"),
         QStringLiteral("INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                        "ALGNE_KONTO, PROBLEEMI_KONTO, NIMI, SUUND) VALUES (2, 'EE', '2', 'y', '1210', "
                        "'1291', 'Ostjad 2', 1)"),
         QStringLiteral("INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                        "ALGNE_KONTO, SUUND) VALUES (3, 'MUU', '3', 'z', '1210', 1)")});
    TdmZQMainData& m = open();
    // Accounts 1 and 2 both have 1210 as ALGNE_KONTO; with no direction asked, the first one wins.
    // The spaces show that the text is trimmed.
    const TProbleemiKontoInfo* any = m.FindProbleemiKonto(QStringLiteral(" 1210 "), 0, -1);
    ASSERT_NE(any, nullptr);
    EXPECT_FALSE(m.trDefault().isActive()); // the read ends the transaction it started
    EXPECT_EQ(any->PROBLEEMI_KONTO, QStringLiteral("1290"));
    const TProbleemiKontoInfo* dir1 = m.FindProbleemiKonto(QStringLiteral("1210"), 0, 1);
    ASSERT_NE(dir1, nullptr);
    EXPECT_EQ(dir1->PROBLEEMI_KONTO, QStringLiteral("1291")); // SUUND 2 skipped; other charts not loaded
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("3810"), 2, -1), any);
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("Ostjad 2"), 8, -1), dir1);
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("Nõudekulu"), 15, 2), any);
    // The text that field 0 finds gives null with 16, not an error.
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("1210"), 16, -1), nullptr);
    // 1291 belongs to account 2, whose SUUND is 1, so direction 2 rules it out.
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("1291"), 1, 2), nullptr);
    EXPECT_EQ(m.FindProbleemiKonto(QString(), 0, -1), nullptr);
    // Loaded once.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, "
                                "KONTO_NR, PROBLEEM, ALGNE_KONTO) VALUES (4, 'EE', '4', 'w', '1500')")});
    EXPECT_EQ(m.FindProbleemiKonto(QStringLiteral("1500"), 0, -1), nullptr);
}

// Only a user who was found is kept. The change in the table does not show in the second answer,
// and the unknown POLE gives an empty name and leaves the count at 1.
TEST_F(ZQCacheTest, UserNamesAreCachedWhenKnown) {
    TdmZQMainData& m = open();
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("DEMO")), QStringLiteral("Mari Maasikas"));
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET EESNIMI = 'Muudetud' WHERE KAS_KOOD = 'DEMO'")});
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("DEMO")), QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("POLE")), QString());
    EXPECT_EQ(m.userNameCount(), 1);
}

// A constant has one row for each start date, and the latest that started on or before the asked
// day applies. An amount is converted at that day's rate when the asked currency is not its own.
TEST_F(ZQCacheTest, TaxConstantValidAtTheDate) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (901, 'MIN_PALK', '2024-01-01', 820, 'EUR')"),
         QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (902, 'MIN_PALK', '2025-01-01', 886, 'EUR')"),
         QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (903, 'PIIR_USD', '2025-01-01', 100, 'USD')")});
    TdmZQMainData& m = open();
    bool found = false;
    // The start day itself belongs to the new row: 2024-12-31 still gives 820 and 2025-01-01
    // already gives 886. 2023-12-31 lies before both rows and gives 0 with found set to false. An
    // empty currency leaves the amount as the row has it.
    EXPECT_DOUBLE_EQ(m.GetMaksuKonst(QStringLiteral("MIN_PALK"), &found, QString(), QDate(2024, 12, 31)),
                     820.0);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(
        m.GetMaksuKonst(QStringLiteral("MIN_PALK"), &found, QStringLiteral("EUR"), QDate(2025, 1, 1)), 886.0);
    EXPECT_DOUBLE_EQ(m.GetMaksuKonst(QStringLiteral("MIN_PALK"), &found, QString(), QDate(2023, 12, 31)),
                     0.0);
    EXPECT_FALSE(found);
    // The found flag is optional. Without it the caller sees just the 0, which cannot tell a
    // missing constant from one whose value is 0.
    EXPECT_DOUBLE_EQ(m.GetMaksuKonst(QStringLiteral("POLE"), nullptr, QString(), QDate(2025, 1, 1)), 0.0);
    const QDate d(2025, 7, 1);
    const double rate = m.GetValuutaKurss(QStringLiteral("USD"), QStringLiteral("EUR"), d).toDouble();
    // Guards the conversion checks: with a rate of 1 an unconverted 100 would pass as well.
    ASSERT_GT(rate, 0.0);
    EXPECT_NE(rate, 1.0);
    EXPECT_DOUBLE_EQ(m.GetMaksuKonst(QStringLiteral("PIIR_USD"), &found, QStringLiteral("EUR"), d),
                     100.0 * rate);
    EXPECT_DOUBLE_EQ(m.GetMaksuKonst(QStringLiteral("PIIR_USD"), &found, QStringLiteral("USD"), d), 100.0);
    EXPECT_TRUE(m.trMaksustamine().isActive()); // stays open for the next call
}

// Kind 1 answers through GetOstuReskKorrasKuni and kind 2 through GetMyygiReskKorrasKuni, each
// with the latest date of its own kind. Kind 1 has 2025-01-31 and 2025-03-31 and answers the later
// one.
TEST_F(ZQCacheTest, SubLedgerInOrderUntilDates) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-01-31', 1)"),
         QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-03-31', 1)"),
         QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-02-28', 2)")});
    TdmZQMainData& m = open();
    ASSERT_TRUE(m.KasutaResk());
    EXPECT_EQ(m.GetOstuReskKorrasKuni(), QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
    EXPECT_EQ(m.GetMyygiReskKorrasKuni(), QDateTime(QDate(2025, 2, 28), QTime(0, 0)));
    // FAIL records the failure and leaves the test body, so the kind must be refused by an
    // exception. The message is compared in full, with its two spaces.
    try {
        m.GetReskKorrasKuni(3);
        FAIL() << "kind 3 accepted";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tundmatu  iRES_OPT"));
    }
    // While open, the dates are those of the opening; a write reopens them.
    m.OpenReskKorras();
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-04-30', 2)")});
    EXPECT_EQ(m.GetMyygiReskKorrasKuni().date(), QDate(2025, 2, 28));
    // Writing kind 1 reads both kinds anew, so kind 2 now shows the 2025-04-30 that was inserted
    // after the opening and hidden until here.
    m.SetReskKorrasKuni(1, QDateTime(QDate(2025, 5, 31), QTime(0, 0)));
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2025, 5, 31));
    EXPECT_EQ(m.GetMyygiReskKorrasKuni().date(), QDate(2025, 4, 30));
    m.CloseReskKorras();
    // Asked again after the close, the date is still the written one, so it went into the table
    // and not just into the opened dates.
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2025, 5, 31));
}

// A read of the dates that fails is not left open as if it had read them:
// the next read fails again instead of answering an empty date.
TEST_F(ZQCacheTest, AFailedSubLedgerReadIsNotLeftOpen) {
    execAsOwner(sysFirma, {QStringLiteral("REVOKE SELECT ON RES_KORRAS_KUNI FROM ROLE REZUZO")});
    TdmZQMainData& m = open();
    // Without the sub-ledger the getters answer an invalid date instead of failing, so this must
    // hold for the throws below to mean anything.
    ASSERT_TRUE(m.KasutaResk());
    EXPECT_THROW(m.GetOstuReskKorrasKuni(), zq::db::DbError);
    EXPECT_THROW(m.GetMyygiReskKorrasKuni(), zq::db::DbError);
    // An explicit opening that fails must leave nothing open either, or the next getter would
    // answer from dates that were never read.
    EXPECT_THROW(m.OpenReskKorras(), zq::db::DbError);
    EXPECT_THROW(m.GetOstuReskKorrasKuni(), zq::db::DbError);
}

// A write that fails leaves opened dates open with the dates of the opening.
TEST_F(ZQCacheTest, AFailedSubLedgerWriteKeepsTheOpenedDates) {
    // Only inserting is revoked and reading stays allowed, so the opening works and the later
    // write is what fails.
    execAsOwner(sysFirma, {QStringLiteral(
                               "INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-01-31', 1)"),
                           QStringLiteral("REVOKE INSERT ON RES_KORRAS_KUNI FROM ROLE REZUZO")});
    TdmZQMainData& m = open();
    m.OpenReskKorras();
    // The owner's row tells three outcomes apart. 2025-01-31 is the date of the opening,
    // 2025-06-30 would mean that the table was read again, and 2025-09-30 that the failed write
    // was kept.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) VALUES ('2025-06-30', 1)")});
    EXPECT_THROW(m.SetReskKorrasKuni(1, QDateTime(QDate(2025, 9, 30), QTime(0, 0))), zq::db::DbError);
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2025, 1, 31));
    m.CloseReskKorras();
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2025, 6, 30));
}

TEST_F(ZQCacheTest, SubLedgerDatesAreZeroWithoutTheSubLedger) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET KASUTA_RESK = 0 WHERE FIR_KOOD = 'DEMO'")});
    TdmZQMainData& m = open();
    // Kind 3 raises an error when the company keeps the sub-ledger. Here it gives an invalid date,
    // so the company's switch is looked at before the kind.
    EXPECT_FALSE(m.GetReskKorrasKuni(3).isValid());
    EXPECT_FALSE(m.GetOstuReskKorrasKuni().isValid());
}

// Without a transaction argument the module reads in its own transaction, which does not see a
// caller's uncommitted rows. With one it reads what that transaction sees, which a caller needs in
// order to name an account it has just inserted.
TEST_F(ZQCacheTest, AccountNamesInTheModulesOrTheGivenTransaction) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                          "VALUES ('1000', 'Kassa', 'AKT')"),
                           QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                                          "VALUES ('1210', 'Ostjad', 'AKT', 1)"),
                           QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                          "VALUES ('1210', 5, ' Ostja OÜ ')")});
    TdmZQMainData& m = open();
    EXPECT_EQ(m.GetKontoNimi(QStringLiteral("1000")), QStringLiteral("Kassa"));
    EXPECT_EQ(m.GetKontoNimi(QStringLiteral("9999")), QString());
    // Stays open and uncommitted over the next look-ups, so account 2000 exists for this
    // transaction alone.
    zq::db::Transaction own(m.dbFirma);
    own.start();
    zq::db::Query ins(own, QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                          "VALUES ('2000', 'Võlad', 'PAS')"));
    ins.execute();
    EXPECT_EQ(m.GetKontoNimi(QStringLiteral("2000"), own), QStringLiteral("Võlad"));
    EXPECT_EQ(m.GetKontoNimi(QStringLiteral("2000")), QString()); // not committed
    // The sub-account name is trimmed as well, and a number the account does not have, 6 here,
    // gives an empty string.
    EXPECT_EQ(m.GetAllkontoNimi(QStringLiteral("1210"), 5, own), QStringLiteral("Ostja OÜ"));
    EXPECT_EQ(m.GetAllkontoNimi(QStringLiteral("1210"), 6, own), QString());
    // A failing run leaves the statement on its own transaction.
    zq::db::Transaction central(m.dbMainData);
    EXPECT_ANY_THROW(m.GetAllkontoNimi(QStringLiteral("1210"), 5, central));
    own.rollback();
    // Both earlier transactions are out of use by now, so a statement still tied to either of them
    // would fail here.
    EXPECT_EQ(m.GetAllkontoNimi(QStringLiteral("1210"), 5, m.trBuild()), QStringLiteral("Ostja OÜ"));
    EXPECT_EQ(m.GetKontoNimi(QStringLiteral("1000")), QStringLiteral("Kassa"));
}

// The module takes these settings from the ini file when it is asked: the test changes them
// through another TUTF8IniFile on the same path, and the answers follow without the company being
// reopened.
TEST_F(ZQCacheTest, PreferenceSwitchesAndDateSeparators) {
    TdmZQMainData& m = open();
    EXPECT_FALSE(m.IsAadrJupitamineKohustuslik());
    EXPECT_FALSE(m.IsAadrJupitaKohe());
    EXPECT_FALSE(m.IsAadrJupitaKoheEE());
    EXPECT_EQ(m.Preferences().DateSeparators(), QStringLiteral(".:/-,"));
    const QString typed = QStringLiteral(" 3_2_2025 ");
    // The expected text comes from the shared normalizer, and the check after it pins that text to
    // 03.02.2025, day first. Without the check, a normalizer that returned its input could let the
    // test pass.
    const QString expected = normalizeDateTextWithSeparators(QStringLiteral("3.2.2025"), QStringLiteral("."));
    ASSERT_EQ(QDate::fromString(expected, QStringLiteral("dd.MM.yyyy")), QDate(2025, 2, 3));
    // The underscore is not among the default separators, so 3_2_2025 does not give this date yet.
    EXPECT_NE(m.NormalizeDateText(typed), expected);
    TUTF8IniFile ini(iniPath);
    const QString section = QStringLiteral("PREFERENCES");
    ini.WriteString(section, QStringLiteral("edDateSep"), QStringLiteral("._"));
    // Switches are written as true, 1 and TRUE for on, and as false and 0 for off, so the test
    // covers the different forms the file may hold.
    ini.WriteString(section, QStringLiteral("cbAadrJupitamineKohustuslik"), QStringLiteral("true"));
    ini.WriteString(section, QStringLiteral("cbAadrAnalyysiJupitaKohe"), QStringLiteral("1"));
    EXPECT_EQ(m.NormalizeDateText(typed), expected);
    EXPECT_TRUE(m.IsAadrJupitamineKohustuslik());
    EXPECT_TRUE(m.IsAadrJupitaKohe());
    EXPECT_TRUE(m.IsAadrJupitaKoheEE()); // follows the all-countries switch
    ini.WriteString(section, QStringLiteral("cbAadrAnalyysiJupitaKohe"), QStringLiteral("false"));
    // Now the all-countries switch is off, so IsAadrJupitaKoheEE can be true only through its own
    // key.
    ini.WriteString(section, QStringLiteral("cbAadrAnalyysiJupitaKoheEE"), QStringLiteral("TRUE"));
    ini.WriteString(section, QStringLiteral("cbAadrJupitamineKohustuslik"), QStringLiteral("0"));
    EXPECT_FALSE(m.IsAadrJupitaKohe());
    EXPECT_TRUE(m.IsAadrJupitaKoheEE());
    EXPECT_FALSE(m.IsAadrJupitamineKohustuslik());
}

// Needs a login but no open company. Without a broker SetFieldInputText puts the text into the
// field itself; with one it hands the text over and leaves the field to the broker.
TEST_F(ZQCacheTest, TypedFieldTextGoesToTheLookupBroker) {
    TdmZQMainData& m = zqLogin();
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("KONTO_NR"), zq::db::FieldType::VarChar, 10);
    ds.open();
    ds.append();
    zq::db::Field& f = ds.fieldByName(QStringLiteral("KONTO_NR"));
    m.SetFieldInputText(f, QStringLiteral("10"));
    EXPECT_EQ(f.asString(), QStringLiteral("10")); // no broker: as typed
    m.setLookupBroker(&broker);
    m.SetFieldInputText(f, QStringLiteral("Kassa"));
    EXPECT_EQ(broker.checked, QStringList{QStringLiteral("KONTO_NR=Kassa")});
    EXPECT_EQ(f.asString(), QStringLiteral("10"));
    m.setLookupBroker(nullptr);
}

} // namespace
