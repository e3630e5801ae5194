// The period registers' commands of the payroll program: each opens its one
// list window, and "Impordi perioodi andmed" (the demo company's scheme 1)
// fills "Tehtud tööühikud" from a time sheet through the period pick list,
// the file dialog and the text importer's setup.

#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palkimport1.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/ehtextimpsetupdlg.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

// Drives the period registers' menu commands in the payroll main window offscreen, with the demo
// company open. The list commands are each run twice and the subwindows of the MDI area counted;
// the packages' list and the import are modal and answered through a ModalDriver. The import test
// writes a time sheet, lets the dialogs run and then reads the company database to see what was
// stored. The scheme test sets a parameter in that database before each start, as the menu is
// expected to follow it. Every test gets its window from withDemoCompany, and modules owns all
// that it builds.
class PerioodiRegistridMenuTest : public zq::test::PayrollShellTest {
protected:
    // Windows and data modules are destroyed before the base fixture, which they were built on top
    // of.
    void TearDown() override {
        modules.reset();
        PayrollShellTest::TearDown();
    }
    // Builds the modules, fills the window's services and only then logs in. The reference
    // returned is good just as long as modules holds this set: a reset or a second call leaves it
    // dangling.
    TfmMainPalk& withDemoCompany() {
        modules = std::make_unique<TTasuroModules>();
        TTasuroModules& m = *modules;
        m.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQR") + QUuid::createUuid().toString(QUuid::Id128).left(8));
        m.fmMainPalk =
            std::make_unique<TfmMainPalk>(TfmMainPalk::Services{nullptr, m.MessageSender.get()}, &m);
        m.dmZQMainData =
            std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Payroll);
        m.windows.dmMainData = m.dmZQMainData.get();
        m.fZQPasword = std::make_unique<zq::shell::TfZQPasword>();
        TfmMainPalk& w = *m.fmMainPalk;
        w.services().mainData = m.dmZQMainData.get();
        w.services().loginDialog = m.fZQPasword.get();
        w.services().windows = &m.windows;
        {
            zq::test::ModalDriver driver(
                zq::test::loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
            // A fatal assertion cannot be used in a function that returns a reference, so a failed
            // login is only recorded here.
            EXPECT_TRUE(w.Login(nullptr));
        }
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.AppIdle();
        return w;
    }
    std::unique_ptr<TTasuroModules> modules;
};

