// The item list and the item chooser offscreen with real keys: the search
// edits, the barcode of an item no longer in use, several items chosen at
// once; and the list's search statement.
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartiklidlist.h"
#include "registers/item_select.h"
#include "registers/register_list.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_items.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmArtiklidList;
using zq::warehouse::TArtikkelPickArgs;
using zq::warehouse::TArtikkelPickResult;

// Needs no database: the statement is put together in three steps (columns, conditions, order) and
// its lines are compared as text.
TEST(ArtiklidSearch, StatementFromTheSearchEdits) {
    // Typed text is a parameter of the statement, never part of its text.
    struct Case {
        const char* kood;
        const char* nimi;
        const char* joonKood;
        // 0 adds no condition, 1 keeps rows whose BAASARTIKKEL is 0 or null, 2 keeps those above
        // 0.
        int baseItemFilter;
        // The text between the first line and ORDER BY. A % turns the code's STARTING WITH and the
        // barcode's = into LIKE. The VARCHAR length is that of the typed text: 2 for pl, 7 for
        // O'Brien.
        const char* condition;
        // The code is bound in upper case to match UPPER(ART_ID); a name stays as typed, since
        // CONTAINING ignores case.
        const char* bound; // the value of :S1, or null for none
    } cases[] = {
        {"", "", "", 0, "", nullptr},
        {"pl", "", "", 0, "WHERE UPPER(ARTIKKEL.ART_ID) STARTING WITH CAST(:S1 AS VARCHAR(2))", "PL"},
        {"p%s", "", "", 0, "WHERE UPPER(ARTIKKEL.ART_ID) LIKE CAST(:S1 AS VARCHAR(3))", "P%S"},
        {"", "O'Brien", "", 0,
         "WHERE (ARTIKKEL.NIMI CONTAINING CAST(:S1 AS VARCHAR(7)) OR ARTIKKEL.NIMI_2 CONTAINING CAST(:S1 AS "
         "VARCHAR(7)) OR ARTIKKEL.NIMI_3 CONTAINING CAST(:S1 AS VARCHAR(7)) OR ARTIKKEL.KIRJELDUS CONTAINING "
         "CAST(:S1 AS VARCHAR(7)) OR ARTIKKEL.KIRJELDUS_2 CONTAINING CAST(:S1 AS VARCHAR(7)) OR "
         "ARTIKKEL.KIRJELDUS_3 CONTAINING CAST(:S1 AS VARCHAR(7)) OR ARTIKKEL.SELGITUS_OMALE CONTAINING "
         "CAST(:S1 "
         "AS VARCHAR(7)))",
         "O'Brien"},
        {"", "", "474%", 0,
         "WHERE (ARTIKKEL.JOON_KOOD LIKE CAST(:S1 AS VARCHAR(4)) OR ARTIKKEL.JOON_KOOD_2 LIKE CAST(:S1 AS "
         "VARCHAR(4)))",
         "474%"},
        {"", "", "4740000000024", 2,
         "WHERE (ARTIKKEL.JOON_KOOD = CAST(:S1 AS VARCHAR(13)) OR ARTIKKEL.JOON_KOOD_2 = CAST(:S1 AS "
         "VARCHAR(13)))\nAND ARTIKKEL.BAASARTIKKEL > 0",
         "4740000000024"},
        {"", "", "", 1, "WHERE COALESCE(ARTIKKEL.BAASARTIKKEL, 0) = 0", nullptr},
    };
    for (const Case& c : cases) {
        zq::registers::TItemSelectState state;
        state.BaseItemFilter = c.baseItemFilter;
        zq::registers::TItemSearch search;
        search.kood = QString::fromUtf8(c.kood);
        search.nimi = QString::fromUtf8(c.nimi);
        search.joonKood = QString::fromUtf8(c.joonKood);
        zq::db::SearchSelect select;
        zq::registers::BuildItemSelect(select, state);
        zq::registers::AddItemConditions(select, state, search);
        zq::registers::BuildItemOrderBy(select, state, {}, {});
        QStringList lines = select.lines;
        // first() and the two removals need at least the SELECT and the ORDER BY line.
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines.first().startsWith(QLatin1String("SELECT ARTIKKEL.ART_G_ID")));
        EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY ARTIKKEL.ART_ID"));
        lines.removeFirst();
        lines.removeLast();
        // With no conditions the join gives an empty string; a second condition follows on its own
        // line with AND.
        EXPECT_EQ(lines.join(u'\n'), QString::fromUtf8(c.condition));
        const QVariantMap bound =
            c.bound ? QVariantMap{{QStringLiteral("S1"), QString::fromUtf8(c.bound)}} : QVariantMap{};
        // One :S1 serves every column of a condition, so the map holds a single entry however
        // often it is repeated.
        EXPECT_EQ(select.params, bound);
    }
}

