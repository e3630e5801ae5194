/*
 * Runs the fixed-assets program unattended on a table of command lines and compares the exit code
 * and the log lines with those expected in each case.
 */
#include "assets/shell_ui/kestra_program.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace {

using zq::test::CommandCase;
using zq::test::KestraShellTest;

class KestraCommandModeTest : public zq::test::CommandModeRunner<KestraShellTest> {};

TEST_P(KestraCommandModeTest, ExitCodeAndLogLines) {
    runCase([this](const QStringList& args) { return runProgramWith<TKestraProgram>(args); }, true);
}

// Gives the expected log line for a command and its outcome. The unknown link below expects two of
// them in order, START and then RESULT=-6, the same number as its exit code.
const auto line = zq::test::commandLine;

// The program answers the cases every program answers; what a link of it
// names opens windows and is unknown unattended.
INSTANTIATE_TEST_SUITE_P(Cases, KestraCommandModeTest,
                         ::testing::ValuesIn(zq::test::withCommandCases(
                             zq::test::commonCommandCases(QStringLiteral("KESTRA"), 7),
                             {CommandCase{
                                 "UnknownCommand",
                                 {"-BACKGROUND", "-U:demo", "-C:KESTRA/DEMO/PV_KAART?PV_ID=1"},
                                 -6,
                                 {line("KESTRA/DEMO/PV_KAART?PV_ID=1", "START"),
                                  line("KESTRA/DEMO/PV_KAART?PV_ID=1", "RESULT=-6 Unknown command")}}})),
                         zq::test::commandCaseName);

} // namespace
