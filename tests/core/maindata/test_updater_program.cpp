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

// The updater program `zqupdater`, run as a child process on a program folder
// in a temporary folder.

namespace {

using namespace updater_test;

QString UpdaterBinary() {
#ifdef ZQ_UPDATER_BIN
    return QStringLiteral(ZQ_UPDATER_BIN);
#else
    return qEnvironmentVariable("ZQ_UPDATER_BIN");
#endif
}

// The programs here are scripts that note how they were started.
const QByteArray kOldProgram = "#!/bin/sh\necho old > \"$(dirname \"$0\")/started.txt\"\n";
const QByteArray kNewProgram = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class ZqUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(UpdaterBinary()).isExecutable())
            << "zqupdater not built: " << UpdaterBinary().toStdString();
        progDir = tmp.file(QStringLiteral("prog dir"));
        ASSERT_TRUE(QDir().mkpath(progDir));
        program = progDir + QStringLiteral("/varuna");
        WriteFile(program, kOldProgram);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(progDir + QStringLiteral("/publisher.pem"), kEdPublicA);
        iniFile = progDir + QStringLiteral("/zqini.ini");
        TUTF8IniFile(iniFile).WriteString(QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
                                          QStringLiteral("publisher.pem"));
    }

    void Stage(const QString& version, const QByteArray& content, const QByteArray& signature) {
        WriteStagedUpdate(program, version, content, signature);
    }
    void StageSigned(const QString& version, const QByteArray& content, const QByteArray& key = kEdPrivateA) {
        Stage(version, content,
              SignContent(UpdateSignedMessage(QStringLiteral("varuna"), version, content), key));
    }

    RunResult Run(const QStringList& args) const {
        QProcess p;
        p.start(UpdaterBinary(), args);
        RunResult r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    // The usual call of the program, with the installed version 1.2.0.
    RunResult Update(QStringList extra = {}, bool restart = false) const {
        QStringList args{QStringLiteral("--ini=") + iniFile, QStringLiteral("--installed-version=1.2.0")};
        args << extra << program;
        if (!restart)
            args << QStringLiteral("dont_start_app_after_update");
        return Run(args);
    }

    QString Started() const {
        const QString file = progDir + QStringLiteral("/started.txt");
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(file) && t.elapsed() < 10000)
            QThread::msleep(20);
        QThread::msleep(50);
        return QString::fromUtf8(ReadFile(file)).trimmed();
    }
    QString Log() const { return QString::fromUtf8(ReadFile(progDir + QStringLiteral("/zqupdater.log"))); }
    bool StagedLeft() const {
        return QFileInfo::exists(program + QStringLiteral(".upd")) ||
               QFileInfo::exists(program + QStringLiteral(".upd.sig"));
    }

    zq::test::TempFolder tmp;
    QString progDir;
    QString program;
    QString iniFile;
};

TEST_F(ZqUpdaterTest, SignedNewerFileReplacesTheProgramWhichStartsAgain) {
    StageSigned(QStringLiteral("1.3.0"), kNewProgram);
    const RunResult r = Update({}, true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadFile(program), kNewProgram);
    EXPECT_EQ(ReadFile(program + QStringLiteral(".bak")), kOldProgram);
    EXPECT_FALSE(StagedLeft());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    // the new program was started, told where it came from
    EXPECT_EQ(Started(), QStringLiteral("update_done=1.2.0"));
    EXPECT_TRUE(Log().contains(QStringLiteral("replaced"))) << Log().toStdString();
}

struct ProgramRefusal {
    const char* name;
    const char* version;
    enum { Signed, Unsigned, Tampered, WrongKey, NoKey, NothingStaged } how;
    int exitCode;
};

const ProgramRefusal kProgramRefusals[] = {
    {"unsigned", "1.3", ProgramRefusal::Unsigned, 4},
    {"tampered", "1.3", ProgramRefusal::Tampered, 4},
    {"wrong key", "1.3", ProgramRefusal::WrongKey, 4},
    {"older", "1.1.9", ProgramRefusal::Signed, 5},
    {"no publisher key", "1.3", ProgramRefusal::NoKey, 3},
    {"nothing staged", "1.3", ProgramRefusal::NothingStaged, 6},
};

class ZqUpdaterRefuses : public ZqUpdaterTest, public ::testing::WithParamInterface<ProgramRefusal> {};