class ArtiklidList : public RegisterTest {
protected:
    // The chooser as the broker runs it; the modal step runs on the shown list.
    QString pick(const TArtikkelPickArgs& args, std::function<void(TfmArtiklidList&)> step,
                 TArtikkelPickResult& result) {
        // Registered before PickArtikkel is called, because that call does not return until the
        // list is closed.
        whenModal([step](QWidget* w) {
            auto* list = qobject_cast<TfmArtiklidList*>(w);
            // qobject_cast gives null for another kind of window; the assertion then leaves the
            // lambda before the step dereferences it.
            ASSERT_NE(list, nullptr);
            step(*list);
        });
        return zq::registers::PickArtikkel(set.services, args, result, zq::registers::kModeReadOnly);
    }
    // selection is only pointed at, so the caller's list must live until the pick returns; null
    // asks for a single item.
    static TArtikkelPickArgs args(const QString& text, QStringList* selection = nullptr) {
        TArtikkelPickArgs a;
        a.text = text;
        a.selection = selection;
        return a;
    }
};

TEST_F(ArtiklidList, TypedCodeIsFoundAndChosenWithEnter) {
    TArtikkelPickResult result;
    QStringList shown;
    const QString chosen = pick(
        args({}),
        [&](TfmArtiklidList& list) {
            // Lower case finds VIHIK, as the code search compares in upper case and by its
            // beginning.
            typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("vih"));
            shown = column(list, QStringLiteral("ART_ID"));
            // Return in the edit searches, Return in the grid chooses the current row and closes
            // the list.
            zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
            QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
        },
        result);
    EXPECT_EQ(shown, QStringList{QStringLiteral("VIHIK")});
    EXPECT_EQ(chosen, QStringLiteral("VIHIK"));
    EXPECT_EQ(result.nimi, QStringLiteral("Ruuduline vihik"));
    EXPECT_EQ(result.yhik, QStringLiteral("tk"));
}

// The barcode of an item no longer in use turns "Ainult aktiivsed" off and
// shows it; a barcode nobody has keeps the box, and the number is searched
// as a code, then as a name.
TEST_F(ArtiklidList, BarcodeOfAnInactiveItemShowsIt) {
    TArtikkelPickResult result;
    // Starts as true, so the expected false has to come from the box itself.
    bool activeOnly = true;
    QStringList shownRows;
    QString chosen = pick(
        args(QStringLiteral("4740000000048")),
        [&](TfmArtiklidList& list) {
            // Nothing is typed: the text in the arguments has already been searched when the step
            // runs.
            activeOnly = zq::test::child<QCheckBox>(list, QStringLiteral("cbAinultAktiivsed"))->isChecked();
            shownRows = column(list, QStringLiteral("ART_ID"));
            QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
        },
        result);
    EXPECT_FALSE(activeOnly);
    EXPECT_EQ(shownRows, QStringList{QStringLiteral("KUSTUTUSKUMM")});
    EXPECT_EQ(chosen, QStringLiteral("KUSTUTUSKUMM"));

    QString edits;
    chosen = pick(
        args(QStringLiteral("123")),
        [&](TfmArtiklidList& list) {
            // Packs barcode, code, name and box into one string. The expected "||123|1" means the
            // first two edits are empty, the number stands in the name edit and the box is still
            // on.
            edits =
                zq::test::child<QLineEdit>(list, QStringLiteral("edJoonKood"))->text() + u'|' +
                zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->text() + u'|' +
                zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->text() + u'|' +
                (zq::test::child<QCheckBox>(list, QStringLiteral("cbAinultAktiivsed"))->isChecked() ? u'1'
                                                                                                    : u'0');
            // Escape closes without a choice, so the returned code and artId are both empty.
            QTest::keyClick(&list, Qt::Key_Escape);
        },
        result);
    EXPECT_EQ(edits, QStringLiteral("||123|1"));
    EXPECT_EQ(chosen, QString());
    EXPECT_EQ(result.artId, QString());
}

