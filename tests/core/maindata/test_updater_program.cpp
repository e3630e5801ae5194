/*
 * Stages a replacement beside a small program script, runs the updater binary on it as a child
 * process, and judges the outcome by exit code, output, log and the files left in the folder.
 * SetUp lays out the folder anew for every case: the old script, an ini file and the public key
 * the ini names. Staging has to come before the run, because the updater works on what it finds on
 * disk. A run either swaps the program and keeps the old one as .bak, or refuses and leaves it
 * untouched. The signing cases call the same binary with --sign and hand its signature to the
 * verifying functions of the library.
 */
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"

#include "core/util/inifile.h"
#include "tests/core/maindata/test_updater_keys.h"
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::maindata;

// The updater program `zqupdater`, run as a child process on a program folder
// in a temporary folder.

namespace {

using namespace updater_test;

// A path fixed at build time wins over the environment variable of the same name. With neither set
// the path is empty, and the check in SetUp stops every case with a message.
QString updaterBinary() {
#ifdef ZQ_UPDATER_BIN
    return QStringLiteral(ZQ_UPDATER_BIN);
#else
    return qEnvironmentVariable("ZQ_UPDATER_BIN");
#endif
}

// The programs here are scripts that note how they were started.
const QByteArray kOldProgram = "#!/bin/sh\necho old > \"$(dirname \"$0\")/started.txt\"\n";
// Prints one argument per line, so comparing started.txt with a single word also proves that no
// second argument was passed. The old script ignores its arguments and writes just "old".
const QByteArray kNewProgram = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";

// exitCode stays -1 when the updater did not start or finish in time, and becomes -2 when it
// crashed. No expected exit code is negative, so neither can pass for a result.
struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class ZqUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing binary gives this
        // message instead of a row of misleading exit codes.
        ASSERT_TRUE(QFileInfo(updaterBinary()).isExecutable())
            << "zqupdater not built: " << updaterBinary().toStdString();
        // The blank in the folder name makes every path in these runs prove that it travels as one
        // argument and is not split.
        progDir = tmp.file(QStringLiteral("prog dir"));
        ASSERT_TRUE(QDir().mkpath(progDir));
        program = progDir + QStringLiteral("/varuna");
        WriteFile(program, kOldProgram);
        // The script needs the owner's execute bit, as the updater is expected to start it again
        // after a refusal.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(progDir + QStringLiteral("/publisher.pem"), kEdPublicA);
        iniFile = progDir + QStringLiteral("/zqini.ini");
        // The ini gives the key by its bare file name. Key, ini and program share one folder,
        // while Run leaves the child's working directory as inherited, so the name has to be
        // resolved against that folder.
        TUTF8IniFile(iniFile).WriteString(QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
                                          QStringLiteral("publisher.pem"));
    }

    // Takes the signature as it is given, so a case can pair content with no signature or with one
    // made for other bytes.
    void Stage(const QString& version, const QByteArray& content, const QByteArray& signature) {
        writeStagedUpdate(program, version, content, signature);
    }
    // Signs the name "varuna", the version and the content together and stages that same version
    // and content. The default key belongs to the publisher.pem that SetUp writes; another key
    // gives a well-formed signature that does not match it.
    void stageSigned(const QString& version, const QByteArray& content, const QByteArray& key = kEdPrivateA) {
        Stage(version, content,
              signContent(updateSignedMessage(QStringLiteral("varuna"), version, content), key));
    }

    RunResult Run(const QStringList& args) const {
        QProcess p;
        p.start(updaterBinary(), args);
        RunResult r;
        // False means a timeout after 60 seconds or a program that never started. The second wait
        // after kill() collects the child before its QProcess goes out of scope, and the result
        // keeps its -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // After a crash exitCode() has no useful meaning, so a fixed -2 stands in for it.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    // The usual call of the program, with the installed version 1.2.0.
    RunResult Update(QStringList extra = {}, bool restart = false) const {
        QStringList args{QStringLiteral("--ini=") + iniFile, QStringLiteral("--installed-version=1.2.0")};
        args << extra << program;
        // Without this word the updater starts the program at its end, after a refusal as well as
        // after a success. Cases that do not look at the restart therefore leave it out by
        // default.
        if (!restart)
            args << QStringLiteral("dont_start_app_after_update");
        return Run(args);
    }

    // The restarted program may still be running when the updater has already ended, so its note
    // is waited for, up to 10 seconds.
    QString Started() const {
        const QString file = progDir + QStringLiteral("/started.txt");
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(file) && t.elapsed() < 10000)
            QThread::msleep(20);
        // The shell creates the file when it opens the redirection, before the text is in it. The
        // short pause lets the script finish writing.
        QThread::msleep(50);
        return QString::fromUtf8(ReadFile(file)).trimmed();
    }
    QString Log() const { return QString::fromUtf8(ReadFile(progDir + QStringLiteral("/zqupdater.log"))); }
    // Either file counts, so a cleanup that removes the update but forgets its signature is
    // noticed too.
    bool stagedLeft() const {
        return QFileInfo::exists(program + QStringLiteral(".upd")) ||
               QFileInfo::exists(program + QStringLiteral(".upd.sig"));
    }

    // gtest builds a new fixture object for every case, so each has its own folder and cannot see
    // the .bak, log or started.txt of another.
    zq::test::TempFolder tmp;
    QString progDir;
    QString program;
    QString iniFile;
};

