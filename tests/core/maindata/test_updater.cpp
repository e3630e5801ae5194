/*
 * Checks how a program finds, verifies and installs a newer version of itself from an update
 * database. The first part tests the building blocks alone: version comparison, signatures, the
 * signed message and the downgrade rule. The fixture then builds a program folder, settings and a
 * database, and the tests add rows to it and run TdmUpdater. A check replaces the updater program
 * first, then stages the new file beside the running one and starts the updater, which is here a
 * script that records its arguments. The last part covers upgrades of the update database itself
 * and the splash.
 */
#include "core/maindata/signature.h"
#include "core/maindata/updater.h"
#include "core/maindata/updater_package.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/redirector/redirector.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/core/maindata/test_updater_keys.h"
#include "tests/support/db_fixture.h"
#include "tests/support/local_http_server.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::redirector;
using namespace zq::maindata;

namespace {

using namespace updater_test;

// ---------------------------------------------------------------- versions

struct VersionCase {
    // Kept as plain C strings so that the table needs no QString construction; the test converts
    // them.
    const char* a;
    const char* b;
    // 1, 0 or -1 for a against b, and nullopt when either side is not a dotted number.
    std::optional<int> expected;
};

// Parts are compared as numbers, and missing parts count as zero: "1.10" beats "1.9" because 10 >
// 9, and "1.2" equals "1.2.0". Blanks around a version are ignored, but an empty part, a sign or a
// letter makes the whole comparison fail.
const VersionCase kVersionCases[] = {
    {"1.2", "1.2.0", 0},
    {"1.10", "1.9", 1},
    {"1.9.9", "1.10", -1},
    {"2", "1.99.99", 1},
    {"1.02", "1.2", 0},
    {" 1.2.3 ", "1.2.3", 0},
    {"1.2.3.4", "1.2.3", 1},
    {"0.0.1", "0", 1},
    {"10.0.0.0", "9.999", 1},
    {"1.a", "1", std::nullopt},
    {"", "1", std::nullopt},
    {"1..2", "1", std::nullopt},
    {"-1", "1", std::nullopt},
    {"1.2", "1.2.", std::nullopt},
    {"v1.2", "1.2", std::nullopt},
};

class VersionCompare : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCompare, ComparesDottedNumbers) {
    const VersionCase& c = GetParam();
    const QString a = QString::fromLatin1(c.a);
    const QString b = QString::fromLatin1(c.b);
    EXPECT_EQ(compareVersions(a, b), c.expected) << c.a << " vs " << c.b;
    // and the other way round
    const std::optional<int> back = compareVersions(b, a);
    // Swapping the sides must negate the answer, and an unreadable version must stay unreadable
    // whichever side it is on.
    EXPECT_EQ(back, c.expected ? std::optional<int>(-*c.expected) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Updater, VersionCompare, ::testing::ValuesIn(kVersionCases));

// ---------------------------------------------------------------- signatures

enum class Tamper { None, Content, Signature, EmptySignature };

// One signature check: the content is signed with signingKey, then altered as tamper says, then
// verified with publicKey. The keys are held as pointers, so a case can pair any two of the shared
// key constants.
struct SignatureCase {
    const char* name;
    const QByteArray* signingKey;
    const QByteArray* publicKey;
    Tamper tamper;
    SignatureCheck expected;
};

// Three kinds of failure are told apart. Mismatch means a usable key that does not confirm the
// signature, also when the key is of another type; Unsigned means no signature at all; UnusableKey
// means the key itself was refused, as for the short RSA key, the EC key or a private key in the
// public key's place.
const SignatureCase kSignatureCases[] = {
    {"ed25519 good", &kEdPrivateA, &kEdPublicA, Tamper::None, SignatureCheck::Valid},
    {"rsa-pss good", &kRsaPrivate, &kRsaPublic, Tamper::None, SignatureCheck::Valid},
    {"ed25519 wrong key", &kEdPrivateB, &kEdPublicA, Tamper::None, SignatureCheck::Mismatch},
    {"rsa signature, ed25519 key", &kRsaPrivate, &kEdPublicA, Tamper::None, SignatureCheck::Mismatch},
    {"ed25519 signature, rsa key", &kEdPrivateA, &kRsaPublic, Tamper::None, SignatureCheck::Mismatch},
    {"ed25519 tampered content", &kEdPrivateA, &kEdPublicA, Tamper::Content, SignatureCheck::Mismatch},
    {"rsa tampered content", &kRsaPrivate, &kRsaPublic, Tamper::Content, SignatureCheck::Mismatch},
    {"ed25519 changed signature", &kEdPrivateA, &kEdPublicA, Tamper::Signature, SignatureCheck::Mismatch},
    {"empty signature", &kEdPrivateA, &kEdPublicA, Tamper::EmptySignature, SignatureCheck::Unsigned},
    {"short rsa key", &kRsaPrivate, &kRsa1024Public, Tamper::None, SignatureCheck::UnusableKey},
    {"ec key", &kEdPrivateA, &kEcPublic, Tamper::None, SignatureCheck::UnusableKey},
    {"private key as public key", &kEdPrivateA, &kEdPrivateA, Tamper::None, SignatureCheck::UnusableKey},
};

class SignatureTable : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureTable, ChecksTheSignature) {
    const SignatureCase& c = GetParam();
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // into the escape. The length 28 is given because the text holds a zero byte, at which a plain
    // C string would end.
    QByteArray content("\x7f"
                       "ELF program bytes\0with zero",
                       28);
    QByteArray signature = signContent(content, *c.signingKey);
    switch (c.tamper) {
    case Tamper::None:
        break;
    case Tamper::Content:
        // Flips the lowest bit of one byte, turning the p of "program" into q; the length stays
        // the same.
        content[5] = content[5] ^ 1;
        break;
    case Tamper::Signature:
        // Changes one bit and keeps the length, so the signature fails by its value and not by its
        // size.
        signature[0] = signature[0] ^ 0x40;
        break;
    case Tamper::EmptySignature:
        signature.clear();
        break;
    }
    EXPECT_EQ(verifyFileSignature(content, signature, *c.publicKey), c.expected) << c.name;
    if (c.expected == SignatureCheck::Valid) {
        // requireValidSignature is the throwing form of the same check, so the two must agree on
        // each case.
        EXPECT_NO_THROW(requireValidSignature(content, signature, *c.publicKey, QStringLiteral("varuna")));
    } else {
        try {
            requireValidSignature(content, signature, *c.publicKey, QStringLiteral("varuna 2.0"));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ESignatureError& e) {
            // The text is shown to users, so it has to name the item as it was passed in and say
            // that it will not be installed.
            EXPECT_TRUE(e.message().contains(QStringLiteral("'varuna 2.0'"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("ei paigaldata"))) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Updater, SignatureTable, ::testing::ValuesIn(kSignatureCases));

TEST(Signature, NoKeyAndBadKeysAreRefused) {
    const QByteArray content("abc");
    const QByteArray sig = signContent(content, kEdPrivateA);
    // An empty key must not be taken as "no check wanted"; it gives the same answer as a damaged
    // one.
    EXPECT_EQ(verifyFileSignature(content, sig, QByteArray()), SignatureCheck::UnusableKey);
    EXPECT_EQ(verifyFileSignature(content, sig, QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n")),
              SignatureCheck::UnusableKey);
    EXPECT_FALSE(isUsablePublicKey(kRsa1024Public));
    EXPECT_TRUE(isUsablePublicKey(kRsaPublic));
    // The signing side applies the same key rules: it refuses a 1024-bit RSA key, and a public key
    // cannot sign.
    EXPECT_THROW(signContent(content, kRsa1024Private), ESignatureError);
    EXPECT_THROW(signContent(content, kEdPublicA), ESignatureError);
}

TEST(Signature, FileFormReadsTheFile) {
    zq::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("plugin.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("library bytes");
    // Closed before the check so that the written bytes are on disk when the file is read by name.
    f.close();
    const QByteArray sig = signContent("library bytes", kEdPrivateA);
    // A QString first argument picks the overload that reads a file, a QByteArray the one that
    // takes the bytes themselves.
    EXPECT_EQ(verifyFileSignature(f.fileName(), sig, kEdPublicA), SignatureCheck::Valid);
    // A file that cannot be read is an exception and not one of the SignatureCheck answers, so it
    // cannot be mistaken for a bad signature.
    EXPECT_THROW(verifyFileSignature(dir.file(QStringLiteral("missing.so")), sig, kEdPublicA), EZQError);
}

TEST(Signature, PublicKeyFromSettingTakesPemOrFile) {
    zq::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("publisher.pem")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kEdPublicA);
    f.close();
    // A relative name is looked up in the folder given as the second argument; the next check
    // passes an absolute path, for which that folder plays no part.
    EXPECT_EQ(publicKeyFromSetting(QStringLiteral("publisher.pem"), dir.path()), kEdPublicA);
    EXPECT_EQ(publicKeyFromSetting(f.fileName(), QStringLiteral("/elsewhere")), kEdPublicA);
    QString inline1 = QString::fromLatin1(kEdPublicA).trimmed();
    // An ini value is one line, so a key written straight into the setting spells its line breaks
    // as a backslash and an n.
    inline1.replace(u'\n', QStringLiteral("\\n"));
    const QByteArray pem = publicKeyFromSetting(inline1, {});
    // Trimming took the key's outer white space away, so the result is tested by verifying with it
    // and not by comparing the text.
    EXPECT_EQ(verifyFileSignature(QByteArray("x"), signContent("x", kEdPrivateA), pem),
              SignatureCheck::Valid);
    // A missing file or an empty setting gives an empty key, which verifyFileSignature answers
    // with UnusableKey; nothing is accepted by default.
    EXPECT_TRUE(publicKeyFromSetting(QStringLiteral("missing.pem"), dir.path()).isEmpty());
    EXPECT_TRUE(publicKeyFromSetting(QString(), dir.path()).isEmpty());
}

TEST(UpdatePackage, SignatureCoversNameAndVersion) {
    const QByteArray content("program v2");
    const QByteArray sig = signContent(
        updateSignedMessage(QStringLiteral("varuna"), QStringLiteral("2.0"), content), kEdPrivateA);
    // Claims a name and a version for the same content and signature, as a changed database row
    // would.
    auto check = [&](const char* name, const char* version) {
        return verifyFileSignature(
            updateSignedMessage(QString::fromLatin1(name), QString::fromLatin1(version), content), sig,
            kEdPublicA);
    };
    EXPECT_EQ(check("varuna", "2.0"), SignatureCheck::Valid);
    EXPECT_EQ(check("varuna", "3.0"), SignatureCheck::Mismatch);
    EXPECT_EQ(check("kontiva2", "2.0"), SignatureCheck::Mismatch);
}

// Each field is framed with its length, so that bytes cannot move from one
// field into the next and keep the signature.
TEST(UpdatePackage, FieldsCannotBeShiftedIntoEachOther) {
    // The content is chosen so that simple joining with line breaks would be ambiguous: name
    // "varuna", version "1.0" and content "2\nAB\nprogram" would give the same bytes as version
    // "1.0\n2" with content "AB\nprogram", or as name "varuna\n1.0" with version "2".
    const QByteArray sig = signContent(
        updateSignedMessage(QStringLiteral("varuna"), QStringLiteral("1.0"), "2\nAB\nprogram"), kEdPrivateA);
    // a version is dotted numbers only
    EXPECT_THROW(updateSignedMessage(QStringLiteral("varuna"), QStringLiteral("1.0\n2"), "AB\nprogram"),
                 EZQError);
    EXPECT_THROW(updateSignedMessage(QStringLiteral("varuna"), QString(), "program"), EZQError);
    // the name's bytes stay the name's
    EXPECT_EQ(verifyFileSignature(
                  updateSignedMessage(QStringLiteral("varuna\n1.0"), QStringLiteral("2"), "AB\nprogram"), sig,
                  kEdPublicA),
              SignatureCheck::Mismatch);
    // and a plain signature of the content does not pass for an update
    EXPECT_EQ(verifyFileSignature(updateSignedMessage(QStringLiteral("varuna"), QStringLiteral("1.0"), "x"),
                                  signContent("x", kEdPrivateA), kEdPublicA),
              SignatureCheck::Mismatch);
}

// The arguments after the name are the offered version, the installed version and whether a
// downgrade is allowed. Offered 1.2 against installed 1.10 is a downgrade, as 2 < 10.
TEST(UpdatePackage, DowngradeRule) {
    EXPECT_NO_THROW(
        checkNotDowngrade(QStringLiteral("varuna"), QStringLiteral("1.3"), QStringLiteral("1.2.9"), false));
    EXPECT_THROW(
        checkNotDowngrade(QStringLiteral("varuna"), QStringLiteral("1.2"), QStringLiteral("1.10"), false),
        EZQError);
    EXPECT_NO_THROW(
        checkNotDowngrade(QStringLiteral("varuna"), QStringLiteral("1.2"), QStringLiteral("1.10"), true));
    // Permission to downgrade does not cover a version that cannot be read.
    EXPECT_THROW(
        checkNotDowngrade(QStringLiteral("varuna"), QStringLiteral("x"), QStringLiteral("1.0"), true),
        EZQError);
    // nothing known about the installed file: no downgrade to refuse
    EXPECT_NO_THROW(checkNotDowngrade(QStringLiteral("varuna"), QStringLiteral("0.1"), QString(), false));
}

// ---------------------------------------------------------------- the updater module

// Records every progress position, so that the splash's 5, 90 and 100 show.
class ProgressRecorder : public ScriptedUserDialogs {
public:
    // The base class moves the position first, so what is stored is the position reached and not
    // the step: steps of 5, 85 and 10 are stored as 5, 90 and 100.
    void progressStep(int by) override {
        ScriptedUserDialogs::progressStep(by);
        positions.push_back(progressPosition());
    }
    std::vector<int> positions;
};

// A program folder (with a blank in its name, so that the arguments must
// travel as a list), a running program "varuna" 1.2.0, an updater program that
// only records its arguments, the publisher key pinned in zqini.ini, and a
// real update database beside the central database's path.
class UpdaterTest : public ::testing::Test {
protected:
    // The folder has to exist before files are written into it. The settings then describe a local
    // installation with its central database in the temporary folder, and the update database is
    // made in that same folder under the name TdmUpdater looks for.
    void SetUp() override {
        progDir = tmp.file(QStringLiteral("prog dir"));
        ASSERT_TRUE(QDir().mkpath(progDir));
        program = progDir + QStringLiteral("/varuna");
        WriteFile(program, "old program");
        updater = progDir + QStringLiteral("/zqupdater");
        WriteFile(updater, kRecordingUpdater);
        // The file was written as plain data; it needs the execute bit before it can be started as
        // a program.
        QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
        WriteFile(progDir + QStringLiteral("/publisher.pem"), kEdPublicA);
        iniFile = progDir + QStringLiteral("/zqini.ini");
        ini = std::make_unique<TUTF8IniFile>(iniFile);
        // An empty server name means a local database file; tests that want a server overwrite
        // this.
        setMain("MainServer", QString());
        setMain("MainDatabase", tmp.file(QStringLiteral("central.fdb")));
        setMain("UpdatePublicKey", QStringLiteral("publisher.pem"));
        db = zq::test::databaseFromSchema(tmp, {QStringLiteral("update")}, QStringLiteral("FinUpdates.fdb"));
    }

    // Writes one key of the Main section. A TdmUpdater that already exists sees the change too, as
    // the test of the database name relies on.
    void setMain(const char* key, const QString& value) {
        ini->WriteString(QStringLiteral("Main"), QString::fromLatin1(key), value);
    }

    UpdaterEnvironment Env(const QStringList& args = {}) const {
        UpdaterEnvironment env;
        env.iniFileName = iniFile;
        env.programFile = program;
        env.runningVersion = QStringLiteral("1.2.0");
        env.arguments = args;
        // A made-up process number: the recording script only writes it down, so no such process
        // has to exist.
        env.processId = 4242;
        env.updaterProgram = updater;
        env.programTitle = QStringLiteral("Orvantis Ladu");
        return env;
    }

    // Signs as the publisher does, over name, version and content together. The default key is the
    // private half of the one in publisher.pem.
    static QByteArray Sign(const QString& name, const QString& version, const QByteArray& content,
                           const QByteArray& key = kEdPrivateA) {
        return signContent(updateSignedMessage(name, version, content), key);
    }

    // Takes the signature as given, so that a test can add a row whose signature does not fit it.
    // An empty title or signature is stored as NULL. The insert runs in a transaction of its own
    // because TdmUpdater reads the table over its own connection.
    void AddFile(const QString& name, const QString& version, const QByteArray& content,
                 const QByteArray& signature, const QString& title = {}) {
        zq::db::Transaction tr(db);
        zq::db::inTransaction(tr, [&] {
            zq::db::Query q(tr, QStringLiteral("INSERT INTO UPD_FILES (FILE_NAME, FILE_VERSION, FILE_TITLE, "
                                               "FILE_CONTENT, FILE_SIGNATURE) VALUES (:N, :V, :T, :C, :S)"));
            q.setParam(QStringLiteral("N"), name);
            q.setParam(QStringLiteral("V"), version);
            q.setParam(QStringLiteral("T"), title.isEmpty() ? QVariant() : QVariant(title));
            q.setParam(QStringLiteral("C"), content);
            q.setParam(QStringLiteral("S"), signature.isEmpty() ? QVariant() : QVariant(signature));
            q.execute();
        });
    }
    void addSigned(const QString& name, const QString& version, const QByteArray& content,
                   const QString& title = {}) {
        // The signature covers just the name and version the row carries, which makes the row a
        // valid update.
        AddFile(name, version, content, Sign(name, version, content), title);
    }

    void addChange(const QString& version, QDate date, int nr, const QString& text) {
        zq::db::Transaction tr(db);
        zq::db::inTransaction(tr, [&] {
            zq::db::Query q(
                tr, QStringLiteral("INSERT INTO VERSION_HISTORY (VERSION_STR, VERSION_DATE, CHANGE_NR, "
                                   "CHANGE_DESCR) VALUES (:V, :D, :N, :C)"));
            q.setParam(QStringLiteral("V"), version);
            q.setParam(QStringLiteral("D"), date);
            q.setParam(QStringLiteral("N"), nr);
            q.setParam(QStringLiteral("C"), text);
            q.execute();
        });
    }

    // The arguments the recording updater was started with (it runs detached).
    QStringList updaterArguments() const {
        const QString file = updater + QStringLiteral(".args");
        QElapsedTimer t;
        t.start();
        // The script runs on its own, so the file is awaited for up to ten seconds.
        while (!QFileInfo::exists(file) && t.elapsed() < 10000)
            QThread::msleep(20);
        // The shell creates the file before printf writes to it; the short pause lets the content
        // arrive.
        QThread::msleep(50);
        QString text = QString::fromUtf8(ReadFile(file));
        // The script ends each argument with a line break, so without this the list would have an
        // empty last entry.
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.split(u'\n');
    }
    // Looks once and does not wait, unlike updaterArguments.
    bool updaterStarted() const { return QFileInfo::exists(updater + QStringLiteral(".args")); }
    // Either file counts: a signature left behind without its program would also be a trace of
    // staging.
    bool Staged() const {
        return QFileInfo::exists(program + QStringLiteral(".upd")) ||
               QFileInfo::exists(program + QStringLiteral(".upd.sig"));
    }

    // Writes one argument per line into a file beside the script. The quoted "$@" keeps an
    // argument with a blank in it, such as a path under "prog dir", as one line.
    static constexpr const char* kRecordingUpdater = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";

    zq::test::TempFolder tmp;
    QString progDir;
    QString program;
    QString updater;
    QString iniFile;
    std::unique_ptr<TUTF8IniFile> ini;
    zq::db::Database db;
    ProgressRecorder dialogs;
    // Declared after dialogs because it refers to it: the recorder exists before it is installed
    // and is still there when the scope ends.
    UserDialogsScope scope{dialogs};
};

TEST_F(UpdaterTest, UpdateDatabaseNameFollowsTheSettings) {
    {
        TdmUpdater dm(Env());
        // The update database is sought in the folder of the central database, with the file name
        // replaced.
        EXPECT_EQ(dm.updateDatabaseName(), tmp.file(QStringLiteral("FinUpdates.fdb")));
    }
    {
        // a local central database named relative to the data folder
        setMain("MainDatabase", QStringLiteral("central.fdb"));
        setMain("DataDir", tmp.path());
        TdmUpdater dm(Env());
        EXPECT_EQ(dm.updateDatabaseName(), tmp.file(QStringLiteral("FinUpdates.fdb")));
        EXPECT_NO_THROW(dm.Connect());
    }
    setMain("MainServer", QStringLiteral("dbhost/3051"));
    setMain("MainDatabase", QStringLiteral("C:\\ZQ\\data\\central.fdb"));
    QStringList calls;
    // One object serves the rest of the test, so the names below also show that the settings are
    // read again on each call.
    TdmUpdater dm(Env());
    // The encoder gets the full path and the server apart; its answer takes the place of the path
    // after the "server:" part.
    dm.setDbNameEncoder([&](const QString& path, const QString& server) {
        calls << path + u'|' + server;
        return QStringLiteral("#41 7");
    });
    // EncodedDbNames is 1 when the key is missing
    EXPECT_EQ(dm.updateDatabaseName(), QStringLiteral("dbhost/3051:#41 7"));
    // Only the part after the last backslash was replaced, although the path is a Windows one and
    // need not exist on this machine.
    EXPECT_EQ(calls, QStringList{QStringLiteral("C:\\ZQ\\data\\FinUpdates.fdb|dbhost/3051")});
    setMain("EncodedDbNames", QStringLiteral("0"));
    EXPECT_EQ(dm.updateDatabaseName(), QStringLiteral("dbhost/3051:C:\\ZQ\\data\\FinUpdates.fdb"));
    // Still one call: with encoding switched off the encoder is not asked at all.
    EXPECT_EQ(calls.size(), 1);
    // with the real encoder and no redirector listening, the plain path
    setMain("EncodedDbNames", QStringLiteral("1"));
    quint16 port = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The probe is closed at the end of the block,
        // so that nothing listens there when the encoder tries it.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    setMain("MainServer", QStringLiteral("127.0.0.1/%1").arg(port));
    setMain("MainDatabase", QStringLiteral("/srv/zq/central.fdb"));
    dm.setDbNameEncoder(
        [](const QString& path, const QString& server) { return DoEncodeZt5DbName(path, server); });
    EXPECT_EQ(dm.updateDatabaseName(), QStringLiteral("127.0.0.1/%1:/srv/zq/FinUpdates.fdb").arg(port));
}

TEST_F(UpdaterTest, ServerConnectionNeedsTheConfiguredAccount) {
    setMain("MainServer", QStringLiteral("127.0.0.1/1"));
    setMain("EncodedDbNames", QStringLiteral("0"));
    TdmUpdater dm(Env());
    try {
        dm.Connect();
        ADD_FAILURE() << "connected without an account";
    } catch (const EZQError& e) {
        // The message has to name the missing setting, which tells the administrator what to fill
        // in; a mere connection failure would not.
        EXPECT_TRUE(e.message().contains(QStringLiteral("UpdateUser"))) << e.what();
    }
}

// A server installation that names no update account has no update
// database: every start goes on to the login, also with the failures of the
// check let through (the payroll program's start).
TEST_F(UpdaterTest, AServerWithoutAnUpdateAccountHasNothingToCheck) {
    // This row would be an update if the check fell back to the local database file, so a false
    // answer below shows that it did not.
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3.0"), "new program");
    setMain("MainServer", QStringLiteral("127.0.0.1/1"));
    setMain("EncodedDbNames", QStringLiteral("0"));
    // The interactive options and the default ones must agree: having no account counts as nothing
    // to do, not as an error.
    for (const UpdateCheckOptions& options : {UpdateCheckOptions::interactive(), UpdateCheckOptions{}}) {
        TdmUpdater dm(Env());
        EXPECT_NO_THROW(EXPECT_FALSE(dm.RunUpdateCheck(options)));
        EXPECT_FALSE(dm.Connected());
    }
    EXPECT_FALSE(Staged());
    EXPECT_FALSE(updaterStarted());
    // Named, the account is used: the server that is not there is no
    // update database to ask either, and the start goes on.
    setMain("UpdateUser", QStringLiteral("ZQ_UPDATES"));
    TdmUpdater dm(Env());
    EXPECT_FALSE(dm.RunUpdateCheck(UpdateCheckOptions::interactive()));
}

TEST_F(UpdaterTest, ArgumentsAfterAnUpdateAndCheckUpdatesZeroDoNothing) {
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3.0"), "new program");
    // The marks are found in any letter case and anywhere in an argument, as "x-update_err-y"
    // shows. Stopping here keeps a program that was just restarted by the updater from starting
    // another update.
    for (const QString& arg : {QStringLiteral("UPDATE_DONE"), QStringLiteral("x-update_err-y"),
                               QStringLiteral("update_done=1.1")}) {
        TdmUpdater dm(Env({QStringLiteral("-U:juku"), arg}));
        EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}))
            << arg.toStdString();
        // The answer came from the arguments alone, before the database was opened.
        EXPECT_FALSE(dm.Connected());
    }
    // This switch also wins over showHistory, so not even the list of changes is asked for.
    setMain("CheckUpdates", QStringLiteral("0"));
    TdmUpdater dm(Env());
    EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = true, .reportErrors = true, .restartApp = true}));
    EXPECT_FALSE(Staged());
    EXPECT_FALSE(updaterStarted());
    EXPECT_EQ(ReadFile(program), QByteArray("old program"));
}

