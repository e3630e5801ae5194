#pragma once

#include <QStringList>

namespace zq::updater {

// The updater program: replaces a program file of the suite by the update that
// the program staged next to it ("<program>.upd" with "<program>.upd.sig"),
// after the program has ended, and only when the staged file carries a valid
// signature of the publisher key pinned in the settings. The exit codes are
// listed in the help text (UpdaterExitCode).

enum class UpdaterExitCode {
    Done = 0,
    BadArguments = 1,
    CallerStillRunning = 2,
    NoPublisherKey = 3,
    SignatureRefused = 4,
    DowngradeRefused = 5,
    NothingStaged = 6,
    ReplaceFailed = 7,
    SigningFailed = 8,
};

// arguments as QCoreApplication::arguments() gives them (the program first).
int runUpdaterProgram(const QStringList& arguments);

} // namespace zq::updater
