// The payroll program on a data folder that an earlier version made: the
// demo user's start upgrades both databases, which also gives the demo user
// the payroll access of the later demo rows, and a payroll period is
// confirmed and the next one made; command mode upgrades or refuses.

#include "core/db/ui/editbtn.h"
#include "payroll/calc_ui/dlguuspalgaperiood.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/earlier_installation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace zq::payroll;
using zq::util::DialogAnswer;

namespace {

using EarlierPayrollInstallation = zq::test::EarlierInstallation<zq::test::PayrollShellTest>;

// Goes through a real program start, so the upgrade, the login and the opening of the company come
// before the callback. The databases are read after Run has returned.
TEST_F(EarlierPayrollInstallation, TheDemoUsersStartUpgradesAndAPeriodIsMadeAndConfirmed) {
    bool companyMenu = false;
    const int result = zq::test::runTasuroWhenCompanyOpen(programFile, [&](TfmMainPalk& w) {
        companyMenu = w.currentMenu() == TPalkMenu::FirManu;
        // Set up before the trigger, because trigger returns only once the modal list is closed.
        // Return goes to the focused widget and takes the row the list offers.
        zq::test::whenModal([](QWidget* list) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
        });
        // Answered in advance for the same reason; the text also proves that December was the
        // period picked.
        dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kinnitame palgaperioodi 01.12.2026-31.12.2026?"));
        w.findMenuAction(QStringLiteral("Kinnita palgaperiood"))->trigger();
        // Return in the end date accepts the proposed dates unchanged.
        zq::test::whenModal([](QWidget* dlg) {
            auto* d = qobject_cast<TdlgUusPalgaPeriood*>(dlg);
            ASSERT_NE(d, nullptr);
            QTest::keyClick(zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edPPerLopp")),
                            Qt::Key_Return);
        });
        w.findMenuAction(QStringLiteral("Uus palgaperiood"))->trigger();
        // Without this Yes the window would stay open and Run would not return.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
        w.close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(companyMenu);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // Shows that the folder really was behind; upToDate() alone would also hold for one that
    // needed no upgrade.
    EXPECT_GT(upgradeSteps(), 0);
    EXPECT_TRUE(upToDate());
    // Two databases are upgraded, and two backups are left.
    EXPECT_EQ(backups().size(), 2) << backups().join(u' ').toStdString();
    // December confirmed, and the new period after the demo's 14.
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PALGA_PERIOODID")).toInt(),
        15);
    // The period after December 2026 is January 2027, so the newest end date is its last day.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(P_PER_LOPP) FROM PALGA_PERIOODID"))
                  .toDate(),
              QDate(2027, 1, 31));
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT P_PER_LOPETATUD FROM PALGA_PERIOODID WHERE "
                                                         "P_PER_LOPP = DATE '2026-12-31'"))
            .toInt(),
        1);
    // This right is needed for the company to open at all, so the upgrade has to grant it before
    // the main window gets that far.
    EXPECT_EQ(
        zq::test::selectAsOwner(sysCentral, QStringLiteral("SELECT PALGAMOODULI_KASUTUS FROM KASUTAJA_FIRMAD "
                                                           "WHERE KASUTAJA = 'DEMO' AND FIR_KOOD = 'DEMO'"))
            .toInt(),
        1);
}

class EarlierPayrollCommandMode : public zq::test::EarlierCommandMode<zq::test::PayrollShellTest> {};

// Each case runs the program with its own arguments; runCase gets the payroll program as the one
// to start.
TEST_P(EarlierPayrollCommandMode, ExitCodeLogAndDatabases) {
    runCase([this](const QStringList& args) { return runProgramWith<TTasuroProgram>(args); });
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierPayrollCommandMode,
                         ::testing::ValuesIn(zq::test::earlierCommandCases(QStringLiteral("TASURO"), 42)),
                         zq::test::earlierCaseName);

} // namespace
