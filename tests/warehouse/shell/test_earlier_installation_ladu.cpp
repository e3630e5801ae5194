// The warehouse program on a data folder that an earlier version made, from
// before the later stock-document procedures: the demo user's start upgrades
// both databases and a goods receipt confirms; command mode
// upgrades or refuses.

#include "tests/support/child_widget.h"
#include "tests/support/earlier_installation.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zq::warehouse;
using zq::util::DialogAnswer;

namespace {

using EarlierWarehouseInstallation = zq::test::EarlierInstallation<zq::test::WarehouseShellTest>;

// Run blocks in the event loop until the main window closes, so the test's work happens in
// callbacks: the driver answers the login, and the watch timer waits for the company to open, then
// confirms the receipt and closes the window.
TEST_F(EarlierWarehouseInstallation, TheDemoUsersStartUpgradesAndAReceiptConfirms) {
    TVarunaProgram program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    zq::test::ModalDriver driver(zq::test::loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    // Stays -1 when no document window of the expected type opens, so the later comparison with 0
    // fails instead of passing by default.
    int state = -1;
    QString error;
    QTimer watch;
    zq::test::whenProgramReady(
        watch,
        [&] {
            // Polled while the program is still starting, when the modules or the window may not
            // exist yet, so each pointer is tested before it is used.
            const TVarunaModules* m = program.Modules();
            return m && m->fmMainLadu && m->fmMainLadu->isVisible() && m->dmZQMainData &&
                   m->dmZQMainData->isFirmaOpen();
        },
        [&] {
            TfmMainLadu& w = *program.Modules()->fmMainLadu;
            // An unconfirmed goods receipt, written as another program
            // would; the upgrade is over by now.
            {
                // A separate owner connection, held in its own block so that it is gone before the
                // program opens the document.
                zq::db::Database owner = zq::db::Database::attach(
                    zq::db::embeddedOwnerParams(folder.file(QStringLiteral("demo.fdb"))));
                // One row of 5 pieces at 15 makes the total 75. Head and row both start at STATE
                // 5; confirming must take both to 0, which the last check reads back as "0:0".
                zq::test::execAsOwner(
                    owner,
                    {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                    "TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP, VAL_KOOD, SIHT_LADU) "
                                    "VALUES (920, 78, 'SL', 'SL', 1, 5, '2026-01-14', 'EUR', 1)"),
                     QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, "
                                    "KOGUS, HIND_VAL, KOKKU_VAL, STATE) VALUES (9201, 920, 1, 'RAAMAT', "
                                    "5, 15, 75, 5)")});
            }
            auto* doc = qobject_cast<zq::stockdocs::TfmLDokMDI*>(w.LaodokumentCommands().OpenLDok(920));
            if (doc) {
                // Space presses the focused button as a user would. State and error are copied out
                // at once, because the window does not outlive the run.
                QTest::keyClick(zq::test::child<QPushButton>(doc, QStringLiteral("btSobib")), Qt::Key_Space);
                state = doc->GetState();
                error = doc->Desktop()->LastPostError();
            }
            // The answer has to be in place before close, which asks this question.
            dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
            w.close();
        });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(state, 0) << error.toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(upgradeSteps(), 0);
    EXPECT_TRUE(upToDate());
    // One backup for each of the two databases that the start upgrades.
    EXPECT_EQ(backups().size(), 2) << backups().join(u' ').toStdString();
    // Confirmed in the database, its row with it.
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT H.STATE || ':' || R.STATE FROM L_DOK_HEAD H "
                                                         "JOIN L_DOK_READ R ON R.L_DOK_HEAD_ID = "
                                                         "H.L_DOK_HEAD_ID WHERE H.L_DOK_HEAD_ID = 920"))
            .toString(),
        QStringLiteral("0:0"));
}

// Gives the parameterised suite a name of its own; the cases and their checks come from the shared
// base.
class EarlierWarehouseCommandMode : public zq::test::EarlierCommandMode<zq::test::WarehouseShellTest> {};

// The shared case logic does not know which program it tests, so it is handed a function that runs
// this one with the arguments of the case.
TEST_P(EarlierWarehouseCommandMode, ExitCodeLogAndDatabases) {
    runCase([this](const QStringList& args) { return runProgram(args); });
}

// Each generated case becomes a separate test, named by earlierCaseName.
INSTANTIATE_TEST_SUITE_P(Cases, EarlierWarehouseCommandMode,
                         ::testing::ValuesIn(zq::test::earlierCommandCases(QStringLiteral("VARUNA"), 42)),
                         zq::test::earlierCaseName);

} // namespace
