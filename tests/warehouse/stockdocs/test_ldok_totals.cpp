// Row amounts, taxable amounts and head totals of a stock document, and the
// groups and totals its posting rules read.

#include "ledger/autopost/contvargroup.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

// Checks the amounts the engine works out while rows are typed into a stock document: row sums,
// taxable amounts by VAT rate and special code, and the totals on the head. typeRow enters a row
// the way a user would and posts it, after which the tests read the head fields, KMMaksustatavad,
// Sum and GetTotalsVar. Further tests cover the item picker and the rows view, which are lent to
// the engine through scope objects, and compare the running totals with a full recount after every
// kind of change. The last one reads the rows and totals as posting rules do.
struct RowCase {
    const char* art;
    const char* kogus;
    const char* hind;
    const char* soodustus;
    int kmId; // 0: the item's rate
    int kmsEri;
};

class LDokTotals : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // A service reverse-charged between domestic VAT payers: its rows
        // take code 3 on a domestic deal, 0 elsewhere.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                              "LADUSTATUD, ART_KMS_ERI) VALUES ('PRAHT', "
                                              "'Vanametalli vedu', 'km', 1, 1, 0, 3)")});
    }
    // Quantity, price and discount go in as typed text, so they pass through the fields' own
    // conversion. KM_ID is written only when given, which leaves the item's rate in place
    // otherwise, while the special code is always written, 0 included. The totals are read only
    // after the post at the end.
    void typeRow(const RowCase& r) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(r.art));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(r.kogus));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QLatin1String(r.hind));
        rows.fieldByName(QStringLiteral("SOODUSTUS")).setText(QLatin1String(r.soodustus));
        if (r.kmId > 0)
            rows.setValue(QStringLiteral("KM_ID"), r.kmId);
        rows.setValue(QStringLiteral("RIDA_KMS_ERI"), r.kmsEri);
        rows.post();
    }
    // Brings the amount to two decimals first, so that the comparison as text does not depend on
    // the scale a field happens to hold.
    QString headText(const char* field) {
        return engine->quLDokHead().fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
};

TEST_F(LDokTotals, RowsGiveTheTaxableAmountsAndTheHeadTotals) {
    const struct {
        const char* name;
        std::vector<RowCase> rows;
        const char* kaubad;
        const char* km;
        const char* poordKm;
        const char* kokku;
        // Taxable amounts are kept per pair of rate and special code, so two rows with KM_ID 1 but
        // codes 0 and 3 make two entries.
        size_t entries;
        bool poordKmArtiklid;
        int partId = 0; // reverse charge splits the VAT only on a domestic deal
    } cases[] = {
        {"one item at its rate",
         {{"PLIIATS", "10", "0.5", "0", 0, 0}},
         "5.00",
         "1.20",
         "0.00",
         "6.20",
         1,
         false},
        {"a discount", {{"VIHIK", "10", "1.2", "10", 0, 0}}, "10.80", "2.59", "0.00", "13.39", 1, false},
        {"two rates",
         {{"RAAMAT", "2", "25", "0", 0, 0}, {"PLIIATS", "10", "0.5", "0", 0, 0}},
         "55.00",
         "5.70",
         "0.00",
         "60.70",
         2,
         false},
        {"equal KM_ID with different special codes",
         {{"PLIIATS", "10", "0.5", "0", 1, 0}, {"PRAHT", "10", "1", "0", 1, 3}},
         "15.00",
         "1.20",
         "2.40",
         "16.20",
         2,
         true,
         1},
        {"a zero rate never marks reverse charge",
         {{"TRANSPORT", "10", "0.8", "0", 5, 3}},
         "8.00",
         "0.00",
         "0.00",
         "8.00",
         1,
         false},
    };
    selectType("SL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDok("SIHT_LADU");
        // The partner is posted to the head before any row is typed, so the rows are worked out
        // with the partner already known.
        if (c.partId > 0) {
            setHead("PART_ID", c.partId);
            engine->quLDokHead().post();
        }
        for (const RowCase& r : c.rows)
            typeRow(r);
        EXPECT_EQ(headText("KAUBAD_KOKKU_VAL"), QLatin1String(c.kaubad));
        EXPECT_EQ(headText("KAIBEMAKS_VAL"), QLatin1String(c.km));
        EXPECT_EQ(headText("POORDKM_VAL"), QLatin1String(c.poordKm));
        EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QLatin1String(c.kokku));
        EXPECT_EQ(engine->KMMaksustatavad().size(), c.entries);
        EXPECT_EQ(engine->PoordKmArtiklid(), c.poordKmArtiklid);
        // The head carries code 3 exactly when the document has reverse-charged items; the
        // zero-rate row is typed with code 3 and still leaves the head at 0.
        EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("DOK_KMS_ERI")).asInteger(),
                  c.poordKmArtiklid ? 3 : 0);
        // Drops the unsaved document so that the next case starts from a new one; -11 is the
        // result expected of a cancelled edit.
        EXPECT_EQ(engine->CancelEdit(), -11);
    }
}