TEST_F(ZqUpdaterTest, SignedNewerFileReplacesTheProgramWhichStartsAgain) {
    stageSigned(QStringLiteral("1.3.0"), kNewProgram);
    const RunResult r = Update({}, true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadFile(program), kNewProgram);
    EXPECT_EQ(ReadFile(program + QStringLiteral(".bak")), kOldProgram);
    EXPECT_FALSE(stagedLeft());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    // the new program was started, told where it came from
    EXPECT_EQ(Started(), QStringLiteral("update_done=1.2.0"));
    EXPECT_TRUE(Log().contains(QStringLiteral("replaced"))) << Log().toStdString();
}

// One refused update: what is staged and the exit code expected for it. The name appears in
// failure messages only.
struct ProgramRefusal {
    const char* name;
    const char* version;
    // Signed means a signature that matches, so such a row must be refused for another reason,
    // here its version.
    enum { Signed, Unsigned, Tampered, WrongKey, NoKey, NothingStaged } how;
    int exitCode;
};

// The codes tell the causes apart: 3 no key, 4 signature, 5 older version, 6 nothing staged. The
// older row is 1.1.9 against the installed 1.2.0: the second number decides, 1 being below 2, and
// the 9 no longer matters.
const ProgramRefusal kProgramRefusals[] = {
    {"unsigned", "1.3", ProgramRefusal::Unsigned, 4},
    {"tampered", "1.3", ProgramRefusal::Tampered, 4},
    {"wrong key", "1.3", ProgramRefusal::WrongKey, 4},
    {"older", "1.1.9", ProgramRefusal::Signed, 5},
    {"no publisher key", "1.3", ProgramRefusal::NoKey, 3},
    {"nothing staged", "1.3", ProgramRefusal::NothingStaged, 6},
};

class ZqUpdaterRefuses : public ZqUpdaterTest, public ::testing::WithParamInterface<ProgramRefusal> {};

