/*
 * Checks the answers TKanneLookups gives about partners, contracts, VAT numbers, special scheme
 * periods and names, using rows the tests put into the demo company's database. The fixture adds
 * two partners and two locations before each test and borrows the lookups object from the
 * journal-entry module, so the pointer is good for as long as that module lives. Many answers
 * depend on a date or on an order of fallbacks, so the tests ask on both sides of a limit and at
 * different steps of the fallback. Where a lookup is tested against an open entry or its current
 * row, NewKanne is called first.
 */
#include "core/db/querydataset.h"
#include "ledger/journal/kanne_lookups.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// Partners with and without locations, in the demo company whose own
// registration is EE101234568 from 1.3.2020, with locations in the partner
// register's location table.
class KanneLookups : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // Location 81 has its own country and number, location 82 has neither, and partner 802 has
        // neither. The parameter EILE is bound to today, so the number of location 81 has today as
        // its end date.
        exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP) "
                             "VALUES (801, 'Soome', 'FI', 'FI111', '2020-01-01')"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (802, 'Riigita')"),
              QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD, KMREGNR, "
                             "KMREG_KUUP, KMREG_KUSTUT_KUUP) VALUES (81, 801, 'Läti ladu', 'LV', 'LV222', "
                             "'2021-01-01', :EILE)"),
              QStringLiteral(
                  "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI) VALUES (82, 801, 'Riigita koht')")},
             {{QStringLiteral("EILE"), QDate::currentDate()}});
        lookups = &kanne->Lookups();
    }
    zq::journal::TKanneLookups* lookups = nullptr;
};

TEST_F(KanneLookups, CountryFallsBackFromLocationToPartnerToCompany) {
    struct Case {
        // Zero stands for none. A missing location moves on to the partner, but a missing partner
        // ends the search at once, without reaching the company.
        int partId, kohtId;
        const char* riik;
    };
    const Case cases[] = {
        {801, 81, "LV"},                 // the location's own country
        {801, 82, "FI"},                 // a location without one: the partner's
        {801, 0, "FI"},  {802, 0, "EE"}, // a partner without one: the company's
        {0, 0, ""},                      // no partner: nothing
        {802, 81, "EE"},                 // the location of another partner does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookups->GetPartnerRiigiKood(c.partId, c.kohtId), QLatin1String(c.riik))
            << c.partId << "/" << c.kohtId;
    EXPECT_EQ(lookups->GetOmaRiigiKood(0), QStringLiteral("EE"));
}

TEST_F(KanneLookups, VatNumbersAtADate) {
    const QDate today = QDate::currentDate();
    // The location's number ended today: empty, without falling back.
    EXPECT_EQ(lookups->GetPartnerKmkr(801, 81, today), QString());
    // The end date itself no longer counts: ending today, the number is last valid yesterday.
    EXPECT_EQ(lookups->GetPartnerKmkr(801, 81, today.addDays(-1)), QStringLiteral("LV222"));
    // Location 82 never had a number, so the partner's is used. An ended number, as with location
    // 81, blocks this fallback.
    EXPECT_EQ(lookups->GetPartnerKmkr(801, 82, today), QStringLiteral("FI111"));
    EXPECT_EQ(lookups->GetPartnerKmkr(801, 0, QDate(2019, 12, 31)), QString());
    EXPECT_EQ(lookups->GetPartnerKmkr(802, 0, today), QString());
    // The start date counts: the number is there on 1 March 2020 and not yet on 29 February, the
    // day before.
    EXPECT_EQ(lookups->GetOmaKmkr(0, QDate(2020, 3, 1)), QStringLiteral("EE101234568"));
    EXPECT_EQ(lookups->GetOmaKmkr(0, QDate(2020, 2, 29)), QString());
}

TEST_F(KanneLookups, ContractByReferencePrefersTheOneInForce) {
    exec({QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER, ALGUS, LOPP) "
                         "VALUES (91, 'Lõppenud', '5555', '2024-01-01', '2024-12-31')"),
          QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER, ALGUS, LOPP) "
                         "VALUES (92, 'Kehtiv', '5555', '2023-01-01', NULL)"),
          QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER, ALGUS, LOPP) "
                         "VALUES (93, 'Vana', '6666', '2020-01-01', '2020-12-31')"),
          QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER, ALGUS, LOPP) "
                         "VALUES (94, 'Vanem', '6666', '2019-01-01', '2019-12-31')")});
    // On 1.3.2025 contract 91 has ended, while 92 has no end and is still in force.
    EXPECT_EQ(lookups->FindLepingByViide(QStringLiteral("5555"), QDate(2025, 3, 1)), 92);
    // On 1.6.2024 both contracts are in force, and 91 wins with the later start, 2024 against
    // 2023. The spaces around the number are ignored.
    EXPECT_EQ(lookups->FindLepingByViide(QStringLiteral(" 5555 "), QDate(2024, 6, 1)), 91);
    // Both ended: the latest start.
    EXPECT_EQ(lookups->FindLepingByViide(QStringLiteral("6666"), QDate(2025, 3, 1)), 93);
    EXPECT_EQ(lookups->FindLepingByViide(QStringLiteral("7777"), QDate(2025, 3, 1)), 0);
    EXPECT_EQ(lookups->FindLepingByViide(QString(), QDate(2025, 3, 1)), 0);
}

