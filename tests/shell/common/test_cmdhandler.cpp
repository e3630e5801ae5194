/*
 * Drives TCMDComandHandler from argument lists and checks what it parses, takes from the
 * environment or a parameter file, and writes to its log; one more test covers the main window
 * background kept in an ini file. The handler gets an argument list that starts with the program
 * itself, and a program path that yields the log name by adding "_commandhandler.log". Its fields
 * are ready once it is constructed, while the log appears only with the first LogStart, LogError
 * or SetResult. The tests that read files back work in a TempFolder of their own, so nothing
 * carries over between them.
 */
#include "shell/common/cmdhandler.h"
#include "shell/common/main_background.h"

#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zq::util;
using namespace zq::shell;

namespace {

// One row of the parse table: args are the switches without the program name, the other fields
// what the handler must hold afterwards. Arguments it does not recognise are expected in other,
// joined with a semicolon.
struct ParseCase {
    const char* name;
    QStringList args;
    bool background;
    QString user, password, command, paramFile, other;
};

class CmdHandlerParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CmdHandlerParse, SwitchesAreSplitAtTheFirstColonAndCompareExactly) {
    // A password left in the environment would fill Password in the rows without -P, which expect
    // it empty.
    qunsetenv(kPasswordEnvVar);
    const ParseCase& c = GetParam();
    // The program path leads the list as in argv; OtherArgs is expected without it, so the first
    // element must be skipped.
    TCMDComandHandler h(QStringList{QStringLiteral("/opt/zq/kontiva2")} + c.args,
                        QStringLiteral("/opt/zq/kontiva2"));
    EXPECT_EQ(h.IsBackground, c.background);
    EXPECT_EQ(h.User, c.user);
    EXPECT_EQ(h.Password, c.password);
    EXPECT_EQ(h.Command, c.command);
    EXPECT_EQ(h.ParamFileName, c.paramFile);
    EXPECT_EQ(h.OtherArgs, c.other);
    EXPECT_EQ(h.LogFileName, QStringLiteral("/opt/zq/kontiva2_commandhandler.log"));
    EXPECT_EQ(h.ResultCode, 0);
}