// Stages one faulty update per row and runs without a restart, so whatever changes in the folder
// is the updater's own doing.
TEST_P(ZqUpdaterRefuses, LeavesTheProgramAsItWas) {
    const ProgramRefusal& c = GetParam();
    const QString version = QString::fromLatin1(c.version);
    switch (c.how) {
    case ProgramRefusal::Signed:
        stageSigned(version, kNewProgram);
        break;
    case ProgramRefusal::Unsigned:
        Stage(version, kNewProgram, {});
        break;
    case ProgramRefusal::Tampered:
        // The signature is made for kNewProgram with the same name, version and key, and the
        // staged bytes have one line more. Only the difference in content can cause the refusal.
        Stage(version, kNewProgram + "rm -rf ~\n",
              signContent(updateSignedMessage(QStringLiteral("varuna"), version, kNewProgram), kEdPrivateA));
        break;
    case ProgramRefusal::WrongKey:
        stageSigned(version, kNewProgram, kEdPrivateB);
        break;
    case ProgramRefusal::NoKey:
        // The update itself is in order and is signed before the ini entry is emptied, so the
        // missing key is the one thing left to refuse.
        stageSigned(version, kNewProgram);
        TUTF8IniFile(iniFile).WriteString(QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
                                          QString());
        break;
    case ProgramRefusal::NothingStaged:
        break;
    }
    const RunResult r = Update();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
    EXPECT_EQ(ReadFile(program), kOldProgram) << c.name;
    // No backup may exist, which shows that the refusal comes before the program is moved aside.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral(".bak"))) << c.name;
    EXPECT_TRUE(Log().contains(QStringLiteral("ERROR: "))) << c.name;
    EXPECT_FALSE(r.err.isEmpty()) << c.name;
    // a refused file does not stay behind as a would-be program
    if (c.how != ProgramRefusal::NoKey) {
        // A row without a publisher key demands neither outcome for the staged files.
        EXPECT_FALSE(stagedLeft()) << c.name;
    }
}

// No name generator is given, so gtest numbers the cases from 0; that is why the checks print
// c.name.
INSTANTIATE_TEST_SUITE_P(Updater, ZqUpdaterRefuses, ::testing::ValuesIn(kProgramRefusals));

TEST_F(ZqUpdaterTest, RefusedUpdateRestartsTheOldProgramWithUpdateErr) {
    Stage(QStringLiteral("1.3"), kNewProgram, {});
    const RunResult r = Update({}, true);
    EXPECT_EQ(r.exitCode, 4);
    // The old script does not note its arguments, so the update_err argument is looked for in the
    // log instead.
    EXPECT_EQ(Started(), QStringLiteral("old"));
    EXPECT_TRUE(Log().contains(QStringLiteral("update_err"))) << Log().toStdString();
}

TEST_F(ZqUpdaterTest, OlderVersionWhenForced) {
    stageSigned(QStringLiteral("1.0"), kNewProgram);
    // 1.0 is below the installed 1.2.0 and would end with 5. The force option lifts that rule,
    // while the signature here is still a matching one.
    EXPECT_EQ(Update({QStringLiteral("--force")}).exitCode, 0);
    EXPECT_EQ(ReadFile(program), kNewProgram);
}

// Called without --installed-version (by hand, or by an older program), the
// updater reads the installed version from the program file itself.
struct InstalledVersionCase {
    const char* name;
    const char* installedMarker; // nullptr: the file carries no version
    const char* givenVersion;    // --installed-version, nullptr: not given
    const char* stagedVersion;
    bool force;
    int exitCode;
};

const InstalledVersionCase kInstalledVersionCases[] = {
    {"newer than the file's version", "1.2.0.0", nullptr, "1.3", false, 0},
    {"older than the file's version", "1.2.0.0", nullptr, "1.1.9", false, 5},
    {"older, forced", "1.2.0.0", nullptr, "1.1.9", true, 0},
    {"same as the file's version", "1.2.0.0", nullptr, "1.2", false, 0},
    {"older than the file, though the caller says less", "1.2.0.0", "1.0", "1.1", false, 5},
    {"file without a version, none given", nullptr, nullptr, "1.3", false, 5},
    {"file without a version, forced", nullptr, nullptr, "1.3", true, 0},
    {"file without a version, the caller's version", nullptr, "1.2.0", "1.3", false, 0},
};

class ZqUpdaterInstalledVersion : public ZqUpdaterTest,
                                  public ::testing::WithParamInterface<InstalledVersionCase> {};

