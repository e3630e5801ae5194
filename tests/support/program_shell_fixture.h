#pragma once

// What the tests of the three programs' shells share: answering the login
// dialog, a demo installation set up for a program's runs, reading its
// command log, and the cases of a command-mode run.

#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zq::test {

// Fills the login dialog with the next pair, or cancels when none is left.
inline std::function<void(QWidget*)> loginAnswers(QList<std::pair<QString, QString>> answers) {
    auto queue = std::make_shared<QList<std::pair<QString, QString>>>(std::move(answers));
    return [queue](QWidget* w) {
        auto* dlg = qobject_cast<zq::shell::TfZQPasword*>(w);
        if (!dlg)
            return;
        if (queue->isEmpty()) {
            dlg->reject();
            return;
        }
        const auto [user, password] = queue->takeFirst();
        child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(user);
        child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(password);
        child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    };
}

// The lines of a command log, each from its "COMMAND=" on (the time before
// it differs from run to run).
inline QStringList commandLogLines(const QString& logFile) {
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line :
         QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out << line.mid(line.indexOf(QStringLiteral("COMMAND=")));
    return out;
}

// The demo installation of MainDataTest for one program's runs: the update
// check off, the program's title set, the scripted dialogs installed, and a
// database user that may log in but has no user row. The program file of
// the runs lies in the temporary folder, so the command log does too.
class ProgramShellTest : public MainDataTest {
protected:
    ProgramShellTest(QString programName, QString title)
        : m_programName(std::move(programName))
        , m_title(std::move(title)) {}
    void SetUp() override {
        MainDataTest::SetUp();
        zq::util::TUTF8IniFile(iniPath).WriteInteger(QStringLiteral("Main"), QStringLiteral("CheckUpdates"),
                                                     0);
        zq::shell::setApplicationTitle(m_title);
        programFile = folder.file(m_programName);
        execAsOwner(sysCentral, {QStringLiteral("GRANT REZUZO TO NOBODY")});
    }
    QStringList logLines() const {
        return commandLogLines(folder.file(m_programName + QStringLiteral("_commandhandler.log")));
    }
    // One run of the program with the arguments after the program file,
    // under the test's own dialogs.
    template <class Program> int runProgramWith(const QStringList& args) {
        Program p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QString programFile;

private:
    QString m_programName;
    QString m_title;
};

// One command-mode run: the arguments, the exit code and the log lines it
// must leave (each from "COMMAND=").
struct CommandCase {
    const char* name;
    QStringList args;
    int exitCode;
    QStringList log;
};

// A log line of the command: "COMMAND=<command> <message>".
inline QString commandLine(const QString& command, const QString& message) {
    return QStringLiteral("COMMAND=") + command + u' ' + message;
}

// The cases every program answers alike, for the program's link prefix
// ("TASURO"): the test command's value (returnValue, answered with the
// program's successText) and the edges of the exit-code range, a value that is
// no integer, a missing command or value, a value given twice, a refused
// login, a company the user may not open, texts that are no link or name no
// company, and line breaks in a command.
inline std::vector<CommandCase>
commonCommandCases(const QString& program, int returnValue,
                   const QString& successText = QStringLiteral("Test Success")) {
    const QString test = program + QStringLiteral("/DEMO/TEST_RETURN_VALUE");
    const QString value = test + QStringLiteral("?RETURN_VALUE=%1").arg(returnValue);
    const QString other = program + QStringLiteral("/XYZ/TEST_RETURN_VALUE?RETURN_VALUE=1");
    const QString noCompany = program + QStringLiteral("//TEST_RETURN_VALUE?RETURN_VALUE=7");
    const QString notInteger = test + QStringLiteral("?RETURN_VALUE=abc");
    const QString noValue = test + QStringLiteral("?X=1");
    const QString twice = test + QStringLiteral("?RETURN_VALUE=%1&RETURN_VALUE=3").arg(returnValue);
    const QString notALink = QStringLiteral("TEST_RETURN_VALUE");
    const QString unknown = QStringLiteral("RESULT=-6 Unknown command");
    const QString highest = test + QStringLiteral("?RETURN_VALUE=245");
    const QString tooHigh = test + QStringLiteral("?RETURN_VALUE=256");
    const QString negative = test + QStringLiteral("?RETURN_VALUE=-1");
    const QString lineBreaks = test + QStringLiteral("?RETURN_VALUE=x\r\nCOMMAND=y RESULT=0 Test Done");
    const QString lineBreaksLogged =
        test + QStringLiteral("?RETURN_VALUE=x\\r\\nCOMMAND=y RESULT=0 Test Done");
    // A company code far longer than any: no company, not a database error.
    const QString longCode =
        program + u'/' + QString(100000, u'X') + QStringLiteral("/TEST_RETURN_VALUE?RETURN_VALUE=1");
    const QString longCodeLogged = longCode.left(1000) + QStringLiteral("… (%1 märki)").arg(longCode.size());
    const QString outOfRange =
        QStringLiteral("RESULT=-5 RETURN_VALUE %1 ei mahu väljumiskoodi: lubatud on 0 kuni 245");
    return {
        {"ReturnValue",
         {"-BACKGROUND", "-U:demo", "-C:" + value},
         returnValue,
         {commandLine(value, "START"),
          commandLine(value, QStringLiteral("RESULT=%1 ").arg(returnValue) + successText)}},
        {"MissingCommand",
         {"-BACKGROUND", "-U:demo", "-P:x"},
         -1,
         {"COMMAND= START", "COMMAND= RESULT=-1 Missing command parameter"}},
        {"BadLogin",
         {"-BACKGROUND", "-U:nobody", "-C:" + test},
         -2,
         {commandLine(test, "START"), commandLine(test, "RESULT=-2 Bad login")}},
        {"CompanyNotAllowed",
         {"-BACKGROUND", "-U:demo", "-C:" + other},
         -3,
         {commandLine(other, "START"), commandLine(other, "RESULT=-3 Cannot open company database")}},
        {"NotAnInteger",
         {"-BACKGROUND", "-U:demo", "-C:" + notInteger},
         -5,
         {commandLine(notInteger, "START"), commandLine(notInteger, "RESULT=-5 'abc' ei ole sobiv täisarv")}},
        {"MissingReturnValue",
         {"-BACKGROUND", "-U:demo", "-C:" + noValue},
         -7,
         {commandLine(noValue, "START"), commandLine(noValue, "RESULT=-7 Missing param RETURN_VALUE")}},
        // Two values: neither is taken, the command is refused.
        {"SecondReturnValue",
         {"-BACKGROUND", "-U:demo", "-C:" + twice},
         -5,
         {commandLine(twice, "START"), commandLine(twice, "RESULT=-5 RETURN_VALUE on antud mitu korda")}},
        // A text without a company would take the user's single company.
        {"NoCompanyInTheLink",
         {"-BACKGROUND", "-U:demo", "-C:" + noCompany},
         -6,
         {commandLine(noCompany, "START"), commandLine(noCompany, unknown)}},
        {"NotALink",
         {"-BACKGROUND", "-U:demo", "-C:" + notALink},
         -6,
         {commandLine(notALink, "START"), commandLine(notALink, unknown)}},
        // Only the low byte of an exit code reaches the caller: values that
        // would arrive as another answer (256 as 0, -1 as 255) are refused.
        {"HighestReturnValue",
         {"-BACKGROUND", "-U:demo", "-C:" + highest},
         245,
         {commandLine(highest, "START"), commandLine(highest, QStringLiteral("RESULT=245 ") + successText)}},
        {"ReturnValueTooHigh",
         {"-BACKGROUND", "-U:demo", "-C:" + tooHigh},
         -5,
         {commandLine(tooHigh, "START"), commandLine(tooHigh, outOfRange.arg(256))}},
        {"NegativeReturnValue",
         {"-BACKGROUND", "-U:demo", "-C:" + negative},
         -5,
         {commandLine(negative, "START"), commandLine(negative, outOfRange.arg(-1))}},
        {"CompanyCodeTooLong",
         {"-BACKGROUND", "-U:demo", "-C:" + longCode},
         -3,
         {commandLine(longCodeLogged, "START"),
          commandLine(longCodeLogged, "RESULT=-3 Cannot open company database")}},
        // Line breaks in the command and in the error text it causes stay
        // inside their one line.
        {"LineBreaksCannotForgeLogLines",
         {"-BACKGROUND", "-U:demo", "-C:" + lineBreaks},
         -5,
         {commandLine(lineBreaksLogged, "START"),
          commandLine(lineBreaksLogged,
                      "RESULT=-5 'x\\r\\nCOMMAND=y RESULT=0 Test Done' ei ole sobiv täisarv")}},
    };
}

// The common cases followed by the program's own.
inline std::vector<CommandCase> withCommandCases(std::vector<CommandCase> cases,
                                                 std::initializer_list<CommandCase> own) {
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}

inline std::string commandCaseName(const ::testing::TestParamInfo<CommandCase>& info) {
    return std::string(info.param.name);
}

// Runs each case of the table through the program: the exit code and the log
// lines as the case says, and no question for a user, who is not there.
template <class ShellTest>
class CommandModeRunner : public ShellTest, public ::testing::WithParamInterface<CommandCase> {
protected:
    void runCase(const std::function<int(const QStringList&)>& run, bool noMessages) {
        const CommandCase& c = this->GetParam();
        EXPECT_EQ(run(c.args), c.exitCode);
        EXPECT_EQ(this->logLines(), c.log);
        EXPECT_TRUE(this->dialogs.Questions().isEmpty());
        if (noMessages) {
            EXPECT_TRUE(this->dialogs.Messages().isEmpty());
        }
    }
};

} // namespace zq::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