TEST_F(UpdaterTest, SameVersionOrNoRowNeedsNoUpdate) {
    TdmUpdater dm(Env());
    // The table is still empty here: finding no row is a normal answer and throws nothing, even
    // with errors reported.
    EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    addSigned(QStringLiteral("kontiva2"), QStringLiteral("9.0"), "another program");
    // "1.2" equals the running "1.2.0", so the row is no update although its content differs from
    // the installed file.
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.2"), "same version");
    EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_FALSE(Staged());
    EXPECT_FALSE(updaterStarted());
}

TEST_F(UpdaterTest, NewerSignedVersionIsStagedAndTheUpdaterStarted) {
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.1.0"), "older");
    // The newest row is neither the first nor the last one added, and sorting as text would put
    // "1.9.0" above it; only a comparison by numbers picks 1.10.0.
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.10.0"), "new program",
              QStringLiteral(" Orvantis Ladu "));
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.9.0"), "between");
    TdmUpdater dm(Env());
    EXPECT_TRUE(dm.RunUpdateCheck({.showHistory = true, .reportErrors = true, .restartApp = false}));
    // the running file stays until the updater program replaces it
    EXPECT_EQ(ReadFile(program), QByteArray("old program"));
    EXPECT_EQ(ReadFile(program + QStringLiteral(".upd")), QByteArray("new program"));
    // The staged files are found again by folder, as the updater program has to find them: the
    // version must have travelled with them, since the signature covers it.
    StagedUpdate staged = findStagedUpdates(progDir).at(0);
    EXPECT_EQ(staged.version, QStringLiteral("1.10.0"));
    EXPECT_NO_THROW(verifyStagedUpdate(staged, kEdPublicA));
    // The updater learns which process to wait for, where the settings are, which version is
    // installed and which program to replace. The last argument is there only because restartApp
    // is false.
    EXPECT_EQ(updaterArguments(),
              (QStringList{QStringLiteral("--pid=4242"), QStringLiteral("--ini=") + iniFile,
                           QStringLiteral("--installed-version=1.2.0"), program,
                           QStringLiteral("dont_start_app_after_update")}));
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Orvantis Ladu"));
    // The splash stops at 90 because the file is only staged here; in a replacement within the
    // process the step to 100 follows.
    EXPECT_EQ(dialogs.positions, (std::vector<int>{5, 90}));
    EXPECT_FALSE(dialogs.progressActive());
}

