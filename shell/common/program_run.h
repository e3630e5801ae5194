#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zq::shell {

class TCMDComandHandler;

// Runs a program's start-up steps under the user dialogs of its mode: in
// command mode the headless ones (no dialog may wait for an answer in an
// unattended run), otherwise the windowed ones when installDialogs is set (a
// caller that installed its own, such as a test, turns it off). The dialogs
// outlive the steps, so that a failure of any step reaches the user through
// them. An exception that escapes the steps is shown in an error box
// (interactive, exit code 1) or logged with the result -5 (command mode).
int runProgramSteps(TCMDComandHandler& handler, bool installDialogs,
                    const std::function<int(TCMDComandHandler&)>& steps);

// A program's start-up: Run sets the program's title, reads the command line
// and runs the program's steps through runProgramSteps; its result is the
// exit code.
class TProgramStart {
public:
    TProgramStart(QStringList arguments, QString programFile, QString title);
    virtual ~TProgramStart();
    int Run();

    // A program installs the windowed dialogs; a caller that installed its
    // own (tests) turns this off.
    bool InstallDialogs = true;

protected:
    virtual int runSteps(TCMDComandHandler& handler) = 0;
    QStringList m_arguments;
    QString m_programFile;

private:
    QString m_title;
};

// Interactive start needs a display. nullopt when the program may start;
// otherwise the text to print: why not and how to run headless. Command mode
// ("-BACKGROUND") needs none. programTitle is the name the user knows
// ("Varuna"), exeName the program file, exampleLink a "-C:" text of the test
// command.
std::optional<QString> programDisplayRefusal(const QString& programTitle, const QString& exeName,
                                             const QString& exampleLink, const QStringList& arguments,
                                             const QProcessEnvironment& env);

// Command mode runs without a display: the offscreen platform is chosen
// when none is given. Call before the application object is made.
void chooseHeadlessPlatformForCommandMode(const QStringList& arguments);

} // namespace zq::shell
