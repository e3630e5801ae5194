// Each of the four programs ends as "Välju" does on SIGTERM, SIGINT and
// SIGHUP: at the login dialog, in the main window after the demo user's
// login, and in command mode, where the caller reads -5 "Programm lõpetati
// signaaliga …". Every start is a child process of its own on a data folder
// of the test's; the three signals go to three starts on the same folder, so
// a start after a signal also finds the databases as a clean end left them.

#include "tests/support/db_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace zq::test {
namespace {

enum class State { LoginDialog, MainWindow, CommandMode };

struct SignalCase {
    const char* program;    // the program file's name
    const char* executable; // the program file of the build
    State state;
};

std::string caseName(const ::testing::TestParamInfo<SignalCase>& info) {
    const char* state = info.param.state == State::LoginDialog  ? "AtTheLoginDialog"
                        : info.param.state == State::MainWindow ? "InTheMainWindow"
                                                                : "InCommandMode";
    return std::string(info.param.program) + state;
}

constexpr int kStartMs = 120000;
// A clean end takes the loops' return and the modules' release, no more.
constexpr int kEndMs = 15000;

// Whether the process blocks the three signals yet (its main blocks them
// first): a signal sent before would end it the default way.
bool blocksTerminationSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigBlk:"))
            continue;
        bool ok = false;
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        const auto bit = [](int signal) { return quint64(1) << (signal - 1); };
        return ok && (mask & bit(SIGTERM)) && (mask & bit(SIGINT)) && (mask & bit(SIGHUP));
    }
    return false;
}

// The command log's lines that carry marker (the older log too: the log moves
// aside at its bound, and other tests' runs write to the same one).
QStringList logLinesWith(const QString& logFile, const QString& marker) {
    QStringList found;
    for (const QString& name : QStringList{logFile + QStringLiteral(".1"), logFile}) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.contains(marker))
                found << line.mid(line.indexOf(QStringLiteral("COMMAND=")));
    }
    return found;
}

class ProgramSignals : public ::testing::TestWithParam<SignalCase> {
protected:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZQ_INI"), folder.file(QStringLiteral("zqini.ini")));
        // The data folder's own lock folder, as an installation has it.
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        return env;
    }

    // Starts the program in the case's state; the process is there and can
    // take the signal when this returns.
    void start(QProcess& p, const QString& command) {
        const SignalCase& c = GetParam();
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (c.state == State::CommandMode) {
            p.start(
                QString::fromUtf8(c.executable),
                {QStringLiteral("-BACKGROUND"), QStringLiteral("-U:DEMO"), QStringLiteral("-C:") + command});
            ASSERT_TRUE(p.waitForStarted(kStartMs));
            QElapsedTimer waited;
            waited.start();
            while (!blocksTerminationSignals(p.processId())) {
                ASSERT_EQ(p.state(), QProcess::Running) << "ended before its signal";
                ASSERT_LT(waited.elapsed(), kStartMs);
                QThread::usleep(500);
            }
            return;
        }
        p.start(QStringLiteral(ZQ_TEST_PROGRAM_SIGNAL_CHILD),
                {QString::fromUtf8(c.program),
                 c.state == State::MainWindow ? QStringLiteral("main") : QStringLiteral("login"),
                 folder.file(QString::fromUtf8(c.program))});
        ASSERT_TRUE(p.waitForStarted(kStartMs));
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("READY\n")) {
            ASSERT_TRUE(p.waitForReadyRead(int(qMax<qint64>(1, kStartMs - waited.elapsed()))))
                << "no " << (c.state == State::MainWindow ? "main window" : "login dialog") << " shown";
            said += p.readAllStandardOutput();
        }
    }

    TempFolder folder;
};

TEST_P(ProgramSignals, EachSignalEndsTheProgramAsExitDoes) {
    const SignalCase& c = GetParam();
    const QString link = QString::fromUtf8(c.program).toUpper() + QStringLiteral("/DEMO/TEST_RETURN_VALUE");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        // The other runs of the program write to the same command log.
        const QString command = link + QStringLiteral("?RETURN_VALUE=7&RUN=") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces);
        QProcess p;
        ASSERT_NO_FATAL_FAILURE(start(p, command));
        QElapsedTimer ending;
        ending.start();
        ASSERT_EQ(::kill(pid_t(p.processId()), signal), 0);
        const bool ended = p.waitForFinished(kEndMs);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running " << kEndMs << " ms after the signal";
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        if (c.state != State::CommandMode) {
            EXPECT_EQ(p.exitCode(), 0);
            continue;
        }
        // -5 as the caller sees it, and the line that says why.
        EXPECT_EQ(p.exitCode(), 251);
        const QString logFile = QFileInfo(QString::fromUtf8(c.executable)).absolutePath() + u'/' +
                                QString::fromUtf8(c.program) + QStringLiteral("_commandhandler.log");
        const QString why = QStringLiteral("RESULT=-5 Programm lõpetati signaaliga %1")
                                .arg(QString::fromLatin1(sigabbrev_np(signal)));
        EXPECT_EQ(logLinesWith(logFile, command),
                  (QStringList{QStringLiteral("COMMAND=") + command + QStringLiteral(" START"),
                               QStringLiteral("COMMAND=") + command + u' ' + why}));
    }
}

std::vector<SignalCase> signalCases() {
    const std::pair<const char*, const char*> programs[] = {{"kontiva2", ZQ_KONTIVA2_BIN},
                                                            {"varuna", ZQ_VARUNA_BIN},
                                                            {"tasuro", ZQ_TASURO_BIN},
                                                            {"kestra", ZQ_KESTRA_BIN}};
    std::vector<SignalCase> cases;
    for (const auto& [name, executable] : programs)
        for (const State state : {State::LoginDialog, State::MainWindow, State::CommandMode})
            cases.push_back({name, executable, state});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSignals, ::testing::ValuesIn(signalCases()), caseName);

} // namespace
} // namespace zq::test