TEST_F(UpdaterTest, UpdaterProgramItselfIsReplacedInProcessFirst) {
    // The extra comment line makes the content differ from the installed script without changing
    // what the script does.
    const QByteArray newUpdater = QByteArray(kRecordingUpdater) + "# 2.0\n";
    addSigned(QStringLiteral("zqupdater"), QStringLiteral("2.0"), newUpdater);
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3"), "new program");
    TdmUpdater dm(Env());
    EXPECT_TRUE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_EQ(ReadFile(updater), newUpdater);
    // The replaced file is kept under .bak, and the new one took over its execute bit; without
    // that it could not be started next.
    EXPECT_EQ(ReadFile(updater + QStringLiteral(".bak")), QByteArray(kRecordingUpdater));
    EXPECT_FALSE(QFileInfo::exists(updater + QStringLiteral(".upd")));
    EXPECT_TRUE(QFileInfo(updater).isExecutable());
    // the replaced updater is the one that runs; restart wanted: no switch
    EXPECT_EQ(updaterArguments().size(), 4);
    // first the updater (title: its file name) to 100, then the program's staging to 90
    EXPECT_EQ(dialogs.positions, (std::vector<int>{5, 90, 100, 5, 90}));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("zqupdater"));
    EXPECT_EQ(dialogs.Recorded().at(1).text, QStringLiteral("Teostan versiooniuuendust, palun oodake..."));
    // an updater that already equals the newest row is left alone
    QFile::remove(updater + QStringLiteral(".bak"));
    TdmUpdater again(Env());
    EXPECT_FALSE(again.updateUpdaterProgram());
    EXPECT_FALSE(QFileInfo::exists(updater + QStringLiteral(".bak")));
}