// An item text that no code, barcode or name names alone goes to the item
// picker lent to the engine while the scope lives; without one the row
// takes no item.
TEST_F(LDokTotals, AnItemTextNamingNoItemAloneIsAskedOfTheLentPicker) {
    selectType("SL");
    newDok("SIHT_LADU");
    struct TPicker : zq::stockdocs::TLDokArtikkelPicker {
        // Records what it was asked and answers with blanks around the code, to show that a padded
        // answer still finds the item.
        QString PickArtikkel(const QString& text) override {
            asked << text;
            return QStringLiteral(" PLIIATS ");
        }
        QStringList asked;
    } picker;
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.append();
    // No picker is lent yet, so the text is refused and the row's item stays NULL.
    EXPECT_FALSE(engine->SetRowArtikkel(QStringLiteral("pole sellist")));
    EXPECT_TRUE(rows.value(QStringLiteral("ART_ID")).isNull());
    {
        // The picker is lent only within this block, and the destructor at its end takes it back.
        // The text is typed with blanks around it, but the picker must receive it trimmed.
        const zq::stockdocs::TLDokArtikkelPickerScope lent(*engine, picker);
        EXPECT_TRUE(engine->SetRowArtikkel(QStringLiteral(" pole sellist ")));
    }
    EXPECT_EQ(picker.asked, QStringList{QStringLiteral("pole sellist")});
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("PLIIATS"));
    // The scope gone, nobody is asked.
    EXPECT_FALSE(engine->SetRowArtikkel(QStringLiteral("pole sellist")));
    // Still one question: the refused call after the block did not reach the picker.
    EXPECT_EQ(picker.asked.size(), 1);
    // The row was never posted, so it is given up here.
    rows.cancel();
}

TEST_F(LDokTotals, DeletingTheLastRowLeavesEverythingZero) {
    selectType("SL");
    newDok("SIHT_LADU");
    typeRow({"PLIIATS", "10", "0.5", "0", 0, 0});
    struct TCountingView : zq::stockdocs::TLDokRowsView {
        void RowsRecalculated() override { ++notices; }
        int notices = 0;
    } view;
    // Lent only after the row was typed, so the count covers the delete alone. The view is
    // declared before the scope and so outlives it.
    const zq::stockdocs::TLDokRowsViewScope lent(*engine, view);
    engine->quLDokRead().deleteRecord();
    EXPECT_EQ(view.notices, 1);
    EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QStringLiteral("0.00"));
    // The list of taxable amounts does not become empty with the last row: one entry stays, with a
    // zero amount.
    ASSERT_EQ(engine->KMMaksustatavad().size(), 1u);
    EXPECT_TRUE(engine->KMMaksustatavad()[0].kmMaksustVal.isZero());
    EXPECT_TRUE(engine->Sum(QStringLiteral("KOGUS")).isZero());
}

