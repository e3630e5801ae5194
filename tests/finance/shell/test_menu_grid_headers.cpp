// Every list the finance program's menus open, on the demo company, and the
// result windows of its day book, trial balance, sales ledger and VD: each
// grid over a dataset shows captions, never a bare column name, and no
// internal column (keys, STATE, blobs).
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/typing.h"

#include "finance/shell/main_client_area.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {

namespace {

class FinanceMenuGridHeaders : public FinanceMenuTest {
protected:
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
};

TEST_F(FinanceMenuGridHeaders, EveryListTheMenusOpenShowsCaptionsOnly) {
    // Commands that change the company's data or leave it, the new entry,
    // the new person card (a document, as in the payroll program) and the
    // window arrangement open no list.
    const auto skip = [](const QString& path) {
        return path.startsWith(QStringLiteral("Süsteem/EEK->EUR")) ||
               path == QStringLiteral("Süsteem/Vali firma") || path == QStringLiteral("Kanded/Uus") ||
               path == QStringLiteral("Baasandmed/Töötajate isikukaardid/Uus") ||
               path.startsWith(QStringLiteral("Aknad/"));
    };
    const MenuListsSeen seen = listsOfEveryMenuCommand(window->menuBar(), window->ClientArea(), skip);
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    for (const char* list : {"TfmPangad", "TfmKontoplaanListAK", "TfmLepingudList", "TfmArvedList"})
        EXPECT_FALSE(seen.windows.filter(QString::fromLatin1(list)).isEmpty()) << list << " did not open";
}

// A report's conditions as a user gives them: the period and the account.
struct ReportCase {
    const char* command;
    const char* start;
    const char* end;
    const char* account;
};

TEST_F(FinanceMenuGridHeaders, EveryReportResultShowsCaptionsOnly) {
    const ReportCase reports[] = {
        {"Päevaraamat", "01.01.2000", "", ""},
        {"Käibeandmik", "01.01.2000", "", ""},
        {"Müügireskontro", "01.11.2026", "30.11.2026", "1200"},
        {"VD", "", "", ""},
    };
    for (const ReportCase& r : reports) {
        std::vector<std::pair<QString, QAction*>> commands;
        for (QAction* top : window->menuBar()->actions())
            if (top->menu())
                menuCommands(top->menu(), top->text().remove(u'&'), commands);
        QAction* action = nullptr;
        for (const auto& [path, a] : commands)
            if (path.endsWith(u'/' + QString::fromUtf8(r.command)))
                action = a;
        ASSERT_NE(action, nullptr) << r.command;
        {
            ModalDriver driver([&r](QWidget* w) {
                if (auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w)) {
                    typeInto(child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG")),
                             QString::fromUtf8(r.start));
                    if (*r.end)
                        typeInto(child<QLineEdit>(filter, QStringLiteral("ed_P_KUUP_LOPP")),
                                 QString::fromUtf8(r.end));
                    if (*r.account)
                        typeInto(child<QLineEdit>(filter, QStringLiteral("edP_KONTO_ALG")),
                                 QString::fromUtf8(r.account));
                    QTest::mouseClick(child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
                } else if (auto* par = qobject_cast<zq::tax::TfmVDAruPar*>(w)) {
                    child<QSpinBox>(par, QStringLiteral("edAasta"))->setFocus();
                    child<QSpinBox>(par, QStringLiteral("edAasta"))->selectAll();
                    QTest::keyClicks(child<QSpinBox>(par, QStringLiteral("edAasta")), QStringLiteral("2026"));
                    child<QComboBox>(par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
                    QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
                }
            });
            action->trigger();
        }
        const QList<QMdiSubWindow*> shown = window->ClientArea()->subWindowList();
        ASSERT_FALSE(shown.isEmpty()) << r.command << ": " << dialogs.Messages().join(u'\n').toStdString();
        for (QMdiSubWindow* sub : shown) {
            QStringList problems = gridHeaderProblems(sub->widget());
            problems.removeAll(QStringLiteral("no grid"));
            EXPECT_TRUE(problems.isEmpty()) << r.command << ": " << problems.join(u'\n').toStdString();
        }
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace zq::test