// The updater program carries its version like the programs do, and the same
// rule applies to it: the same version is left alone, an older one is refused
// unless the installation allows it.
struct UpdaterVersionCase {
    const char* name;
    // Used twice: as the version in the database row and as the version written into the offered
    // file itself.
    const char* rowVersion;
    bool allowDowngrade;
    enum { Replaced, Kept, Refused } outcome;
};

const UpdaterVersionCase kUpdaterVersionCases[] = {
    {"newer", "2.0.0.1", false, UpdaterVersionCase::Replaced},
    {"same version, other content", "2.0", false, UpdaterVersionCase::Kept},
    {"older", "1.9.9", false, UpdaterVersionCase::Refused},
    {"older, allowed", "1.9.9", true, UpdaterVersionCase::Replaced},
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class UpdaterProgramVersion : public UpdaterTest, public ::testing::WithParamInterface<UpdaterVersionCase> {};

TEST_P(UpdaterProgramVersion, FollowsTheProgramsRule) {
    const UpdaterVersionCase& c = GetParam();
    const QByteArray installed = withFileVersion(kRecordingUpdater, "2.0.0.0");
    WriteFile(updater, installed);
    // The added line makes the offered file differ in more than its version, so a comparison of
    // the content shows which of the two is installed.
    const QByteArray offered = withFileVersion(QByteArray(kRecordingUpdater) + "# offered\n", c.rowVersion);
    addSigned(QStringLiteral("zqupdater"), QString::fromLatin1(c.rowVersion), offered);
    if (c.allowDowngrade)
        setMain("AllowUpdateDowngrade", QStringLiteral("1"));
    TdmUpdater dm(Env());
    switch (c.outcome) {
    case UpdaterVersionCase::Replaced:
        EXPECT_TRUE(dm.updateUpdaterProgram()) << c.name;
        EXPECT_EQ(ReadFile(updater), offered) << c.name;
        break;
    case UpdaterVersionCase::Kept:
        EXPECT_FALSE(dm.updateUpdaterProgram()) << c.name;
        EXPECT_EQ(ReadFile(updater), installed) << c.name;
        break;
    case UpdaterVersionCase::Refused:
        try {
            dm.updateUpdaterProgram();
            ADD_FAILURE() << c.name << ": installed";
        } catch (const EZQError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("vanem"))) << e.what();
        }
        // After a refusal the installed file is untouched and no .upd file is left that a later
        // run could pick up.
        EXPECT_EQ(ReadFile(updater), installed) << c.name;
        EXPECT_FALSE(QFileInfo::exists(updater + QStringLiteral(".upd"))) << c.name;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdaterProgramVersion, ::testing::ValuesIn(kUpdaterVersionCases));

