/*
 * Collects an e-mail's parts and passes them to an external mail program as command-line
 * arguments. The Add methods fill sorted lists of "key=value" lines. Send first copies the
 * attachments into a temporary folder, then builds the arguments from the lists and the copies,
 * starts the program and waits for it within a limit. Each failure on that path becomes an
 * EZQError whose text comes from mapiErrorText, with exit codes translated by resultOfExit first.
 */
#include "ui/framework/hsimplemapi.h"

#include "core/util/error.h"
#include "core/util/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace zq::ui {

using zq::util::EZQError;

namespace {

// Result codes of the mail interface whose names the failure texts carry.
constexpr int kFailure = 2;
constexpr int kAttachmentNotFound = 11;
constexpr int kAttachmentOpenFailure = 12;
constexpr int kAttachmentWriteFailure = 13;
constexpr int kInvalidMessage = 17;
constexpr int kNotSupported = 26;

// Without an equals sign the whole line counts as the key, and after() then answers an empty
// string.
QString before(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString after(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

} // namespace

QString mapiErrorText(int code) {
    // The index is the result code, so the order must not change; the nullptr entries (0, 1 and 7)
    // hold places and make those codes print as digits.
    static const char* const names[] = {nullptr,
                                        nullptr,
                                        "FAILURE",
                                        "LOGON_FAILURE",
                                        "DISK_FULL",
                                        "INSUFFICIENT_MEMORY",
                                        "ACCESS_DENIED",
                                        nullptr,
                                        "TOO_MANY_SESSIONS",
                                        "TOO_MANY_FILES",
                                        "TOO_MANY_RECIPIENTS",
                                        "ATTACHMENT_NOT_FOUND",
                                        "ATTACHMENT_OPEN_FAILURE",
                                        "ATTACHMENT_WRITE_FAILURE",
                                        "UNKNOWN_RECIPIENT",
                                        "BAD_RECIPTYPE",
                                        "NO_MESSAGES",
                                        "INVALID_MESSAGE",
                                        "TEXT_TOO_LARGE",
                                        "INVALID_SESSION",
                                        "TYPE_NOT_SUPPORTED",
                                        "AMBIGUOUS_RECIPIENT",
                                        "MESSAGE_IN_USE",
                                        "NETWORK_FAILURE",
                                        "INVALID_EDITFIELDS",
                                        "INVALID_RECIPS",
                                        "NOT_SUPPORTED"};
    const QString prefix = QStringLiteral("MAPI Error: ");
    if (code >= 0 && code < int(std::size(names)) && names[code])
        return prefix + QString::fromLatin1(names[code]);
    return prefix + QString::number(code);
}

THSimpleMapi::THSimpleMapi() = default;
THSimpleMapi::~THSimpleMapi() = default;

// An empty key is dropped silently. Duplicates are judged by the whole line, so one address under
// two names gives two lines. Sorting after each append makes the order independent of the order of
// calls.
void THSimpleMapi::addLine(QStringList& list, const QString& key, const QString& value) {
    if (key.isEmpty())
        return;
    const QString line = key + u'=' + value;
    if (list.contains(line))
        return;
    list.append(line);
    list.sort();
}

void THSimpleMapi::AddRecipient(const QString& address, const QString& name) {
    addLine(m_recipients, address, name);
}
void THSimpleMapi::AddCC(const QString& address, const QString& name) {
    addLine(m_cc, address, name);
}
void THSimpleMapi::AddBCC(const QString& address, const QString& name) {
    addLine(m_bcc, address, name);
}
void THSimpleMapi::AddAttachment(const QString& path, const QString& name) {
    addLine(m_attachments, path, name);
}

// Empties the message itself only; the program, the waiting time, the address type, the flags and
// the copies already staged stay as they are.
void THSimpleMapi::Clear() {
    m_recipients.clear();
    m_cc.clear();
    m_bcc.clear();
    m_attachments.clear();
    Subject.clear();
    Body.clear();
    OriginatorName.clear();
    OriginatorAddress.clear();
}

QStringList THSimpleMapi::buildArguments(const QStringList& stagedAttachments) const {
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& line : m_cc)
        args << QStringLiteral("--cc") << before(line);
    for (const QString& line : m_bcc)
        args << QStringLiteral("--bcc") << before(line);
    if (!Subject.isEmpty())
        args << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty())
        args << QStringLiteral("--body") << Body;
    for (const QString& path : stagedAttachments)
        args << QStringLiteral("--attach") << path;
    QStringList to;
    for (const QString& line : m_recipients)
        to << QString::fromLatin1(QUrl::toPercentEncoding(before(line), "@+"));
    if (!to.isEmpty())
        args << QStringLiteral("mailto:") + to.join(u',');
    return args;
}