TEST_P(ZqUpdaterRefuses, LeavesTheProgramAsItWas) {
    const ProgramRefusal& c = GetParam();
    const QString version = QString::fromLatin1(c.version);
    switch (c.how) {
    case ProgramRefusal::Signed:
        StageSigned(version, kNewProgram);
        break;
    case ProgramRefusal::Unsigned:
        Stage(version, kNewProgram, {});
        break;
    case ProgramRefusal::Tampered:
        Stage(version, kNewProgram + "rm -rf ~\n",
              SignContent(UpdateSignedMessage(QStringLiteral("varuna"), version, kNewProgram), kEdPrivateA));
        break;
    case ProgramRefusal::WrongKey:
        StageSigned(version, kNewProgram, kEdPrivateB);
        break;
    case ProgramRefusal::NoKey:
        StageSigned(version, kNewProgram);
        TUTF8IniFile(iniFile).WriteString(QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
                                          QString());
        break;
    case ProgramRefusal::NothingStaged:
        break;
    }
    const RunResult r = Update();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
    EXPECT_EQ(ReadFile(program), kOldProgram) << c.name;
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral(".bak"))) << c.name;
    EXPECT_TRUE(Log().contains(QStringLiteral("ERROR: "))) << c.name;
    EXPECT_FALSE(r.err.isEmpty()) << c.name;
    // a refused file does not stay behind as a would-be program
    if (c.how != ProgramRefusal::NoKey) {
        EXPECT_FALSE(StagedLeft()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Updater, ZqUpdaterRefuses, ::testing::ValuesIn(kProgramRefusals));

TEST_F(ZqUpdaterTest, RefusedUpdateRestartsTheOldProgramWithUpdateErr) {
    Stage(QStringLiteral("1.3"), kNewProgram, {});
    const RunResult r = Update({}, true);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(Started(), QStringLiteral("old"));
    EXPECT_TRUE(Log().contains(QStringLiteral("update_err"))) << Log().toStdString();
}

TEST_F(ZqUpdaterTest, OlderVersionWhenForced) {
    StageSigned(QStringLiteral("1.0"), kNewProgram);
    EXPECT_EQ(Update({QStringLiteral("--force")}).exitCode, 0);
    EXPECT_EQ(ReadFile(program), kNewProgram);
}

TEST_F(ZqUpdaterTest, WaitsForTheCallingProgramToEnd) {
    StageSigned(QStringLiteral("1.3"), kNewProgram);
    QProcess caller;
    caller.start(QStringLiteral("sleep"), {QStringLiteral("1")});
    ASSERT_TRUE(caller.waitForStarted());
    QElapsedTimer t;
    t.start();
    const RunResult r = Update({QStringLiteral("--pid=%1").arg(caller.processId())});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GE(t.elapsed(), 700);
    caller.waitForFinished();
}

TEST_F(ZqUpdaterTest, GivesUpWhenTheCallerDoesNotEnd) {
    StageSigned(QStringLiteral("1.3"), kNewProgram);
    QProcess caller;
    caller.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(caller.waitForStarted());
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
    const QByteArray sig = QByteArray::fromBase64(ReadFile(file + QStringLiteral(".sig")).trimmed());
    EXPECT_EQ(r.out.trimmed(), ReadFile(file + QStringLiteral(".sig")).trimmed());
    EXPECT_EQ(
        VerifyFileSignature(UpdateSignedMessage(QStringLiteral("varuna"), QStringLiteral("1.4"), kNewProgram),
                            sig, kRsaPublic),
        SignatureCheck::Valid);
    // a short key is refused, a missing version is a usage error
    WriteFile(key, kRsa1024Private);
    EXPECT_EQ(Run({QStringLiteral("--sign"), key, file, QStringLiteral("--version=1.4")}).exitCode, 8);
    EXPECT_EQ(Run({QStringLiteral("--sign"), key, file}).exitCode, 1);
}

TEST_F(ZqUpdaterTest, HelpListsTheExitCodesAndBadArgumentsAreRefused) {
    const RunResult help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Exit codes:"));
    EXPECT_TRUE(help.out.contains("dont_start_app_after_update"));
    EXPECT_EQ(Run({}).exitCode, 1);
    EXPECT_EQ(Run({program, QStringLiteral("start_anyway")}).exitCode, 1);
    EXPECT_EQ(Run({QStringLiteral("--pid=abc"), program}).exitCode, 1);
    EXPECT_EQ(ReadFile(program), kOldProgram);
}

} // namespace