// An older updater program in the update database stops the program's update
// with the refusal, before anything is staged.
TEST_F(UpdaterTest, OlderUpdaterProgramStopsTheUpdate) {
    WriteFile(updater, withFileVersion(kRecordingUpdater, "2.0.0.0"));
    addSigned(QStringLiteral("zqupdater"), QStringLiteral("1.0"),
              withFileVersion(kRecordingUpdater, "1.0.0.0"));
    // This row is a valid update on its own, so it can only be the refusal of the updater's row
    // that stops it.
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3"), "new program");
    TdmUpdater dm(Env());
    EXPECT_THROW(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}),
                 EZQError);
    EXPECT_FALSE(Staged());
    EXPECT_FALSE(updaterStarted());
}

// A row whose version carries the start of another signed file's content
// does not pass with that file's signature.
TEST_F(UpdaterTest, UpdaterProgramWithAShiftedVersionIsRefused) {
    const QByteArray tail("#!/bin/sh\necho planted\n");
    // The signature was made for version "2.0" and a content starting with "AB\n". Moving "AB" to
    // the end of the version leaves the same bytes when the fields are simply joined, so the
    // version must be held to dotted numbers.
    AddFile(QStringLiteral("zqupdater"), QStringLiteral("2.0\nAB"), tail,
            Sign(QStringLiteral("zqupdater"), QStringLiteral("2.0"), "AB\n" + tail));
    TdmUpdater dm(Env());
    EXPECT_THROW(dm.updateUpdaterProgram(), EZQError);
    EXPECT_EQ(ReadFile(updater), QByteArray(kRecordingUpdater));
    EXPECT_FALSE(QFileInfo::exists(updater + QStringLiteral(".upd")));
}

// The update database compares names as Firebird does, ignoring trailing
// blanks; only the exact name is the program's file.
TEST_F(UpdaterTest, OnlyTheExactFileNameCounts) {
    // Both rows are properly signed and newer than what is installed, so the name is the only
    // ground on which they can be passed over.
    addSigned(QStringLiteral("varuna "), QStringLiteral("1.3"), "another file");
    addSigned(QStringLiteral("zqupdater "), QStringLiteral("9.0"), "another updater");
    TdmUpdater dm(Env());
    EXPECT_FALSE(dm.newestFile(QStringLiteral("varuna")).has_value());
    EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_FALSE(Staged());
    EXPECT_FALSE(updaterStarted());
    EXPECT_EQ(ReadFile(updater), QByteArray(kRecordingUpdater));
    // beside the exact name, the padded one is still passed over
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.2.5"), "new program");
    const std::optional<UpdateFileRow> row = dm.newestFile(QStringLiteral("varuna"));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->fileName, QStringLiteral("varuna"));
    EXPECT_EQ(row->version, QStringLiteral("1.2.5"));
}

// One offered row that must be refused, with the words the message has to contain.
struct RefusedCase {
    const char* name;
    const char* rowVersion;    // what the row says
    const char* signedVersion; // what was signed (nullptr: no signature)
    const QByteArray* key;
    bool tamper;
    const char* messagePart;
};

// Each row fails for one reason. "relabelled version" has a good signature for 1.0 on a row that
// says 1.3, and "older" is correctly signed, so that only the downgrade rule against the running
// 1.2.0 can stop it.
const RefusedCase kRefusedCases[] = {
    {"unsigned", "1.3", nullptr, &kEdPrivateA, false, "ei ole allkirjastatud"},
    {"tampered", "1.3", "1.3", &kEdPrivateA, true, "allkiri ei ole kehtiv"},
    {"wrong key", "1.3", "1.3", &kEdPrivateB, false, "allkiri ei ole kehtiv"},
    {"relabelled version", "1.3", "1.0", &kEdPrivateA, false, "allkiri ei ole kehtiv"},
    {"older", "1.1.9", "1.1.9", &kEdPrivateA, false, "vanem"},
};