// Copies each attachment into the component's folder under the name to
// show; one subfolder per send and attachment keeps equal names apart.
QStringList THSimpleMapi::stageAttachments() {
    QStringList staged;
    if (m_attachments.isEmpty())
        return staged;
    // One folder serves all sends of this object. QTemporaryDir removes it when destroyed, so it
    // is a member and not a local of this call.
    if (!m_stage) {
        m_stage = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zq-mail-XXXXXX"));
        if (!m_stage->isValid())
            throw EZQError(mapiErrorText(kAttachmentWriteFailure), m_stage->errorString());
    }
    // Counted before any copying, so a send that fails halfway still uses up its number. The first
    // send fills "1-1" and "1-2", the next starts at "2-1"; QFile::copy refuses to overwrite, so a
    // reused folder could make it fail.
    ++m_sends;
    int index = 0;
    for (const QString& line : m_attachments) {
        const QString path = before(line);
        const QFileInfo source(path);
        // A directory fails this test as well as a missing path.
        if (!source.isFile())
            throw EZQError(mapiErrorText(kAttachmentNotFound), path);
        // With no name to show, the copy keeps the source's own file name.
        const QString shown = after(line).isEmpty() ? source.fileName() : after(line);
        const QString folder = m_stage->filePath(QStringLiteral("%1-%2").arg(m_sends).arg(++index));
        if (!QDir().mkpath(folder))
            throw EZQError(mapiErrorText(kAttachmentWriteFailure), folder);
        const QString target = zq::util::filePathInFolder(folder, shown);
        if (!QFile::copy(path, target))
            throw EZQError(mapiErrorText(kAttachmentOpenFailure), path);
        staged << target;
    }
    return staged;
}

// xdg-email's exit codes: 1 bad arguments, 2 a file missing, 3 no tool
// found, 4 the action failed, 5 no permission to read a file.
int THSimpleMapi::resultOfExit(int exitCode) {
    switch (exitCode) {
    case 1:
        return kInvalidMessage;
    case 2:
        return kAttachmentNotFound;
    case 3:
        return kNotSupported;
    case 5:
        return kAttachmentOpenFailure;
    // Exit code 4 ends here together with every code not listed above.
    default:
        return kFailure;
    }
}

bool THSimpleMapi::Send() {
    // Staging can throw, and it runs before the process object exists, so nothing is left to free
    // then.
    const QStringList args = buildArguments(stageAttachments());
    // Freed when it ends; a composer still open when the wait ends keeps
    // running, and the application frees it at the latest when it quits.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // QProcess does not emit finished when the start fails, so this case needs its own release.
    // deleteLater waits for the event loop, which keeps the object valid for the errorString calls
    // below.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start(MailProgram, args);
    if (!process->waitForStarted())
        throw EZQError(mapiErrorText(kNotSupported),
                       MailProgram + QStringLiteral(": ") + process->errorString());
    if (!process->waitForFinished(WaitMs)) {
        // A false answer from the wait does not mean a timeout by itself; only a process that is
        // still running counts as handed over, anything else is a failure.
        if (process->state() != QProcess::NotRunning)
            return true;
        throw EZQError(mapiErrorText(kFailure), MailProgram + QStringLiteral(": ") + process->errorString());
    }
    // Checked before the exit code, which means nothing after a crash.
    if (process->exitStatus() != QProcess::NormalExit)
        throw EZQError(mapiErrorText(kFailure), MailProgram + QStringLiteral(" crashed"));
    if (process->exitCode() != 0)
        throw EZQError(mapiErrorText(resultOfExit(process->exitCode())),
                       MailProgram + QStringLiteral(" exit code ") + QString::number(process->exitCode()));
    return true;
}

} // namespace zq::ui
