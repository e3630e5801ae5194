#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::shell {

// The environment variable that can carry the login password of command
// mode, so that it need not stand on the command line where every local
// process can read it. "-P:" still wins when both are given.
inline constexpr const char* kPasswordEnvVar = "ZQ_PASSWORD";

// The command line of the warehouse and finance programs: the switches, the
// result of command mode and its log. Lives on the entry point's stack for
// the whole run; the main window keeps a non-owning pointer.
//
// The log never holds the password: a line carries the time, the "-C:" text
// and the message only. Both come from outside (the command line, a link, an
// error text), so their control characters are written escaped
// (escapeLogText): one call is always exactly one line.
//
// The result becomes the process exit code, of which the caller sees only the
// low byte: the negative answers -1 ... -10 arrive as 255 ... 246. A test
// value (RETURN_VALUE) is therefore taken only in 0 ... kMaxReturnValue,
// where it cannot be mistaken for one of them.
class TCMDComandHandler {
public:
    // arguments as QCoreApplication::arguments() gives them (the program
    // first); programFile names the log: its extension is replaced by
    // "_commandhandler.log" (default: the running program).
    explicit TCMDComandHandler(const QStringList& arguments, const QString& programFile = {});
    TCMDComandHandler(const TCMDComandHandler&) = delete;
    TCMDComandHandler& operator=(const TCMDComandHandler&) = delete;

    void ParseCommandLine();
    // The whole file into ParamText; a failure, or a name that is not a
    // regular file, leaves it unchanged.
    void ReadParamFile(const QString& fileName);
    void LogStart();
    void SetResult(int code, const QString& text);
    void LogError(const QString& text);
    // Appends one line; never raises.
    void WriteLogLine(const QString& message);

    bool IsBackground = false;
    bool HasResult = false;
    // A termination signal ends the run: no command starts any more, and the
    // result is -5.
    bool EndedBySignal = false;
    int ResultCode = 0;
    QString ResultText;
    QString User;
    QString Password;
    // True when the password came from ZQ_PASSWORD rather than "-P:".
    bool PasswordFromEnvironment = false;
    QString Command;
    QString ParamFileName;
    QString OtherArgs;
    QString ParamText;
    QString LogFileName;

private:
    QStringList m_arguments;
    QString m_programFile;
};

inline constexpr int kMaxReturnValue = 245;

// Runs a company's open. In command mode (a handler and commandMode) a
// company that does not open, its upgrade failed or refused among the
// reasons, stays closed with the reason logged, which the caller answers as
// "Cannot open company database" (-3); on screen the error goes on to the
// guard of the action, which shows it.
void openCompanyOrLog(TCMDComandHandler* handler, bool commandMode, const std::function<void()>& open);

// A text as one log line shows it: a backslash becomes "\\", CR, LF and tab
// "\r", "\n", "\t", other control characters and the Unicode line and
// paragraph separators "\u" and four hexadecimal digits.
QString escapeLogText(const QString& text);

// A logged value (the command, a message) longer than this is cut there and
// its length told, so that a line stays readable whatever a caller sends.
inline constexpr int kLogValueLength = 1000;
// A log that reaches this size is moved aside to "<log>.1" (one older log is
// kept) before the next line.
inline constexpr qint64 kLogFileBound = 1024 * 1024;

// A value as a log line carries it: at most kLogValueLength characters.
QString clipLogValue(const QString& text);

// The log file of a program file: its extension replaced by "_commandhandler.log".
QString commandLogFileName(const QString& programFile);

} // namespace zq::shell
