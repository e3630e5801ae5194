// The batch chooser the stock-document window gives its engine: the item's
// batches with their stock, the box that hides the batches without stock,
// and the batch the user takes.

#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"
#include "warehouse/stockdocs_ui/fmpartiivalik.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace zq::test {
namespace {

using zq::journal::TdmKanne;

// Asks the engine's journal for a batch and plays the user in the list that opens. The stock comes
// from document rows stored directly in the database, and the expected order follows their
// best-before dates. Each choice is scripted before PickBatch is called, since the call returns
// only once the list is closed; what the list showed is kept in local variables and compared
// afterwards.
class PartiiValik : public LDokWindow {
protected:
    void SetUp() override {
        LDokWindow::SetUp();
        // P1 keeps 5, P2 keeps 3, P3 is sold out.
        QStringList sql = {
            QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, PARTII_KOHUSTUSLIK, "
                           "VALI_ALATI_PARTII) VALUES ('KOHV', 'Kohviuba', 'kg', 1, 1, 1)"),
            QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                           "TEH_LIIK_KOOD, DOK_KUUP, VAL_KOOD, MUUDAB_LADU) "
                           "VALUES (9001, 9001, 'SL', 1, 5, 'SL', '2026-03-01', 'EUR', 1)")};
        // Each entry is one movement of warehouse 1, into it when in is true and out of it
        // otherwise. P3 comes in with 2 on row 9103 and leaves with 2 on row 9104, which makes 0.
        const struct {
            int id;
            int kogus;
            const char* sn;
            const char* kolblik;
            bool in;
        } rows[] = {{9101, 5, "P1", "2026-12-31", true},
                    {9102, 3, "P2", "2027-01-31", true},
                    {9103, 2, "P3", "2026-06-30", true},
                    {9104, 2, "P3", "2026-06-30", false}};
        // The warehouse column is a name and cannot be a bound parameter, so it is put into the
        // text as %1; the closing 1 in VALUES is the warehouse it gets.
        for (const auto& r : rows)
            sql << QStringLiteral(
                       "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                       "SN_NUM, KOLBLIK_KUNI, STATE, MUUDAB_LADU, DOK_KUUP, %1) "
                       "VALUES (%2, 9001, 1, 'KOHV', %3, '%4', '%5', 5, 1, '2026-03-01', 1)")
                       .arg(r.in ? QStringLiteral("SIHT_LADU") : QStringLiteral("LAHTE_LADU"))
                       .arg(r.id)
                       .arg(r.kogus)
                       .arg(QLatin1String(r.sn), QLatin1String(r.kolblik));
        // Stored with state 5 and then turned to 0, the rows before their head.
        sql << QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = 9001")
            << QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = 9001");
        execAsOwner(sysFirma, sql);
    }
    // Reads the batches by making each grid row current and taking SN_NUM from the data set, which
    // follows the grid. It leaves the last row current, so a caller must set the row it wants
    // before pressing OK.
    static QStringList shownBatches(QDialog& list) {
        auto* grid = child<QTableView>(list, "DBGrid1");
        QStringList batches;
        zq::db::DataSet* ds = static_cast<zq::ui::TfmLihtValikuList&>(list).GetDataSet();
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            batches << ds->value(QStringLiteral("SN_NUM")).toString();
        }
        return batches;
    }
};

// The item demands a choice: the batches with stock are offered, the
// earliest best-before first, and the row the user takes is the batch.
TEST_F(PartiiValik, TheUserTakesABatchOfTheList) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    TdmKanne::TBatchPick pick;
    pick.artId = QStringLiteral("KOHV");
    pick.laduId = 1;
    pick.date = QDate(2026, 3, 20);
    pick.minKogus = 1;
    QString opened;
    QStringList offered;
    // Starts as true, so the check for a hidden box fails if the list never opens.
    bool boxShown = true;
    whenModal([&](QWidget* modal) {
        auto& list = *qobject_cast<QDialog*>(modal);
        opened = list.windowTitle();
        // Read while the list is open, because a closed dialog's children are no longer visible.
        boxShown = child<QCheckBox>(list, "cbAinultJaagiga")->isVisible();
        offered = shownBatches(list);
        auto* grid = child<QTableView>(list, "DBGrid1");
        // The second row is taken, so that an answer of P2 proves the choice counts and not just
        // the first batch offered.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::mouseClick(child<QPushButton>(list, "btOk"), Qt::LeftButton);
    });
    EXPECT_EQ(w->Desktop()->journal().PickBatch(pick), QStringLiteral("P2"));
    EXPECT_EQ(opened, QStringLiteral("Vali partii"));
    // P1 is best before 2026-12-31 and P2 before 2027-01-31, hence this order.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A list the choose flag does not demand shows every batch, the box ticked
// to those with stock; unticking it brings the sold-out batch, and a list
// closed without a choice gives nothing and asks nothing.
TEST_F(PartiiValik, TheStockBoxShowsTheSoldOutBatchesToo) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    TdmKanne::TBatchPick pick;
    pick.artId = QStringLiteral("KOHV");
    pick.laduId = 1;
    pick.date = QDate(2026, 3, 20);
    pick.minKogus = -1;
    pick.choose = false;
    pick.onlyWithStock = true;
    QStringList ticked, unticked;
    bool checked = false;
    whenModal([&](QWidget* modal) {
        auto& list = *qobject_cast<QDialog*>(modal);
        auto* box = child<QCheckBox>(list, "cbAinultJaagiga");
        checked = box->isVisible() && box->isChecked();
        ticked = shownBatches(list);
        // The same open list is read before and after this click, so the difference comes from the
        // box alone.
        QTest::mouseClick(box, Qt::LeftButton);
        unticked = shownBatches(list);
        auto* grid = child<QTableView>(list, "DBGrid1");
        // Row 0 is now P3, whose 2026-06-30 is the earliest date; had the list not changed, the
        // answer would be P1.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::mouseClick(child<QPushButton>(list, "btOk"), Qt::LeftButton);
    });
    EXPECT_EQ(w->Desktop()->journal().PickBatch(pick), QStringLiteral("P3"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(unticked, (QStringList{QStringLiteral("P3"), QStringLiteral("P1"), QStringLiteral("P2")}));

    // The same request opens a second list, which needs a function of its own; reject() closes it
    // without a choice, and the answer is an empty string.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(w->Desktop()->journal().PickBatch(pick), QString());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
