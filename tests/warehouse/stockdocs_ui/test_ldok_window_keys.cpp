// The window's own keys on a row still being typed: the confirm shortcut
// first ends the cell's edit and keeps what was typed, and a refused confirm
// leaves the document as it was, so that the next try works.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

namespace zq::test {
namespace {

class LDokWindowKeys : public LDokWindow {
protected:
    // A new document of the type with its date, warehouse and currency
    // typed: the sales invoice gives goods from a warehouse, the receipt
    // takes them into one.
    TfmLDokMDI* newTypedHead(const char* code) {
        TfmLDokMDI* w = newWindow(code);
        if (!w)
            return nullptr;
        typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
        chooseFirst(*w, qstrcmp(code, "MYA") == 0 ? "LAHTE_LADU" : "SIHT_LADU");
        typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
        return w;
    }
};

// Opens the cell's editor with the text and leaves it open.
void typeWithoutLeaving(TfmLDokMDI& w, const QString& text) {
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("grRead"));
    QTest::keyClicks(grid, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget())) << "the cell's editor is open";
}

// The sales layout prices a row by its item and quantity; a price typed
// before the quantity stays when the quantity comes, and the confirm
// shortcut pressed in the quantity's open editor saves that quantity.
TEST_F(LDokWindowKeys, AConfirmFromAnOpenCellKeepsThePriceTypedBeforeTheQuantity) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("50"));
    TfmLDokMDI* w = newTypedHead("MYA");
    ASSERT_NE(w, nullptr);
    zq::db::DataSet& rows = *rowsModel(*w)->dataSet();
    goTo(*w, 0, QStringLiteral("ART_ID"));
    typeInCell(*w, QStringLiteral("RAAMAT"));
    ASSERT_EQ(rows.fieldByName(QStringLiteral("HIND_VAL")).asString().toStdString(), "25")
        << "the price list's price";
    goTo(*w, 0, QStringLiteral("HIND_VAL"));
    typeInCell(*w, QStringLiteral("0,9"));
    goTo(*w, 0, QStringLiteral("KOGUS"));
    typeWithoutLeaving(*w, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(10);
    EXPECT_EQ(dialogs.Problems().join(u'\n').toStdString(), "");
    const int id = w->GetHeadId();
    ASSERT_GT(id, 0);
    ASSERT_EQ(w->GetState(), 0) << "confirmed: " << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(KOGUS AS NUMERIC(18,2)) || '/' || CAST(HIND_VAL AS NUMERIC(18,2)) "
                             "FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
              {{QStringLiteral("ID"), id}})
            .toString()
            .toStdString(),
        "2.00/0.90");
    // 2 x 0.90 = 1.80; VAT 9 % of it 0.16 (0.162).
    EXPECT_EQ(total(*w, QStringLiteral("KAUBAD_KOKKU_VAL")).toStdString(), "1,80");
    EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU_VAL")).toStdString(), "1,96");
}

// A row without an amount refuses the confirm; the document stays as it
// was, and confirming again once the price is typed works.
TEST_F(LDokWindowKeys, AfterARefusedConfirmTheNextTryConfirms) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("50"));
    TfmLDokMDI* w = newTypedHead("MYA");
    ASSERT_NE(w, nullptr);
    typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("0"));
    auto* sobib = zq::test::child<QPushButton>(w, QStringLiteral("btSobib"));
    QTest::keyClick(sobib, Qt::Key_Space);
    ASSERT_NE(w->GetState(), 0) << "a row without an amount is refused";
    const QStringList refused = dialogs.Messages() + dialogs.Questions();
    // The message names the entry's row: the sales posting's first row, the
    // buyer's debt on the receivables' account, whose amount is the
    // invoice's total of 0.
    ASSERT_TRUE(refused.join(u'\n').contains(QStringLiteral("Kandereal 1 (konto 1200) puudub summa")))
        << refused.join(u'\n').toStdString();
    goTo(*w, 0, QStringLiteral("HIND_VAL"));
    typeInCell(*w, QStringLiteral("3"));
    QTest::keyClick(sobib, Qt::Key_Space);
    const QStringList all = dialogs.Messages() + dialogs.Questions();
    ASSERT_EQ(w->GetState(), 0) << all.mid(refused.size()).join(u'\n').toStdString();
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(KOGUS AS NUMERIC(18,2)) || '/' || CAST(HIND_VAL AS NUMERIC(18,2)) "
                             "FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
              {{QStringLiteral("ID"), w->GetHeadId()}})
            .toString()
            .toStdString(),
        "2.00/3.00");
    EXPECT_EQ(total(*w, QStringLiteral("KAUBAD_KOKKU_VAL")).toStdString(), "6,00");
}

// Insert starts a new row in its item column wherever the cursor was, and
// Alt+O in that row looks the item up: in a row with its item it keeps the
// row, in an empty row it opens the item search.
TEST_F(LDokWindowKeys, InsertStartsAtTheItemAndAltOKeepsTheRow) {
    TfmLDokMDI* w = newTypedHead("SL");
    ASSERT_NE(w, nullptr);
    typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("10"));
    auto* grid = zq::test::child<QTableView>(*w, QStringLiteral("grRead"));
    zq::db::DataSetModel* model = rowsModel(*w);
    zq::db::DataSet& rows = *model->dataSet();
    QStringList searched;
    broker->ArtikkelPicker = [&](const zq::warehouse::TArtikkelPickArgs& args,
                                 zq::warehouse::TArtikkelPickResult&) {
        searched << args.text;
        return QString();
    };
    goTo(*w, 0, QStringLiteral("KOGUS"));
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(model->fieldAt(grid->currentIndex().column())->fieldName().toStdString(), "ART_ID");
    // The item typed into the new row, Tab to the next column, then Alt+O.
    QTest::keyClicks(grid, QStringLiteral("P"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LIIATS"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(10);
    ASSERT_EQ(rows.fieldByName(QStringLiteral("ART_ID")).asString().trimmed().toStdString(), "PLIIATS");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTest::qWait(10);
    EXPECT_EQ(grid->model()->rowCount(), 2) << "the filled row stays";
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ART_ID")).asString().trimmed().toStdString(), "PLIIATS");
    // An empty new row: Alt+O searches for its item.
    goTo(*w, 1, QStringLiteral("KOGUS"));
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    goTo(*w, 2, QStringLiteral("LISASTR"));
    QTest::keyClick(grid, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(10);
    EXPECT_EQ(searched.size(), 1) << "the item search opened once";
    EXPECT_GE(grid->model()->rowCount(), 2);
    EXPECT_EQ(dialogs.Problems().join(u'\n').toStdString(), "");
    broker->ArtikkelPicker = nullptr;
}

} // namespace
} // namespace zq::test
