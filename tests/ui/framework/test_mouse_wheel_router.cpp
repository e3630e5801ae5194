#include "ui/framework/mouse_wheel_router.h"

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "ui/framework/report_grid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using zq::db::DataSetModel;
using zq::db::MemDataSet;

std::unique_ptr<MemDataSet> makeRows(int count) {
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("NR"), zq::db::FieldType::Integer);
    ds->addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 20);
    ds->open();
    for (int i = 1; i <= count; ++i) {
        ds->append();
        ds->setValue(QStringLiteral("NR"), i);
        ds->setValue(QStringLiteral("NIMI"), QStringLiteral("rida %1").arg(i));
        ds->post();
    }
    ds->first();
    return ds;
}

// One notch of the wheel over the widget, delivered as Qt delivers it: to
// the widget under the pointer, through the application's filters.
void turn(QWidget* over, bool down, int notches = 1) {
    for (int i = 0; i < notches; ++i) {
        const QPointF local(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent event(local, over->mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }
}

// A window with a focused line edit beside the control under test, so that
// every case also shows the wheel acting where the pointer is, not where the
// focus is.
class MouseWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setObjectName(QStringLiteral("fmWheel"));
        layout = new QVBoxLayout(&window);
        focused = new QLineEdit(QStringLiteral("fookus"), &window);
        layout->addWidget(focused);
    }
    void show() {
        window.resize(400, 300);
        window.show();
        focused->setFocus();
        QApplication::processEvents();
    }
    void expectFocusUntouched() {
        EXPECT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(focused->text(), QStringLiteral("fookus"));
    }

    zq::ui::TMouseWheelRouter router{QApplication::instance()};
    QWidget window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* focused = nullptr;
};

// The dataset moves, one row a notch, and stops at its last row: no new row
// is appended, whatever the number of notches.
TEST_F(MouseWheelTest, EditableGridMovesItsDatasetWithoutAppending) {
    auto ds = makeRows(3);
    auto* grid = new QTableView(&window);
    auto* model = new DataSetModel(ds.get(), grid);
    grid->setModel(model);
    layout->addWidget(grid);
    show();
    turn(grid->viewport(), true, 5);
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    turn(grid->viewport(), false);
    EXPECT_EQ(ds->recNo(), 2);
    turn(grid->viewport(), false, 4);
    EXPECT_EQ(ds->recNo(), 1);
    expectFocusUntouched();
}

// Read-only grids get the arrow keys; over the vertical scroll bar of a grid
// without the focus each notch pages; a closed dataset is left to Qt.
TEST_F(MouseWheelTest, ReadOnlyGridArrowsAndItsScrollBarPages) {
    auto ds = makeRows(200);
    DataSetModel* model = nullptr;
    QTableView* grid = zq::ui::makeReportGrid(&window, QStringLiteral("DBGrid1"), model);
    model->setDataSet(ds.get());
    layout->addWidget(grid);
    show();
    grid->setCurrentIndex(model->index(0, 0));
    turn(grid->viewport(), true, 2);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(ds->recNo(), 3);
    turn(grid->viewport(), false);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    turn(grid->verticalScrollBar(), true);
    const int paged = grid->currentIndex().row();
    EXPECT_GT(paged, 2); // a page, not a row
    EXPECT_EQ(ds->recNo(), paged + 1);
    expectFocusUntouched();

    // Focused, the grid's bar scrolls a line as any scroll bar does.
    grid->setFocus();
    const int value = grid->verticalScrollBar()->value();
    turn(grid->verticalScrollBar(), true);
    EXPECT_EQ(grid->currentIndex().row(), paged);
    EXPECT_EQ(grid->verticalScrollBar()->value(), value + grid->verticalScrollBar()->singleStep());

    ds->close();
    QWheelEvent event(QPointF(5, 5), grid->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(zq::ui::RouteMouseWheel(grid->viewport(), event));
}

// Tabs flip, passing over hidden ones and stopping at the ends; a calendar
// moves a day; an unfocused memo scrolls a line while a focused one is left
// to itself.
TEST_F(MouseWheelTest, TabsCalendarAndMemo) {
    auto* tabs = new QTabWidget(&window);
    for (const char* name : {"Üld", "Peidetud", "Manused"})
        tabs->addTab(new QLabel(QString::fromUtf8(name)), QString::fromUtf8(name));
    tabs->setTabVisible(1, false);
    auto* calendar = new QCalendarWidget(&window);
    calendar->setSelectedDate(QDate(2026, 1, 31));
    auto* memo = new QPlainTextEdit(&window);
    for (int i = 0; i < 100; ++i)
        memo->appendPlainText(QStringLiteral("rida %1").arg(i));
    for (QWidget* w :
         {static_cast<QWidget*>(tabs), static_cast<QWidget*>(calendar), static_cast<QWidget*>(memo)})
        layout->addWidget(w);
    window.resize(400, 800);
    show();

    turn(tabs->tabBar(), true);
    EXPECT_EQ(tabs->currentIndex(), 2);
    turn(tabs->tabBar(), true);
    EXPECT_EQ(tabs->currentIndex(), 2);
    turn(tabs->tabBar(), false);
    EXPECT_EQ(tabs->currentIndex(), 0);

    QWidget* days = calendar->findChild<QTableView*>()->viewport();
    turn(days, true);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 1));
    turn(days, false, 2);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 30));

    memo->verticalScrollBar()->setValue(0);
    turn(memo->viewport(), true, 3);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 3 * memo->verticalScrollBar()->singleStep());
    expectFocusUntouched();
    memo->setFocus();
    QWheelEvent event(QPointF(5, 5), memo->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(zq::ui::RouteMouseWheel(memo->viewport(), event));
}

// A window that handles the wheel itself keeps its own behaviour: the router
// leaves its tabs and memos to it.
TEST_F(MouseWheelTest, WindowWithItsOwnWheelHandlingIsLeftAlone) {
    window.setProperty(zq::ui::kOwnMouseWheelProperty, true);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QLabel(QStringLiteral("a")), QStringLiteral("a"));
    tabs->addTab(new QLabel(QStringLiteral("b")), QStringLiteral("b"));
    layout->addWidget(tabs);
    show();
    QWheelEvent event(QPointF(5, 5), tabs->tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(zq::ui::RouteMouseWheel(tabs->tabBar(), event));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

} // namespace
