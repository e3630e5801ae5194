// The screen form's formulas drive a stock document's row sums and the
// head values computed from them.

#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::test {
namespace {

// Makes sales documents under a form layout, changes a row or the head, and checks which values
// the layout's formulas recompute. The layout is given to the engine before the document is made,
// by selectSales for the built-in one or by SetFormDesc for one a test has altered. Row sums feed
// the head's totals, so a single change is followed from the typed field up to the amount to pay.
// Amounts are compared as texts with two decimals, whatever scale the stored value has.
class LDokFormulas : public LDokTest {
protected:
    // The demo sales type with the built-in sales layout, as the window
    // gives a type without a screen form of its own.
    void selectSales() {
        // The types are loaded before the look-up, which searches the loaded set.
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        ASSERT_NE(desc, nullptr);
        zq::ui::LDokForm& form = desc->screenForm();
        // Only a form with neither controls nor grids is filled, so a layout the type already has
        // is not overwritten.
        if (form.Controls().Count() == 0 && form.Grids().Count() == 0)
            zq::ui::LDokForm::FillDefaultLayout(form, 1);
        engine->SelectTehLiik(*desc);
    }
    QString rowText(const char* field) {
        return engine->quLDokRead().fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
    QString headText(const char* field) {
        return engine->quLDokHead().fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
    // Works on the first row, which is the one row of the documents that use it. The post
    // completes the change before the caller reads the sums.
    void changeRow(const char* field, const char* text) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.first();
        rows.edit();
        rows.fieldByName(QLatin1String(field)).setText(QLatin1String(text));
        rows.post();
    }
};

TEST_F(LDokFormulas, ChangingAnExistingRowRecomputesItsSumsAndTheTotals) {
    selectSales();
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
    // The steps build on each other, starting from 10 pieces at 0.5. 20 pieces give 10.00, and 24
    // % VAT adds 2.40. A price of 1 gives 20.00 and 4.80. A discount of 10 % leaves KOKKU_VAL at
    // 20.00 but takes KOKKU_SOOD_VAL to 18.00, and the VAT follows the discounted sum: 4.32, in
    // all 22.32.
    const struct {
        const char* field;
        const char* text;
        const char* kokku;
        const char* sood;
        const char* km;
        const char* koik;
    } steps[] = {
        {"KOGUS", "20", "10.00", "10.00", "2.40", "12.40"},
        {"HIND_VAL", "1", "20.00", "20.00", "4.80", "24.80"},
        {"SOODUSTUS", "10", "20.00", "18.00", "4.32", "22.32"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field);
        changeRow(s.field, s.text);
        EXPECT_EQ(rowText("KOKKU_VAL"), QLatin1String(s.kokku));
        EXPECT_EQ(rowText("KOKKU_SOOD_VAL"), QLatin1String(s.sood));
        EXPECT_EQ(headText("KAIBEMAKS_VAL"), QLatin1String(s.km));
        EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QLatin1String(s.koik));
    }
}

TEST_F(LDokFormulas, ATypedTotalStaysWhenTheFormHasNoFormulaForIt) {
    selectType("MYA");
    zq::ui::LDokForm form;
    zq::ui::LDokForm::FillDefaultLayout(form, 1);
    zq::ui::TGridDesc* rows = form.findGrid(QStringLiteral("L_DOK_READ"));
    ASSERT_NE(rows, nullptr);
    // With both formulas gone nothing in the form computes the row's sums, so a typed sum has to
    // stand.
    for (const char* c : {"KOKKU_VAL", "KOKKU_SOOD_VAL"})
        rows->findColumn(QLatin1String(c))->formula.clear();
    engine->SetFormDesc(&form);
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
    zq::db::QueryDataSet& ds = engine->quLDokRead();
    ds.edit();
    ds.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QStringLiteral("7"));
    ds.post();
    // With its formula this change would make the sum 10.00. The typed 7 stays instead, and the
    // head's goods total takes it from the row.
    changeRow("KOGUS", "20");
    EXPECT_EQ(rowText("KOKKU_VAL"), QStringLiteral("7.00"));
    EXPECT_EQ(headText("KAUBAD_KOKKU_VAL"), QStringLiteral("7.00"));
}

TEST_F(LDokFormulas, AFormulaTheEvaluatorCannotComputeLeavesTheFieldAsTyped) {
    selectType("MYA");
    zq::ui::LDokForm form;
    zq::ui::LDokForm::FillDefaultLayout(form, 1);
    // Names a function that does not exist, so the formula cannot be computed.
    form.findGrid(QStringLiteral("L_DOK_READ"))->findColumn(QStringLiteral("KOKKU_VAL"))->formula =
        QStringLiteral("$POLE_OLEMAS_FUNKTSIOON(KOGUS)");
    engine->SetFormDesc(&form);
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
    changeRow("KOGUS", "20");
    // The failed formula does not stop the row from being saved: the new quantity is there, while
    // the sum stays at the 5.00 of the first 10 pieces.
    EXPECT_EQ(rowText("KOGUS"), QStringLiteral("20.00"));
    EXPECT_EQ(rowText("KOKKU_VAL"), QStringLiteral("5.00"));
}

TEST_F(LDokFormulas, HeadFieldsFollowTheHeadValuesTheirFormulasName) {
    selectSales();
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("1"));
    // The customer pays 20 for goods of 10.00 plus 2.40 VAT, so 20 less 12.40 leaves 7.60 to give
    // back.
    setHead("KLIENT_MAKSIS_VAL", zq::Decimal::fromString(u"20").toVariant());
    engine->quLDokHead().post();
    EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QStringLiteral("12.40"));
    EXPECT_EQ(headText("KLIENDILE_TAGASI_VAL"), QStringLiteral("7.60"));
}

TEST_F(LDokFormulas, ANewDocumentTakesItsHeadDefaultsFromTheForm) {
    selectSales();
    // Calls CreateDok itself, so that the head is seen as creation leaves it.
    const int id = engine->CreateDok(0, QString());
    ASSERT_GT(id, 0);
    // The tax date follows the document date, by the form's formula.
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("MAKSUSTAMIS_KUUP")).asDate(),
              engine->quLDokHead().fieldByName(QStringLiteral("DOK_KUUP")).asDate());
    setHead("DOK_KUUP", QDate(2026, 1, 15));
    engine->quLDokHead().post();
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("MAKSUSTAMIS_KUUP")).asDate(),
              QDate(2026, 1, 15));
    // Closes the document first, so the query below reads the tax date from the table and not from
    // the open head.
    ASSERT_EQ(engine->CloseDok(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT MAKSUSTAMIS_KUUP FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toDate(),
              QDate(2026, 1, 15));
}

} // namespace
} // namespace zq::test
