// "Muud aruanded" and its neighbours in the demo company: each breakdown
// report from its menu item, the filter answered with the demo year, shows
// its lines in the client area; F3 on an entry row of the VAT-code report
// opens that entry.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/querydataset.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/statements_ui/fmkmaruanne.h"
#include "shell/common/main_window_parts.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

// The reports of the menu share one window class, so a test tells them apart by TSActionId and
// must not leave an earlier one open when it asks for the next.
class BreakdownMenuTest : public FinanceMenuTest {
protected:
    // Sets up the answer to the filter, triggers the item and returns the window found once
    // trigger() is back. The result is null when the item is missing, and callers assert on it
    // before use.
    zq::statements::TfmKMAruanne* runFromMenu(const QString& caption) {
        // "Muud aruanded" is a sub-menu of the reports' menu.
        QAction* action = zq::shell::findMenuActionByCaption(*window->menuBar(), caption, true);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void; the
        // null result ends the attempt instead.
        EXPECT_NE(action, nullptr) << caption.toStdString();
        if (!action)
            return nullptr;
        auto timer = whenModal([](QWidget* w) {
            auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w);
            ASSERT_NE(filter, nullptr);
            child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("01.01.2026"));
            child<QLineEdit>(filter, QStringLiteral("ed_P_KUUP_LOPP"))->setText(QStringLiteral("31.12.2026"));
            QTest::mouseClick(child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        });
        action->trigger();
        // Drops a timer that has not fired, so it cannot answer some later modal window.
        delete timer.data();
        return childWindow<zq::statements::TfmKMAruanne>();
    }
};

TEST_F(BreakdownMenuTest, EveryBreakdownShowsItsLines) {
    // Pairs of menu caption and expected action id. The captions contain letters outside ASCII and
    // are read as UTF-8, while the ids are plain ASCII.
    const std::pair<const char*, const char*> reports[] = {
        {"KM aruanne", "KM_ARUANNE"},
        {"Lepingute aruanne", "LEPINGU_ARUANNE"},
        {"Projektide aruanne", "PROJEKTI_ARUANNE"},
        {"Objektide aruanne", "OBJ_KL_ARUANNE"},
        {"Rahavoog", "RAHAVOOG"},
        {"Riikide aruanne", "RIIKIDE_ARUANNE"},
        {"Põhivara kasutuse aruanne", "PV_KLASS_ARUANNE"},
        {"Omakapitali aruanne", "OMAKAPIT_KL_ARUANNE"},
        {"Tegevusalade aruanne", "TEG_ALA_KL_ARUANNE"},
        {"EMTAK aruanne", "EMTAK_KL_ARUANNE"},
        {"Mmkl aruanne", "MMKL_ARUANNE"},
    };
    for (const auto& [caption, code] : reports) {
        // Names the report in the output of a failure, which would otherwise look alike for each
        // pass of the loop.
        SCOPED_TRACE(caption);
        zq::statements::TfmKMAruanne* report = runFromMenu(QString::fromUtf8(caption));
        ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
        EXPECT_EQ(report->TSActionId, QString::fromLatin1(code));
        EXPECT_GT(child<QTableView>(report, QStringLiteral("grAruPais"))->model()->rowCount(), 0);
        // Asks for at least two rows; the F3 test below relies on this when it selects the row
        // with index 1.
        EXPECT_GT(child<QTableView>(report, QStringLiteral("grRead"))->model()->rowCount(), 1);
        // The old report has to be gone before the next pass, because childWindow looks by type
        // and could return it again. The posted deletions are delivered at once for the same
        // reason.
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BreakdownMenuTest, F3OnAnEntryRowOpensTheEntry) {
    // The entry window looks its codes up through the broker.
    zq::lookup::TdmOtsija broker(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    // Points at a local object, so it is valid only within this test. At the end the windows that
    // may use the broker are closed first and the pointer is cleared after that.
    windows.services.dmOtsija = &broker;
    zq::statements::TfmKMAruanne* report = runFromMenu(QStringLiteral("KM aruanne"));
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    window->show();
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the activation is awaited
    // before the table is focused and F3 is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
    auto* rows = child<QTableView>(report, QStringLiteral("grRead"));
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(1, 1));
    QTest::keyClick(rows, Qt::Key_F3);
    // Taken from the report's dataset, so it is the entry of the row selected above. A row without
    // an entry would give 0, which the next line rules out before the window is looked up.
    const int head = report->GetData()->quKandeRead->value(QStringLiteral("HEAD_ID")).toInt();
    ASSERT_GT(head, 0);
    EXPECT_NE(window->KanneWindows().FindKanneWindow(head, 0), nullptr)
        << dialogs.Messages().join(u'\n').toStdString();
    window->ClientArea()->closeAllSubWindows();
    windows.services.dmOtsija = nullptr;
}

} // namespace
