// The sales price of a document row: the list that holds on the date (the
// document's, the contract's, the partner's or the default one, exchanged
// by the replacement rule), the partner's special prices with their
// conditions, the contract discounts, fixed lists and fixed special prices;
// and a sales invoice's row that takes the price when its item is chosen.

#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::test {
namespace {

// Seeds lists, partners, special prices and discounts whose figures differ, so that the price
// returned tells which rule won. The first test asks the database procedure directly, the second
// runs it on the demo company's own customer, and the last goes through the engine and a document
// row.
class LDokSalesPrice : public LDokTest {
protected:
    // Before the company opens, so that its transactions see the rows.
    void prepareDatabases() override {
        // Statements are collected in order of reference: a row that names another from this batch
        // comes after it. That is why list 55 precedes 51 and 51 precedes 50, and why partners
        // come before their contract, special prices and discounts.
        QStringList sql;
        // Items priced at 10 on their cards; HT1 and HT2 also in lists.
        for (const char* art : {"HT1", "HT2", "HT3", "HT4", "HT5", "HT6"})
            sql << QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND) "
                                  "VALUES ('%1', 'Hinnatav %1', 'tk', 1, 10)")
                       .arg(QLatin1String(art));
        // A (50) is replaced by B (51) from 1 March, B by C (55) from 1 April.
        sql << QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (55, 'Uusim', 'EUR')")
            << QStringLiteral(
                   "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, ASENDUS_HK_ID, ASENDUS_HK_ALATES) VALUES "
                   "(51, 'Uus', 'EUR', 55, DATE '2026-04-01')")
            << QStringLiteral(
                   "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, ASENDUS_HK_ID, ASENDUS_HK_ALATES) VALUES "
                   "(50, 'Vana', 'EUR', 51, DATE '2026-03-01')")
            << QStringLiteral(
                   "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, FIX_HIND) VALUES (52, 'Fiks', 'EUR', 1)")
            << QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, VAIKIMISI_SOODUS) VALUES (53, "
                              "'Soodus', 'EUR', 1)")
            << QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI) VALUES (54, "
                              "'Üld', 'EUR', 1)");
        // HT1 costs 8, 7, 6.5 and 9.5 in lists 50, 51, 55 and 54, and HT2 costs 9, 9.5, 8.5 and
        // 9.8 in lists 50, 52, 53 and 54. HT3, HT4 and HT6 are in none of them and fall back to
        // the 10 on the card.
        const struct {
            int hk;
            const char* art;
            const char* hind;
        } rows[] = {{50, "HT1", "8"},   {50, "HT2", "9"},   {50, "HT5", "8"},
                    {51, "HT1", "7"},   {55, "HT1", "6.5"}, {52, "HT2", "9.5"},
                    {53, "HT2", "8.5"}, {54, "HT1", "9.5"}, {54, "HT2", "9.8"}};
        for (const auto& r : rows)
            sql << QStringLiteral(
                       "INSERT INTO HK_RIDA (HK_ID, ART_ID, HIND, HK_KIR_ID) VALUES (%1, '%2', %3, 1)")
                       .arg(r.hk)
                       .arg(QLatin1String(r.art), QLatin1String(r.hind));
        // 95 takes list 50, 96 has been moved to its replacement 51; 97 has
        // the special prices, 98 the discounts and a contract on the fixed list.
        const struct {
            int id;
            const char* hk;
        } partners[] = {{95, "50"}, {96, "51"}, {97, "NULL"}, {98, "NULL"}};
        // The list is held as text so that NULL can be spliced in as a literal for the partners
        // without a list of their own.
        for (const auto& p : partners)
            sql << QStringLiteral(
                       "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD, "
                       "DEF_HK_ID) VALUES (%1, 1, 0, 'Ostja %1', 'O%1', 'EE', %2)")
                       .arg(p.id)
                       .arg(QLatin1String(p.hk));
        // The contract belongs to partner 98 and brings in list 52, the one with the fixed prices.
        // Partner 98 has no list itself, so list 52 is used just when the contract is given.
        sql << QStringLiteral(
            "INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID, HK_ID) VALUES (98, 'Raamleping', 98, 52)");
        // Each string holds the values in the column order of the insert below: partner, item,
        // currency, price, discount, fixed flag, valid from, valid until, most payment days and
        // least quantity. A null condition does not restrict the price.
        const char* special[] = {
            // HT1: in January only.
            "97, 'HT1', 'EUR', 6, NULL, 0, DATE '2026-01-01', DATE '2026-01-31', NULL, NULL",
            // HT2: from ten pieces.
            "97, 'HT2', 'EUR', 7, NULL, 0, NULL, NULL, NULL, 10",
            // HT3: for a payment term of at most 14 days.
            "97, 'HT3', 'EUR', 7, NULL, 0, NULL, NULL, 14, NULL",
            // HT4: tied to delivery term 2 (below).
            "97, 'HT4', 'EUR', 7, NULL, 0, NULL, NULL, NULL, NULL",
            // HT5: two fixed prices above the list's 8 and a cheaper loose one.
            "97, 'HT5', 'EUR', 9, NULL, 1, NULL, NULL, NULL, NULL",
            "97, 'HT5', 'EUR', 9.2, NULL, 1, NULL, NULL, NULL, NULL",
            "97, 'HT5', 'EUR', 5, NULL, 0, NULL, NULL, NULL, NULL",
            // HT6: 20 % off the list price.
            "97, 'HT6', NULL, NULL, 20, 0, NULL, NULL, NULL, NULL",
        };
        // Ids are raised before use, so the rows get 901, 902 and so on in the order of the array.
        // The HT4 row is the fourth and becomes 904, the id that the delivery term below refers
        // to; a row put in before it would move that tie to another price.
        int id = 900;
        for (const char* s : special)
            sql << QStringLiteral(
                       "INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, "
                       "SOODUSTUS, FIX_HIND, KEHTIV_ALATES, KEHTIV_KUNI, MAX_MAKSE_PAEVI, MIN_KOGUS) "
                       "VALUES (%1, %2)")
                       .arg(++id)
                       .arg(QLatin1String(s));
        // Discount 90 has no contract and gives partner 98 a general 5 %. Discount 91 gives 10 %
        // under contract 98 until 30 June, which lets a date in July show the return to 5 %.
        sql << QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (904, 2)")
            << QStringLiteral(
                   "INSERT INTO PART_LEP_SOODUST (PART_LEP_SOODUST_ID, PART_ID, LEPING_ID, SOODUSTUS, "
                   "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (90, 98, NULL, 5, NULL, NULL)")
            << QStringLiteral(
                   "INSERT INTO PART_LEP_SOODUST (PART_LEP_SOODUST_ID, PART_ID, LEPING_ID, SOODUSTUS, "
                   "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (91, 98, 98, 10, NULL, DATE '2026-06-30')");
        execAsOwner(sysFirma, sql);
    }
};

