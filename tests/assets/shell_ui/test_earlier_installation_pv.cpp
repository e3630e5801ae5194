// The fixed-assets program on a data folder that an earlier version made,
// from before the fixed-assets tables: the demo user's start upgrades both
// databases and the depreciation runs over the demo's assets; command mode
// upgrades or refuses.

#include "assets/shell_ui/dlgamordiarvutparams.h"
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/earlier_installation.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

using namespace zq::assets;
using zq::util::DialogAnswer;

namespace {

using EarlierAssetsInstallation = zq::test::EarlierInstallation<zq::test::KestraShellTest>;

TEST_F(EarlierAssetsInstallation, TheDemoUsersStartUpgradesAndTheDepreciationRuns) {
    TKestraProgram program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    zq::test::ModalDriver driver(zq::test::loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    bool companyMenu = false;
    QTimer watch;
    zq::test::whenProgramReady(
        watch,
        [&] {
            const TKestraModules* m = program.Modules();
            return m && m->fmMainPV && m->fmMainPV->isVisible() && m->fmMainPV->FirmaValitud;
        },
        [&] {
            TfmMainPV& w = *program.Modules()->fmMainPV;
            companyMenu = w.currentMenu() == TPvMenu::FirManu;
            // The demo's assets are depreciated from 2025, which the upgraded
            // demo has closed: its books are reopened from 2025 for the run.
            {
                zq::db::Database central = zq::db::Database::attach(
                    zq::db::embeddedOwnerParams(folder.file(QStringLiteral("central.fdb"))));
                zq::test::execAsOwner(central,
                                      {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2024-12-31' "
                                                      "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
            }
            ASSERT_TRUE(program.Modules()->dmZQMainData->periodLocks().LoadModuleLocks());
            zq::test::whenModal([](QWidget* modal) {
                auto* d = qobject_cast<TdlgAmordiArvutParams*>(modal);
                ASSERT_NE(d, nullptr);
                QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edKUNI_KUUP")),
                                 QStringLiteral("15.01.2027"));
                QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            });
            w.findMenuAction(QStringLiteral("Arvuta amortisatsioon"))->trigger();
            dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
            w.close();
        });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_TRUE(companyMenu);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(upgradeSteps(), 0);
    EXPECT_TRUE(upToDate());
    EXPECT_EQ(backups().size(), 2) << backups().join(u' ').toStdString();
    // Every component of the demo on the books is computed up to the month
    // end (the laptop, the van and the forklift's frame; its battery was
    // written off).
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE "
                                                         "ARVUTATUD_KUNI = DATE '2027-01-31'"))
            .toInt(),
        3);
}

class EarlierAssetsCommandMode : public zq::test::EarlierCommandMode<zq::test::KestraShellTest> {};

TEST_P(EarlierAssetsCommandMode, ExitCodeLogAndDatabases) {
    runCase([this](const QStringList& args) { return runProgramWith<TKestraProgram>(args); });
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierAssetsCommandMode,
                         ::testing::ValuesIn(zq::test::earlierCommandCases(QStringLiteral("KESTRA"), 7)),
                         zq::test::earlierCaseName);

} // namespace
