// The partner card's additional contacts and price list: a new contact typed
// into its grid with the navigator and the keys, and a price list chosen
// with the keys, both saved with the card.
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "registers/fmpartnervana.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmPartnerVana;

// Fixture on the shared LaduMainDataTest database. SetUp fills set.services, which the card is
// built from, and leaves quPartner open, so a test can locate its partner at once.
class PartnerCardContacts : public LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        openTingimused();
        // Built after the base SetUp and openLadu, because it takes zq() and is then given
        // partners.
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        otsija->setPartnerData(partners.get());
        set.services.dmMainData = &zq();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        set.services.dmTingimused = tingimused.get();
        partners->quPartner().open();
    }
    void TearDown() override {
        // Goes before the base TearDown, because it was built on zq() and holds on to the partner
        // module it was handed.
        otsija.reset();
        LaduMainDataTest::TearDown();
    }
    // Types into a cell of the grid: F2 opens its editor, Return writes it.
    static void typeCell(QTableView* grid, int row, const QString& field, const QString& text) {
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        // The column is looked up by field name, so reordering the grid does not break the tests.
        // A failed ASSERT here returns from this helper, not from the test that called it.
        const int column = model->columnOf(model->dataSet()->findField(field));
        ASSERT_GE(column, 0) << field.toStdString();
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        // An open cell editor takes the focus from the grid. If the grid still has it, F2 opened
        // nothing and the keys below would go to the grid itself.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "the cell's editor is open";
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor goes with the next turn of the event loop.
        QTest::qWait(20);
    }
    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
};

TEST_F(PartnerCardContacts, ARowTypedIntoTheAdditionalContactsIsSavedWithTheCard) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    // The card is expected to delete itself once it closes. The QPointer turns null at that
    // moment, which the test waits for after btOk.
    QPointer<TfmPartnerVana> card = new TfmPartnerVana(set.services, nullptr, &partners->quPartner(), false);
    card->AfterConstruction();
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    QTableView* grid = zq::test::child<QTableView>(*card, QStringLiteral("DBGLisakontaktid"));
    // The grid's parent is its tab page. A widget on a page that is not current is hidden and
    // cannot take the focus that typeCell needs.
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(grid->parentWidget());
    auto* nav = card->findChild<zq::db::THDBNavigator*>(QStringLiteral("DBGLisakontaktidNav"));
    ASSERT_NE(nav, nullptr);
    zq::db::QueryDataSet& rows = partners->quPartLisakontaktid();
    // The new row is counted against this number, so the test does not depend on how many contacts
    // partner 1 already has.
    const int before = rows.recordCount();

    QTest::mouseClick(nav->button(zq::db::TNavigateBtn::nbInsert), Qt::LeftButton);
    ASSERT_TRUE(rows.isEditing());
    // Read after the insert, when the current row is the new one.
    const int row = rows.currentRow();
    typeCell(grid, row, QStringLiteral("NIMI"), QStringLiteral("Laohoidja Leo"));
    typeCell(grid, row, QStringLiteral("TEL"), QStringLiteral("+372 5111 2222"));
    // Return in typeCell writes a cell; the row itself is posted here, which ends the editing
    // state and leaves one row more than before.
    QTest::mouseClick(nav->button(zq::db::TNavigateBtn::nbPost), Qt::LeftButton);
    EXPECT_FALSE(rows.isEditing());
    EXPECT_EQ(rows.recordCount(), before + 1);
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Laohoidja Leo"));
    EXPECT_EQ(rows.value(QStringLiteral("TEL")).toString(), QStringLiteral("+372 5111 2222"));

    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    // Retries while events are processed, because the card may be deleted in a later turn of the
    // event loop and not inside the click.
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    // Reads the table itself, not the dataset. Partner and phone are joined into one string,
    // 1/+372 5111 2222, so one comparison proves both; COALESCE keeps a missing phone from turning
    // the whole string into null.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT PART_ID || '/' || COALESCE(TEL, '') FROM PART_LISAKONTAKTID WHERE NIMI = "
                        "'Laohoidja Leo'"))
                  .toString(),
              QStringLiteral("1/+372 5111 2222"));
}

TEST_F(PartnerCardContacts, APriceListChosenWithTheKeysIsThePartnersDefault) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerVana> card = new TfmPartnerVana(set.services, nullptr, &partners->quPartner(), false);
    card->AfterConstruction();
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*card, QStringLiteral("tsOstMyyk")));
    QComboBox* box = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbHinnakiri"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible()) << "the demo company has no contract properties";
    QStringList shown;
    // Blank entries are left out, so an empty choice in the box does not disturb the comparison,
    // which also checks the order.
    for (int i = 0; i < box->count(); ++i)
        if (!box->itemText(i).isEmpty())
            shown << box->itemText(i);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Hulgihinnad"), QStringLiteral("Jaehinnad"),
                                  QStringLiteral("Uued hulgihinnad")}));
    box->setFocus();
    // Sends Down until the wanted text shows. The test on the index stops the loop at the last
    // entry, so a missing price list fails the check below and does not loop forever.
    while (box->currentText() != QStringLiteral("Hulgihinnad") && box->currentIndex() + 1 < box->count()) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
    }
    EXPECT_EQ(box->currentText(), QStringLiteral("Hulgihinnad"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    // The box shows a name, but the partner row stores the key: Hulgihinnad has to arrive as 2.
    EXPECT_EQ(value(QStringLiteral("SELECT DEF_HK_ID FROM PARTNER WHERE PART_ID = 1")).toInt(), 2);
}

} // namespace
} // namespace zq::test
