#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class TCMDComandHandler;

// The finance program's start-up: the command line, the update check, the
// modules in their order, the login and the message loop. Returns the exit
// code: the handler's result in command mode (-10 when the updater was
// started, -5 when the start failed), else 0, or 1 when the start or the login
// failed (the error box has shown why).
class TKontiva2Program {
public:
    explicit TKontiva2Program(QStringList arguments, QString programFile = {});
    int Run();

    // What was created, in order (for the log and the tests).
    QStringList CreationOrder;
    // A program installs the windowed dialogs; a caller that installed its
    // own (tests) turns this off.
    bool InstallDialogs = true;

private:
    int RunSteps(TCMDComandHandler& handler);
    QStringList FArguments;
    QString FProgramFile;
};

// Interactive start needs a display. nullopt when the program may start;
// otherwise the text to print: why not and how to run headless. Command mode
// ("-BACKGROUND") needs none (the caller then uses the offscreen platform).
std::optional<QString> Kontiva2DisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env);
