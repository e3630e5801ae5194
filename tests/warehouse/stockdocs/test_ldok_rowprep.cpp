// Rows on their way to the database: the special VAT code of the domestic
// reverse charge by item and date, the VAT lines computed per group and
// their totals, the clean-up of empty values, the calculated columns and
// the sales price of a chosen item.

#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::test {
namespace {

// Drives a real stock document through its head, row and VAT datasets and checks what the engine
// makes of them on posting. newSale opens a sales invoice and posts its head, row adds an item row
// under it, and rowValues reads one column back across the rows. The tests share the engine and
// the rates, items and partners inserted in SetUp. A form description decides whether VAT lines
// are computed or stored and which price column is used, so it is set before rows are added. Tests
// that open a document drop it again with CancelEdit.
class LDokRowPrep : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // The records cover the reasons for the reverse charge to apply or not: METALL carries
        // code 36, partner 190 is registered but foreign, 191 is domestic but has no number, and
        // rate 193 is zero. HINNATA is inserted without MYYGI_HIND so that the price search has an
        // item to fail on, and warehouse 12 gives a row something other than the head's warehouse.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (192, 'T20', 'Käibemaks 20%', 'EE', 0, 20)"),
             QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (193, 'T0', 'Käibemaks 0%', 'EE', 0, 0)"),
             // Metal products: reverse charged between domestic VAT payers from 2017.
             QStringLiteral(
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, "
                 "ART_KMS_ERI, KN_YHIK_KOEF) VALUES ('METALL', 'Vanametall', 'kg', 192, 10.004, 0, 36, "
                 "0.001)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, LADUSTATUD) "
                            "VALUES ('HINNATA', 'Hinnata teenus', 'tk', 192, 0)"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD, KMREGNR, "
                 "KMREG_KUUP) VALUES (190, 1, 0, 'Suomen Puu', 'TSPUU', 'FI', 'FI12345678', "
                 "DATE '2005-01-01')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                            "VALUES (191, 1, 0, 'Eraisik Mets', 'TEMETS', 'EE')"),
             QStringLiteral(
                 "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (12, 'Kõrvalladu', 'EE')")});
        // With variant 1 of the defaults the engine computes the VAT lines from the rows and
        // KMSource() is quKMStatic. Variant 2, used for the stored lines further down, makes it
        // quLDokKM.
        zq::ui::LDokForm::FillDefaults(m_sales, 1);
    }
    // A sales invoice on the built-in sales layout: VAT lines computed.
    void newSale(int partId, const QDate& kuup) {
        selectType("MYA");
        // The engine is handed the form's address, so the form has to outlive this call; that is
        // why m_sales is a member and not a local.
        engine->SetFormDesc(&m_sales);
        newDok("LAHTE_LADU");
        if (partId > 0)
            setHead("PART_ID", partId);
        setHead("DOK_KUUP", kuup);
        // The head is posted before any row is added, because the VAT code of a row depends on the
        // partner and the date the head holds by then. A partId of 0 leaves the partner unset,
        // which is a case of its own.
        engine->quLDokHead().post();
    }
    void row(const char* art, const char* summa, int kmId) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        // The item brings its own rate through the form's formula; the
        // rate chosen for the row comes after it, as in the window.
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(art));
        rows.setValue(QStringLiteral("KM_ID"), kmId);
        // Quantity 1 makes price and total the same amount, so summa is the VAT base of the row as
        // it stands. The total is typed last and so does not rest on what the price entry may have
        // worked out.
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QLatin1String(summa));
        rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QLatin1String(summa));
        rows.post();
    }
    // With 2010 as the start of registration, both 2016-12-31 and 2017-01-01 fall after it, so the
    // two boundary cases differ just in the arrangement's own first day.
    void prepareDatabases() override {
        // The company has been a VAT payer since before the arrangement began.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET KMREG_KUUP = DATE '2010-01-01' "
                                                "WHERE FIR_KOOD = 'DEMO'")});
    }
    // The column of every row as the engine holds it, null as "-".
    QString rowValues(const char* column) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        QStringList values;
        // The walk moves the cursor the tests share and leaves it at the end, so a test that goes
        // on with a particular row has to position the dataset again.
        for (rows.first(); !rows.eof(); rows.next()) {
            const zq::db::Field& f = rows.fieldByName(QLatin1String(column));
            values << (f.isNull() ? QStringLiteral("-") : f.asString().trimmed());
        }
        return values.join(u',');
    }
    zq::ui::LDokForm m_sales;
};

