// The voluntary sick-benefit coefficients window offscreen on the demo
// company: the company's setting with its range rows, a coefficient typed
// into the lower grid with real keys and saved, a too small one refused, and
// the datasets closed with the window.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmhhyvitkoefitsiendid.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmHHyvitKoefitsiendid;

// Drives the coefficients window through its real widgets and checks the outcome in the grids'
// models, in the database and in the state of palk's datasets. SetUp adds one head row and one
// range row with coefficient 0.8, and ava() then opens the payroll module and shows the window
// over it. The test changes that row twice through kirjuta(), once to a value that is saved and
// once to one that is refused, so the second edit starts from what the first left behind. The
// window works on datasets that palk owns, so it has to be destroyed while palk still exists.
class HHyvitKoefWindowTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // The head row goes in before the range row that refers to it. The generator is moved to
        // 10 so that keys drawn from it later stay clear of the hand-written key 1.
        exec({QStringLiteral("INSERT INTO H_HYVIT_KOEF_HEAD (H_HYVIT_KOEF_HEAD_ID, H_HYVIT_ARVUT_ID, "
                             "H_HYVIT_KOEF_ALUS) VALUES (1, 1, 'Sisekord')"),
              QStringLiteral(
                  "INSERT INTO H_HYVIT_KOEF (H_HYVIT_KOEF_ID, H_HYVIT_KOEF_HEAD_ID, H_HYVIT_ARVUT_R_ID, "
                  "H_HYVIT_ARVUT_ID, PAEVATASU_KOEF_USE) VALUES (1, 1, 1, 1, 0.8)"),
              QStringLiteral("SET GENERATOR GEN_H_HYVIT_KOEF_ID TO 10")});
    }
    void TearDown() override {
        // The window was built on *palk and the services, so it goes before the base fixture takes
        // its own state down.
        window.reset();
        TooPalkFirmaTest::TearDown();
    }
    TfmHHyvitKoefitsiendid& ava() {
        // openPalk() must come first because *palk is dereferenced below, and dmMainData is set
        // before the constructor receives the services.
        openPalk();
        set.services.dmMainData = &zq();
        window = std::make_unique<TfmHHyvitKoefitsiendid>(set.services, *palk, 0);
        window->AfterConstruction();
        window->show();
        // Key events and focus need an active window, which an offscreen run does not provide by
        // itself.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Finds a column by its dataset field name, so the checks do not depend on column order. An
    // unknown field gives -1, which makes an invalid index and therefore empty data in the
    // comparison.
    static int veerg(const QTableView* grid, const char* field) {
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->fieldAt(c) && model->fieldAt(c)->fieldName() == QLatin1String(field))
                return c;
        return -1;
    }
    // Edits row 0 as a user would: F2 opens the cell's editor, the selected old text is replaced
    // by typing, and Tab commits the value and leaves the cell. The ASSERT ends only this helper,
    // not the calling test.
    static void kirjuta(QTableView* grid, int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, column));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    WindowServicesSet set;
    std::unique_ptr<TfmHHyvitKoefitsiendid> window;
};

TEST_F(HHyvitKoefWindowTest, ACoefficientTypedInTheLowerGridIsSavedAndTheMinimumKept) {
    TfmHHyvitKoefitsiendid& w = ava();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Haigushüvitise vabatahtlik osa"));
    const QAbstractItemModel* heads = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model();
    ASSERT_EQ(heads->rowCount(), 1);
    EXPECT_EQ(
        heads->index(0, veerg(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), "ISIK_KOGUNIMI"))
            .data()
            .toString(),
        QStringLiteral("(firma üldseadistus)"));
    const QAbstractItemModel* read = child<QTableView>(w, QStringLiteral("ReadDBGrid"))->model();
    ASSERT_EQ(read->rowCount(), 1);
    EXPECT_EQ(read->index(0, veerg(child<QTableView>(w, QStringLiteral("ReadDBGrid")), "H_HYVIT_ARVUT_R_ID"))
                  .data()
                  .toString(),
              QStringLiteral("4.-8. päeva eest"));
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta"))->isEnabled());

    // Editing only a coefficient row enables saving.
    const int koef = veerg(child<QTableView>(w, QStringLiteral("ReadDBGrid")), "PAEVATASU_KOEF_USE");
    kirjuta(child<QTableView>(w, QStringLiteral("ReadDBGrid")), koef, QStringLiteral("1"));
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // The value is read back by SQL, so it proves the write and not just the grid's contents; a
    // typed 1 comes back with four decimals.
    EXPECT_EQ(value(QStringLiteral("SELECT PAEVATASU_KOEF_USE FROM H_HYVIT_KOEF WHERE H_HYVIT_KOEF_ID = 1"))
                  .value<zq::Decimal>()
                  .toString(),
              QStringLiteral("1.0000"));

    // 0,5 is typed with a decimal comma and lies below the minimum, so saving leaves the dataset
    // in edit mode with a message. Cancel then has to end that edit.
    kirjuta(child<QTableView>(w, QStringLiteral("ReadDBGrid")), koef, QStringLiteral("0,5"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
    EXPECT_TRUE(palk->quHHyvitKoef().isEditing());
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Minimaalne päevatasu koef on 0")))
        << dialogs.Messages().last().toStdString();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_FALSE(palk->quHHyvitKoef().isEditing());

    // Only the window is destroyed here; palk lives on, so its three datasets can still be asked
    // whether they were closed.
    window.reset();
    EXPECT_FALSE(palk->quHHyvitKoefHead().isActive());
    EXPECT_FALSE(palk->quHHyvitKoef().isActive());
    EXPECT_FALSE(palk->quLuHHyvitArvutR().isActive());
}

} // namespace
} // namespace zq::test
