/*
 * Runs the whole program, both as a background command and as an interactive start, and checks
 * what it leaves behind: exit code, log lines, modules and network traffic. Background runs go
 * through runProgram with a command line, and the table of cases compares their result and log.
 * Interactive runs build the program object and use a modal driver to look at its modules while
 * the login is open, then reject the login so that Run returns. Settings are written to the ini
 * file before a run starts, as the program is expected to pick them up from there.
 */
#include "tests/finance/shell/finance_shell_fixture.h"

#include "tests/support/loopback_redirector.h"
#include "ui/framework/fmlistbaas.h"

#include <optional>

using namespace zq::util;
using namespace zq::finance;
using namespace zq::posting;

namespace {

using zq::test::FinanceShellTest;

using zq::test::CommandCase;

// Adds nothing of its own: the name ties the parameterized test to the cases instantiated below.
class CommandModeTest : public zq::test::CommandModeRunner<FinanceShellTest> {};

// The runner gets the way to start the program as a function, so the table of cases does not
// depend on which program is run.
TEST_P(CommandModeTest, ExitCodeAndLogLines) {
    runCase([this](const QStringList& args) { return runProgram(args); }, false);
}

// The link without parameters. As it stands it serves the case with the missing RETURN_VALUE, and
// the redirector test appends its own value to it.
const QString kTest = QStringLiteral("KONTIVA2/DEMO/TEST_RETURN_VALUE");

// Builds an expected log line from a link and a text. The link is expected back as it was typed,
// so KONTIVA2/demo keeps its lower case in the log.
const auto line = zq::test::commandLine;

// Beside the common cases: the program's own answers to objects it does not
// know and to a link without one, and a test command without any parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandModeTest,
    ::testing::ValuesIn(zq::test::withCommandCases(
        zq::test::commonCommandCases(QStringLiteral("KONTIVA2"), 7, QStringLiteral("Test Done")),
        {CommandCase{"UnknownCommand",
                     {"-BACKGROUND", "-U:demo", "-C:KONTIVA2/demo/LDOK?DOK_NR=5"},
                     -6,
                     {line("KONTIVA2/demo/LDOK?DOK_NR=5", "START"),
                      line("KONTIVA2/demo/LDOK?DOK_NR=5", "RESULT=-6 Unknown command")}},
         CommandCase{"NoObject",
                     {"-BACKGROUND", "-U:demo", "-C:KONTIVA2/DEMO"},
                     -6,
                     {line("KONTIVA2/DEMO", "START"), line("KONTIVA2/DEMO", "RESULT=-6 Unknown command")}},
         CommandCase{"MissingReturnValueWithoutParameters",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest},
                     -7,
                     {line(kTest, "START"), line(kTest, "RESULT=-7 Missing param RETURN_VALUE")}}})),
    zq::test::commandCaseName);

// There is no -P argument, so the password can come only from the variable. The exit code 3 is the
// RETURN_VALUE of the link, which shows that the command itself was reached.
TEST_F(FinanceShellTest, CommandModeTakesThePasswordFromTheEnvironment) {
    qputenv("ZQ_PASSWORD", "Salasona9");
    EXPECT_EQ(runProgram({QStringLiteral("-BACKGROUND"), QStringLiteral("-U:demo"),
                          QStringLiteral("-C:KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=3")}),
              3);
    // The program runs inside the test process, so its removal of the variable can be seen here. A
    // variable left set would be inherited by processes started later.
    EXPECT_FALSE(qEnvironmentVariableIsSet("ZQ_PASSWORD"));
    for (const QString& logLine : logLines())
        EXPECT_FALSE(logLine.contains(QStringLiteral("Salasona9")));
}