TEST_F(LDokRowPrep, TheDomesticReverseChargeByPartnerItemAndDate) {
    // In the first case the metal row of 100 gets code 36, so just the 50 of the other row is
    // taxed at 20 %, giving 10. Where partner or date rules the code out, the tax is 30, that is
    // 20 % of 150. The zero rate also ends at 10, but for another reason: the code is 0 and the
    // 100 is taxed at 0 %.
    const struct {
        const char* name;
        int partId;
        QDate kuup;
        int metallKmId;
        const char* codes;  // RIDA_KMS_ERI of the metal row and the pencil row
        double tax;         // SUM_KM_MAKSU_SUMMA
        // Rate and code together make a group. Two rows at rate 192 share one line when both have
        // code 0, but split into "0,36" when one of them is reverse charged. With rate 193 on the
        // metal row there are two lines again, both with code 0.
        const char* vatEri; // KM_KMS_ERI of the computed lines by rate
    } cases[] = {
        {"a domestic VAT payer in 2026", 1, QDate(2026, 1, 15), 192, "36,0", 10, "0,36"},
        {"the first day of the arrangement", 1, QDate(2017, 1, 1), 192, "36,0", 10, "0,36"},
        {"the day before it", 1, QDate(2016, 12, 31), 192, "0,0", 30, "0"},
        {"a foreign partner", 190, QDate(2026, 1, 15), 192, "0,0", 30, "0"},
        {"a domestic partner without a VAT number", 191, QDate(2026, 1, 15), 192, "0,0", 30, "0"},
        {"no partner", 0, QDate(2026, 1, 15), 192, "0,0", 30, "0"},
        {"a zero rate", 1, QDate(2026, 1, 15), 193, "0,0", 10, "0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newSale(c.partId, c.kuup);
        row("METALL", "100", c.metallKmId);
        row("PLIIATS", "50", 192);
        EXPECT_EQ(rowValues("RIDA_KMS_ERI"), QLatin1String(c.codes));
        // Fatal on purpose: the loop below reads quKMStatic directly, and its codes would say
        // nothing about the totals if the engine took the VAT from the stored lines.
        ASSERT_EQ(engine->KMSource(), &engine->quKMStatic());
        QList<int> eri;
        zq::db::QueryDataSet& km = engine->quKMStatic();
        for (km.first(); !km.eof(); km.next())
            eri << km.value(QStringLiteral("KM_KMS_ERI")).toInt();
        // The order of the computed lines is not part of the check, so vatEri in the table has to
        // be written in ascending order, while codes follows the order of the rows.
        std::sort(eri.begin(), eri.end());
        QStringList eriTexts;
        for (int e : eri)
            eriTexts << QString::number(e);
        EXPECT_EQ(eriTexts.join(u','), QLatin1String(c.vatEri));
        // The bases always count; the reverse-charged tax does not.
        EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("ALUNE_SUMMA")), 150);
        bool found = false;
        EXPECT_DOUBLE_EQ(engine->GetTotalsVar(QStringLiteral("SUM_KM_MAKSU_SUMMA"), found, nullptr), c.tax);
        EXPECT_TRUE(found);
        EXPECT_DOUBLE_EQ(engine->GetTotalsVar(QStringLiteral("SUM_KM_ALUNE_SUMMA"), found, nullptr), 150);
        // Drops the document so that the next case starts with a new head and without the rows of
        // this one.
        EXPECT_EQ(engine->CancelEdit(), -11);
    }
}

