/*
 * Runs the warehouse program with command-line arguments and compares its exit code and log lines
 * with what a calling program would see. Most situations are rows of one table, made of cases
 * shared with other programs plus the warehouse's own, and pass through a single parameterised
 * test. Situations that need a computed date, an environment variable or a login dialog have tests
 * of their own on the same fixture. The check for a display is called directly with a made-up
 * environment, so it starts no program.
 */
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/util/translation.h"
#include "ledger/maindata/dates.h"

using namespace zq::util;
using namespace zq::warehouse;

namespace {

using zq::test::WarehouseShellTest;

using zq::test::CommandCase;

// Joins the shared case runner to the warehouse fixture. It is a class of its own because the
// parameterised suite needs a fixture with a parameter, while the plain tests below use
// WarehouseShellTest directly.
class VarunaCommandModeTest : public zq::test::CommandModeRunner<WarehouseShellTest> {};

TEST_P(VarunaCommandModeTest, ExitCodeAndLogLines) {
    // The runner knows no particular program; this lambda hands it the fixture's runProgram, whose
    // result is the exit code to compare.
    runCase([this](const QStringList& args) { return runProgram(args); }, true);
}

// The command that answers with its own RETURN_VALUE; cases append their query string to it.
const QString kTest = QStringLiteral("VARUNA/DEMO/TEST_RETURN_VALUE");
// Builds the expected log text from a command and its outcome. The blank command's two lines are
// written out by hand instead.
const auto line = zq::test::commandLine;

// Each row gives a name, the arguments, the exit code and the expected log lines. The upper limit
// of 245 leaves room for negative answers, which an eight-bit exit code wraps round: -5 is read as
// 251 and -1 as 255, so 250 would look like -6. Overlong input is cut in the messages: the
// 24-digit number comes back with 20 digits, and the 12-letter type with 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, VarunaCommandModeTest,
    ::testing::ValuesIn(zq::test::withCommandCases(
        zq::test::commonCommandCases(QStringLiteral("VARUNA"), 42),
        {CommandCase{"ZeroAndOtherParams",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?A=1&RETURN_VALUE=0&!LINK_TIITEL=x"},
                     0,
                     {line(kTest + "?A=1&RETURN_VALUE=0&!LINK_TIITEL=x", "START"),
                      line(kTest + "?A=1&RETURN_VALUE=0&!LINK_TIITEL=x", "RESULT=0 Test Success")}},
         CommandCase{"BlankCommand",
                     {"-BACKGROUND", "-U:demo", "-C:  "},
                     -1,
                     {"COMMAND=   START", "COMMAND=   RESULT=-1 Missing command parameter"}},
         CommandCase{"UnknownTag",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=<#FOO#>"},
                     -5,
                     {line(kTest + "?RETURN_VALUE=<#FOO#>", "START"),
                      line(kTest + "?RETURN_VALUE=<#FOO#>", "RESULT=-5 Invalid tag: FOO")}},
         // A value the caller would read as one of the negative answers.
         CommandCase{"OutsideTheExitCodeRange",
                     {"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=250"},
                     -5,
                     {line(kTest + "?RETURN_VALUE=250", "START"),
                      line(kTest + "?RETURN_VALUE=250",
                           "RESULT=-5 RETURN_VALUE 250 ei mahu väljumiskoodi: lubatud on 0 kuni 245")}},
         // A stock document that is not there: no dialog, the text in the result.
         CommandCase{
             "StockDocumentNotFound",
             {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYA"},
             -5,
             {line("VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYA", "START"),
              line("VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYA", "RESULT=-5 Ei leia dokumenti MYA nr.5")}},
         // A number that is none, or no type: nothing is looked for, and the
         // caller reads that the command was refused.
         CommandCase{
             "StockDocumentNumberNotANumber",
             {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=abc&DOK_TYYP=MYA"},
             -5,
             {line("VARUNA/demo/LDOK?DOK_NR=abc&DOK_TYYP=MYA", "START"),
              line("VARUNA/demo/LDOK?DOK_NR=abc&DOK_TYYP=MYA", "RESULT=-5 Vigane dokumendi number: 'abc'")}},
         CommandCase{"StockDocumentNumberMissing",
                     {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_TYYP=MYA"},
                     -5,
                     {line("VARUNA/demo/LDOK?DOK_TYYP=MYA", "START"),
                      line("VARUNA/demo/LDOK?DOK_TYYP=MYA", "RESULT=-5 Vigane dokumendi number: ''")}},
         CommandCase{
             "StockDocumentNumberNegative",
             {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=-4&DOK_TYYP=MYA"},
             -5,
             {line("VARUNA/demo/LDOK?DOK_NR=-4&DOK_TYYP=MYA", "START"),
              line("VARUNA/demo/LDOK?DOK_NR=-4&DOK_TYYP=MYA", "RESULT=-5 Vigane dokumendi number: '-4'")}},
         CommandCase{
             "StockDocumentNumberTooLong",
             {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=123456789012345678901234&DOK_TYYP=MYA"},
             -5,
             {line("VARUNA/demo/LDOK?DOK_NR=123456789012345678901234&DOK_TYYP=MYA", "START"),
              line("VARUNA/demo/LDOK?DOK_NR=123456789012345678901234&DOK_TYYP=MYA",
                   "RESULT=-5 Vigane dokumendi number: '12345678901234567890'")}},
         CommandCase{"StockDocumentWithoutType",
                     {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=5"},
                     -5,
                     {line("VARUNA/demo/LDOK?DOK_NR=5", "START"),
                      line("VARUNA/demo/LDOK?DOK_NR=5", "RESULT=-5 Dokumendi tüüp puudub")}},
         CommandCase{"StockDocumentTypeTooLong",
                     {"-BACKGROUND", "-U:demo", "-C:VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYAMYAMYAMYA"},
                     -5,
                     {line("VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYAMYAMYAMYA", "START"),
                      line("VARUNA/demo/LDOK?DOK_NR=5&DOK_TYYP=MYAMYAMYAMYA",
                           "RESULT=-5 Ei leia dokumenti MYAMYAMYAM nr.5")}},
         // A stored report runs from its lines with no dialog; without a
         // choice in them nothing runs.
         CommandCase{"WarehouseReportWithoutChoice",
                     {"-BACKGROUND", "-U:demo", "-C:VARUNA/DEMO/LAOARUANNE"},
                     -5,
                     {line("VARUNA/DEMO/LAOARUANNE", "START"),
                      line("VARUNA/DEMO/LAOARUANNE", "RESULT=-5 Puudub valitud aruanne")}},
         CommandCase{
             "CashReportFromItsLines",
             {"-BACKGROUND", "-U:demo", "-C:VARUNA/DEMO/KASSAARUANNE?PageControl1=1&edARU_ID_Hidden=1602"},
             0,
             {line("VARUNA/DEMO/KASSAARUANNE?PageControl1=1&edARU_ID_Hidden=1602", "START")}}})),
    zq::test::commandCaseName);

// The tag is known, unlike FOO in the table, so it is replaced first; the answer is -5 because the
// resulting date is no whole number.
TEST_F(WarehouseShellTest, TodayTagIsADateAndNoExitCode) {
    EXPECT_EQ(runProgram({"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=<#TANA#>"}), -5);
    // The expected date is made with the ledger's own functions, so the test holds on whatever day
    // it runs.
    zq::ledger::TRelativeDate tana;
    zq::ledger::ParseRelativeDate(tana, QStringLiteral("TANA"));
    const QString today = zq::ledger::RelativeDateText(tana, true);
    // An empty date would turn the expected message into one about an empty value.
    ASSERT_FALSE(today.isEmpty());
    // Must stop the test here on a mismatch, as at(1) on a shorter list is out of range.
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines().at(1).endsWith(QStringLiteral("RESULT=-5 '%1' ei ole sobiv täisarv").arg(today)))
        << logLines().at(1).toStdString();
}

TEST_F(WarehouseShellTest, PasswordFromTheEnvironmentNeverReachesTheLog) {
    qputenv(zq::shell::kPasswordEnvVar, "salajane-42");
    // The answer 3 shows that the command ran to its end, so the log searched below belongs to a
    // completed run.
    EXPECT_EQ(runProgram({"-BACKGROUND", "-U:demo", "-C:" + kTest + "?RETURN_VALUE=3"}), 3);
    // The run removes the variable from its own environment, so processes started later cannot
    // inherit the password.
    EXPECT_FALSE(qEnvironmentVariableIsSet(zq::shell::kPasswordEnvVar));
    // Reads the raw file rather than the parsed lines, so that text outside the command lines is
    // searched too.
    QFile log(folder.file(QStringLiteral("varuna_commandhandler.log")));
    // Without this a log that could not be opened would read as empty and pass the search.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Searching for the first part of the password also catches a shortened copy.
    EXPECT_FALSE(log.readAll().contains("salajane"));
}

TEST_F(WarehouseShellTest, InteractiveCancelAtTheLoginEndsWithZeroAndNoLog) {
    // No login answers are given, so the driver cancels the dialog. It must be set up before the
    // run, which waits in that modal dialog.
    zq::test::ModalDriver driver(zq::test::loginAnswers({}));
    EXPECT_EQ(runProgram({}), 0);
    // Exactly one dialog: the cancelled login is neither repeated nor followed by a message.
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_TRUE(logLines().isEmpty());
}

// Needs no fixture or database, since the arguments and the environment are passed in as values
// and the process's real environment is left alone.
TEST(VarunaDisplay, InteractiveStartNeedsADisplay) {
    auto env = [](std::initializer_list<std::pair<const char*, const char*>> vars) {
        QProcessEnvironment e;
        for (const auto& [k, v] : vars)
            e.insert(QString::fromLatin1(k), QString::fromLatin1(v));
        return e;
    };
    const QStringList interactive{QStringLiteral("varuna")};
    EXPECT_FALSE(varunaDisplayRefusal(interactive, env({{"DISPLAY", ":0"}})).has_value());
    // An empty environment has no display, and the refusal must offer a background command that
    // can be used instead.
    const auto refusal = varunaDisplayRefusal(interactive, env({}));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(
        refusal->contains(QStringLiteral("varuna -BACKGROUND -U:DEMO -C:VARUNA/DEMO/TEST_RETURN_VALUE")));
    // An offscreen platform shows no window to a user, so it is refused even though DISPLAY is
    // set.
    EXPECT_TRUE(varunaDisplayRefusal(interactive, env({{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}))
                    .has_value());
    // Background mode opens no window, so the same empty environment is accepted.
    EXPECT_FALSE(
        varunaDisplayRefusal({QStringLiteral("varuna"), QStringLiteral("-BACKGROUND")}, env({})).has_value());
}

} // namespace