// The login dialog comes once the modules exist; closing it ends the run, and
// the start-up frees its modules in reverse order.
TEST_F(FinanceShellTest, InteractiveStartShowsTheLoginOverItsModulesAndEndsOnCancel) {
    // Built directly and not through runProgram, because the callback needs Modules() while Run is
    // still under way.
    TKontiva2Program program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    bool modulesMade = false;
    bool programsOwnLogin = false;
    QStringList freed;
    zq::test::ModalDriver driver([&](QWidget* w) {
        // Null as long as the modules do not exist. Both flags then stay false and the test fails
        // after the run.
        if (const TKontiva2Modules* modules = program.Modules()) {
            // The pointers are tested first, and && stops at the first null one, so the
            // comparisons that follow are made only with modules that exist. Those comparisons
            // check that the parts are wired to this run's modules and not to others.
            modulesMade = modules->dmZT5Com && modules->fmMain && modules->dmZQMainData &&
                          modules->fZQPasword && modules->windows.dmMainData == modules->dmZQMainData.get() &&
                          modules->formDescEditors.dmMainData == modules->dmZQMainData.get() &&
                          modules->formDescEditors.mainWindow == modules->fmMain.get() &&
                          modules->formDescEditors.screenFormChooser != nullptr && modules->DataSetFilters &&
                          modules->windows.DataSetFilters == modules->DataSetFilters.get();
            programsOwnLogin = w == modules->fZQPasword.get();
            // Recording is set up only for a complete set of modules. The list fills when Run
            // takes them down, so it can be compared only after Run has returned.
            if (modulesMade)
                zq::test::recordFreeing(*modules, freed);
        }
        // Cancels the login, which lets Run come to its end. The driver's count of 1 below shows
        // that no second modal window followed.
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_TRUE(modulesMade);
    EXPECT_TRUE(programsOwnLogin);
    EXPECT_EQ(freed, zq::test::kontiva2ModulesFreed());
    EXPECT_EQ(program.Modules(), nullptr);
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_TRUE(logLines().isEmpty());
}

// Uses no fixture: the function gets the arguments and the environment as values, so the display
// of the machine running the tests has no influence.
TEST(Kontiva2Display, InteractiveStartNeedsADisplay) {
    auto env = [](std::initializer_list<std::pair<const char*, const char*>> vars) {
        QProcessEnvironment e;
        for (const auto& [k, v] : vars)
            e.insert(QString::fromLatin1(k), QString::fromLatin1(v));
        return e;
    };
    const QStringList interactive{QStringLiteral("kontiva2")};
    // An empty result means that the start may go on, a text is the reason for refusing it. Either
    // display variable is enough by itself.
    EXPECT_FALSE(kontiva2DisplayRefusal(interactive, env({{"DISPLAY", ":0"}})).has_value());
    EXPECT_FALSE(kontiva2DisplayRefusal(interactive, env({{"WAYLAND_DISPLAY", "wayland-0"}})).has_value());
    EXPECT_TRUE(kontiva2DisplayRefusal(interactive, env({})).has_value());
    // The offscreen platform is refused although DISPLAY is set, since nobody could see the login
    // there. The text has to name the switch that works without a display.
    const auto offscreen =
        kontiva2DisplayRefusal(interactive, env({{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}));
    ASSERT_TRUE(offscreen.has_value());
    EXPECT_TRUE(offscreen->contains(QStringLiteral("-BACKGROUND")));
    EXPECT_FALSE(kontiva2DisplayRefusal({QStringLiteral("kontiva2"), QStringLiteral("-BACKGROUND")}, env({}))
                     .has_value());
}

} // namespace

namespace {

// The start-up hands the redirector's encoder to the login: with a server
// behind a redirector the central database is named in the encoded form.
TEST_F(FinanceShellTest, StartUpConnectsThroughTheRedirector) {
    // Lives until the end of the test, as it both takes the program's connection and keeps the
    // record that is examined afterwards.
    zq::test::LoopbackRedirector redirector(0x1357, 99);
    TUTF8IniFile ini(iniPath);
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"), redirector.server());
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                    QStringLiteral("/srv/zq/zqkesk.fdb"));
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("EncodedDbNames"), 1);
    // The expected code is -2 and not the 1 asked for in the link. The test is about what reached
    // the redirector before the run ended.
    EXPECT_EQ(runProgram({QStringLiteral("-BACKGROUND"), QStringLiteral("-U:demo"), QStringLiteral("-P:x"),
                          QStringLiteral("-C:") + kTest + QStringLiteral("?RETURN_VALUE=1")}),
              -2);
    ASSERT_FALSE(redirector.handshakes().empty());
    const QByteArray name = redirector.encodedName(QStringLiteral("/srv/zq/zqkesk.fdb")).toLatin1();
    // Guards front() below. The encoded name may stand anywhere in the data of the first
    // connection, hence contains and not a comparison of the whole.
    ASSERT_FALSE(redirector.connections().empty());
    EXPECT_TRUE(redirector.connections().front().contains(name));
}

} // namespace

namespace {

// The preference "Salvesta otsingute parameetrid igale firmale eraldi" is
// read by the list windows for as long as the program runs.
TEST_F(FinanceShellTest, ListWindowsFollowThePerCompanySearchPreferenceWhileTheProgramRuns) {
    // The empty entry stands for a preference that was never written and must come first, because
    // the value stored in the second pass stays in the ini file.
    for (const char* stored : {"", "false"}) {
        if (*stored)
            TUTF8IniFile(iniPath).WriteString(QStringLiteral("PREFERENCES"),
                                              QStringLiteral("cbOtsingFirmadEraldi"),
                                              QString::fromLatin1(stored));
        TKontiva2Program program(QStringList{programFile}, programFile);
        program.InstallDialogs = false;
        // Optional, so that a callback that never found the modules is told apart from a
        // preference read as false.
        std::optional<bool> during;
        zq::test::ModalDriver driver([&](QWidget* w) {
            if (const TKontiva2Modules* modules = program.Modules())
                during = modules->windows.isPerCompanySearchValues();
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(program.Run(), 0);
        ASSERT_TRUE(during.has_value());
        // For the empty entry *stored is the terminating zero, so true is expected: the preference
        // is on by default. For "false" it is the letter f, so false is expected.
        EXPECT_EQ(*during, !*stored) << stored;
        EXPECT_EQ(program.Modules(), nullptr) << "the modules go with the run";
    }
}

} // namespace