TEST_P(ZqUpdaterInstalledVersion, FollowsTheDowngradeRule) {
    const InstalledVersionCase& c = GetParam();
    // Kept in a variable because a refusal must leave exactly these bytes, marker included.
    const QByteArray installed =
        c.installedMarker ? withFileVersion(kOldProgram, c.installedMarker) : kOldProgram;
    WriteFile(program, installed);
    stageSigned(QString::fromLatin1(c.stagedVersion), kNewProgram);
    // The arguments are put together here because Update() always passes
    // --installed-version=1.2.0, which would hide what is read from the file.
    QStringList args{QStringLiteral("--ini=") + iniFile};
    if (c.givenVersion)
        args << QStringLiteral("--installed-version=") + QString::fromLatin1(c.givenVersion);
    if (c.force)
        args << QStringLiteral("--force");
    args << program << QStringLiteral("dont_start_app_after_update");
    const RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
    EXPECT_EQ(ReadFile(program), c.exitCode == 0 ? kNewProgram : installed) << c.name;
    // The staged pair has to be gone after a success and after a refusal alike.
    EXPECT_FALSE(stagedLeft()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Updater, ZqUpdaterInstalledVersion, ::testing::ValuesIn(kInstalledVersionCases));

TEST_F(ZqUpdaterTest, RestartNamesTheVersionReadFromTheFile) {
    WriteFile(program, withFileVersion(kOldProgram, "1.2.0.7"));
    stageSigned(QStringLiteral("1.3"), kNewProgram);
    const RunResult r = Run({QStringLiteral("--ini=") + iniFile, program});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Started(), QStringLiteral("update_done=1.2.0.7"));
    EXPECT_TRUE(Log().contains(QStringLiteral("installed version 1.2.0.7"))) << Log().toStdString();
}

TEST_F(ZqUpdaterTest, WaitsForTheCallingProgramToEnd) {
    stageSigned(QStringLiteral("1.3"), kNewProgram);
    QProcess caller;
    caller.start(QStringLiteral("sleep"), {QStringLiteral("1")});
    ASSERT_TRUE(caller.waitForStarted());
    QElapsedTimer t;
    t.start();
    const RunResult r = Update({QStringLiteral("--pid=%1").arg(caller.processId())});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The timer starts a little after the sleep of one second does, so the limit is 700 ms and not
    // 1000. An updater that did not wait would come back well before that.
    EXPECT_GE(t.elapsed(), 700);
    caller.waitForFinished();
}

TEST_F(ZqUpdaterTest, GivesUpWhenTheCallerDoesNotEnd) {
    stageSigned(QStringLiteral("1.3"), kNewProgram);
    QProcess caller;
    caller.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(caller.waitForStarted());
    // One second of waiting against a sleep of 30 makes the updater give up first, and far inside
    // the 60 seconds that Run allows.
    const RunResult r =
        Update({QStringLiteral("--pid=%1").arg(caller.processId()), QStringLiteral("--wait=1")});
    caller.kill();
    caller.waitForFinished();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(ReadFile(program), kOldProgram);
}

