// The entry window at the programs' first size: within the client area of an
// 808 x 582 main window, its header, attachments, totals and buttons in
// sight without scrolling, whole dates and several rows of the rows grid.

#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>

namespace zq::test {
namespace {

class KanneWindowFirstSize : public KanneWindowTest {};

TEST_F(KanneWindowFirstSize, ANewEntryFitsTheFirstSize) {
    FirstSizeMainWindow main;
    zq::finance::TKanneWindows firstSize(main.area(), set.services, zq(), koopiaHeadId, this);
    firstSize.NewKanne();
    QTest::qWait(30);
    ASSERT_EQ(firstSize.Windows().size(), 1);
    zq::finance::TfmKanne* w = firstSize.Windows().first();
    // Every date on a day and month of two digits.
    zq::db::QueryDataSet& head = w->Kanne()->quKandeHead();
    head.edit();
    for (const char* date : {"KANDE_KUUP", "DOK_KUUP", "MAKSE_KUUP"})
        head.setValue(QLatin1String(date), QDate(2026, 12, 28));
    head.post();
    QApplication::processEvents();

    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(main.area().viewport()->rect().contains(frame->geometry()));
    EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("zqContentScrollArea")), nullptr)
        << "the content needs no scrolling";
    QStringList cut;
    for (const char* part : {"panTop", "panBottom", "panManusDok"})
        for (const QWidget* c : zq::test::child<QWidget>(w, QLatin1String(part))->findChildren<QWidget*>())
            if (c->isVisibleTo(w) && !main.wholeInSight(*c))
                cut << c->objectName() + u' ' + c->metaObject()->className();
    EXPECT_EQ(cut, QStringList());
    EXPECT_TRUE(zq::test::child<QWidget>(w, QStringLiteral("panManusDok"))->isVisibleTo(w));
    for (const char* name : {"DBEdit1", "DBEdit3", "DBEdit2"}) {
        auto* edit = zq::test::child<QLineEdit>(w, QLatin1String(name));
        EXPECT_EQ(edit->text(), QStringLiteral("28.12.2026")) << name;
        EXPECT_TRUE(FirstSizeMainWindow::textFits(*edit)) << name;
    }
    EXPECT_GE(FirstSizeMainWindow::rowsShown(*zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))), 4);
    w->Kanne()->CancelKanne(true);
    main.closeAll();
}

} // namespace
} // namespace zq::test