TEST_F(KanneLookups, PartnerOfASubAccountAndItsReferenceNumber) {
    exec({QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (801, 1, 4711)")});
    EXPECT_EQ(lookups->GetPartnerByAllkonto(4711), 801);
    EXPECT_EQ(lookups->GetPartnerByAllkonto(4712), 0);
    EXPECT_EQ(lookups->GetPartnerByAllkonto(0), 0);
    // A partner id of 0 and an unknown partner give the same -2.
    EXPECT_EQ(lookups->GetPartnerIsikuTyyp(0), -2);
    EXPECT_EQ(lookups->GetPartnerIsikuTyyp(999), -2);

    kanne->NewKanne(0);
    const QString nr = lookups->GetPartnerViitenumber(802);
    EXPECT_FALSE(nr.isEmpty());
    EXPECT_EQ(lookups->GetPartnerViitenumber(802), nr); // kept, not made again
    kanne->CloseKanne(true);
    // The entry was closed without being posted, yet the number made for the partner is stored in
    // PARTNER, so it does not depend on the entry's fate.
    EXPECT_EQ(
        value(QStringLiteral("SELECT VIITENUMBER FROM PARTNER WHERE PART_ID = 802")).toString().trimmed(),
        nr);
    EXPECT_EQ(lookups->GetPartnerViitenumber(0), QString());
}

TEST_F(KanneLookups, OssFromItsStartUntilTheDayBeforeItsEnd) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET OSS_ERIKORD_ALATES = '2025-01-01', "
                                            "OSS_ERIKORD_KUNI = '2025-12-31' WHERE FIR_KOOD = 'DEMO'")});
    // The module goes before the company it works on is closed, and a new one is made after the
    // reopening that picks up the changed dates. The fixture's lookups pointer is dangling from
    // here on, hence the local reference.
    kanne.reset();
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    kanne = std::make_unique<TestKanne>(zq());
    zq::journal::TKanneLookups& l = kanne->Lookups();
    EXPECT_EQ(l.IsOmaOss(QDate(2024, 12, 31)), 0);
    EXPECT_EQ(l.IsOmaOss(QDate(2025, 1, 1)), 1);
    EXPECT_EQ(l.IsOmaOss(QDate(2025, 12, 30)), 1);
    EXPECT_EQ(l.IsOmaOss(QDate(2025, 12, 31)), 0);
    // The date lies inside the OSS period, but no IOSS dates were set, so the two schemes are
    // judged separately.
    EXPECT_EQ(l.IsOmaIoss(QDate(2025, 6, 1)), 0);
}

TEST_F(KanneLookups, NamesOfCountryCurrencyAndVatCodeFromTheRow) {
    kanne->NewKanne(0); // the demo company has the standard rate 24
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    // The names are looked up from the codes of the current row, so an appended row that is never
    // saved is enough; cancel() discards it at the end.
    rows.append();
    rows.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
    rows.setValue(QStringLiteral("KM_KOOD"), QStringLiteral("24"));
    rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("USD"));
    EXPECT_EQ(lookups->GetKMKoodNimi(), QStringLiteral("EE: Käibemaks 24%"));
    EXPECT_EQ(lookups->GetKMKoodNimi(QStringLiteral("99")), QString());
    EXPECT_EQ(lookups->GetValuutaNimi(), QStringLiteral("USA dollar"));
    // An empty country code still gives a name by default; passing false turns that off.
    EXPECT_FALSE(lookups->GetRiikNimi(QString()).isEmpty());
    EXPECT_EQ(lookups->GetRiikNimi(QString(), false), QString());
    rows.cancel();
}

} // namespace
} // namespace zq::test