// Every case is one call of ART_MYYGI_HIND with its own date, quantity, terms and list, so the
// cases do not depend on each other and a new one can go anywhere in the table.
TEST_F(LDokSalesPrice, TheProcedureChoosesAmongListsSpecialPricesAndDiscounts) {
    const QVariant none;
    // A zero in an id column stands for "not given" and is sent as null. Some results worked out:
    // 9.0250 is the default list's 9.5 less 5 %, 8.5500 is the fixed list's 9.5 less the
    // contract's 10 %, and 125.1728 is list 50's 8 euros at 15.6466 kroons. With HT5 the fixed 9
    // wins although the list has 8 and a loose special price 5.
    const struct {
        const char* what;
        const char* art;
        int part;
        const char* val;
        QDate date;
        const char* kogus;
        int makseT, tarneT, leping, hk;
        const char* hind; // nullptr: no row
    } cases[] = {
        {"the partner's list", "HT1", 95, "EUR", {2026, 2, 28}, "1", 0, 0, 0, 0, "8.0000"},
        {"the replacing list from its first day", "HT1", 95, "EUR", {2026, 3, 1}, "1", 0, 0, 0, 0, "7.0000"},
        {"a moved partner before the replacement",
         "HT1",
         96,
         "EUR",
         {2026, 2, 28},
         "1",
         0,
         0,
         0,
         0,
         "8.0000"},
        {"a moved partner after it", "HT1", 96, "EUR", {2026, 3, 1}, "1", 0, 0, 0, 0, "7.0000"},
        {"one step only: A's partner stays on B", "HT1", 95, "EUR", {2026, 4, 15}, "1", 0, 0, 0, 0, "7.0000"},
        {"B's partner goes on to C", "HT1", 96, "EUR", {2026, 4, 15}, "1", 0, 0, 0, 0, "6.5000"},
        {"the document's list before the partner's",
         "HT1",
         95,
         "EUR",
         {2026, 2, 28},
         "1",
         0,
         0,
         0,
         54,
         "9.5000"},
        {"the list's price in another currency",
         "HT1",
         95,
         "EEK",
         {2026, 2, 28},
         "1",
         0,
         0,
         0,
         0,
         "125.1728"},
        {"the default list without any other", "HT1", 0, "EUR", {2026, 2, 28}, "1", 0, 0, 0, 0, "9.5000"},
        {"the item's own price when no list has it",
         "HT3",
         0,
         "EUR",
         {2026, 2, 28},
         "1",
         0,
         0,
         0,
         0,
         "10.0000"},
        {"a cheaper discount list wins", "HT2", 95, "EUR", {2026, 2, 28}, "1", 0, 0, 0, 0, "8.5000"},
        {"a fixed list ignores the discount list",
         "HT2",
         95,
         "EUR",
         {2026, 2, 28},
         "1",
         0,
         0,
         0,
         52,
         "9.5000"},
        {"a special price within its dates", "HT1", 97, "EUR", {2026, 1, 15}, "1", 0, 0, 0, 0, "6.0000"},
        {"a special price after its dates", "HT1", 97, "EUR", {2026, 2, 1}, "1", 0, 0, 0, 0, "9.5000"},
        {"below the minimum quantity", "HT2", 97, "EUR", {2026, 2, 1}, "9", 0, 0, 0, 0, "8.5000"},
        {"at the minimum quantity", "HT2", 97, "EUR", {2026, 2, 1}, "10", 0, 0, 0, 0, "7.0000"},
        {"a returned minimum quantity", "HT2", 97, "EUR", {2026, 2, 1}, "-10", 0, 0, 0, 0, "7.0000"},
        {"a payment term of 14 days", "HT3", 97, "EUR", {2026, 2, 1}, "1", 1, 0, 0, 0, "7.0000"},
        {"a payment term of 30 days", "HT3", 97, "EUR", {2026, 2, 1}, "1", 3, 0, 0, 0, "10.0000"},
        {"the tied delivery term", "HT4", 97, "EUR", {2026, 2, 1}, "1", 0, 2, 0, 0, "7.0000"},
        {"another delivery term", "HT4", 97, "EUR", {2026, 2, 1}, "1", 0, 1, 0, 0, "10.0000"},
        {"no delivery term", "HT4", 97, "EUR", {2026, 2, 1}, "1", 0, 0, 0, 0, "10.0000"},
        {"an untied price holds for any term", "HT3", 97, "EUR", {2026, 2, 1}, "1", 0, 1, 0, 0, "7.0000"},
        {"the lowest fixed price beats a cheaper list",
         "HT5",
         97,
         "EUR",
         {2026, 2, 1},
         "1",
         0,
         0,
         0,
         50,
         "9.0000"},
        {"a discount row takes 20 % off", "HT6", 97, "EUR", {2026, 2, 1}, "1", 0, 0, 0, 0, "8.0000"},
        {"the general discount", "HT1", 98, "EUR", {2026, 2, 1}, "1", 0, 0, 0, 0, "9.0250"},
        {"the contract's list and larger discount",
         "HT2",
         98,
         "EUR",
         {2026, 2, 1},
         "1",
         0,
         0,
         98,
         0,
         "8.5500"},
        {"the contract's discount after its end", "HT2", 98, "EUR", {2026, 7, 1}, "1", 0, 0, 98, 0, "9.0250"},
        {"an unknown item", "POLE", 97, "EUR", {2026, 2, 1}, "1", 0, 0, 0, 0, nullptr},
    };
    // Turns the zeros of the table into SQL nulls, since the procedure would otherwise be asked
    // for a partner, term or list with id 0.
    auto idOrNull = [&](int id) { return id > 0 ? QVariant(id) : none; };
    // Quantities go through Decimal, so they are passed as exact numbers, among them the -10 of a
    // return, which meets the minimum of ten just as 10 does.
    for (const auto& c : cases) {
        const QVariantMap params{
            {QStringLiteral("ART"), QString::fromLatin1(c.art)},
            {QStringLiteral("PART"), idOrNull(c.part)},
            {QStringLiteral("VAL"), QString::fromLatin1(c.val)},
            {QStringLiteral("KUUP"), c.date},
            {QStringLiteral("KOGUS"), zq::Decimal::fromString(QString::fromLatin1(c.kogus)).toVariant()},
            {QStringLiteral("MAKSE"), idOrNull(c.makseT)},
            {QStringLiteral("TARNE"), idOrNull(c.tarneT)},
            {QStringLiteral("LEPING"), idOrNull(c.leping)},
            {QStringLiteral("HK"), idOrNull(c.hk)}};
        // The count and the price are joined into one text, so a case fails also when the
        // procedure returns more than one row. COALESCE is needed because MAX over no rows is
        // null, and a null would wipe out the whole joined text; an unknown item thus gives "0:".
        const QString result =
            value(QStringLiteral(
                      "SELECT CAST(COUNT(*) AS VARCHAR(5)) || ':' || COALESCE(CAST(MAX(HIND) AS "
                      "VARCHAR(30)), '') FROM ART_MYYGI_HIND(:ART, :PART, :VAL, :KUUP, :KOGUS, :MAKSE, "
                      ":TARNE, :LEPING, :HK)"),
                  params)
                .toString();
        EXPECT_EQ(result, c.hind ? QStringLiteral("1:") + QLatin1String(c.hind) : QStringLiteral("0:"))
            << c.what;
    }
}

