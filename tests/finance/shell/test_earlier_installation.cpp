// The finance program on a data folder that an earlier version made: the
// demo user's start upgrades both databases and an entry posts; command mode
// upgrades or refuses.

#include "ledger/journal/kanne.h"
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/earlier_installation.h"

#include <QTimer>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace {

using EarlierFinanceInstallation = zq::test::EarlierInstallation<zq::test::FinanceShellTest>;

// Posts two balanced rows through the journal engine of the program's own
// main data module; PostKanne's answer (0 when posted).
int postEntry(zq::ledger::TdmZQMainData& dm) {
    zq::journal::TdmKanne k(dm);
    // The id returned here ties both rows below to the new head through HEAD_ID.
    const int id = k.NewKanne(0);
    zq::db::QueryDataSet& head = k.quKandeHead();
    // The head is edited, not appended, because NewKanne has already made its row. The text set
    // here is what the test later counts in KANDE_HEAD.
    head.edit();
    head.setValue(QStringLiteral("KANDE_SELGITUS"), QStringLiteral("Pärast uuendust"));
    head.post();
    const QVariant amount = QVariant::fromValue(zq::Decimal::fromString(QStringLiteral("12.30")));
    // The side is also the stem of the currency column: 1200 gets 12.30 in D_SUM and D_SUM_VAL,
    // 4000 gets 12.30 in K_SUM and K_SUM_VAL, so the two sides balance.
    for (const auto& [konto, side] : {std::pair{QStringLiteral("1200"), QStringLiteral("D_SUM")},
                                      {QStringLiteral("4000"), QStringLiteral("K_SUM")}}) {
        zq::db::QueryDataSet& rows = k.quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), id);
        rows.setValue(QStringLiteral("KONTO_NR"), konto);
        rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        rows.setValue(side + QStringLiteral("_VAL"), amount);
        rows.setValue(side, amount);
        rows.post();
    }
    // The answer is kept in a variable because the entry must still be closed before the function
    // returns.
    const int posted = k.PostKanne(true);
    k.CloseKanne(true);
    return posted;
}

TEST_F(EarlierFinanceInstallation, TheDemoUsersStartUpgradesAndAnEntryPosts) {
    TKontiva2Program program(QStringList{programFile}, programFile);
    // The fixture's dialogs stay in charge, so the answer given below and the check of Problems()
    // see the program's questions.
    program.InstallDialogs = false;
    zq::test::ModalDriver driver(zq::test::loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    // -1 tells a callback that never ran from a posted entry, which gives 0.
    int posted = -1;
    QTimer watch;
    // The callback is set up before Run, which returns only when the program ends; closing the
    // main window inside it is what lets Run come back.
    zq::test::whenCompanyWindowShows(watch, program, [&](const TKontiva2Modules& modules, TfmMain& fmMain) {
        posted = postEntry(*modules.dmZQMainData);
        // The answer must be waiting before close() asks its question.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("lõpetada"));
        fmMain.close();
    });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(upgradeSteps(), 0);
    EXPECT_TRUE(upToDate());
    // One backup for each of the two upgraded databases.
    EXPECT_EQ(backups().size(), 2) << backups().join(u' ').toStdString();
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE "
                                                         "KANDE_SELGITUS = 'Pärast uuendust' AND STATE = 0"))
            .toInt(),
        1);
}

class EarlierFinanceCommandMode : public zq::test::EarlierCommandMode<zq::test::FinanceShellTest> {};

TEST_P(EarlierFinanceCommandMode, ExitCodeLogAndDatabases) {
    runCase([this](const QStringList& args) { return runProgram(args); });
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierFinanceCommandMode,
                         ::testing::ValuesIn(zq::test::earlierCommandCases(QStringLiteral("KONTIVA2"), 7,
                                                                           QStringLiteral("Test Done"))),
                         zq::test::earlierCaseName);

} // namespace