class UpdaterRefuses : public UpdaterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(UpdaterRefuses, NothingIsWrittenAndNothingStarted) {
    const RefusedCase& c = GetParam();
    const QByteArray content("new program");
    // Stays empty for the unsigned case, and AddFile then stores NULL.
    QByteArray sig;
    if (c.signedVersion)
        sig = Sign(QStringLiteral("varuna"), QString::fromLatin1(c.signedVersion), content, *c.key);
    // The tampered content gets its extra byte after the signing, so the signature belongs to the
    // shorter text.
    AddFile(QStringLiteral("varuna"), QString::fromLatin1(c.rowVersion), c.tamper ? content + "!" : content,
            sig);
    {
        TdmUpdater dm(Env());
        try {
            dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true});
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << c.name << ": " << e.what();
        }
        // The connection is closed on the way out of a failed check too.
        EXPECT_FALSE(dm.Connected());
    }
    // without reporting, the same check answers false quietly
    TdmUpdater quiet(Env());
    EXPECT_FALSE(quiet.RunUpdateCheck({.showHistory = false, .reportErrors = false, .restartApp = true}));
    EXPECT_FALSE(Staged()) << c.name;
    EXPECT_FALSE(updaterStarted()) << c.name;
    EXPECT_EQ(ReadFile(program), QByteArray("old program"));
    // No progress was shown in either run: the row is checked before the splash is opened.
    EXPECT_TRUE(dialogs.positions.empty());
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdaterRefuses, ::testing::ValuesIn(kRefusedCases));

// 1.1 is below the running 1.2.0. The setting lifts only the version rule; the row is still signed
// for its own name and version.
TEST_F(UpdaterTest, OlderVersionOnlyWhenTheInstallationAllowsIt) {
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.1"), "older program");
    setMain("AllowUpdateDowngrade", QStringLiteral("1"));
    TdmUpdater dm(Env());
    EXPECT_TRUE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_EQ(ReadFile(program + QStringLiteral(".upd")), QByteArray("older program"));
}

TEST_F(UpdaterTest, MissingPublisherKeyRefusesEverything) {
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3"), "new program");
    setMain("UpdatePublicKey", QString());
    TdmUpdater dm(Env());
    // The row's signature is good, but without a key there is nothing to check it against, and
    // that counts as a refusal and not as permission.
    EXPECT_THROW(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}),
                 ESignatureError);
    EXPECT_FALSE(Staged());
}

TEST_F(UpdaterTest, UnknownRunningVersionOrMissingUpdaterIsAnError) {
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.3"), "new program");
    UpdaterEnvironment env = Env();
    // Without a running version it cannot be told whether the row is newer or older, so the check
    // fails rather than guesses.
    env.runningVersion.clear();
    EXPECT_THROW(
        TdmUpdater(env).RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}),
        EZQError);
    env = Env();
    // The new version could be staged, but there would be no program to put it in place.
    env.updaterProgram = progDir + QStringLiteral("/missing-updater");
    EXPECT_THROW(
        TdmUpdater(env).RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}),
        EZQError);
    // The same missing updater, with reporting off: the error turns into "no update" and the start
    // goes on.
    EXPECT_FALSE(
        TdmUpdater(env).RunUpdateCheck({.showHistory = false, .reportErrors = false, .restartApp = true}));
}

TEST_F(UpdaterTest, InProcessReplacementKeepsABackupAndShowsProgress) {
    const QString target = progDir + QStringLiteral("/helper.bin");
    WriteFile(target, "old helper");
    // The old file is executable but not writable. The replacement must manage without writing
    // into it, and the new file must still be executable afterwards.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner);
    addSigned(QStringLiteral("helper.bin"), QStringLiteral("3.0"), "new helper",
              QStringLiteral("Abiprogramm"));
    TdmUpdater dm(Env());
    const UpdateFileRow row = dm.newestFile(QStringLiteral("helper.bin")).value();
    // The whole replacement runs inside the process, so the temporary .upd files are gone when it
    // returns and the splash goes to 100.
    dm.replaceFile(row, target);
    EXPECT_EQ(ReadFile(target), QByteArray("new helper"));
    EXPECT_EQ(ReadFile(target + QStringLiteral(".bak")), QByteArray("old helper"));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".upd")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".upd.sig")));
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_EQ(dialogs.positions, (std::vector<int>{5, 90, 100}));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Abiprogramm"));
    EXPECT_EQ(dialogs.Recorded().back().kind, RecordedDialog::Kind::ProgressFinish);
}

TEST_F(UpdaterTest, SplashIsClosedWhenTheReplacementFails) {
    addSigned(QStringLiteral("helper.bin"), QStringLiteral("3.0"), "new helper");
    TdmUpdater dm(Env());
    const UpdateFileRow row = dm.newestFile(QStringLiteral("helper.bin")).value();
    // The row is the same kind as in a successful replacement; only the target folder is missing,
    // so the failure comes from the writing.
    EXPECT_THROW(dm.replaceFile(row, progDir + QStringLiteral("/no such folder/helper.bin")), EZQError);
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    // The progress window was opened before the failure and has to be finished on the exception's
    // way out, or it would stay on the screen.
    EXPECT_EQ(dialogs.Recorded().back().kind, RecordedDialog::Kind::ProgressFinish);
    EXPECT_FALSE(dialogs.progressActive());
}

TEST_F(UpdaterTest, VersionHistoryGroupsNewestFirstByDottedVersion) {
    addChange(QStringLiteral("1.0.0"), QDate(2024, 1, 5), 1, QStringLiteral("Esimene"));
    addChange(QStringLiteral("1.10.0"), QDate(2025, 9, 1), 1, QStringLiteral("Tulevane"));
    // The second change is added before the first, and the versions are out of order as well, so
    // the order checked below cannot come from the order of insertion.
    addChange(QStringLiteral("1.2.0"), QDate(2025, 3, 5), 2, QStringLiteral("Teine muudatus"));
    addChange(QStringLiteral("1.2.0"), QDate(2025, 3, 5), 1, QStringLiteral("Esimene muudatus"));
    addChange(QStringLiteral("1.1.0"), QDate(2024, 6, 1), 1, QStringLiteral("Vahepealne"));
    TdmUpdater dm(Env());
    auto versions = [](const std::vector<VersionHistoryRow>& rows) {
        QStringList v;
        // Joins version and text, so that one comparison covers both the grouping and the order
        // within a version.
        for (const auto& r : rows)
            v << r.VERSION_STR + u':' + r.CHANGE_DESCR;
        return v;
    };
    const auto all = dm.versionHistory(false);
    EXPECT_EQ(versions(all), (QStringList{"1.10.0:Tulevane", "1.2.0:Esimene muudatus", "1.2.0:Teine muudatus",
                                          "1.1.0:Vahepealne", "1.0.0:Esimene"}));
    // The heading of a group is the version, two blanks and the date as day, month and year.
    EXPECT_EQ(all[1].VERSION_STR_DATE, QStringLiteral("1.2.0  05.03.2025"));
    // recent: the running version's changes, or those since the version updated from
    EXPECT_EQ(versions(dm.versionHistory(true)),
              (QStringList{"1.2.0:Esimene muudatus", "1.2.0:Teine muudatus"}));
    // The start is left out and the running version is the upper end: from 1.0, which equals
    // 1.0.0, up to 1.2.0. The changes of 1.10.0 are newer than the running program and do not
    // show.
    EXPECT_EQ(versions(dm.versionHistory(true, QStringLiteral("1.0"))),
              (QStringList{"1.2.0:Esimene muudatus", "1.2.0:Teine muudatus", "1.1.0:Vahepealne"}));
    dm.quVerHistory().open();
    ASSERT_TRUE(dm.quVerHistory().next());
    // The query itself supplies the joined heading under this alias, which is what a view bound to
    // the query would show.
    EXPECT_EQ(dm.quVerHistory().fieldInfo(1).alias, QStringLiteral("VERSION_STR_DATE"));
    dm.quVerHistory().close();
}

