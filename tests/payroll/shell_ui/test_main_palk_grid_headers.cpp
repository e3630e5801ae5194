// The payroll program's lists on the demo company: every list its menus
// open, and the calculation cards' list searched with a card opened from it,
// show captions in their grids, never a bare column name, and no internal
// column (keys, STATE, blobs).
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaardid.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

using zq::payroll::TfmMainPalk;

namespace {

class MainPalkGridHeaders : public zq::test::MainPalkTest {
protected:
    QStringList problemsOfWindows(TfmMainPalk& w) {
        QStringList problems;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList()) {
            QStringList own = zq::test::gridHeaderProblems(sub->widget());
            own.removeAll(QStringLiteral("no grid"));
            for (const QString& p : own)
                problems << QString::fromLatin1(sub->widget()->metaObject()->className()) +
                                QStringLiteral(": ") + p;
        }
        return problems;
    }
};

TEST_F(MainPalkGridHeaders, EveryListTheMenusOpenShowsCaptionsOnly) {
    TfmMainPalk& w = withDemoCompany();
    // The payroll runs change the company's data and are tested with their
    // own windows; choosing a company and arranging windows open no list,
    // and a new person card is a document, not a list.
    const auto skip = [](const QString& path) {
        return path.startsWith(QStringLiteral("Tööprotsess/Palgaperioodid/")) ||
               path == QStringLiteral("Tööprotsess/Palga arvestuskaardid/Arvuta isikule perioodi kaart") ||
               path == QStringLiteral("Süsteem/Vali firma") || path.startsWith(QStringLiteral("Aknad/")) ||
               path == QStringLiteral("Isikud/Isikukaardid/Uus");
    };
    const zq::test::MenuListsSeen seen = zq::test::listsOfEveryMenuCommand(w.menuBar(), w.ClientArea(), skip);
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    for (const char* list : {"TfmPalgaArvestKaardid"})
        EXPECT_FALSE(seen.windows.filter(QString::fromLatin1(list)).isEmpty()) << list << " did not open";
}

TEST_F(MainPalkGridHeaders, TheCalculationCardsAndACardShowCaptionsOnly) {
    TfmMainPalk& w = withDemoCompany();
    QAction* ava = w.findChild<QAction*>(QStringLiteral("mnuPalgaArvestusKaardid"));
    ASSERT_NE(ava, nullptr);
    ava->trigger();
    auto* list = qobject_cast<zq::payroll::TfmPalgaArvestKaardid*>(
        w.ClientArea()->subWindowList().isEmpty() ? nullptr
                                                  : w.ClientArea()->subWindowList().last()->widget());
    ASSERT_NE(list, nullptr);
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edPalgaPerFilt"))->setText(QStringLiteral("1"));
    zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi"))->click();
    ASSERT_GT(w.services().tooPalkFirma->quPalgaArvestKaardid().recordCount(), 0);
    zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->click();
    ASSERT_GE(w.ClientArea()->subWindowList().size(), 2) << "the card opened";
    EXPECT_TRUE(problemsOfWindows(w).isEmpty()) << problemsOfWindows(w).join(u'\n').toStdString();
}

} // namespace