// Three rows make two lines: 10.00 and 0.05 join under rate 192 as a base of 10.05 with 2.01 of
// tax, and the 25.00 under rate 4 is a line of its own. The bases add up to 35.05.
TEST_F(LDokRowPrep, TheComputedVatLinesTaxEachGroupOnce) {
    newSale(190, QDate(2026, 1, 15));
    row("PLIIATS", "10.00", 192);
    row("VIHIK", "0.05", 192);
    row("RAAMAT", "25.00", 4);
    zq::db::QueryDataSet& km = engine->quKMStatic();
    ASSERT_TRUE(km.isActive());
    QStringList lines;
    // Amounts are taken as decimal text and not as doubles, so a difference in the fourth decimal
    // would show.
    for (km.first(); !km.eof(); km.next())
        lines << QStringLiteral("%1:%2/%3")
                     .arg(km.value(QStringLiteral("KM_ID")).toString(),
                          km.fieldByName(QStringLiteral("ALUNE_SUMMA")).asDecimal().toString(),
                          km.fieldByName(QStringLiteral("MAKSU_SUMMA")).asDecimal().toString());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("192:10.0500/2.0100")))
        << lines.join(u' ').toStdString() << ": 10.00 and 0.05 at 20 % give 2.01";
    EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("ALUNE_SUMMA")), 35.05);
    EXPECT_EQ(engine->CancelEdit(), -11);
}

// Stored VAT lines without the special code: on a domestic deal with
// reverse-charged items no tax of them counts.
TEST_F(LDokRowPrep, StoredVatLinesWithoutTheirCodeFollowTheDocument) {
    selectType("MYA");
    zq::ui::LDokForm form;
    zq::ui::LDokForm::FillDefaults(form, 2);
    engine->SetFormDesc(&form);
    newDok("LAHTE_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    ASSERT_EQ(engine->KMSource(), &engine->quLDokKM());
    zq::db::QueryDataSet& km = engine->quLDokKM();
    auto line = [&](int kmId, const char* alune, const char* maksu) {
        km.append();
        km.setValue(QStringLiteral("KM_ID"), kmId);
        km.fieldByName(QStringLiteral("ALUNE_SUMMA")).setText(QLatin1String(alune));
        km.fieldByName(QStringLiteral("MAKSU_SUMMA")).setText(QLatin1String(maksu));
        km.post();
    };
    // The document has no rows, so no item asks for the reverse charge, and the taxes of 20 and 10
    // both count although neither line has a code.
    line(192, "100", "20");
    line(192, "50", "10");
    EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("MAKSU_SUMMA")), 30);
    km.first();
    km.edit();
    // Code 36 on the first line takes its 20 out of the tax sum and leaves the 10 of the second,
    // while its base of 100 still counts towards the 150.
    km.setValue(QStringLiteral("KM_KMS_ERI"), 36);
    km.post();
    EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("MAKSU_SUMMA")), 10) << "the code decides line by line";
    EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("ALUNE_SUMMA")), 150);
    // The cursor is still on the first line after the post, so the base of 100 is the one deleted
    // and 50 remains.
    km.deleteRecord();
    EXPECT_DOUBLE_EQ(engine->KMReadSum(QStringLiteral("ALUNE_SUMMA")), 50) << "a deleted line is gone";
    EXPECT_EQ(engine->CancelEdit(), -11);
}

TEST_F(LDokRowPrep, EmptyValuesAreClearedAndARowKeepsItsOwnWarehouse) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT"));
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
    rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("5"));
    // A zero in these reference columns and the date 1899-12-30 both stand for no value, and
    // posting has to turn them into nulls. The date in PARTII_TOOTM_AEG shows that an ordinary
    // date is not cleared along with them.
    rows.setValue(QStringLiteral("KM_ID"), 0);
    rows.setValue(QStringLiteral("RIDA_LEPING_ID"), 0);
    rows.setValue(QStringLiteral("RIDA_PROJEKT_ID"), 0);
    rows.setValue(QStringLiteral("KOLBLIK_KUNI"), QDate(1899, 12, 30));
    rows.setValue(QStringLiteral("PARTII_TOOTM_AEG"), QDate(2025, 5, 1));
    rows.post();
    for (const char* column : {"KM_ID", "RIDA_LEPING_ID", "RIDA_PROJEKT_ID", "KOLBLIK_KUNI"})
        EXPECT_EQ(rowValues(column), QStringLiteral("-")) << column;
    EXPECT_EQ(rows.fieldByName(QStringLiteral("PARTII_TOOTM_AEG")).asDate(), QDate(2025, 5, 1));
    // Committing while retaining the transaction's context lets the test go on with the open
    // document, and the count below then looks at the table and not at the dataset's own copy.
    engine->trKanne().commitRetaining();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID AND KM_ID IS NULL "
                             "AND RIDA_LEPING_ID IS NULL AND KOLBLIK_KUNI IS NULL"),
              {{QStringLiteral("ID"), engine->GetOpenHeadId()}})
            .toInt(),
        1)
        << "stored without them";

    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT"));
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
    // LAHTE_LADU_ERINEV marks the row as having a warehouse of its own. The first row lacks the
    // mark and follows the head.
    rows.setValue(QStringLiteral("LAHTE_LADU_ERINEV"), 1);
    rows.setValue(QStringLiteral("LAHTE_LADU"), 12);
    rows.post();
    setHead("LAHTE_LADU", 12);
    engine->quLDokHead().post();
    // Going back to 1 is what tells the two rows apart: with the head at 12 both would read the
    // same, but at 1 a marked row that had followed the head would have lost its 12.
    setHead("LAHTE_LADU", 1);
    engine->quLDokHead().post();
    // Changing the quantity sends each row through posting again with the head back at warehouse
    // 1, so the check covers the row's own rules as well as the change of the head.
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
        rows.post();
    }
    EXPECT_EQ(rowValues("LAHTE_LADU"), QStringLiteral("1,12"));
    EXPECT_EQ(engine->CancelEdit(), -11);
}

