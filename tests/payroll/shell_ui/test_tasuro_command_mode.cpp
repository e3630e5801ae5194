/*
 * Runs the payroll program from its command line and compares exit codes, log lines and dialogs.
 * The parameterised test joins the command cases common to the programs with payroll's own and
 * sends each through a fresh program run. The remaining tests cover a user without payroll access,
 * a start without a display, and an interactive login that is cancelled or refused. All but the
 * display test work on the fixture's databases and log file.
 */
#include "payroll/shell_ui/tasuro_program.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

using zq::test::PayrollShellTest;

using zq::test::CommandCase;

class TasuroCommandModeTest : public zq::test::CommandModeRunner<PayrollShellTest> {};

TEST_P(TasuroCommandModeTest, ExitCodeAndLogLines) {
    runCase([this](const QStringList& args) { return runProgramWith<TTasuroProgram>(args); }, true);
}

// The bare command, without parameters; the cases add their own query after it, and the same text
// is expected again in the log lines.
const QString kTest = QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE");
const auto line = zq::test::commandLine;

// The accepted values are 0 to 245, so 246 is the first one refused and ends with -5. A POSIX exit
// status keeps the low eight bits, where -5 reads as 251, outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Cases, TasuroCommandModeTest,
    ::testing::ValuesIn(zq::test::withCommandCases(
        zq::test::commonCommandCases(QStringLiteral("TASURO"), 42),
        {CommandCase{"Zero",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?A=1&RETURN_VALUE=0"},
                     0,
                     {line(kTest + "?A=1&RETURN_VALUE=0", "START"),
                      line(kTest + "?A=1&RETURN_VALUE=0", "RESULT=0 Test Success")}},
         CommandCase{"OutsideTheExitCodeRange",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=246"},
                     -5,
                     {line(kTest + "?RETURN_VALUE=246", "START"),
                      line(kTest + "?RETURN_VALUE=246",
                           "RESULT=-5 RETURN_VALUE 246 ei mahu väljumiskoodi: lubatud on 0 kuni 245")}},
         // The document requests open windows; unattended they are unknown.
         CommandCase{"CardRequestIsNoCommand",
                     {"-BACKGROUND", "-U:demo", "-C:TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1"},
                     -6,
                     {line("TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1", "START"),
                      line("TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1", "RESULT=-6 Unknown command")}}})),
    zq::test::commandCaseName);

// A user without payroll access gets the fixed -3 answer; the log says why.
TEST_F(PayrollShellTest, WithoutPayrollAccessTheLogTellsTheCause) {
    // The access is taken away before the program starts, as it is looked at when the company is
    // opened.
    zq::test::execAsOwner(
        sysCentral,
        {QStringLiteral("UPDATE KASUTAJA_FIRMAD SET PALGAMOODULI_KASUTUS = 0 WHERE KASUTAJA = 'DEMO'")});
    const QString value = kTest + QStringLiteral("?RETURN_VALUE=1");
    EXPECT_EQ(runProgramWith<TTasuroProgram>({"-BACKGROUND", "-U:demo", "-C:" + value}), -3);
    EXPECT_EQ(logLines(), QStringList({line(value, "START"),
                                       line(value, "ERROR: JUURDEPÄÄS KEELATUD: kasutajaõigused puuduvad"),
                                       line(value, "RESULT=-3 Cannot open company database")}));
    // An unattended run has nobody to answer, so the refusal must not show as a dialog.
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

// The environment is built from nothing, so the machine's own display settings cannot change the
// outcome. The refusal offers a sample background command, and the same start with -BACKGROUND is
// not refused.
TEST(TasuroDisplay, InteractiveStartNeedsADisplay) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto refusal = tasuroDisplayRefusal({QStringLiteral("tasuro")}, env);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7")));
    EXPECT_FALSE(tasuroDisplayRefusal({QStringLiteral("tasuro"), QStringLiteral("-BACKGROUND")}, env));
}

// The interactive start without a login ends with exit code 0: at once on
// a cancel, after the tenth refused attempt otherwise.
class TasuroLoginTest : public PayrollShellTest {};

// With no answers to give, the driver cancels the first login dialog: one dialog, no message and
// no log line.
TEST_F(TasuroLoginTest, CancellingTheLoginEndsWithoutAnError) {
    zq::test::ModalDriver driver(zq::test::loginAnswers({}));
    TTasuroProgram p(QStringList{programFile}, programFile);
    p.InstallDialogs = false;
    EXPECT_EQ(p.Run(), 0);
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TasuroLoginTest, TenRefusedAttemptsEndTheProgram) {
    QList<std::pair<QString, QString>> answers;
    // Twelve answers are prepared, more than the ten that are used, so the end comes from the
    // program's limit and not from the answers running out.
    for (int i = 0; i < 12; ++i)
        answers.append({QStringLiteral("nobody"), QStringLiteral("x")});
    zq::test::ModalDriver driver(zq::test::loginAnswers(answers));
    TTasuroProgram p(QStringList{programFile}, programFile);
    p.InstallDialogs = false;
    EXPECT_EQ(p.Run(), 0);
    EXPECT_EQ(driver.Count(), 10);
    EXPECT_EQ(dialogs.Messages().size(), 10);
}

} // namespace