TEST_F(ArtiklidList, ActiveBoxHidesTheItemsNoLongerInUseWithoutANewSearch) {
    // Built directly and shown without a modal loop, so the test can act on it step by step.
    TfmArtiklidList list(set.services, nullptr, &dm->trBaasAndmed(), false, zq::registers::kModeReadOnly);
    showWindow(list);
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("ku"));
    // The one code that begins with KU belongs to an item no longer in use, so the list is empty
    // at first.
    EXPECT_EQ(column(list, QStringLiteral("ART_ID")), QStringList{});
    // Only the box is clicked, Return is not pressed again, and the row appears.
    QTest::mouseClick(zq::test::child<QCheckBox>(list, QStringLiteral("cbAinultAktiivsed")), Qt::LeftButton);
    EXPECT_EQ(column(list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("KUSTUTUSKUMM")});
    EXPECT_FALSE(list.IsActiveOnly());
}

// With a selection list three rows marked with Shift and the arrow keys are
// chosen at once, each as "code=unit" in the list's order.
TEST_F(ArtiklidList, SeveralItemsChosenAtOnce) {
    QStringList selection;
    TArtikkelPickResult result;
    const QString chosen = pick(
        args({}, &selection),
        [&](TfmArtiklidList& list) {
            zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
            // The first row is current at opening; each Shift+Down adds the next, so two presses
            // mark three rows.
            QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down,
                            Qt::ShiftModifier);
            QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down,
                            Qt::ShiftModifier);
            QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
        },
        result);
    EXPECT_EQ(selection, (QStringList{QStringLiteral("4740000000017=karp"), QStringLiteral("JOONLAUD=tk"),
                                      QStringLiteral("JOONLAUD-30=tk")}));
    // The single return value is the row where the cursor ended, the last of the three.
    EXPECT_EQ(chosen, QStringLiteral("JOONLAUD-30"));
}