TEST_F(LDokRowPrep, CalculatedColumnsOfARow) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    auto add = [&](const char* art, const char* kogus, const char* kokku, const char* soetus) {
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(art));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(kogus));
        rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QLatin1String(kokku));
        rows.fieldByName(QStringLiteral("VIIMANE_OSTU_SOETUS")).setText(QLatin1String(soetus));
        rows.post();
    };
    // METALL has a KN_YHIK_KOEF of 0.001, so 2000 gives 2.000 in KN_KOGUS. The margin is a share
    // of the sales price: 20000 / 2000 is 10 a unit, and (10 - 6) / 10 is 40 %. Measured against
    // the cost it would be 66.67.
    add("METALL", "2000", "20000", "6");
    add("PLIIATS", "0", "0", "1");
    // Reopening reads the rows afresh, so the columns are checked as calculated for fetched rows
    // and not as left over from the editing.
    rows.close();
    rows.open();
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KN_KOGUS")).asDecimal().rescaled(3).toString(),
              QStringLiteral("2.000"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("MYYGIKATE_PROTS")).asDecimal().rescaled(2).toString(),
              QStringLiteral("40.00"));
    rows.next();
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("KN_KOGUS")).asDecimal().isZero());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("MYYGIKATE_PROTS")).isNull()) << "no quantity, no margin";
    EXPECT_EQ(engine->CancelEdit(), -11);
}

TEST_F(LDokRowPrep, ThePriceColumnFollowsTheForm) {
    // val and valKm switch the two price columns on, and the formula flags make a column
    // calculated from the other. HIND_VAL wins while it is on, except when byItem is set, HIND_VAL
    // has a formula and HIND_VAL_KM is on without one. With HIND_VAL off, HIND_VAL_KM is taken
    // even if it has a formula.
    const struct {
        bool val, valFormula, valKm, valKmFormula, byItem;
        const char* column;
    } cases[] = {
        {true, false, true, false, true, "HIND_VAL"}, {true, true, true, false, true, "HIND_VAL_KM"},
        {true, true, true, true, true, "HIND_VAL"},   {true, true, true, false, false, "HIND_VAL"},
        {true, true, false, false, true, "HIND_VAL"}, {false, false, true, true, true, "HIND_VAL_KM"},
        {false, false, false, false, true, ""},
    };
    selectType("MYA");
    EXPECT_EQ(engine->GetHinnaVeerg(true), QString()) << "the stored form of the type has no rows table";
    for (const auto& c : cases) {
        zq::ui::LDokForm form;
        zq::ui::TGridDesc* grid = form.AddGrid(QStringLiteral("Read"), QStringLiteral("L_DOK_READ"));
        grid->AddColumn(QStringLiteral("HIND_VAL"), QStringLiteral("Hind"), QStringLiteral("HIND_VAL"), true,
                        c.val, 0, 60, true, c.valFormula ? QStringLiteral("HIND_VAL_KM / 1.2") : QString());
        grid->AddColumn(QStringLiteral("HIND_VAL_KM"), QStringLiteral("Hind KM-ga"),
                        QStringLiteral("HIND_VAL_KM"), true, c.valKm, 0, 60, true,
                        c.valKmFormula ? QStringLiteral("HIND_VAL * 1.2") : QString());
        engine->SetFormDesc(&form);
        EXPECT_EQ(engine->GetHinnaVeerg(c.byItem), QLatin1String(c.column))
            << c.val << c.valFormula << c.valKm << c.valKmFormula << c.byItem;
    }
    // The last form went out of scope with the loop, so the engine must not be left pointing at
    // it.
    engine->SetFormDesc(nullptr);
}

