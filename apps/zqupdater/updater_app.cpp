/*
 * Replaces a program file by its staged update or, in tool mode, signs a file so that it can be
 * accepted later. runUpdaterProgram turns the command line into Options for runUpdate or a
 * SignRequest for runSign. An update first waits for the calling process to end, then looks for
 * the staged file and checks the key, the signature and the version in that order; the swap comes
 * after all of them. Every refusal in runUpdate leaves through Fail, which logs it, starts the
 * program again if wanted and gives the exit code.
 */
#include "apps/zqupdater/updater_app.h"

#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "core/util/file_version.h"
#include "core/util/file_writer.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <optional>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/types.h>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::updater {

namespace {

// A plain word after the program name, not an option with dashes. updateOptions compares it
// exactly, and another word in its place makes the arguments wrong.
const QString kDontStart = QStringLiteral("dont_start_app_after_update");

// Printed after the option list that Qt builds. The exit codes listed here repeat the values of
// UpdaterExitCode, so a change to one needs the other.
const char kHelpTail[] = R"(
The program file is named by its full path, or by its name in the folder of
zqupdater. The update must be staged next to it as "<program>.upd" with its
version and signature in "<program>.upd.sig". The signature is checked against
the publisher key of the settings ([Main] UpdatePublicKey: the PEM, or the name
of a PEM file relative to the program folder) before anything is replaced. The
old file is kept as "<program>.bak". Afterwards the program is started again
with the argument "update_done" (or "update_err" when the update failed),
unless "dont_start_app_after_update" was given.

Tool mode (the publisher's signing step; the signature covers what the file
is signed for, so it is accepted for nothing else):
  zqupdater --sign KEY.pem FILE --version=V [--name=NAME]
    signs FILE as version V (dotted numbers) of the program file NAME
    (default: FILE's name) for the update database, and writes the signature
    in Base64 to FILE.sig and to standard output;
  zqupdater --sign KEY.pem FILE --company=CODE [--name=NAME]
    signs FILE as the plug-in NAME (default: FILE's name, which the program
    looks for as "CODE_firlink.so") of company CODE;
  zqupdater --sign KEY.pem FILE --provider [--name=NAME]
    signs FILE as the automation provider library NAME (default: FILE's name).
  A plug-in's or provider's FILE.sig is the line "signature=" and the Base64,
  as the program reads it beside the library.

Exit codes:
  0  the program file was replaced (tool mode: the file was signed)
  1  wrong arguments
  2  the calling program did not end within the wait time
  3  no usable publisher key in the settings
  4  the staged file is unsigned or its signature is not valid; nothing replaced
  5  the staged file is older than the installed version (the version
     embedded in the program file, and --installed-version when given), or
     neither is known; nothing replaced
  6  no staged update for the program file
  7  replacing failed; the old file is kept
  8  tool mode: signing failed
)";

struct Options {
    QString program; // full path of the program file
    bool startAfter = true;
    // 0 stands for no process to wait for.
    qint64 pid = 0;
    int waitSeconds = 60;
    QString iniFile;
    QString installedVersion;
    bool force = false;
    QString logFile;
};

// Opens the file anew for each line and appends, so nothing is lost if the updater ends early.
// When the file cannot be opened the line is dropped and the update goes on, since a log must not
// decide over it.
class UpdateLog {
public:
    explicit UpdateLog(QString fileName)
        : m_fileName(std::move(fileName)) {}
    void Write(const QString& message) const {
        QFile file(m_fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                             QStringLiteral("  ") + message + u'\n';
        file.write(line.toUtf8());
    }

private:
    QString m_fileName;
};

// Gone, or a zombie that its parent has not yet collected.
bool processHasEnded(qint64 pid) {
    // Signal 0 delivers nothing and just tests whether the process exists. A failure for another
    // reason, such as EPERM for another user's process, means that it does exist, hence the test
    // for ESRCH.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    // A zombie still answers the call above, so its state has to be read from /proc.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // An unreadable entry counts as still running; the waiting loop asks again, and kill then
    // reports a process that has gone meanwhile.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The line reads "pid (name) state ...", and the name may itself hold blanks and brackets, so
    // the last bracket is the one that counts. In "42 (a) b) Z 1" it is at index 8, and the state
    // letter two further, at 10.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

// Polls ten times a second, since a process that is not a child cannot be waited for with waitpid.
// A pid of 0 or less returns true at once.
bool waitForProcessEnd(qint64 pid, int seconds) {
    if (pid <= 0)
        return true;
    const QDeadlineTimer deadline{std::chrono::seconds(seconds)};
    while (!processHasEnded(pid)) {
        // Tested after the process itself, so even a wait of 0 seconds gives it one look.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Starts the program detached, with its own folder as working directory, so it outlives the
// updater. A failed start is logged but does not change the exit code: the update itself has
// already succeeded or failed.
void Restart(const Options& o, const QString& argument, const UpdateLog& log) {
    if (!o.startAfter)
        return;
    if (QProcess::startDetached(o.program, {argument}, QFileInfo(o.program).absolutePath()))
        log.Write(QStringLiteral("started %1 %2").arg(o.program, argument));
    else
        log.Write(QStringLiteral("ERROR: could not start %1").arg(o.program));
}

// The common way out for a refused or failed update. The program is started again with
// "update_err", so the user is not left without it, and the code is returned for the caller to
// pass on.
int Fail(UpdaterExitCode code, const Options& o, const QString& message, const UpdateLog& log) {
    log.Write(QStringLiteral("ERROR: ") + message);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    Restart(o, QStringLiteral("update_err"), log);
    return static_cast<int>(code);
}

void removeStaged(const StagedUpdate& u) {
    QFile::remove(u.updPath());
    QFile::remove(u.sigPath());
}

// The versions known of the installed file: the one embedded in it and the
// one the caller gave. The staged file must be older than neither, unless
// forced; with neither known a downgrade cannot be ruled out.
std::optional<QString> downgradeRefusal(const StagedUpdate& staged, const QString& fileVersion,
                                        const QString& givenVersion, bool allowDowngrade) {
    try {
        if (fileVersion.isEmpty() && givenVersion.isEmpty()) {
            // With no version to compare, the check gets an empty one and may still throw with its
            // own message; if it does not, the refusal below applies unless downgrades are
            // allowed.
            checkNotDowngrade(staged.fileName, staged.version, QString(), allowDowngrade);
            if (!allowDowngrade)
                return _("Faili '%1' paigaldatud versioon on teadmata (failis ei ole versiooni ja "
                         "--installed-version puudub), vanemat versiooni ei saa välistada. "
                         "Faili ei paigaldata ilma võtmeta --force.")
                    .arg(staged.fileName);
            return std::nullopt;
        }
        // Each known version must let the staged one through, and the first that does not throws.
        // With 2.1 in the file and 2.3 given by the caller, a staged 2.2 passes the first check
        // and is refused by the second.
        for (const QString& installed : {fileVersion, givenVersion})
            if (!installed.isEmpty())
                checkNotDowngrade(staged.fileName, staged.version, installed, allowDowngrade);
    } catch (const EZQError& e) {
        return e.message();
    }
    return std::nullopt;
}

int runUpdate(const Options& o) {
    const UpdateLog log(o.logFile);
    const QString programDir = QFileInfo(o.program).absolutePath();
    // Read before the swap: afterwards the same path holds the new file, and the old version is
    // still needed for the restart argument.
    const QString fileVersion = GetFileVersionText(o.program);
    // The caller's version names where the update came from; by hand the
    // file's own.
    const QString installedVersion = o.installedVersion.isEmpty() ? fileVersion : o.installedVersion;
    log.Write(QStringLiteral("update of %1 (installed version %2)")
                  .arg(o.program, installedVersion.isEmpty() ? QStringLiteral("?") : installedVersion));
    // Comes before the staged files are looked at, so a caller that does not end leaves them
    // untouched for another try.
    if (!waitForProcessEnd(o.pid, o.waitSeconds))
        return Fail(UpdaterExitCode::CallerStillRunning, o,
                    QStringLiteral("process %1 did not end within %2 s").arg(o.pid).arg(o.waitSeconds), log);
    const TUTF8IniFile ini(o.iniFile);
    const UpdateSettings settings = readUpdateSettings(ini, programDir);
    // Target and file name are enough to work out the staged paths. The loop below then replaces
    // this bare record by the one found in the folder, which also carries the version that the
    // later checks need.
    StagedUpdate staged;
    staged.targetPath = o.program;
    staged.fileName = QFileInfo(o.program).fileName();
    if (!QFileInfo::exists(staged.updPath()))
        return Fail(UpdaterExitCode::NothingStaged, o, QStringLiteral("no %1").arg(staged.updPath()), log);
    for (const StagedUpdate& u : findStagedUpdates(programDir))
        if (u.fileName == staged.fileName)
            staged = u;
    // Tested apart from the signature so that a missing key gets its own exit code. The staged
    // pair stays, because the fault lies in the settings and not in the file.
    if (!isUsablePublicKey(settings.publicKeyPem))
        return Fail(UpdaterExitCode::NoPublisherKey, o,
                    signatureCheckMessage(SignatureCheck::UnusableKey, staged.fileName), log);
    try {
        verifyStagedUpdate(staged, settings.publicKeyPem);
    } catch (const ESignatureError& e) {
        // A refused file must not stay where it could be taken for a program.
        removeStaged(staged);
        return Fail(UpdaterExitCode::SignatureRefused, o, e.message(), log);
    } catch (const EZQError& e) {
        // The same exit code as a refused signature, but the staged files are kept.
        return Fail(UpdaterExitCode::SignatureRefused, o, e.message(), log);
    }
    // Comes after the signature check because the signature covers the version too: a version text
    // changed beside the file is refused before it is compared here. Either --force or the setting
    // allows an older one.
    if (const std::optional<QString> refusal =
            downgradeRefusal(staged, fileVersion, o.installedVersion, o.force || settings.allowDowngrade)) {
        removeStaged(staged);
        return Fail(UpdaterExitCode::DowngradeRefused, o, *refusal, log);
    }
    try {
        replaceWithBackup(staged.updPath(), staged.targetPath);
    } catch (const EZQError& e) {
        // The staged pair is not removed here, so the update can be tried again once the cause is
        // gone.
        return Fail(UpdaterExitCode::ReplaceFailed, o, e.message() + QStringLiteral(" ") + e.detail(), log);
    }
    // The signature belongs to the update just installed and has nothing left to vouch for.
    QFile::remove(staged.sigPath());
    log.Write(QStringLiteral("replaced %1 with version %2").arg(staged.targetPath, staged.version));
    // The argument names the version that was replaced, not the new one: going from 2.1 to 2.2
    // starts the program with "update_done=2.1".
    const QString done = installedVersion.isEmpty() ? QStringLiteral("update_done")
                                                    : QStringLiteral("update_done=") + installedVersion;
    Restart(o, done, log);
    return static_cast<int>(UpdaterExitCode::Done);
}

// What a signature is made for in tool mode.
struct SignRequest {
    QString keyFile;
    QString file;
    QString name; // the signed file name
    QString version;
    QString company;
    bool provider = false;

    // Builds the bytes to be signed. Each kind has its own builder and the name goes into all of
    // them, so --name must be the name the file will bear when it is checked. An empty company
    // together with provider false means an update.
    QByteArray Message(const QByteArray& content) const {
        if (!company.isEmpty())
            return companyPluginSignedMessage(company, name, content);
        if (provider)
            return automationProviderSignedMessage(name, content);
        return updateSignedMessage(name, version, content);
    }
    // An update's signature goes into the update database; a library's sits
    // beside it in the form the loaders read.
    QByteArray sigFileText(const QByteArray& signature) const {
        if (!company.isEmpty() || provider)
            return detachedSignatureText(signature);
        return signature.toBase64() + '\n';
    }
};

int runSign(const SignRequest& r) {
    QFile key(r.keyFile);
    QFile content(r.file);
    // Both files are opened before anything is signed, so a wrong path leaves no .sig file behind.
    if (!key.open(QIODevice::ReadOnly) || !content.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or %s\n", qPrintable(r.keyFile), qPrintable(r.file));
        return static_cast<int>(UpdaterExitCode::SigningFailed);
    }
    try {
        const QByteArray sig = signContent(r.Message(content.readAll()), key.readAll());
        const QByteArray text = r.sigFileText(sig);
        zq::util::writeFileAtomically(r.file + QStringLiteral(".sig"), text);
        // Standard output gets the bare Base64 for every kind, while the .sig file of a library
        // has the loaders' form.
        std::printf("%s\n", sig.toBase64().constData());
        return static_cast<int>(UpdaterExitCode::Done);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return static_cast<int>(UpdaterExitCode::SigningFailed);
    }
}

// A relative name is taken from the folder of zqupdater, not from the current directory, so the
// result does not depend on where the caller stands.
QString resolveProgram(const QString& program) {
    if (QFileInfo(program).isAbsolute())
        return QDir::cleanPath(program);
    return QDir(QCoreApplication::applicationDirPath()).filePath(program);
}

// Without valueName the option is a flag that takes no value, as with --force; with it a value
// must follow. The texts are read as Latin-1, so they must stay within that set.
QCommandLineOption Opt(const char* name, const char* description, const char* valueName = nullptr,
                       const char* def = nullptr) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              valueName ? QString::fromLatin1(valueName) : QString(),
                              def ? QString::fromLatin1(def) : QString());
}

// Keeps the parser and its options together, so that later lookups use the very objects that were
// registered. The members are initialised before the constructor body runs, which is why the body
// can already add them.
struct CommandLine {
    QCommandLineParser p;
    const QCommandLineOption pid = Opt("pid", "wait until this process has ended", "id");
    const QCommandLineOption wait = Opt("wait", "seconds to wait for it (60)", "seconds", "60");
    const QCommandLineOption ini = Opt("ini", "settings file (zqini.ini of the program)", "file");
    const QCommandLineOption installed =
        Opt("installed-version", "the running version; an older update is refused", "version");
    const QCommandLineOption force = Opt("force", "accept an older version");
    const QCommandLineOption log = Opt("log", "log file (zqupdater.log of the program)", "file");
    const QCommandLineOption sign = Opt("sign", "tool mode: sign FILE with KEY.pem", "KEY.pem");
    const QCommandLineOption version = Opt("version", "tool mode: the version signed", "version");
    const QCommandLineOption name = Opt("name", "tool mode: the signed file's name", "name");
    const QCommandLineOption company = Opt("company", "tool mode: sign a plug-in of this company", "code");
    const QCommandLineOption provider = Opt("provider", "tool mode: sign an automation provider library");

    CommandLine() {
        p.setApplicationDescription(QStringLiteral("Replaces a program file by its signed, staged update."));
        p.addHelpOption();
        p.addPositionalArgument(QStringLiteral("program"), QStringLiteral("the program file to update"));
        p.addPositionalArgument(kDontStart, QStringLiteral("do not start the program afterwards"),
                                QStringLiteral("[dont_start_app_after_update]"));
        // An option missing from this list would be rejected as unknown by parse(). --version is
        // an ordinary option with a value here, so Qt's own version option is not added.
        p.addOptions({pid, wait, ini, installed, force, log, sign, version, name, company, provider});
    }
};

// Gives nullopt for wrong arguments and leaves the message to the caller.
std::optional<Options> updateOptions(const CommandLine& c) {
    const QStringList pos = c.p.positionalArguments();
    bool pidOk = true;
    bool waitOk = true;
    Options o;
    // Converted when given and not otherwise: the value of an absent option is empty, and
    // converting it would set pidOk to false and refuse a correct call. --wait needs no such test,
    // as its default of 60 converts.
    if (c.p.isSet(c.pid))
        o.pid = c.p.value(c.pid).toLongLong(&pidOk);
    o.waitSeconds = c.p.value(c.wait).toInt(&waitOk);
    if (pos.isEmpty() || pos.size() > 2 || (pos.size() == 2 && pos[1] != kDontStart) || !pidOk || !waitOk)
        return std::nullopt;
    o.program = resolveProgram(pos[0]);
    // The check above let through one or two words, the second being kDontStart, so a single word
    // means that the program is to be started.
    o.startAfter = pos.size() < 2;
    const QDir programDir(QFileInfo(o.program).absolutePath());
    // Both default files lie beside the program to be updated, which need not be the folder of
    // zqupdater.
    o.iniFile = c.p.isSet(c.ini) ? c.p.value(c.ini) : programDir.filePath(QStringLiteral("zqini.ini"));
    o.installedVersion = c.p.value(c.installed);
    o.force = c.p.isSet(c.force);
    o.logFile = c.p.isSet(c.log) ? c.p.value(c.log) : programDir.filePath(QStringLiteral("zqupdater.log"));
    return o;
}

// Exactly one of --version (a dotted number), --company (a company code) and
// --provider says what FILE is signed for.
std::optional<SignRequest> signOptions(const CommandLine& c) {
    const QStringList pos = c.p.positionalArguments();
    SignRequest r;
    r.keyFile = c.p.value(c.sign);
    r.version = c.p.value(c.version);
    r.company = c.p.value(c.company).trimmed();
    r.provider = c.p.isSet(c.provider);
    // Counts the kinds asked for: --version with --provider gives 2 and none of them gives 0, and
    // both are refused.
    const int kinds = int(c.p.isSet(c.version)) + int(c.p.isSet(c.company)) + int(r.provider);
    if (pos.size() != 1 || kinds != 1)
        return std::nullopt;
    if (c.p.isSet(c.version) && !parseVersion(r.version))
        return std::nullopt;
    // "--company=" or a value of blanks counts as set above but is empty after trimming. Message
    // would then take the request for an update, so it is stopped here.
    if (c.p.isSet(c.company) && r.company.isEmpty())
        return std::nullopt;
    r.file = pos[0];
    // The default drops the folder: "out/plugin.so" is signed as "plugin.so".
    r.name = c.p.isSet(c.name) ? c.p.value(c.name) : QFileInfo(r.file).fileName();
    return r;
}

} // namespace

int runUpdaterProgram(const QStringList& arguments) {
    CommandLine c;
    if (!c.p.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.p.errorText()));
        return static_cast<int>(UpdaterExitCode::BadArguments);
    }
    if (c.p.isSet(QStringLiteral("help"))) {
        std::printf("%s%s", qPrintable(c.p.helpText()), kHelpTail);
        return static_cast<int>(UpdaterExitCode::Done);
    }
    const QStringList pos = c.p.positionalArguments();
    // Decided before updateOptions runs, because the positional word means something else in each
    // mode: here the file to sign, there the program to replace.
    if (c.p.isSet(c.sign)) {
        const std::optional<SignRequest> request = signOptions(c);
        if (!request) {
            std::fprintf(stderr, "usage: zqupdater --sign KEY.pem FILE --version=V | --company=CODE | "
                                 "--provider [--name=NAME]\n");
            return static_cast<int>(UpdaterExitCode::BadArguments);
        }
        return runSign(*request);
    }
    const std::optional<Options> options = updateOptions(c);
    // Does not go through Fail: without valid options there is neither a log file to write to nor
    // a program to start again.
    if (!options) {
        std::fprintf(stderr, "%s", qPrintable(c.p.helpText()));
        return static_cast<int>(UpdaterExitCode::BadArguments);
    }
    return runUpdate(*options);
}

} // namespace zq::updater