// The broker's item kind reaches the list through the installed chooser.
TEST_F(ArtiklidList, BrokerOpensTheListForAnAmbiguousNumber) {
    // The broker is built over the two modules, so it is declared last and destroyed first.
    zq::partners::TdmPartnerData partners(zq());
    zq::ledger::TdmLaduMainData ladu(zq(), partners);
    zq::warehouse::TdmOtsijaLadu otsija(zq(), ladu);
    // Points at a local, which is why the pointer is cleared again at the end of the test.
    set.services.dmOtsija = &otsija;
    zq::registers::installWarehousePickers(otsija, otsija.ArtikkelPicker, set.services,
                                           [] { return zq::registers::kModeReadOnly; });
    QStringList shown;
    // LookupByKind blocks in the modal list, so the handler must be in place before it.
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmArtiklidList*>(w);
        ASSERT_NE(list, nullptr);
        shown = column(*list, QStringLiteral("ART_ID"));
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest r;
    r.kind = 9;
    r.searchText = QStringLiteral("4740000000017");
    EXPECT_EQ(otsija.LookupByKind(r), QStringLiteral("4740000000017"));
    // Searched as a code first: the item with that code, the one whose
    // barcode it is left out.
    EXPECT_EQ(shown, QStringList{QStringLiteral("4740000000017")});
    // The unit comes back in extra1.
    EXPECT_EQ(r.extra1, QStringLiteral("karp"));
    set.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// Kind 80 of the warehouse broker offers the stock-document types only.
TEST_F(RegisterTest, WarehouseBrokerDocumentTypesAreTheStockTypes) {
    zq::partners::TdmPartnerData partners(zq());
    zq::ledger::TdmLaduMainData ladu(zq(), partners);
    zq::warehouse::TdmOtsijaLadu otsija(zq(), ladu);
    zq::registers::installFinanceRegisterPickers(otsija, set.services);
    QStringList shown;
    whenModal([&](QWidget* w) {
        // The base list type is enough here, since only its rows are read.
        auto* list = qobject_cast<zq::ui::TfmListBaas*>(w);
        ASSERT_NE(list, nullptr);
        shown = column(*list, QStringLiteral("DOK_TYYP_KOOD"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    zq::ui::LookupRequest r;
    r.kind = 80;
    // forceList is set and no search text given, so the list itself has to appear.
    r.forceList = true;
    // Escape chose nothing, hence the empty answer.
    EXPECT_EQ(otsija.LookupByKind(r), QString());
    // The set of types is tested, not the order the list shows them in.
    shown.sort();
    // The demo's purchase orders (OST) and consolidated delivery notes (SAL) are stock types too.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ALG"), QStringLiteral("MTE"), QStringLiteral("MYA"),
                                  QStringLiteral("OAR"), QStringLiteral("OSA"), QStringLiteral("OST"),
                                  QStringLiteral("SAL"), QStringLiteral("SL")}));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST(ArtiklidSearch, StockAndPriceColumnsWhenAsked) {
    zq::registers::TItemSelectState state;
    // Builds the SELECT line anew from the current state, so each change of state below shows at
    // the next call.
    const auto first = [&state] {
        zq::db::SearchSelect select;
        zq::registers::BuildItemSelect(select, state);
        return select.lines.first();
    };
    // Without the flags no document rows are read, but LAOJAAK stays a column, as a typed NULL, so
    // code that looks the field up still finds it.
    EXPECT_FALSE(first().contains(QLatin1String("L_DOK_READ")));
    EXPECT_TRUE(first().contains(QLatin1String("CAST(NULL AS NUMERIC(18,4)) AS LAOJAAK")));
    state.ShowStockAndCost = state.HasStockColumn = true;
    state.presentationCurrency = QStringLiteral("EUR");
    QString text = first();
    // With no warehouse chosen, warehouses count by their KAJASTA_YLDISES_LAOSEISUS flag, and a
    // null flag counts as 1.
    EXPECT_TRUE(text.contains(QLatin1String("COALESCE(OS.KAJASTA_YLDISES_LAOSEISUS, 1) = 1")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QLatin1String("ESITUS_SUM4(CURRENT_DATE, ARTIKKEL.VAL_KOOD, 'EUR', ARTIKKEL.BAASHIND)")));
    // A chosen warehouse replaces that flag: a row adds its KOGUS only if SIHT_LADU is 2,
    // otherwise 0.
    state.WarehouseId = 2;
    text = first();
    EXPECT_TRUE(text.contains(QLatin1String("IIF(R.SIHT_LADU = 2, R.KOGUS, 0)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("KAJASTA_YLDISES_LAOSEISUS")));
}

// "Näita laojääki ja ostuhinda" adds the stock the confirmed rows left in the
// own warehouses (or in the list's warehouse) and today's sales price.
TEST_F(RegisterTest, TheItemListShowsStockAndSalesPrice) {
    // Three rows of PLIIATS: 20 into warehouse 1, 10 into warehouse 2 and 4 out of warehouse 1.
    // The head is entered with STATE 5 and set to 0 only when its rows are there.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kauplus')"),
         QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                        "VERSIOON, STATE, DOK_KUUP, VAL_KOOD) VALUES (950, 1, 'SL', 'SL', 1, 5, "
                        "'2026-01-15', 'EUR')"),
         QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                        "SIHT_LADU, STATE, MUUDAB_LADU) VALUES (9501, 950, 1, 'PLIIATS', 20, 1, 0, 1)"),
         QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                        "SIHT_LADU, STATE, MUUDAB_LADU) VALUES (9502, 950, 2, 'PLIIATS', 10, 2, 0, 1)"),
         QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                        "LAHTE_LADU, STATE, MUUDAB_LADU) VALUES (9503, 950, 3, 'PLIIATS', 4, 1, 0, 1)"),
         QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = 950")});
    // Warehouse 1: 100 + 20 - 4 = 116. Warehouse 2: 10. 0 stands for no single warehouse and gives
    // the sum, 126.
    struct Case {
        int warehouse;
        const char* stock;
    } const cases[] = {// Warehouse 1 holds the demo's opening stock of 100 too.
                       {0, "126.0000"},
                       {2, "10.0000"},
                       {1, "116.0000"}};
    for (const Case& c : cases) {
        // A new list per case, with the warehouse set before it is shown and the box ticked before
        // the search, so the statement already carries both.
        TfmArtiklidList list(set.services, nullptr, &dm->trBaasAndmed(), false, zq::registers::kModeReadOnly);
        list.WarehouseId = c.warehouse;
        showWindow(list);
        QTest::mouseClick(zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaViimastOstuHinda")),
                          Qt::LeftButton);
        typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("pliiats"));
        ASSERT_EQ(column(list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("PLIIATS")});
        const zq::db::Field* stock = list.GetDataSet()->findField(QStringLiteral("LAOJAAK"));
        ASSERT_NE(stock, nullptr);
        // Compared as text, so the four decimals are checked as well.
        EXPECT_EQ(stock->asDecimal().toString(), QString::fromLatin1(c.stock)) << c.warehouse;
        EXPECT_EQ(stock->displayLabel(), QStringLiteral("LaoJääk"));
        const zq::db::Field* price = list.GetDataSet()->findField(QStringLiteral("BAASHIND_PVAL"));
        ASSERT_NE(price, nullptr);
        EXPECT_TRUE(price->isVisible());
        // The expected price is taken from the same row's BAASHIND, so no demo price is written
        // into the test.
        EXPECT_EQ(price->asDecimal().toString(),
                  list.GetDataSet()->fieldByName(QStringLiteral("BAASHIND")).asDecimal().toString());
    }
    // A service keeps no stock; without the box the stock column reads
    // nothing and is hidden.
    TfmArtiklidList list(set.services, nullptr, &dm->trBaasAndmed(), false, zq::registers::kModeReadOnly);
    auto* edKood = zq::test::child<QLineEdit>(list, QStringLiteral("edKood"));
    showWindow(list);
    typeAndEnter(edKood, QStringLiteral("transport"));
    ASSERT_NE(list.GetDataSet()->findField(QStringLiteral("LAOJAAK")), nullptr);
    // The column is part of the result even now; it is just not displayed.
    EXPECT_FALSE(list.GetDataSet()->fieldByName(QStringLiteral("LAOJAAK")).isVisible());
    QTest::mouseClick(zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaViimastOstuHinda")),
                      Qt::LeftButton);
    // Searched again, now with the stock asked for: the service gives null, not 0.
    typeAndEnter(edKood, QStringLiteral("transport"));
    ASSERT_NE(list.GetDataSet()->findField(QStringLiteral("LAOJAAK")), nullptr);
    EXPECT_TRUE(list.GetDataSet()->fieldByName(QStringLiteral("LAOJAAK")).isNull());
}

} // namespace
} // namespace zq::test