TEST_F(PerioodiRegistridMenuTest, EachCommandOpensItsOneList) {
    TfmMainPalk& w = withDemoCompany();
    // Menu caption first, window title second. Several captions share a title: "Tehtud tooted" and
    // "Sisesta tehtud tooted" both have to end in the one window "Tehtud tooted".
    const std::pair<const char*, const char*> cases[] = {
        {"Töögraafikud", "Töögraafikud"},
        {"Töölepingu peatumised", "Töölepingu peatumised"},
        {"Sisesta muud töölepingu peatumised", "Töölepingu peatumised"},
        {"Puhkusegraafikud", "Puhkusegraafikud"},
        {"Tehtud tooted", "Tehtud tooted"},
        {"Sisesta tehtud tooted", "Tehtud tooted"},
        {"Tehtud tööühikud", "Tehtud tööühikud"},
        {"Sisesta tehtud tööühikud", "Tehtud tööühikud"},
    };
    for (const auto& [caption, title] : cases) {
        QAction* action = w.findMenuAction(QString::fromUtf8(caption));
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
        action->trigger();
        int lists = 0;
        // Windows are counted by title, which the table gives, so no list class is needed. A
        // subwindow without an inner widget counts as 0.
        for (QMdiSubWindow* sub : w.findChild<QMdiArea*>()->subWindowList())
            lists += sub->widget() && sub->widget()->windowTitle() == QString::fromUtf8(title) ? 1 : 0;
        EXPECT_EQ(lists, 1) << caption;
        // Closed in every round, because the next caption may lead to the same title and must open
        // the window by itself.
        w.findChild<QMdiArea*>()->closeAllSubWindows();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The packages' list is a window of its own, shown modally.
TEST_F(PerioodiRegistridMenuTest, ThePackagesCommandOpensTheirList) {
    TfmMainPalk& w = withDemoCompany();
    QAction* action = w.findMenuAction(QStringLiteral("Palgapaketid"));
    ASSERT_NE(action, nullptr);
    QString title;
    {
        zq::test::ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        action->trigger();
    }
    EXPECT_EQ(title, QStringLiteral("Palgapaketid"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Imports one employee's December sheet. Only kind BLH has hours, 8:00 on days 1 to 3, so the
// stored sum must be 3 x 8 = 24.
TEST_F(PerioodiRegistridMenuTest, TheImportFillsTheDoneWorkUnits) {
    TfmMainPalk& w = withDemoCompany();
    QAction* import = w.findMenuAction(QStringLiteral("Impordi perioodi andmed"));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("detsember.csv"));
    {
        QStringList head{QStringLiteral("3LC"), QStringLiteral("Employee")};
        QStringList row{QStringLiteral("MMA"), QStringLiteral("Mari Maasikas")};
        // Each kind gets 31 day columns, headed "1-BLH", "2-BLH" and so on for that kind. Header
        // and row grow in the same step, so both have 2 + 31 columns per kind and a value always
        // stands under its own day.
        for (const QString& kind : TdmPalkImport1::Liigid())
            for (int d = 1; d <= 31; ++d) {
                head << QString::number(d) + u'-' + kind;
                row << (kind == QLatin1String("BLH") && d <= 3 ? QStringLiteral("8:00") : QString());
            }
        // The file object lives in this inner block, so it is flushed and closed before the import
        // opens the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            (head.join(u';') + QStringLiteral("\r\n") + row.join(u';') + QStringLiteral("\r\n")).toUtf8());
    }
    QStringList shown;
    {
        zq::test::ModalDriver driver([&](QWidget* modal) {
            shown << modal->windowTitle();
            // The order in which dialogs come is not fixed here; each is answered by its class.
            // QFileDialog keeps accept() protected, so it is called by name through the
            // meta-object, directly and not queued.
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                zq::test::chooseFile(files, path);
                // The dialog's own accept takes the typed name.
                QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
            } else if (auto* setup = qobject_cast<zq::ui::TEHTextImpSetupDlg*>(modal)) {
                // Taken as it comes up: the import has to work with the set-up the dialog proposes
                // for this file.
                setup->accept();
            } else {
                // Return goes to the widget that has the focus, as a user's key would, and to the
                // dialog itself when nothing has it.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key_Return);
            }
        });
        import->trigger();
    }
    // Fatal, because at(1) below must not be reached with fewer than two titles.
    ASSERT_GE(shown.size(), 2);
    // The second dialog names the days of the period picked in the first, the whole of December
    // 2026.
    EXPECT_EQ(shown.at(1), QStringLiteral("Tööühikute import: 01.12.2026-31.12.2026"));
    // Read straight from the company database and not through the window. With no matching rows
    // the SUM is null, which toInt() turns into 0, so a missing import fails too.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT CAST(SUM(TTY_KOGUS) AS INTEGER) FROM "
                                                               "TEHTUD_TOOYHIKUID WHERE IMP_SESS_ID = 1 AND "
                                                               "P_PER_ID = 2 AND TOO_YHIK_KOOD = 'BLH'"))
                  .toInt(),
              24);
    // The import also leaves the picked period behind as the main window's current one.
    EXPECT_EQ(w.PerioodiParams.PPerId, 2);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Only the company whose time sheets are of scheme 1 sees the import; the
// command of a hidden line still imports nothing when it is run.
TEST_F(PerioodiRegistridMenuTest, TheImportLineShowsForSchemeOneOnly) {
    // The first case deletes the parameter and the others insert or update it by name, so each
    // statement works whatever the case before it left.
    const struct {
        const char* nimi;
        const char* sql;
        bool naha;
    } cases[] = {
        {"no scheme", "DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALK_TOOYHIKUTE_IMP_SKEEM'", false},
        {"scheme 2",
         "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES "
         "('PALK_TOOYHIKUTE_IMP_SKEEM', 2) MATCHING (PARAM_NAME)",
         false},
        {"scheme 0",
         "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES "
         "('PALK_TOOYHIKUTE_IMP_SKEEM', 0) MATCHING (PARAM_NAME)",
         false},
        {"scheme 1",
         "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES "
         "('PALK_TOOYHIKUTE_IMP_SKEEM', 1) MATCHING (PARAM_NAME)",
         true},
    };
    for (const auto& c : cases) {
        // Adds the case's name to every failure message of the round.
        SCOPED_TRACE(c.nimi);
        // The parameter is written before the company is opened, so that this round's window
        // starts with it.
        zq::test::execAsOwner(sysFirma, {QString::fromLatin1(c.sql)});
        TfmMainPalk& w = withDemoCompany();
        QAction* import = w.findMenuAction(QStringLiteral("Impordi perioodi andmed"));
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(import->isVisible(), c.naha);
        EXPECT_EQ(w.ImpordiSkeem == 1, c.naha);
        if (!c.naha) {
            // Counts dialogs that should not come. Escape closes any that does, so a failure shows
            // as a wrong count and not as a test that hangs.
            int dialoge = 0;
            {
                zq::test::ModalDriver driver([&](QWidget* modal) {
                    ++dialoge;
                    QTest::keyClick(modal, Qt::Key_Escape);
                });
                import->trigger();
            }
            EXPECT_EQ(dialoge, 0);
        }
        // make_unique builds the next set before the assignment lets go of the old one. Without
        // this reset two sets of windows and modules would be alive at once in the next round.
        modules.reset();
    }
    // Scheme 1 is never triggered above, so no round may have left a row with an import session.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOYHIKUID WHERE "
                                                               "IMP_SESS_ID IS NOT NULL"))
                  .toInt(),
              0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