TEST_F(UpdaterTest, ShowVersionHistoryUsesTheViewOrSaysThereIsNothing) {
    std::vector<std::pair<QString, size_t>> shown;
    // The view is a setting of the whole process, and it holds a reference to the local list
    // shown.
    setVersionHistoryView([&](const QString& title, const std::vector<VersionHistoryRow>& rows) {
        shown.emplace_back(title, rows.size());
    });
    TdmUpdater dm(Env());
    dm.ShowVersionHistory(false, QStringLiteral("Orvantis Ladu"));
    EXPECT_TRUE(shown.empty());
    // With no rows the view is not called; the user gets a message instead.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Pole midagi näidata")});
    addChange(QStringLiteral("1.2.0"), QDate(2025, 3, 5), 1, QStringLiteral("Uus aruanne"));
    addChange(QStringLiteral("1.1.0"), QDate(2025, 1, 5), 1, QStringLiteral("Vana parandus"));
    dm.ShowVersionHistory(false, QStringLiteral("Orvantis Ladu"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(QStringLiteral("Orvantis Ladu"), size_t(2)));
    // after an update the program shows what is new since the version it came from
    TdmUpdater after(Env({QStringLiteral("update_done=1.1.0")}));
    EXPECT_FALSE(after.RunUpdateCheck({.showHistory = true, .reportErrors = true, .restartApp = true}));
    ASSERT_EQ(shown.size(), 2u);
    // Both versions are in the table, but the program came from 1.1.0, so just the one change of
    // 1.2.0 is passed on. The title is the environment's programTitle.
    EXPECT_EQ(shown[1], std::make_pair(QStringLiteral("Orvantis Ladu"), size_t(1)));
    // and nothing when the history was not asked for
    TdmUpdater quiet(Env({QStringLiteral("update_done=1.1.0")}));
    EXPECT_FALSE(quiet.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_EQ(shown.size(), 2u);
    // Taken out again because the view refers to a local variable of this test.
    setVersionHistoryView({});
}

// ---------------------------------------------------------- its own schema

// A program that ships a script the installed update database does not
// have yet: the update check's open upgrades it when its account may change
// the structure and leaves it unchanged otherwise.
struct UpdateDbCase {
    // Becomes part of the test's name, where GoogleTest allows no blanks; the readable wording is
    // kept in what.
    const char* name;
    const char* what;
    const char* user;    // UpdateUser of the settings
    const char* prepare; // run as the owner first
    const char* refusal; // a part of the message; empty: upgraded
};

// GoogleTest finds this by its name and parameter type and prints the case with it, in place of
// the struct's raw bytes.
void PrintTo(const UpdateDbCase& c, std::ostream* os) {
    *os << c.what;
}

std::string updateDbCaseName(const ::testing::TestParamInfo<UpdateDbCase>& info) {
    return info.param.name;
}

// Gives the tests a schema folder of their own with one script more than the database was made
// from. A test switches to it through ZQ_SCHEMA_DIR when it is ready for the upgrade.
class UpdateDatabaseScripts : public UpdaterTest {
protected:
    void SetUp() override {
        // Runs first, so that the database is made from the scripts as they are installed and does
        // not yet have the added one.
        UpdaterTest::SetUp();
        const QString from = zq::db::schemaRoot() + QStringLiteral("/update");
        ASSERT_TRUE(QDir().mkpath(schema.file(QStringLiteral("update"))));
        for (const QString& f : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from + u'/' + f, schema.file(QStringLiteral("update/") + f)));
        // The high number puts the script after the copied ones, as the upgrade case expects. The
        // new column is what shows that it was really run.
        WriteFile(schema.file(QStringLiteral("update/9000_file_notes.sql")),
                  "ALTER TABLE UPD_FILES ADD FILE_NOTE VARCHAR(100);\n");
    }
    // Lists the scripts the database says it has run and ends with one more entry: "FILE_NOTE"
    // when the column exists, otherwise an empty string. Comparing two such lists therefore covers
    // both the record and the structure.
    QStringList recorded() {
        // Attaches as the owner each time and not through db, because the test detaches that one
        // before the check.
        zq::db::Database owner = zq::db::Database::attach(zq::db::embeddedOwnerParams(updateDb()));
        zq::db::Transaction tr(owner, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU ORDER BY SKRIPT"));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed();
        const bool noted = zq::db::selectValue(tr, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                                                  "RDB$RELATION_NAME = 'UPD_FILES' AND "
                                                                  "RDB$FIELD_NAME = 'FILE_NOTE'"))
                               .isValid();
        return out << (noted ? QStringLiteral("FILE_NOTE") : QString());
    }
    QString updateDb() const { return tmp.file(QStringLiteral("FinUpdates.fdb")); }
    QStringList backups() const {
        return QDir(tmp.path()).entryList({QStringLiteral("FinUpdates.fdb.*.bak")}, QDir::Files);
    }
    zq::test::TempFolder schema;
};

class UpdateDatabaseUpgrade : public UpdateDatabaseScripts,
                              public ::testing::WithParamInterface<UpdateDbCase> {};

TEST_P(UpdateDatabaseUpgrade, TheUpdateCheckUpgradesOrRefusesUnchanged) {
    const UpdateDbCase& c = GetParam();
    // The same version as the running program, so a false answer is right after a successful
    // upgrade too and the case turns on the schema alone.
    addSigned(QStringLiteral("varuna"), QStringLiteral("1.2.0"), "same program");
    if (*c.prepare)
        zq::test::execCommitted(db, c.prepare);
    // The fixture lets go of the database before its structure is to be changed.
    db.detach();
    setMain("UpdateUser", QString::fromLatin1(c.user));
    // Read before the environment is switched and the check run; both outcomes are measured
    // against this list.
    const QStringList before = recorded();
    zq::test::ScopedEnv root("ZQ_SCHEMA_DIR", schema.path().toUtf8().constData());

    QString refusal;
    try {
        TdmUpdater dm(Env());
        EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    } catch (const EZQError& e) {
        refusal = e.message();
    }
    // An empty text marks the case that must succeed.
    if (!*c.refusal) {
        EXPECT_EQ(refusal, QString()) << c.what;
        // The last entry of before is the empty mark for the missing column. It is cut off, and
        // the new script and the "FILE_NOTE" mark are put in its place.
        EXPECT_EQ(recorded(), QStringList()
                                  << before.mid(0, before.size() - 1) << QStringLiteral("9000_file_notes.sql")
                                  << QStringLiteral("FILE_NOTE"))
            << c.what;
        // The upgrade makes one backup beside the database, and the second opening must not add
        // another.
        EXPECT_EQ(backups().size(), 1) << c.what;
        // Up to date now: the next check opens it as it is.
        TdmUpdater again(Env());
        EXPECT_TRUE(again.newestFile(QStringLiteral("varuna")).has_value());
        EXPECT_EQ(backups().size(), 1) << c.what;
        return;
    }
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << refusal.toStdString();
    // A refusal leaves the record, the structure and the folder as they were: not even a backup is
    // made.
    EXPECT_EQ(recorded(), before) << c.what;
    EXPECT_EQ(backups(), QStringList()) << c.what;
    // Unattended the check only answers that there is nothing to install.
    TdmUpdater quiet(Env());
    // The default options do not report errors, so the refusal becomes a plain false.
    EXPECT_FALSE(quiet.RunUpdateCheck({}));
    EXPECT_FALSE(Staged());
}

INSTANTIATE_TEST_SUITE_P(
    Updater, UpdateDatabaseUpgrade,
    ::testing::Values(UpdateDbCase{"Upgraded", "the embedded owner", "", "", ""},
                      UpdateDbCase{"ReaderRefused", "an account that may only read", "LUGEJA", "",
                                   "Administraator peab selle enne avama"},
                      UpdateDbCase{"NewerRefused", "made by a newer version", "",
                                   "INSERT INTO ZQ_SCHEMA_AJALUGU (SKRIPT, RAKENDATUD, KONTROLLSUMMA) VALUES "
                                   "('9990_newer.sql', CURRENT_TIMESTAMP, "
                                   "'0000000000000000000000000000000000000000')",
                                   "uuem versioon (skript 9990_newer.sql"}),
    updateDbCaseName);

// On a server the account the settings name must be its administrator's;
// the backup is the server's own gbak file beside the database.
TEST_F(UpdateDatabaseScripts, OnAServerOnlyTheAdministratorsAccountUpgradesWithAServerBackup) {
    const std::optional<zq::test::TestServer> server = zq::test::testServer();
    if (!server)
        GTEST_SKIP() << "no test server (run ./test.sh)";
    // The update database's name follows the central one's folder: a
    // folder of the test's own on the shared server.
    const QString folder = QStringLiteral("upd_") + QFileInfo(tmp.path()).fileName();
    ASSERT_TRUE(QDir(server->dataDir).mkpath(folder));
    const QString file = folder + QStringLiteral("/FinUpdates.fdb");
    zq::db::ConnectionParams admin;
    admin.database = server->connectionString(file);
    admin.user = server->user;
    admin.password = server->password;
    // Made from the installed scripts, without the added one, and detached at once so that no
    // connection stays open during the checks.
    zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + QStringLiteral("/update")})
        .createDatabase(admin)
        .detach();
    setMain("MainServer", QStringLiteral("%1/%2").arg(server->host).arg(server->port));
    // No central.fdb is made here; the path only tells TdmUpdater in which folder to look for the
    // update database.
    setMain("MainDatabase", server->dataDir + u'/' + folder + QStringLiteral("/central.fdb"));
    setMain("EncodedDbNames", QStringLiteral("0"));
    zq::test::ScopedEnv root("ZQ_SCHEMA_DIR", schema.path().toUtf8().constData());
    // Attaches anew on each call as the administrator, so the answer is the committed state,
    // whichever account the settings name.
    auto noted = [&] {
        zq::db::Database adminDb = zq::db::Database::attach(admin);
        zq::db::Transaction tr(adminDb, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(tr,
                                   QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME "
                                                  "= 'UPD_FILES' AND RDB$FIELD_NAME = 'FILE_NOTE'"))
            .isValid();
    };
    auto backups = [&] {
        return QDir(server->dataDir + u'/' + folder).entryList({QStringLiteral("*.fbk")}, QDir::Files);
    };

    // This account can log in but is not the administrator's, so the refusal concerns its rights
    // and not its password.
    setMain("UpdateUser", server->user2);
    setMain("UpdatePassword", server->password2);
    QString refusal;
    try {
        TdmUpdater dm(Env());
        dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true});
    } catch (const EZQError& e) {
        refusal = e.message();
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("Administraator peab selle enne avama")))
        << refusal.toStdString();
    EXPECT_FALSE(noted());
    EXPECT_EQ(backups(), QStringList());

    // Only the account changes between the two halves, so it alone decides between refusal and
    // upgrade.
    setMain("UpdateUser", server->user);
    setMain("UpdatePassword", server->password);
    TdmUpdater dm(Env());
    EXPECT_FALSE(dm.RunUpdateCheck({.showHistory = false, .reportErrors = true, .restartApp = true}));
    EXPECT_TRUE(noted());
    EXPECT_EQ(backups().size(), 1);

    // The database is dropped through the server and the backup files are deleted before the
    // folder, because rmdir removes only an empty folder.
    zq::db::Database::attach(admin).drop();
    for (const QString& f : backups())
        QFile::remove(server->dataDir + u'/' + folder + u'/' + f);
    QDir(server->dataDir).rmdir(folder);
}

} // namespace

