// A calculated statement's window at its first size in the client area: its
// columns shown whole with a caption each, its lines below them.

#include "finance/statements_ui/fmkujuaruvorm.h"
#include "tests/finance/statements/demo_statements.h"
#include "tests/finance/statements_ui/statement_window_fixture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

class StatementWindow : public StatementWindowTest {
protected:
    StatementWindow()
        : StatementWindowTest(QStringLiteral("statement_window.fdb")) {}

    TempFolder folder;
    QByteArray m_savedIni;
    // The finance main window's client area at the program's first size.
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);

    void SetUp() override {
        // A window's saved place and size (of another test's run) would
        // stand for its first size: the windows here save to a file of
        // their own.
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8());
        main.setCentralWidget(area);
        main.resize(808, 582);
        main.show();
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : area->subWindowList())
            delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("ZQ_INI", m_savedIni);
    }

    // The statement of 2026 opened in the client area as a run opens it.
    TfmKujuAruVorm* open(int aruId, const QByteArray& description) {
        auto* w = new TfmKujuAruVorm(set.services, nullptr, nullptr, run2026(aruId, description));
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        w->AfterConstruction();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QTableWidget& grid(TfmKujuAruVorm& w) {
        return *w.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    }
    static QStringList headers(TfmKujuAruVorm& w) {
        QStringList shown;
        QTableWidget& g = grid(w);
        for (int c = 0; c < g.columnCount(); ++c)
            if (!g.isColumnHidden(c))
                shown << g.horizontalHeaderItem(c)->text();
        return shown;
    }
};

// The demo's "Varade ja kohustiste ülevaade" has no line of column titles:
// its eight lines, their numbers, texts and one Sum column.
TEST_F(StatementWindow, AStatementWithoutTitlesShowsItsColumnsWholeAndCaptioned) {
    TfmKujuAruVorm* w = open(kDemoYldAruanne, demoYldAruanne());
    QTableWidget& g = grid(*w);
    EXPECT_EQ(headers(*w),
              (QStringList{QStringLiteral("Rida"), QStringLiteral("Nimetus"), QStringLiteral("Summa 1")}));
    EXPECT_FALSE(g.verticalHeader()->isVisible()) << "the lines' own numbers are the first column";
    ASSERT_EQ(g.rowCount(), 8);
    EXPECT_EQ(g.item(1, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(g.item(1, 1)->text(), QStringLiteral("Käibevara"));
    // Every column whole in the grid, no scrolling sideways; every line in sight.
    const int columns = g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2);
    EXPECT_GE(g.viewport()->width(), columns);
    EXPECT_GE(g.viewport()->height(), 8 * g.rowHeight(0));
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 0);
    // Within the client area.
    const QRect frame = w->parentWidget()->geometry();
    EXPECT_TRUE(area->viewport()->rect().contains(frame))
        << frame.width() << "x" << frame.height() << " in " << area->viewport()->width() << "x"
        << area->viewport()->height();
}

// A statement with its own title line keeps its titles; only the line
// numbers' column, which such a line leaves blank, gets its caption.
TEST_F(StatementWindow, AStatementsOwnTitlesStay) {
    TfmKujuAruVorm* w = open(kDemoBilanss, demoBilanss());
    const QStringList shown = headers(*w);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.at(0), QStringLiteral("Rida"));
    EXPECT_EQ(shown.at(2), QStringLiteral("31.12.2026"));
    EXPECT_FALSE(shown.contains(QStringLiteral("Summa 1")));
}

} // namespace
} // namespace zq::test
