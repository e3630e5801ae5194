#pragma once

// What the tests of the three programs' shells share: answering the login
// dialog, a demo installation set up for a program's runs, reading its
// command log, and the cases of a command-mode run.

#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/maindata_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
        dlg->edNimi->setText(user);
        dlg->edPassword->setText(password);
        dlg->BitBtn1->click();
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
