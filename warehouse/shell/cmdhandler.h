#pragma once

#include <QString>
#include <QStringList>

// The environment variable that can carry the login password of command
// mode, so that it need not stand on the command line where every local
// process can read it. "-P:" still wins when both are given.
inline constexpr const char* kPasswordEnvVar = "ZQ_PASSWORD";

// The command line of the warehouse and finance programs: the switches, the
// result of command mode and its log. Lives on the entry point's stack for
// the whole run; the main window keeps a non-owning pointer.
//
// The log never holds the password: a line carries the time, the "-C:" text
// and the message only.
class TCMDComandHandler {
public:
    // arguments as QCoreApplication::arguments() gives them (the program
    // first); programFile names the log: its extension is replaced by
    // "_commandhandler.log" (default: the running program).
    explicit TCMDComandHandler(const QStringList& arguments, const QString& programFile = {});
    TCMDComandHandler(const TCMDComandHandler&) = delete;
    TCMDComandHandler& operator=(const TCMDComandHandler&) = delete;

    void ParseCommandLine();
    // The whole file into ParamText; a failure leaves it unchanged.
    void ReadParamFile(const QString& fileName);
    void LogStart();
    void SetResult(int code, const QString& text);
    void LogError(const QString& text);
    // Appends one line; never raises.
    void WriteLogLine(const QString& message);

    bool IsBackground = false;
    bool HasResult = false;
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
    QStringList FArguments;
    QString FProgramFile;
};

// The log file of a program file: its extension replaced by "_commandhandler.log".
QString CommandLogFileName(const QString& programFile);
