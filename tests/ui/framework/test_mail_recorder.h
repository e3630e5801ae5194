#pragma once

// A recording `xdg-email` put first on PATH for the e-mail tests: it writes
// its arguments (each followed by a NUL byte) to a log file and ends with
// the exit code the test chose. TMPDIR points into the test's folder, so
// the temporary attachments and staged copies can be checked there.

#include "tests/support/db_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace zq::mailtest {

// Points TMPDIR (temporary files and the link channel's sockets) into a
// folder of the test's own while it lives.
class TmpDirScope {
public:
    TmpDirScope()
        : m_saved(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", m_folder.path().toUtf8());
    }
    ~TmpDirScope() {
        if (m_saved.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_saved);
    }
    TmpDirScope(const TmpDirScope&) = delete;
    TmpDirScope& operator=(const TmpDirScope&) = delete;
    QString path() const { return m_folder.path(); }

private:
    zq::test::TempFolder m_folder;
    QByteArray m_saved;
};

class MailRecorder {
public:
    MailRecorder()
        : m_savedPath(qgetenv("PATH"))
        , m_savedTmp(qgetenv("TMPDIR")) {
        QDir().mkpath(binDir());
        QDir().mkpath(tmpDir());
        setExitCode(0);
        qputenv("PATH", (binDir() + u':').toUtf8() + m_savedPath);
        qputenv("TMPDIR", tmpDir().toUtf8());
    }
    ~MailRecorder() {
        qputenv("PATH", m_savedPath);
        if (m_savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }
    MailRecorder(const MailRecorder&) = delete;
    MailRecorder& operator=(const MailRecorder&) = delete;

    // Rewrites the script so that it ends with this code.
    void setExitCode(int code) {
        QFile script(binDir() + QStringLiteral("/xdg-email"));
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write("#!/bin/sh\n: > '" + logFile().toUtf8() +
                     "'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + logFile().toUtf8() +
                     "'; done\nexit " + QByteArray::number(code) + "\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool called() const { return QFile::exists(logFile()); }
    // The arguments of the last call.
    QStringList arguments() const {
        QFile log(logFile());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList args = QString::fromUtf8(log.readAll()).split(QChar(0));
        if (!args.isEmpty() && args.last().isEmpty())
            args.removeLast();
        return args;
    }
    // The value after the option, empty when missing.
    QString option(const QString& name) const {
        const QStringList args = arguments();
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    }
    QStringList options(const QString& name) const {
        const QStringList args = arguments();
        QStringList values;
        for (qsizetype i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name)
                values << args[++i];
        return values;
    }
    void forget() const { QFile::remove(logFile()); }
    QString tmpDir() const { return m_folder.file(QStringLiteral("tmp")); }
    // The files with the prefix "_zq" left in the temporary folder.
    QStringList leftTempFiles() const {
        return QDir(tmpDir()).entryList({QStringLiteral("_zq*")}, QDir::Files);
    }

private:
    QString binDir() const { return m_folder.file(QStringLiteral("bin")); }
    QString logFile() const { return m_folder.file(QStringLiteral("mail.log")); }

    zq::test::TempFolder m_folder;
    QByteArray m_savedPath;
    QByteArray m_savedTmp;
};

} // namespace zq::mailtest