// "-P:x:y" is cut at its first colon and gives "x:y", and the command keeps the colon in "5:7". A
// lowercase switch is no switch and lands in OtherArgs. Of a repeated switch the last one wins.
// The parameter file name is kept even though no such file exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdHandlerParse,
    ::testing::Values(
        ParseCase{"none", {}, false, {}, {}, {}, {}, {}},
        ParseCase{"all",
                  {"-BACKGROUND", "-U:demo", "-P:x:y", "-C:KONTIVA2/ABC/LDOK?DOK_NR=5:7"},
                  true,
                  "demo",
                  "x:y",
                  "KONTIVA2/ABC/LDOK?DOK_NR=5:7",
                  {},
                  {}},
        ParseCase{"lowercase", {"-background", "-u:demo"}, false, {}, {}, {}, {}, "-background;-u:demo"},
        ParseCase{"others", {"x", "y"}, false, {}, {}, {}, {}, "x;y"},
        ParseCase{"repeated", {"-U:a", "-U:b"}, false, "b", {}, {}, {}, {}},
        ParseCase{"txtParams", {"-F:/nowhere/params.txt"}, false, {}, {}, {}, "/nowhere/params.txt", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CmdHandler, PasswordComesFromTheEnvironmentUnlessTheSwitchGivesOne) {
    qputenv(kPasswordEnvVar, "salajane");
    TCMDComandHandler fromEnv({QStringLiteral("p"), QStringLiteral("-U:demo")}, QStringLiteral("/tmp/p"));
    EXPECT_EQ(fromEnv.Password, QStringLiteral("salajane"));
    EXPECT_TRUE(fromEnv.PasswordFromEnvironment);
    // Read once and removed, so that started programs do not inherit it.
    EXPECT_FALSE(qEnvironmentVariableIsSet(kPasswordEnvVar));

    // Set again, because the first handler removed the variable.
    qputenv(kPasswordEnvVar, "salajane");
    TCMDComandHandler fromSwitch({QStringLiteral("p"), QStringLiteral("-P:teine")}, QStringLiteral("/tmp/p"));
    EXPECT_EQ(fromSwitch.Password, QStringLiteral("teine"));
    EXPECT_FALSE(fromSwitch.PasswordFromEnvironment);
    // Leaves the environment without a password for later tests, whatever the second handler did
    // with the variable.
    qunsetenv(kPasswordEnvVar);
}

TEST(CmdHandler, JsonParamFileIsReadOnlyWithTheExactExtension) {
    zq::test::TempFolder folder;
    for (const char* name : {"a.json", "a.JSON"}) {
        // Both files hold the same text, so only the case of the extension can make the results
        // differ. The file object ends with each turn of the loop, which flushes the text before a
        // handler reads it.
        QFile f(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"x\": 1}");
    }
    TCMDComandHandler json(
        {QStringLiteral("p"), QStringLiteral("-F:") + folder.file(QStringLiteral("a.json"))},
        folder.file(QStringLiteral("p")));
    EXPECT_EQ(json.ParamText, QStringLiteral("{\"x\": 1}"));
    TCMDComandHandler upper(
        {QStringLiteral("p"), QStringLiteral("-F:") + folder.file(QStringLiteral("a.JSON"))},
        folder.file(QStringLiteral("p")));
    EXPECT_TRUE(upper.ParamText.isEmpty());
}

TEST(CmdHandler, LogLinesCarryTheCommandButNeverThePassword) {
    zq::test::TempFolder folder;
    const QString program = folder.file(QStringLiteral("kontiva2"));
    TCMDComandHandler h({program, QStringLiteral("-BACKGROUND"), QStringLiteral("-P:Salasona1"),
                         QStringLiteral("-C:KONTIVA2/DEMO/X")},
                        program);
    // Constructing a handler writes nothing; the file is created by the first log line.
    EXPECT_FALSE(QFile::exists(h.LogFileName));
    h.LogStart();
    h.LogError(QStringLiteral("katki"));
    // SetResult both stores the code and appends a line of its own, which makes the third line
    // counted below.
    h.SetResult(-2, QStringLiteral("Bad login"));
    EXPECT_EQ(h.ResultCode, -2);
    EXPECT_TRUE(h.HasResult);
    // The path is spelled out instead of taken from LogFileName, so the naming rule is checked
    // too.
    QFile f(folder.file(QStringLiteral("kontiva2_commandhandler.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Must stop the test on failure, since the lines are indexed next. Only their endings are
    // compared; what stands before COMMAND= is left open.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": COMMAND=KONTIVA2/DEMO/X START")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("COMMAND=KONTIVA2/DEMO/X ERROR: katki")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("COMMAND=KONTIVA2/DEMO/X RESULT=-2 Bad login")));
    EXPECT_FALSE(text.contains(QStringLiteral("Salasona1")));
}

TEST(CmdHandler, UnwritableLogLosesTheLineSilently) {
    // No folder can be created under /proc, so opening the log fails for any user, root included.
    // The result code must be stored all the same.
    TCMDComandHandler h({QStringLiteral("p")}, QStringLiteral("/proc/zq-none/p"));
    h.SetResult(3, QStringLiteral("x"));
    EXPECT_EQ(h.ResultCode, 3);
}

TEST(MainBackground, KeysArePerProgramAndZeroKeepsTheColour) {
    zq::test::TempFolder folder;
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    TUTF8IniFile f(ini);
    // The lowest byte is the red one, so 0xFF gives pure red. In the same layout 65280, which is
    // 0xFF00, gives pure green below.
    f.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("BkColor_kontiva2"),
                  QStringLiteral("0x000000FF"));
    f.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("BkImageFile_kontiva2"),
                  QStringLiteral("/x.png"));
    f.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("BkImagePosition_kontiva2"),
                  QStringLiteral("1"));
    f.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("BkColor_varuna"), QStringLiteral("0"));
    // The last argument is the position used when no key is stored: varuna has none and gets 2,
    // kontiva2 gets its stored 1.
    const TMainBackgroundPrefs k = readMainBackground(ini, QStringLiteral("kontiva2"), 2);
    ASSERT_TRUE(k.color.has_value());
    EXPECT_EQ(*k.color, QColor(255, 0, 0)); // the stored layout is 0x00BBGGRR
    EXPECT_EQ(k.imageFile, QStringLiteral("/x.png"));
    EXPECT_EQ(k.position, 1);
    const TMainBackgroundPrefs v = readMainBackground(ini, QStringLiteral("varuna"), 2);
    EXPECT_FALSE(v.color.has_value());
    EXPECT_EQ(v.position, 2);
    // A text that is no number gives no colour; both the hexadecimal and the decimal form are
    // accepted.
    EXPECT_FALSE(colorFromStoredValue(QStringLiteral("sinine")).has_value());
    EXPECT_EQ(*colorFromStoredValue(QStringLiteral("65280")), QColor(0, 255, 0));
}

} // namespace