// The demo customer's special price tied to collecting at the factory, and
// its discount row on markers, beside its general discount of 5 %.
TEST_F(LDokSalesPrice, TheDemoCustomersSpecialPrices) {
    // These prices come from the demo company's own data: the seeded lists hold neither VIHIK nor
    // MARKER. 1.1400 is 1.20 less the general 5 %, and 1.7100 is 1.90 less 10 %. The 5 % is not
    // taken off on top of that, which would give 1.6245.
    const struct {
        const char* what;
        const char* art;
        int tarneT;
        const char* kogus;
        const char* hind;
    } cases[] = {
        {"collected at the factory", "VIHIK", 2, "10", "0.9900"},
        {"delivered: the general discount", "VIHIK", 1, "10", "1.1400"},
        {"fewer than ten", "VIHIK", 2, "9", "1.1400"},
        {"10 % off the marker's 1.90", "MARKER", 1, "1", "1.7100"},
    };
    // The partner, the date and the payment term are the same in all cases, so the differences
    // come from the item, the quantity and the delivery term.
    for (const auto& c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT CAST(HIND AS VARCHAR(30)) FROM ART_MYYGI_HIND(:ART, 1, 'EUR', "
                                       "DATE '2026-01-15', :KOGUS, 1, :TARNE, NULL, NULL)"),
                        {{QStringLiteral("ART"), QString::fromLatin1(c.art)},
                         {QStringLiteral("KOGUS"),
                          zq::Decimal::fromString(QString::fromLatin1(c.kogus)).toVariant()},
                         {QStringLiteral("TARNE"), c.tarneT}})
                      .toString(),
                  QLatin1String(c.hind))
            << c.what;
}