TEST_F(LDokRowPrep, AChosenItemGetsItsSalesPriceOnASalesInvoice) {
    zq::ui::LDokForm form;
    zq::ui::TGridDesc* grid = form.AddGrid(QStringLiteral("Read"), QStringLiteral("L_DOK_READ"));
    // HIND_VAL is off and HIND_VAL_KM on, so the price goes to the column that includes VAT. The
    // form has no formulas, so here the item does not bring its rate along and choose has to set
    // it.
    grid->AddColumn(QStringLiteral("HIND_VAL"), QStringLiteral("Hind"), QStringLiteral("HIND_VAL"), true,
                    false, 0, 60, true);
    grid->AddColumn(QStringLiteral("HIND_VAL_KM"), QStringLiteral("Hind KM-ga"),
                    QStringLiteral("HIND_VAL_KM"), true, true, 0, 60, true);
    engine->ArtMuutOtsiHind = true;
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    // The order matters: setting ART_ID starts the price search, which needs the rate of the row
    // to be there already, and the serial number has to be filled before it for the clearing to be
    // seen.
    auto choose = [&](const char* art, int kmId) {
        rows.append();
        if (kmId > 0)
            rows.setValue(QStringLiteral("KM_ID"), kmId);
        rows.setValue(QStringLiteral("SERIAL_NUMBER"), QStringLiteral("SN-1"));
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(art));
    };

    selectType("MYA");
    engine->SetFormDesc(&form);
    newDok("LAHTE_LADU");
    // 10.004 plus 20 % is 12.0048, which is 12.00 at two decimals.
    choose("METALL", 192);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).asDecimal().rescaled(2).toString(),
              QStringLiteral("12.00"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("SERIAL_NUMBER")).isNull())
        << "a new item clears the serial number";
    rows.cancel();
    // Without a rate the price including VAT cannot be worked out. The search started by the item
    // change stays silent, and the direct call below is the one that tells the user why.
    choose("METALL", 0);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).isNull());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << "an item change shows no message";
    EXPECT_FALSE(engine->GetArtMyygiHind(QStringLiteral("HIND_VAL_KM"), true));
    rows.cancel();
    choose("HINNATA", 192);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).isNull());
    EXPECT_FALSE(engine->GetArtMyygiHind(QStringLiteral("HIND_VAL_KM"), true));
    EXPECT_FALSE(engine->GetArtMyygiHind(QStringLiteral("HIND_VAL"), true)) << "not the form's price column";
    // Exactly two messages, from the direct calls that met a missing rate and a missing price. The
    // call for HIND_VAL returned false without adding one.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Rea käibemaksumäär väärtustamata"),
                                               QStringLiteral("Ei leia artikli müügihinda")}));
    rows.cancel();

    engine->ArtMuutOtsiHind = false;
    choose("METALL", 192);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).isNull()) << "the preference is off";
    EXPECT_TRUE(engine->GetArtMyygiHind(QStringLiteral("HIND_VAL_KM"), true)) << "the price key asks anyway";
    EXPECT_EQ(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).asDecimal().rescaled(2).toString(),
              QStringLiteral("12.00"));
    rows.cancel();
    EXPECT_EQ(engine->CancelEdit(), -11);

    // Another document type gets no price.
    engine->ArtMuutOtsiHind = true;
    selectType("SL");
    engine->SetFormDesc(&form);
    newDok("SIHT_LADU");
    // Form, item, rate and preference are the same as in the first check, so the missing price
    // comes from the document type alone.
    choose("METALL", 192);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("HIND_VAL_KM")).isNull());
    rows.cancel();
    EXPECT_EQ(engine->CancelEdit(), -11);
}

} // namespace
} // namespace zq::test
