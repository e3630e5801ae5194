#include "assets/shell_ui/kestra_program.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace {

using zq::test::CommandCase;
using zq::test::KestraShellTest;

class KestraCommandModeTest : public zq::test::CommandModeRunner<KestraShellTest> {
protected:
    int runProgram(const QStringList& args) {
        TKestraProgram p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
};

TEST_P(KestraCommandModeTest, ExitCodeAndLogLines) {
    runCase([this](const QStringList& args) { return runProgram(args); }, true);
}

const QString kTest = QStringLiteral("KESTRA/DEMO/TEST_RETURN_VALUE");
const auto line = zq::test::commandLine;

INSTANTIATE_TEST_SUITE_P(
    Cases, KestraCommandModeTest,
    ::testing::Values(CommandCase{"ReturnValue",
                                  {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=7"},
                                  7,
                                  {line(kTest + "?RETURN_VALUE=7", "START"),
                                   line(kTest + "?RETURN_VALUE=7", "RESULT=7 Test Success")}},
                      CommandCase{"BadLogin",
                                  {"-BACKGROUND", "-U:nobody", "-C:" + kTest},
                                  -2,
                                  {line(kTest, "START"), line(kTest, "RESULT=-2 Bad login")}},
                      CommandCase{
                          "CompanyNotAllowed",
                          {"-BACKGROUND", "-U:demo", "-C:KESTRA/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1"},
                          -3,
                          {line("KESTRA/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1", "START"),
                           line("KESTRA/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1",
                                "RESULT=-3 Cannot open company database")}},
                      CommandCase{"UnknownCommand",
                                  {"-BACKGROUND", "-U:demo", "-C:KESTRA/DEMO/PV_KAART?PV_ID=1"},
                                  -6,
                                  {line("KESTRA/DEMO/PV_KAART?PV_ID=1", "START"),
                                   line("KESTRA/DEMO/PV_KAART?PV_ID=1", "RESULT=-6 Unknown command")}}),
    zq::test::commandCaseName);

} // namespace