namespace {

// Records what an installed splash is shown, and whether it is gone.
struct SplashLog {
    QString programName, action;
    std::vector<int> positions;
    bool gone = false;
};

class RecordingSplash : public UpdateSplash {
public:
    explicit RecordingSplash(SplashLog& log)
        : m_log(log) {}
    // The destructor is the only sign that a splash was closed, so it sets the flag.
    ~RecordingSplash() override { m_log.gone = true; }
    void SetProgress(int position) override { m_log.positions.push_back(position); }

private:
    SplashLog& m_log;
};

} // namespace

TEST_F(UpdaterTest, AnInstalledSplashShowsTheReplacementAndGoesAlsoAfterAFailure) {
    SplashLog log;
    setUpdateSplashMaker([&log](const QString& name, const QString& action) -> std::unique_ptr<UpdateSplash> {
        log.programName = name;
        log.action = action;
        return std::make_unique<RecordingSplash>(log);
    });
    // Removes the maker however the test ends. It refers to log, and as the guard is declared
    // later, it runs before log is destroyed.
    const auto reset = qScopeGuard([] { setUpdateSplashMaker({}); });
    const QString target = progDir + QStringLiteral("/helper.bin");
    WriteFile(target, "old helper");
    // The title is blanks only, which counts as no title.
    addSigned(QStringLiteral("helper.bin"), QStringLiteral("3.0"), "new helper", QStringLiteral("  "));
    TdmUpdater dm(Env());
    const UpdateFileRow row = dm.newestFile(QStringLiteral("helper.bin")).value();
    dm.replaceFile(row, target);
    // A blank title: the file's name.
    EXPECT_EQ(log.programName, QStringLiteral("helper.bin"));
    EXPECT_EQ(log.action, QStringLiteral("Teostan versiooniuuendust, palun oodake..."));
    EXPECT_EQ(log.positions, (std::vector<int>{5, 90, 100}));
    EXPECT_TRUE(log.gone);
    // The dialogs' own progress is not used beside the splash.
    EXPECT_TRUE(dialogs.positions.empty());
    // Clears the flag set by the first splash; otherwise the last check would hold without a
    // second one being closed.
    log = {};
    EXPECT_THROW(dm.replaceFile(row, progDir + QStringLiteral("/no such folder/helper.bin")), EZQError);
    EXPECT_TRUE(log.gone);
}