namespace {

TEST(CmdHandler, LogLinesKeepControlCharactersOfTheirValuesEscaped) {
    zq::test::TempFolder folder;
    const QString program = folder.file(QStringLiteral("kontiva2"));
    TCMDComandHandler h({program, QStringLiteral("-C:A/B/C?X=1\n2")}, program);
    // The value ends in a line break followed by "RESULT=0 ok". Written raw, that tail would stand
    // in the log as a line of its own and look like a success. Doubling the backslashes keeps the
    // path's own "\r" distinct from an escaped carriage return.
    h.SetResult(-5, QStringLiteral("C:\\tmp\\r\t") + QChar(0x1B) + QChar(0x85) + QChar(0x2028) +
                        QStringLiteral("\r\nRESULT=0 ok"));
    QFile f(h.LogFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The command and the result text each hold a line feed, yet only the one that ends the log
    // line may remain.
    ASSERT_EQ(text.count(u'\n'), 1);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // A literal backslash-r in the value cannot be read as an escaped CR.
    EXPECT_TRUE(
        text.contains(QStringLiteral(": COMMAND=A/B/C?X=1\\n2 RESULT=-5 C:\\\\tmp\\\\r\\t\\u001b\\u0085"
                                     "\\u2028\\r\\nRESULT=0 ok\r\n")))
        << text.toStdString();
}

// A FIFO (or any other file that is not a regular one) would block the start
// until someone writes to it: it is not read.
TEST(CmdHandler, AParamFileThatIsNoRegularFileIsNotRead) {
    zq::test::TempFolder folder;
    const QString fifo = folder.file(QStringLiteral("p.json"));
    // The name ends in ".json", so the extension rule alone would let it be read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TCMDComandHandler h({QStringLiteral("p"), QStringLiteral("-F:") + fifo},
                        folder.file(QStringLiteral("p")));
    EXPECT_EQ(h.ParamFileName, fifo);
    EXPECT_TRUE(h.ParamText.isEmpty());
    TCMDComandHandler dir(
        {QStringLiteral("p"), QStringLiteral("-F:") + folder.path() + QStringLiteral("/.json")},
        folder.file(QStringLiteral("p")));
    EXPECT_TRUE(dir.ParamText.isEmpty());
}

// A huge command is logged by its start and its length; a log past its bound
// is moved aside once, and the new lines start a new log.
TEST(CmdHandler, TheLogStaysBoundedWhateverTheCommand) {
    zq::test::TempFolder folder;
    const QString program = folder.file(QStringLiteral("varuna"));
    // 16 characters and 100000 x's make 100016; the log must show the first 1000 and then that
    // count.
    const QString command = QStringLiteral("VARUNA/DEMO/X?A=") + QString(100000, u'x');
    TCMDComandHandler h({program, QStringLiteral("-C:") + command}, program);
    h.LogStart();
    QFile f(h.LogFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(text.endsWith(QStringLiteral(": COMMAND=") + command.left(1000) +
                              QStringLiteral("… (%1 märki) START\r\n").arg(command.size())))
        << text.left(200).toStdString();
    EXPECT_LT(text.size(), 1100);

    {
        // WriteOnly empties the log first, so it holds exactly 1048576 bytes. The block closes the
        // file, which puts all of them on disk before SetResult looks at its size.
        QFile grown(h.LogFileName);
        ASSERT_TRUE(grown.open(QIODevice::WriteOnly));
        grown.write(QByteArray(1024 * 1024, 'a'));
    }
    h.SetResult(0, QStringLiteral("ok"));
    // A log that has just reached 1 MiB is already moved. The old file keeps its exact size, so
    // the result line did not go into it.
    EXPECT_EQ(QFileInfo(h.LogFileName + QStringLiteral(".1")).size(), 1024 * 1024);
    EXPECT_LT(QFileInfo(h.LogFileName).size(), 1100);
}

} // namespace
