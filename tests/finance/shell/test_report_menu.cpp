// The company menu's "Päevaraamat" and "Käibeandmik": the conditions dialog
// answered with real key and mouse events, the report window in the client
// area, and F3 opening the entry of the day book's row in its window.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/fmpaevaraamat.h"
#include "finance/statements_ui/fmpeafil.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

// Both tests reach their report through runFromMenu and then look for its window themselves.
class ReportMenuTest : public FinanceMenuTest {
protected:
    // Triggers the command; the filter gets the typed start date and OK.
    void runFromMenu(const QString& caption, const QString& start) {
        QAction* action = window->findMenuAction(caption);
        // A failed assertion here leaves only this helper and not the calling test, so the callers
        // assert on the report window again.
        ASSERT_NE(action, nullptr) << caption.toStdString();
        // This has to be set up before trigger(), which does not return until the filter is
        // closed. The start date is captured by value.
        auto timer = whenModal([start](QWidget* w) {
            auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w);
            ASSERT_NE(filter, nullptr);
            zq::test::child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG"))->setFocus();
            // An empty start sends no keys, so the filter keeps the date it opened with. The day
            // book test relies on this.
            QTest::keyClicks(zq::test::child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG")), start);
            QTest::mouseClick(zq::test::child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        });
        action->trigger();
        // The timer is removed once the command has returned, so that it cannot answer a later
        // dialog. Deleting a null pointer does nothing.
        delete timer.data();
    }
};

TEST_F(ReportMenuTest, DayBookOpensInTheClientAreaAndF3OpensTheEntry) {
    zq::lookup::TdmOtsija broker(*static_cast<TdmZQMainData*>(dm.get()));
    // The pointer refers to a local object and is cleared at the end of the test, before the
    // broker is destroyed.
    windows.services.dmOtsija = &broker;
    runFromMenu(QStringLiteral("Päevaraamat"), QString());
    auto* book = childWindow<zq::statements::TfmPaevaraamat>();
    ASSERT_NE(book, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(book->TSActionId, QStringLiteral("PAEVARAAMAT"));
    ASSERT_GT(book->dataModule()->quPaevaraamat->recordCount(), 0);
    window->show();
    window->activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it gives the grid the focus and presses F3.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The report is the content of its sub-window, so it is the parent that has to be made active.
    window->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(book->parentWidget()));
    zq::test::child<QTableView>(book, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(book, QStringLiteral("DBGrid1")), Qt::Key_F3);
    // The cursor has not been moved since F3, so the current row names the entry whose window must
    // now be open.
    const int head = book->dataModule()->quPaevaraamat->value(QStringLiteral("HEAD_ID")).toInt();
    EXPECT_NE(window->KanneWindows().FindKanneWindow(head, 0), nullptr)
        << dialogs.Messages().join(u'\n').toStdString();
    // The report and entry windows are closed while the broker they were opened with still exists.
    window->ClientArea()->closeAllSubWindows();
    windows.services.dmOtsija = nullptr;
}

TEST_F(ReportMenuTest, TrialBalanceOpensInTheClientArea) {
    runFromMenu(QStringLiteral("Käibeandmik"), QStringLiteral("01.01.2000"));
    auto* trial = childWindow<zq::statements::TfmKaibmik>();
    ASSERT_NE(trial, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(trial->TSActionId, QStringLiteral("KAIBEANDMIK"));
    EXPECT_GT(zq::test::child<QTableView>(trial, QStringLiteral("grHead"))->model()->rowCount(), 0);
}

} // namespace