TEST_F(ZqUpdaterTest, SignToolWritesASignatureTheCheckAccepts) {
    const QString key = tmp.file(QStringLiteral("publisher-private.pem"));
    WriteFile(key, kRsaPrivate);
    const QString file = tmp.file(QStringLiteral("varuna-1.4"));
    WriteFile(file, kNewProgram);
    const RunResult r = Run({QStringLiteral("--sign"), key, file, QStringLiteral("--version=1.4"),
                             QStringLiteral("--name=varuna")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The file holds base64 text with blank space around it, while the check takes the raw
    // signature bytes.
    const QByteArray sig = QByteArray::fromBase64(ReadFile(file + QStringLiteral(".sig")).trimmed());
    EXPECT_EQ(r.out.trimmed(), ReadFile(file + QStringLiteral(".sig")).trimmed());
    EXPECT_EQ(
        verifyFileSignature(updateSignedMessage(QStringLiteral("varuna"), QStringLiteral("1.4"), kNewProgram),
                            sig, kRsaPublic),
        SignatureCheck::Valid);
    // a short key is refused, a missing version is a usage error
    WriteFile(key, kRsa1024Private);
    // The 1024-bit key has replaced the first one under the same path, so the key is the cause of
    // code 8.
    EXPECT_EQ(Run({QStringLiteral("--sign"), key, file, QStringLiteral("--version=1.4")}).exitCode, 8);
    EXPECT_EQ(Run({QStringLiteral("--sign"), key, file}).exitCode, 1);
}

// Plug-ins and automation providers are signed for what they are, and the
// signature file is written in the form the loaders read beside the library.
TEST_F(ZqUpdaterTest, SignToolSignsPluginsAndProvidersForTheirUse) {
    const QString key = tmp.file(QStringLiteral("publisher-private.pem"));
    WriteFile(key, kEdPrivateA);
    const QByteArray library("\x7f"
                             "ELF library bytes");
    const QString plugin = tmp.file(QStringLiteral("AB_firlink.so"));
    WriteFile(plugin, library);
    RunResult r = Run({QStringLiteral("--sign"), key, plugin, QStringLiteral("--company=AB")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // An empty text means accepted. The message is rebuilt from company, file name and content, so
    // the tool must have signed exactly these three.
    EXPECT_EQ(librarySignatureRefusal(
                  companyPluginSignedMessage(QStringLiteral("AB"), QStringLiteral("AB_firlink.so"), library),
                  plugin, kEdPublicA),
              QString());
    // The same file and signature under another company must give a reason, which proves that the
    // company is part of what was signed.
    EXPECT_FALSE(librarySignatureRefusal(companyPluginSignedMessage(QStringLiteral("CD"),
                                                                    QStringLiteral("AB_firlink.so"), library),
                                         plugin, kEdPublicA)
                     .isEmpty());
    EXPECT_EQ(r.out.trimmed(), readDetachedSignature(plugin).toBase64());

    const QString provider = tmp.file(QStringLiteral("Hub.so"));
    WriteFile(provider, library);
    r = Run({QStringLiteral("--sign"), key, provider, QStringLiteral("--provider")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(signedAutomationProviderVerifier(kEdPublicA)(provider, library), QString());
    // One more byte of content is enough for the provider's signature to fail.
    EXPECT_FALSE(signedAutomationProviderVerifier(kEdPublicA)(provider, library + "x").isEmpty());

    // exactly one use; a version is dotted numbers
    const QStringList bad[] = {
        {QStringLiteral("--sign"), key, provider},
        {QStringLiteral("--sign"), key, provider, QStringLiteral("--provider"),
         QStringLiteral("--version=1.0")},
        {QStringLiteral("--sign"), key, provider, QStringLiteral("--company= ")},
        {QStringLiteral("--sign"), key, provider, QStringLiteral("--version=1.0\nAB")},
        {QStringLiteral("--sign"), key, provider, QStringLiteral("--version=v1")},
    };
    // In order: no use at all, two uses, a company of blanks, a line break inside the version, and
    // a version with a letter. Each one is a usage error with code 1.
    for (const QStringList& args : bad)
        EXPECT_EQ(Run(args).exitCode, 1) << args.join(u' ').toStdString();
}

TEST_F(ZqUpdaterTest, HelpListsTheExitCodesAndBadArgumentsAreRefused) {
    const RunResult help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Exit codes:"));
    EXPECT_TRUE(help.out.contains("dont_start_app_after_update"));
    EXPECT_EQ(Run({}).exitCode, 1);
    // The unknown second word is refused and not ignored; otherwise a misspelt
    // dont_start_app_after_update would start the program unnoticed.
    EXPECT_EQ(Run({program, QStringLiteral("start_anyway")}).exitCode, 1);
    EXPECT_EQ(Run({QStringLiteral("--pid=abc"), program}).exitCode, 1);
    EXPECT_EQ(ReadFile(program), kOldProgram);
}

} // namespace
