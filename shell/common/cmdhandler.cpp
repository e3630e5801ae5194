/*
 * Parses the command line into public fields and writes the command log. The constructor settles
 * the program file and then parses, which names the log before any line can be written. LogStart,
 * SetResult and LogError all pass through WriteLogLine, which clips, escapes and appends one line
 * and swallows its own failures.
 */
#include "shell/common/cmdhandler.h"

#include "core/maindata/demo_setup.h"
#include "core/util/date_text.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::shell {

QString commandLogFileName(const QString& programFile) {
    const QFileInfo fi(programFile);
    // Only the last extension goes: "prog.2.exe" gives "prog.2_commandhandler.log", and a name
    // without an extension is kept whole.
    const QString base = fi.suffix().isEmpty() ? fi.filePath() : fi.path() + u'/' + fi.completeBaseName();
    return base + QStringLiteral("_commandhandler.log");
}

QString escapeLogText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

TCMDComandHandler::TCMDComandHandler(const QStringList& arguments, const QString& programFile)
    : m_arguments(arguments)
    , m_programFile(programFile) {
    // Qt knows the program's path only while an application object exists; before that the first
    // argument stands in.
    if (m_programFile.isEmpty())
        m_programFile = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                     : (arguments.isEmpty() ? QString() : arguments.first());
    ParseCommandLine();
}

void TCMDComandHandler::ParseCommandLine() {
    LogFileName = commandLogFileName(m_programFile);
    bool passwordGiven = false;
    QStringList others;
    for (qsizetype i = 1; i < m_arguments.size(); ++i) {
        const QString& arg = m_arguments.at(i);
        // The first colon splits, so a value may hold more of them: "-P:a:b" gives the password
        // "a:b". Prefixes match in exact case, and an unknown switch goes whole to OtherArgs.
        const qsizetype colon = arg.indexOf(u':');
        const QString prefix = colon >= 0 ? arg.left(colon + 1) : QString();
        const QString value = colon >= 0 ? arg.mid(colon + 1) : arg;
        if (prefix == QLatin1String("-U:")) {
            User = value;
        } else if (prefix == QLatin1String("-P:")) {
            Password = value;
            passwordGiven = true;
        } else if (prefix == QLatin1String("-C:")) {
            Command = value;
        } else if (prefix == QLatin1String("-F:")) {
            ParamFileName = value;
            // Another ending, ".JSON" included, only records the name and reads nothing.
            if (value.endsWith(QLatin1String(".json"), Qt::CaseSensitive))
                ReadParamFile(value);
        } else if (arg == QLatin1String("-BACKGROUND")) {
            IsBackground = true;
        } else {
            others << arg;
        }
    }
    OtherArgs = others.join(u';');
    // The environment variable is read once and removed, so that programs
    // this one starts (the updater) do not inherit the password.
    if (!passwordGiven && qEnvironmentVariableIsSet(kPasswordEnvVar)) {
        Password = qEnvironmentVariable(kPasswordEnvVar);
        PasswordFromEnvironment = true;
        qunsetenv(kPasswordEnvVar);
    }
}

void TCMDComandHandler::ReadParamFile(const QString& fileName) {
    // Only a regular file: a FIFO or a device named here would wait for a
    // writer for ever, and the program would never start. Opened without
    // waiting and checked on the open file, so nothing can be put in its
    // place in between.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    QFile f;
    // Once opened, f owns the descriptor and closes it; if the open fails, it must be closed by
    // hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    const QByteArray bytes = f.readAll();
    // ParamText is assigned only after a complete read, so a failure halfway leaves the earlier
    // text.
    if (f.error() != QFile::NoError)
        return;
    ParamText = QString::fromUtf8(bytes);
}

void TCMDComandHandler::LogStart() {
    HasResult = true;
    WriteLogLine(QStringLiteral("START"));
}

void TCMDComandHandler::SetResult(int code, const QString& text) {
    // The fields are set before logging, so the result stands even when the log cannot be written.
    HasResult = true;
    ResultCode = code;
    ResultText = text;
    WriteLogLine(QStringLiteral("RESULT=") + QString::number(code) + u' ' + text);
}

void TCMDComandHandler::LogError(const QString& text) {
    WriteLogLine(QStringLiteral("ERROR: ") + text);
}

void openCompanyOrLog(TCMDComandHandler* handler, bool commandMode, const std::function<void()>& open) {
    try {
        open();
    } catch (const zq::util::EZQError& e) {
        // Only EZQError is turned into a log line; other exceptions pass through in command mode
        // too.
        if (!commandMode || !handler)
            throw;
        handler->LogError(zq::maindata::shownFailureText(e.message()));
    }
}

QString clipLogValue(const QString& text) {
    if (text.size() <= kLogValueLength)
        return text;
    // A text of 1500 characters becomes its first 1000 followed by "… (1500 märki)".
    return text.left(kLogValueLength) + QStringLiteral("… (%1 märki)").arg(text.size());
}

void TCMDComandHandler::WriteLogLine(const QString& message) {
    try {
        // Clipping comes before escaping, so no escape sequence is cut in half. The closing CR LF
        // is added afterwards and stays the line's only real break.
        const QString line = zq::util::DateTimeText(QDateTime::currentDateTime()) +
                             QStringLiteral(": COMMAND=") + escapeLogText(clipLogValue(Command)) + u' ' +
                             escapeLogText(clipLogValue(message)) + QStringLiteral("\r\n");
        // A log that has grown past its bound starts again; the lines before
        // are kept once beside it.
        if (QFileInfo(LogFileName).size() >= kLogFileBound) {
            const QString older = LogFileName + QStringLiteral(".1");
            // QFile::rename does not overwrite, so the older log must go first.
            QFile::remove(older);
            QFile::rename(LogFileName, older);
        }
        QFile f(LogFileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write(line.toUtf8());
        f.close();
    } catch (...) {
        // The log never stops the command.
    }
}

} // namespace zq::shell
