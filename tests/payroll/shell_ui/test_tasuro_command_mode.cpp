#include "payroll/shell_ui/tasuro_program.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

using zq::test::PayrollShellTest;

using zq::test::CommandCase;

class TasuroCommandModeTest : public zq::test::CommandModeRunner<PayrollShellTest> {
protected:
    int runProgram(const QStringList& args) {
        TTasuroProgram p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
};

TEST_P(TasuroCommandModeTest, ExitCodeAndLogLines) {
    runCase([this](const QStringList& args) { return runProgram(args); }, true);
}

const QString kTest = QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE");
const auto line = zq::test::commandLine;

INSTANTIATE_TEST_SUITE_P(
    Cases, TasuroCommandModeTest,
    ::testing::Values(
        CommandCase{"ReturnValue",
                    {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=42"},
                    42,
                    {line(kTest + "?RETURN_VALUE=42", "START"),
                     line(kTest + "?RETURN_VALUE=42", "RESULT=42 Test Success")}},
        CommandCase{"Zero",
                    {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?A=1&RETURN_VALUE=0"},
                    0,
                    {line(kTest + "?A=1&RETURN_VALUE=0", "START"),
                     line(kTest + "?A=1&RETURN_VALUE=0", "RESULT=0 Test Success")}},
        CommandCase{"MissingCommand",
                    {"-BACKGROUND", "-U:demo", "-P:x"},
                    -1,
                    {"COMMAND= START", "COMMAND= RESULT=-1 Missing command parameter"}},
        CommandCase{"BadLogin",
                    {"-BACKGROUND", "-U:nobody", "-C:" + kTest},
                    -2,
                    {line(kTest, "START"), line(kTest, "RESULT=-2 Bad login")}},
        CommandCase{
            "CompanyNotAllowed",
            {"-BACKGROUND", "-U:demo", "-C:TASURO/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1"},
            -3,
            {line("TASURO/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1", "START"),
             line("TASURO/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1", "RESULT=-3 Cannot open company database")}},
        CommandCase{"NotAnInteger",
                    {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=abc"},
                    -5,
                    {line(kTest + "?RETURN_VALUE=abc", "START"),
                     line(kTest + "?RETURN_VALUE=abc", "RESULT=-5 'abc' ei ole sobiv täisarv")}},
        CommandCase{"OutsideTheExitCodeRange",
                    {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=246"},
                    -5,
                    {line(kTest + "?RETURN_VALUE=246", "START"),
                     line(kTest + "?RETURN_VALUE=246",
                          "RESULT=-5 RETURN_VALUE 246 ei mahu väljumiskoodi: lubatud on 0 kuni 245")}},
        CommandCase{
            "MissingReturnValue",
            {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?X=1"},
            -7,
            {line(kTest + "?X=1", "START"), line(kTest + "?X=1", "RESULT=-7 Missing param RETURN_VALUE")}},
        // The document requests open windows; unattended they are unknown.
        CommandCase{"CardRequestIsNoCommand",
                    {"-BACKGROUND", "-U:demo", "-C:TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1"},
                    -6,
                    {line("TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1", "START"),
                     line("TASURO/DEMO/PALGA_AK?PALGA_AK_NR=1", "RESULT=-6 Unknown command")}},
        // A text without a company would take the user's single company.
        CommandCase{"NoCompanyInTheLink",
                    {"-BACKGROUND", "-U:demo", "-C:TASURO//TEST_RETURN_VALUE?RETURN_VALUE=7"},
                    -6,
                    {line("TASURO//TEST_RETURN_VALUE?RETURN_VALUE=7", "START"),
                     line("TASURO//TEST_RETURN_VALUE?RETURN_VALUE=7", "RESULT=-6 Unknown command")}},
        CommandCase{
            "NotALink",
            {"-BACKGROUND", "-U:demo", "-C:TEST_RETURN_VALUE"},
            -6,
            {line("TEST_RETURN_VALUE", "START"), line("TEST_RETURN_VALUE", "RESULT=-6 Unknown command")}}),
    zq::test::commandCaseName);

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
