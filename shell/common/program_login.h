#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::shell {

class TCMDComandHandler;
class TfZQPasword;

// What a program's login ended on.
struct TLoginRun {
    bool ok = false;
    // Ended on an error (shown, or kept in errorText without a dialog), not
    // on the user's cancel.
    bool failedWithError = false;
    QString errorText;
};

// The login of a program: interactive, up to ten attempts through the login
// dialog (a cancel ends them; results 1 to 3 show their text and allow
// another attempt; any other result shows "Tundmatu logi viga, süsteem
// peatatakse" and ends them); otherwise one attempt with the given user and
// password. No database administrator password is asked for or passed.
TLoginRun runLoginAttempts(zq::maindata::TdmMainData& dm, TfZQPasword* dialog, bool interactive,
                           const QString& user, const QString& password);

// The attempts of one program's login: runLoginAttempts, with what the
// program does around them (its status line, its hub registration).
using TLoginAttempts =
    std::function<TLoginRun(bool interactive, const QString& user, const QString& password)>;

// The signed-in user as a status line shows it: first and last name.
QString loggedInUserText(const zq::maindata::TdmMainData& dm);

// The login as a program's start runs it: in command mode the handler's
// user, its log and results ("Bad login" -2, "Missing command parameter"
// -1), and the command to run afterwards in pendingCommand; otherwise the
// dialog. True when logged in (in command mode also with a command).
bool loginForProgram(TCMDComandHandler* handler, const TLoginAttempts& attempts, QString& pendingCommand,
                     bool* failedWithError = nullptr);
// The same with runLoginAttempts alone.
bool loginForProgram(TCMDComandHandler* handler, zq::maindata::TdmMainData& dm, TfZQPasword* dialog,
                     QString& pendingCommand, bool* failedWithError = nullptr);

// How a program answers TEST_RETURN_VALUE: the result text of a success and
// whether the date tags of the parameters are evaluated.
struct TTestReturnValueStyle {
    QString successText = QStringLiteral("Test Success");
    bool expandDateTags = true;
};

// The command TEST_RETURN_VALUE: the RETURN_VALUE parameter (its date tags
// "<#...#>" evaluated when the style says so) becomes the handler's result;
// -7 when it is missing. A value that is no integer or outside
// 0 ... kMaxReturnValue, or a second RETURN_VALUE, raises.
void runTestReturnValue(TCMDComandHandler& handler, const QStringList& params,
                        const TTestReturnValueStyle& style = {});

} // namespace zq::shell