// The totals after each change (a row appended adds to the totals before
// it; other changes count every row again) are what a full recount of the
// rows gives, whatever order rows are added, changed, put between others
// and deleted in, and after the document date changes.
TEST_F(LDokTotals, RunningTotalsAfterAnyChangeEqualAFullRecount) {
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    // Writes every total the engine offers into a list of texts, so two moments can be compared
    // whole and a failure shows which figure differs.
    auto state = [this] {
        QStringList out;
        for (const char* c : {"KOGUS", "KOKKU_VAL", "KOKKU_SOOD", "KOKKU_SOOD_VAL", "KM_MAKSUST_VAL", "HIND"})
            out << QLatin1String(c) + QLatin1Char('=') + engine->Sum(QLatin1String(c)).toString();
        for (const auto& e : engine->KMMaksustatavad())
            out << QStringLiteral("KM %1/%2 %3 %4")
                       .arg(e.kmId)
                       .arg(e.kmsEri)
                       .arg(e.kmMaksustVal.toString(), e.kmMaksust.toString());
        for (const char* f :
             {"KAUBAD_KOKKU_VAL", "KAIBEMAKS_VAL", "POORDKM_VAL", "KOIK_KOKKU_VAL", "DOK_KMS_ERI"})
            out << QLatin1String(f) + QLatin1Char('=') +
                       engine->quLDokHead().fieldByName(QLatin1String(f)).asString();
        for (const char* v : {"SUM_SS_KOKKU", "SUM_NETO_KAAL", "SUM_KAUBAD_KOKKU_VAL", "SUM_KOGUS"}) {
            bool found = false;
            // 17 significant digits tell any two different doubles apart, so even a tiny drift
            // between running and recounted totals would show.
            out << QLatin1String(v) + QLatin1Char('=') +
                       QString::number(engine->GetTotalsVar(QLatin1String(v), found, nullptr), 'g', 17);
        }
        out << QStringLiteral("poord=%1").arg(engine->PoordKmArtiklid());
        return out;
    };
    // The running totals must be read before RecalcRows replaces them. Each call also leaves
    // freshly counted totals behind, so the next step starts from a sound base and a failure
    // belongs to the step named.
    auto expectRecount = [&](const char* step) {
        SCOPED_TRACE(step);
        const QStringList running = state();
        engine->RecalcRows();
        EXPECT_EQ(running, state());
    };
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    typeRow({"PLIIATS", "10", "0.5", "0", 0, 0});
    expectRecount("first row");
    // Two rows are appended before the next recount, so the second builds on a total that was
    // itself only added to.
    typeRow({"PRAHT", "3", "1.1", "0", 1, 3});
    typeRow({"RAAMAT", "2", "25", "10", 0, 0});
    expectRecount("rows appended");
    rows.setRecNo(2);
    rows.edit();
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("7"));
    // The amount is emptied along with the change of quantity, so the old 3 x 1.1 does not stay in
    // the row.
    rows.fieldByName(QStringLiteral("KOKKU_VAL")).clear();
    rows.post();
    expectRecount("a row before the last changed");
    rows.first();
    rows.deleteRecord();
    expectRecount("the first row deleted");
    typeRow({"VIHIK", "1", "1.2", "0", 0, 0});
    expectRecount("appended after a delete");
    // The head gets its new date while rows already exist, and the row appended next has to build
    // on totals that hold for that date.
    setHead("DOK_KUUP", QDate(2016, 6, 1));
    engine->quLDokHead().post();
    // The same item and rate as an earlier row but with code 0, so it belongs to a different
    // taxable amount.
    typeRow({"PRAHT", "1", "2", "0", 1, 0});
    expectRecount("appended after a new date");
    // Inserting at the second record puts the row among the others, unlike typeRow, which appends;
    // its amounts therefore cannot simply be taken as the last ones.
    rows.setRecNo(2);
    rows.insert();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS"));
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("4"));
    rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("0.5"));
    rows.post();
    expectRecount("a row put between others");
    rows.last();
    rows.deleteRecord();
    typeRow({"TRANSPORT", "5", "0.8", "0", 0, 0});
    expectRecount("the last row replaced");
    // Three rows typed, one deleted, two appended, one inserted, then the last deleted and another
    // appended: 3 - 1 + 2 + 1 - 1 + 1 = 5.
    EXPECT_EQ(rows.recordCount(), 5);
}

// Partner 1 makes this a domestic deal, so the VAT is split: 10 x 0.5 = 5 gives 1.2 of ordinary
// VAT and 4 x 1 = 4 gives 0.96 of reverse charge. The sums of quantity and amount, 14 and 9, take
// in both rows.
TEST_F(LDokTotals, PostingRulesReadTheRowsAndTheirTotals) {
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    typeRow({"PLIIATS", "10", "0.5", "0", 1, 0});
    typeRow({"PRAHT", "4", "1", "0", 1, 3});
    zq::autopost::ContVarGroup rows(QStringLiteral("ARVE_READ"));
    int count = 0;
    // Walks the group as a posting rule does: FirstInGroup goes to the first row and NextInGroup
    // moves on until it gives false.
    for (bool more = engine->FirstInGroup(rows); more; more = engine->NextInGroup(rows))
        ++count;
    EXPECT_EQ(count, 2);
    zq::autopost::ContVarGroup other(QStringLiteral("MUU"));
    // A group the engine does not know has no first row, so a rule over it would run zero times.
    EXPECT_FALSE(engine->FirstInGroup(other));

    const struct {
        const char* name;
        double value;
    } totals[] = {{"SUM_KOGUS", 14}, {"SUM_KOKKU_VAL", 9}, {"SUM_KM_VAL", 1.2}, {"SUM_POORDKM_VAL", 0.96}};
    for (const auto& t : totals) {
        SCOPED_TRACE(t.name);
        // Reset for each name, so a true value afterwards must come from this very call.
        bool found = false;
        EXPECT_DOUBLE_EQ(engine->GetTotalsVar(QLatin1String(t.name), found, nullptr), t.value);
        EXPECT_TRUE(found);
    }
    // Tells whether a total depends on a row field. The blank after "KOGUS" is deliberate: the
    // name must match in spite of it.
    EXPECT_TRUE(engine->UsesSummaMuutuja(QStringLiteral("SUM_SS_KOKKU"), QStringLiteral("KOGUS ")));
    EXPECT_FALSE(engine->UsesSummaMuutuja(QStringLiteral("SUM_SS_KOKKU"), QStringLiteral("HIND")));
}

} // namespace
} // namespace zq::test