// A chosen item on a sales invoice takes the list's price, or the partner's
// special price where one holds.
TEST_F(LDokSalesPrice, ASalesInvoiceRowTakesTheListOrTheSpecialPrice) {
    // The form lives on the stack while the engine belongs to the fixture, so the engine has to
    // let go of it before the test ends.
    zq::ui::LDokForm form;
    zq::ui::TGridDesc* grid = form.AddGrid(QStringLiteral("Read"), QStringLiteral("L_DOK_READ"));
    // Gives the form's row grid its price column, HIND_VAL, the field that the test reads back.
    grid->AddColumn(QStringLiteral("HIND_VAL"), QStringLiteral("Hind"), QStringLiteral("HIND_VAL"), true,
                    true, 0, 60, true);
    // Switched on before any row exists, so that choosing an item looks up its price.
    engine->ArtMuutOtsiHind = true;
    selectType("MYA");
    engine->SetFormDesc(&form);
    newDok("LAHTE_LADU");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    // No document date is set here, so the one from newDok counts. The 6 for partner 97 holds just
    // in January 2026 and the 8 of list 50 until the end of February, so the new document has to
    // be dated in that January.
    const struct {
        int part;
        int hk;
        const char* art;
        const char* hind;
    } cases[] = {
        {95, 50, "HT1", "8.0000"},
        {97, 0, "HT1", "6.0000"},
        {97, 0, "HT6", "8.0000"},
    };
    // HK_ID is written in each round, as null when the case has none; otherwise list 50 of the
    // first case would stay on the document for partner 97.
    for (const auto& c : cases) {
        setHead("PART_ID", c.part);
        setHead("HK_ID", c.hk > 0 ? QVariant(c.hk) : QVariant());
        // The head is posted before the row is appended, so the partner and the list are in place
        // when the item asks for its price.
        engine->quLDokHead().post();
        rows.append();
        // The quantity goes in before the item, because setting ART_ID is what starts the price
        // search, and special prices can depend on the quantity.
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(c.art));
        // Rescaled to four decimals so that the text compares equal whatever scale the field
        // itself carries.
        EXPECT_EQ(rows.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().rescaled(4).toString(),
                  QLatin1String(c.hind))
            << c.part << " " << c.art;
        // The row is dropped unposted, so the next case changes the partner on a document without
        // rows.
        rows.cancel();
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(engine->CancelEdit(), -11);
    // Clears the engine's pointer while the form still exists; the form is destroyed at the
    // closing brace, before the fixture and its engine.
    engine->SetFormDesc(nullptr);
}

} // namespace
} // namespace zq::test
