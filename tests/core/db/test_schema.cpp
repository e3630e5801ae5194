#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <cstdio>
#include <optional>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;

namespace {

TEST(SplitSqlScript, HandlesTerminatorsCommentsAndQuotes) {
    const QString script = QStringLiteral("-- a comment; with a semicolon\n"
                                          "CREATE TABLE A (S VARCHAR(10) DEFAULT 'x;y');\n"
                                          "/* block ; comment */ INSERT INTO A VALUES ('it''s; fine');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('a'); END^\n"
                                          "SET TERM ; ^\n"
                                          "COMMIT;\n"
                                          "SET AUTODDL OFF;\n"
                                          "SELECT \"x;\" FROM RDB$DATABASE");
    const QStringList s = splitSqlScript(script);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (S VARCHAR(10) DEFAULT 'x;y')"));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("INSERT INTO A VALUES ('it''s; fine')")));
    EXPECT_EQ(s[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('a'); END"));
    EXPECT_EQ(s[3], QStringLiteral("SELECT \"x;\" FROM RDB$DATABASE"));
}

std::vector<SchemaScript> scriptsV1() {
    return {
        {QStringLiteral("0100_base.sql"), QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY);"
                                                         "CREATE GENERATOR GEN_A;")},
        {QStringLiteral("0110_base_data.sql"), QStringLiteral("INSERT INTO A VALUES (1);")}};
}

int count(Database& db, const char* sql) {
    Transaction tr(db);
    return selectValue(tr, QString::fromUtf8(sql)).toInt();
}

TEST(SchemaRunner, UpgradesADatabaseMadeByAnOlderSetOfScripts) {
    zq::test::TempFolder folder;
    Database db = SchemaRunner(scriptsV1()).createDatabase(zq::test::embeddedParams(folder));
    EXPECT_TRUE(SchemaRunner(scriptsV1()).pendingScripts(db).isEmpty());

    auto v2 = scriptsV1();
    v2.push_back({QStringLiteral("0200_more.sql"),
                  QStringLiteral(
                      "ALTER TABLE A ADD NIMI VARCHAR(20);\n"
                      "SET TERM ^ ;\n"
                      "CREATE PROCEDURE LISA_A (ID INTEGER) AS BEGIN INSERT INTO A (ID) VALUES (:ID); END^\n"
                      "SET TERM ; ^\n")});
    v2.push_back({QStringLiteral("0210_more_data.sql"),
                  QStringLiteral("UPDATE A SET NIMI = 'Õun'; EXECUTE PROCEDURE LISA_A(2);")});
    SchemaRunner runner(v2);
    EXPECT_EQ(runner.pendingScripts(db),
              (QStringList{QStringLiteral("0200_more.sql"), QStringLiteral("0210_more_data.sql")}));
    std::vector<QString> seen;
    EXPECT_EQ(runner.apply(db, [&](int, int, const QString& n) { seen.push_back(n); }), 2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM A"), 2);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM A WHERE NIMI = 'Õun'"), 1);
    EXPECT_EQ(runner.apply(db), 0);
    EXPECT_EQ(runner.appliedScripts(db).size(), 4);
}

TEST(SchemaRunner, AFailingScriptLeavesTheDatabaseAsItWasAndNamesTheStatement) {
    zq::test::TempFolder folder;
    Database db = SchemaRunner(scriptsV1()).createDatabase(zq::test::embeddedParams(folder));
    auto v2 = scriptsV1();
    v2.push_back({QStringLiteral("0200_bad.sql"),
                  QStringLiteral("CREATE TABLE B (ID INTEGER);\nCREATE TABLE C (ID NOSUCHTYPE);")});
    try {
        SchemaRunner(v2).apply(db);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("0200_bad.sql"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("lause 2")));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("NOSUCHTYPE")));
        // The one line an unattended upgrade logs carries the statement and
        // the engine's whole reason, not only its first words.
        EXPECT_TRUE(e.message().contains(QStringLiteral("(CREATE TABLE C (ID NOSUCHTYPE))")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("SQL error code"))) << e.message().toStdString();
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'"), 0);
    EXPECT_EQ(SchemaRunner(v2).pendingScripts(db), QStringList{QStringLiteral("0200_bad.sql")});
}

void execCommitted(Database& db, const QString& sql) {
    Transaction tr(db);
    Query(tr, sql).execute();
    tr.commit();
}

// The stamp spares an open the comparison only while the history is the one
// it was written over: a row made up or a checksum changed by hand since
// makes the open compare, and refuse.
TEST(SchemaRunner, TheStampHoldsOnlyForTheHistoryItWasWrittenOver) {
    zq::test::TempFolder folder;
    const SchemaRunner runner(scriptsV1());
    Database db = runner.createDatabase(zq::test::embeddedParams(folder));
    EXPECT_TRUE(runner.stampMatches(db));

    execCommitted(db, QStringLiteral("INSERT INTO ZQ_SCHEMA_AJALUGU (SKRIPT, RAKENDATUD, KONTROLLSUMMA) "
                                     "VALUES ('9000_made_up.sql', CURRENT_TIMESTAMP, NULL)"));
    EXPECT_FALSE(runner.stampMatches(db));
    EXPECT_EQ(runner.status(db).unknown, QStringList{QStringLiteral("9000_made_up.sql")});
    execCommitted(db, QStringLiteral("DELETE FROM ZQ_SCHEMA_AJALUGU WHERE SKRIPT = '9000_made_up.sql'"));
    EXPECT_TRUE(runner.stampMatches(db));

    execCommitted(
        db, QStringLiteral("UPDATE ZQ_SCHEMA_AJALUGU SET KONTROLLSUMMA = "
                           "'0000000000000000000000000000000000000000' WHERE SKRIPT = '0100_base.sql'"));
    EXPECT_FALSE(runner.stampMatches(db));
    EXPECT_EQ(runner.status(db).changed, QStringList{QStringLiteral("0100_base.sql")});
}

// The open reads the stamp's row alone while its quick mark stands: the
// history's trigger takes the mark off in the transaction that changes the
// history, a rollback leaves it, and the check then compares the history
// read whole; the next apply writes the mark again.
TEST(SchemaRunner, AChangeOfTheHistoryTakesTheStampsQuickMarkOff) {
    zq::test::TempFolder folder;
    const SchemaRunner runner(scriptsV1());
    Database db = runner.createDatabase(zq::test::embeddedParams(folder));
    const auto description = [&] {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        return selectValue(tr, QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE"))
            .toString()
            .trimmed();
    };
    const QString stamped = description();
    EXPECT_TRUE(stamped.endsWith(QStringLiteral(" q"))) << stamped.toStdString();

    {
        Transaction tr(db);
        Query(tr, QStringLiteral("DELETE FROM ZQ_SCHEMA_AJALUGU WHERE SKRIPT = '0110_base_data.sql'"))
            .execute();
        tr.rollback();
    }
    EXPECT_EQ(description(), stamped);

    execCommitted(db, QStringLiteral("UPDATE ZQ_SCHEMA_AJALUGU SET RAKENDATUD = CURRENT_TIMESTAMP"));
    EXPECT_EQ(description(), stamped.chopped(2));
    EXPECT_TRUE(runner.stampMatches(db)) << "the history is the one the stamp names";
    EXPECT_EQ(runner.apply(db), 0);
    EXPECT_EQ(description(), stamped);

    execCommitted(db, QStringLiteral("DELETE FROM ZQ_SCHEMA_AJALUGU WHERE SKRIPT = '0110_base_data.sql'"));
    EXPECT_FALSE(runner.stampMatches(db));
    EXPECT_EQ(runner.status(db).pending, QStringList{QStringLiteral("0110_base_data.sql")});
}

// A newer version's upgrade that stopped after its first new script (here:
// its second failed) leaves no stamp, so this version finds the script it
// does not know and refuses the database.
TEST(SchemaRunner, AnUpgradeClearsTheStampBeforeItsFirstScript) {
    zq::test::TempFolder folder;
    const SchemaRunner v1(scriptsV1());
    Database db = v1.createDatabase(zq::test::embeddedParams(folder));
    ASSERT_TRUE(v1.stampMatches(db));
    auto newer = scriptsV1();
    newer.push_back({QStringLiteral("0200_new.sql"), QStringLiteral("CREATE TABLE B (ID INTEGER);")});
    newer.push_back({QStringLiteral("0210_new_bad.sql"), QStringLiteral("CREATE TABLE C (ID NOSUCHTYPE);")});
    EXPECT_THROW(SchemaRunner(newer).apply(db), EZQError);

    EXPECT_FALSE(v1.stampMatches(db));
    const SchemaStatus st = v1.status(db);
    EXPECT_EQ(st.unknown, QStringList{QStringLiteral("0200_new.sql")});
    EXPECT_THROW(SchemaRunner::refuseForeign(st), EZQError);
}

TEST(SchemaRunner, ANewDatabaseThatFailsIsNotLeftBehind) {
    zq::test::TempFolder folder;
    std::vector<SchemaScript> bad{{QStringLiteral("0100.sql"), QStringLiteral("CREATE TABLE;")}};
    EXPECT_THROW(SchemaRunner(bad).createDatabase(zq::test::embeddedParams(folder)), EZQError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("test.fdb"))));
}

// What an existing database recorded against the scripts shipped now. The
// database was made by 0050_gone.sql (no longer shipped) and 0100_a.sql;
// the folder ships 0100_a.sql (as then or edited), the new 0200_b.sql and a
// list of earlier checksums. Tokens in the list: A = the applied text of
// 0100_a.sql, G = that of 0050_gone.sql, X = some other text.
struct RecordedCase {
    const char* what;
    bool edited;           // 0100_a.sql is shipped with another text
    const char* earlier;   // kEarlierChecksumsFile
    bool withoutChecksums; // a history table from before checksums
    const char* refused;   // the script the refusal names; nullptr: upgraded
};

class RecordedScripts : public ::testing::TestWithParam<RecordedCase> {};

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

TEST_P(RecordedScripts, AreAcceptedOnlyAsShippedOrListed) {
    const RecordedCase& c = GetParam();
    const QString gone = QStringLiteral("CREATE TABLE G (ID INTEGER);");
    const QString a = QStringLiteral("CREATE TABLE A (ID INTEGER);");
    zq::test::TempFolder folder;
    Database db = SchemaRunner({{QStringLiteral("0050_gone.sql"), gone}, {QStringLiteral("0100_a.sql"), a}})
                      .createDatabase(zq::test::embeddedParams(folder));
    if (c.withoutChecksums)
        zq::test::execCommitted(db, "ALTER TABLE ZQ_SCHEMA_AJALUGU DROP KONTROLLSUMMA");
    const QString dir = folder.file(QStringLiteral("scripts"));
    ASSERT_TRUE(QDir().mkpath(dir));
    writeFile(dir + QStringLiteral("/0100_a.sql"),
              c.edited ? QStringLiteral("CREATE TABLE A (ID BIGINT);") : a);
    writeFile(dir + QStringLiteral("/0200_b.sql"), QStringLiteral("CREATE TABLE B (ID INTEGER);"));
    QString earlier = QString::fromLatin1(c.earlier);
    earlier.replace(QStringLiteral("A "), schemaScriptChecksum(a) + u' ')
        .replace(QStringLiteral("G "), schemaScriptChecksum(gone) + u' ')
        .replace(QStringLiteral("X "), schemaScriptChecksum(QStringLiteral("x")) + u' ');
    writeFile(dir + u'/' + QString::fromLatin1(kEarlierChecksumsFile), earlier);

    const SchemaRunner shipped = SchemaRunner::fromFolders({dir});
    if (!c.refused) {
        EXPECT_EQ(shipped.apply(db), 1) << c.what;
        EXPECT_TRUE(shipped.status(db).upToDate()) << c.what;
        return;
    }
    try {
        shipped.apply(db);
        ADD_FAILURE() << c.what;
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.refused)))
            << c.what << e.message().toStdString();
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'"), 0) << c.what;
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM ZQ_SCHEMA_AJALUGU"), 2) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    SchemaRunner, RecordedScripts,
    ::testing::Values(
        RecordedCase{"as shipped, the retired script listed", false, "G  0050_gone.sql\n", false, nullptr},
        RecordedCase{"edited, its earlier text listed", true, "A  0100_a.sql\nG  0050_gone.sql\n", false,
                     nullptr},
        RecordedCase{"edited, not listed", true, "X  0100_a.sql\nG  0050_gone.sql\n", false, "0100_a.sql"},
        RecordedCase{"a script this version does not know", false, "", false, "0050_gone.sql"},
        RecordedCase{"a retired script with another text", false, "X  0050_gone.sql\n", false,
                     "0050_gone.sql"},
        RecordedCase{"recorded before checksums", true, "G  0050_gone.sql\n", true, nullptr}));

// A definition of the routines folder runs after the versioned scripts, and
// once more when its text changes; a versioned script added at the same time
// runs before it, and rows of the data folder that need it run once, after it,
// recorded under their file name.
TEST(SchemaRunner, ARepeatableDefinitionChangedIsRunAgainOnce) {
    zq::test::TempFolder folder;
    const QString dir = folder.file(QStringLiteral("scripts"));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/routines")));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/data")));
    writeFile(dir + QStringLiteral("/0100_a.sql"), QStringLiteral("CREATE TABLE A (ID INTEGER);"));
    writeFile(dir + QStringLiteral("/0110_a_data.sql"), QStringLiteral("INSERT INTO A VALUES (1);"));
    const QString routine = dir + QStringLiteral("/routines/a_count.sql");
    auto define = [&](int factor) {
        writeFile(routine,
                  QStringLiteral("SET TERM ^ ;\nCREATE OR ALTER PROCEDURE A_COUNT RETURNS (N INTEGER) AS "
                                 "BEGIN SELECT COUNT(*) * %1 FROM A INTO :N; SUSPEND; END^\nSET TERM ; ^\n"
                                 "GRANT SELECT ON A TO PROCEDURE A_COUNT;\n")
                      .arg(factor));
    };
    define(1);
    Database db = SchemaRunner::fromFolders({dir}).createDatabase(zq::test::embeddedParams(folder));
    EXPECT_EQ(count(db, "SELECT N FROM A_COUNT"), 1);

    define(10);
    writeFile(dir + QStringLiteral("/0200_b.sql"), QStringLiteral("CREATE TABLE B (ID INTEGER);"));
    writeFile(dir + QStringLiteral("/data/0150_b_rows.sql"),
              QStringLiteral("INSERT INTO B SELECT N FROM A_COUNT;"));
    const SchemaRunner changed = SchemaRunner::fromFolders({dir});
    const SchemaStatus st = changed.status(db);
    EXPECT_EQ(st.pending, (QStringList{QStringLiteral("0200_b.sql"), QStringLiteral("routines/a_count.sql"),
                                       QStringLiteral("0150_b_rows.sql")}));
    EXPECT_TRUE(st.changed.isEmpty());
    QStringList ran;
    EXPECT_EQ(changed.apply(db, [&](int, int, const QString& name) { ran << name; }), 3);
    EXPECT_EQ(ran, st.pending);
    EXPECT_EQ(count(db, "SELECT N FROM A_COUNT"), 10);
    EXPECT_EQ(count(db, "SELECT ID FROM B"), 10);
    EXPECT_EQ(changed.apply(db), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM ZQ_SCHEMA_AJALUGU"), 5);
}

// An open's runner takes the checksums of scripts unchanged since a load
// recorded them and reads their texts only when they are needed: it checks
// the database by its stamp without them, and hands them out (here: fails
// to, the file being gone) only when asked. A script written again is read
// afresh, and a database of its old text is no longer up to date.
TEST(SchemaRunner, AnOpenTakesRecordedChecksumsAndReadsTextsOnlyWhenNeeded) {
    zq::test::TempFolder folder;
    const QString dir = folder.file(QStringLiteral("scripts"));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/routines")));
    writeFile(dir + QStringLiteral("/0100_a.sql"), QStringLiteral("CREATE TABLE A (ID INTEGER);"));
    writeFile(dir + QStringLiteral("/0200_b.sql"), QStringLiteral("CREATE TABLE B (ID INTEGER);"));
    writeFile(dir + QStringLiteral("/routines/v.sql"),
              QStringLiteral("CREATE OR ALTER VIEW V AS SELECT ID FROM A;"));
    const QByteArray cacheFile = QFile::encodeName(folder.file(QStringLiteral("checksums.txt")));
    ASSERT_EQ(qputenv("ZQ_SCHEMA_CHECKSUMS", cacheFile), true);
    struct Unset {
        ~Unset() { qunsetenv("ZQ_SCHEMA_CHECKSUMS"); }
    } unset;
    // A file is recorded once its times have settled: a write in the same
    // tick of the file system's clock could leave them as they were.
    ::sleep(3);
    const auto load = [&] { return SchemaRunner::forDatabase({dir}, {}, SchemaTexts::WhenNeeded); };
    const SchemaRunner first = load();
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(cacheFile)));
    Database db = first.createDatabase(zq::test::embeddedParams(folder));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM ZQ_SCHEMA_AJALUGU"), 3);

    const SchemaRunner second = load();
    EXPECT_TRUE(second.stampMatches(db));
    EXPECT_TRUE(second.status(db).upToDate());
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/0200_b.sql")));
    EXPECT_TRUE(second.stampMatches(db)) << "the check reads no text";
    EXPECT_THROW(second.scripts(), EZQError) << "its text was left for later";

    writeFile(dir + QStringLiteral("/0200_b.sql"), QStringLiteral("CREATE TABLE B (ID BIGINT);"));
    const SchemaRunner third = load();
    EXPECT_FALSE(third.stampMatches(db));
    EXPECT_EQ(third.status(db).changed, QStringList{QStringLiteral("0200_b.sql")});
    // Read whole, the runner is the one that reads every text at once.
    const SchemaRunner eager = SchemaRunner::forDatabase({dir}, {});
    ASSERT_EQ(third.scripts().size(), eager.scripts().size());
    for (size_t i = 0; i < eager.scripts().size(); ++i) {
        EXPECT_EQ(third.scripts()[i].name, eager.scripts()[i].name);
        EXPECT_EQ(third.scripts()[i].text, eager.scripts()[i].text);
        EXPECT_EQ(third.scripts()[i].checksum, eager.scripts()[i].checksum);
    }
}

// A copy that a killed upgrade left half-made is removed by the next one; the
// new backup is whole.
TEST(SchemaUpgradeEmbedded, RemovesTheHalfCopyAKilledUpgradeLeft) {
    zq::test::TempFolder folder;
    const ConnectionParams p = zq::test::embeddedParams(folder);
    SchemaRunner(scriptsV1()).createDatabase(p).detach();
    const QString stale = p.database + QStringLiteral(".20260101-000000.bak.part");
    const QString otherDatabase = folder.file(QStringLiteral("muu.fdb.20260101-000000.bak.part"));
    for (const QString& f : {stale, otherDatabase}) {
        QFile part(f);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("pooleli");
    }
    auto v2 = scriptsV1();
    v2.push_back({QStringLiteral("0200_more.sql"), QStringLiteral("ALTER TABLE A ADD NIMI VARCHAR(20);")});
    const SchemaUpgradeReport report = upgradeSchema(SchemaRunner(v2), embeddedOwnerParams(p.database));
    EXPECT_EQ(report.applied, 1);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(otherDatabase)); // another database's is not this upgrade's to remove
    EXPECT_GT(QFileInfo(report.backupFile).size(), 0);
}

// The child of the test below: holds the upgrade lock of ZQ_TEST_DB, as an
// upgrading program does, until its input closes.
TEST(SchemaUpgradeChild, HoldsTheUpgradeLock) {
    if (!qEnvironmentVariableIsSet("ZQ_TEST_DB"))
        GTEST_SKIP() << "run by SchemaUpgradeEmbedded.AnotherProgramIsToldTheUpgradeRuns";
    QLockFile lock(qEnvironmentVariable("ZQ_TEST_DB") + QStringLiteral(".uuendus.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

// A program that opens an embedded file while another program upgrades it
// is told so, not the engine's lock or file text.
TEST(SchemaUpgradeEmbedded, AnotherProgramIsToldTheUpgradeRuns) {
    zq::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("uuendatav.fdb"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_TEST_DB"), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SchemaUpgradeChild.HoldsTheUpgradeLock")});
    ASSERT_TRUE(child.waitForStarted());
    while (!child.readAllStandardOutput().contains("locked") && child.state() == QProcess::Running)
        child.waitForReadyRead(10000);
    ASSERT_EQ(child.state(), QProcess::Running);
    EXPECT_TRUE(schemaUpgradeRunning(file));
    try {
        Database::attach(embeddedOwnerParams(file));
        ADD_FAILURE() << "attached";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), schemaUpgradeBusyText());
    }
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_FALSE(schemaUpgradeRunning(file));
    EXPECT_THROW(
        try { Database::attach(embeddedOwnerParams(file)); } catch (const EZQError& e) {
            EXPECT_NE(e.message(), schemaUpgradeBusyText());
            throw;
        },
        EZQError);
}

// A server database is backed up by the server itself (gbak through the
// services API) beside the database before the scripts run.
TEST(SchemaUpgradeOnServer, BacksUpThroughTheServicesFirst) {
    const auto server = zq::test::testServer();
    if (!server)
        GTEST_SKIP() << "no test server (run ./test.sh)";
    ConnectionParams p;
    p.database = server->connectionString(QStringLiteral("upgrade-%1.fdb").arg(::getpid()));
    p.user = server->user;
    p.password = server->password;
    Database db = SchemaRunner(scriptsV1()).createDatabase(p);
    db.detach();
    auto v2 = scriptsV1();
    v2.push_back({QStringLiteral("0200_more.sql"), QStringLiteral("ALTER TABLE A ADD NIMI VARCHAR(20);")});
    const SchemaUpgradeReport report = upgradeSchema(SchemaRunner(v2), p);
    EXPECT_EQ(report.applied, 1);
    EXPECT_TRUE(report.backupFile.startsWith(server->dataDir)) << report.backupFile.toStdString();
    EXPECT_GT(QFileInfo(report.backupFile).size(), 0) << report.backupFile.toStdString();
    db = Database::attach(p);
    EXPECT_TRUE(SchemaRunner(v2).status(db).upToDate());
    db.drop();
    QFile::remove(report.backupFile);
}

// The server side of an upgrade: the database made by the server's SYSDBA,
// a second, ordinary account beside it.
class SchemaUpgradeServer : public ::testing::Test {
protected:
    void SetUp() override {
        server = zq::test::testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        owner.database =
            server->connectionString(QStringLiteral("upgrade-%1-%2.fdb")
                                         .arg(::getpid())
                                         .arg(::testing::UnitTest::GetInstance()->random_seed()));
        owner.user = server->user;
        owner.password = server->password;
        other = owner;
        other.user = server->user2;
        other.password = server->password2;
        SchemaRunner(scriptsV1()).createDatabase(owner).detach();
        v2 = scriptsV1();
        v2.push_back(
            {QStringLiteral("0200_more.sql"), QStringLiteral("ALTER TABLE A ADD NIMI VARCHAR(20);")});
    }
    void TearDown() override {
        if (!server)
            return;
        try {
            setServerDatabaseOnline(owner);
        } catch (...) {
        }
        Database::attach(owner).drop();
        for (const QString& f : backups)
            QFile::remove(f);
    }
    // The other account's attachment, or the message that refused it.
    QString otherAttaches() {
        try {
            Database db = Database::attach(other);
            return QStringLiteral("attached");
        } catch (const EZQError& e) {
            return e.message();
        }
    }
    int pending() {
        Database db = Database::attach(owner);
        return int(SchemaRunner(v2).status(db).pending.size());
    }
    std::optional<zq::test::TestServer> server;
    ConnectionParams owner, other;
    std::vector<SchemaScript> v2;
    QStringList backups;
};

// Only the owner's (or SYSDBA's) upgrade leaves what a new database has; any
// other account is refused before anything is made or backed up.
TEST_F(SchemaUpgradeServer, AnotherAccountIsRefusedBeforeAnythingChanges) {
    try {
        upgradeSchema(SchemaRunner(v2), other);
        ADD_FAILURE() << "upgraded";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ainult selle omanik"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(server->user2.toUpper())) << e.message().toStdString();
        // The owner named once, also when the owner is SYSDBA itself.
        const QString ownerName = server->user.toUpper();
        EXPECT_EQ(e.message().count(ownerName), ownerName == QLatin1String("SYSDBA") ? 1 : 2)
            << e.message().toStdString();
    }
    EXPECT_EQ(pending(), 1);
}

// While the scripts run nobody else gets in (told that the upgrade runs);
// afterwards, also after a failed upgrade, everybody does again.
TEST_F(SchemaUpgradeServer, TheDatabaseIsTakenForTheUpgradeAndGivenBack) {
    QString during;
    const SchemaUpgradeReport report =
        upgradeSchema(SchemaRunner(v2), owner, [&](int, int, const QString&) { during = otherAttaches(); });
    backups << report.backupFile;
    EXPECT_EQ(report.applied, 1);
    EXPECT_EQ(during, schemaUpgradeBusyText());
    EXPECT_EQ(otherAttaches(), QStringLiteral("attached"));
    EXPECT_EQ(pending(), 0);

    auto bad = v2;
    bad.push_back({QStringLiteral("0300_bad.sql"), QStringLiteral("CREATE TABLE C (ID NOSUCHTYPE);")});
    // A failed upgrade gives the database back; its retry goes on from the
    // same backup on the server instead of writing another.
    QStringList named;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            upgradeSchema(SchemaRunner(bad), owner);
            ADD_FAILURE() << "upgraded";
        } catch (const ESchemaUpgradeFailed& e) {
            named << e.backupFile();
            EXPECT_TRUE(e.message().contains(e.backupFile())) << e.message().toStdString();
        }
        EXPECT_EQ(otherAttaches(), QStringLiteral("attached"));
    }
    ASSERT_EQ(named.size(), 2);
    backups << named[0];
    EXPECT_EQ(named[1], named[0]);
    EXPECT_TRUE(QFileInfo::exists(named[0]));
}

// Another attachment open: the administrator is told how many must close.
TEST_F(SchemaUpgradeServer, AnOpenAttachmentIsCountedForTheAdministrator) {
    Database held = Database::attach(other);
    try {
        upgradeSchema(SchemaRunner(v2), owner);
        ADD_FAILURE() << "upgraded";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("avatud on veel 1 ühendust")))
            << e.message().toStdString();
        EXPECT_NE(e.message(), schemaUpgradeBusyText());
    }
    held.detach();
    EXPECT_EQ(pending(), 1);
}

// A killed upgrade leaves the database in single-user mode: the owner's next
// upgrade check gives it back, also when nothing is left to run.
TEST_F(SchemaUpgradeServer, TheNextUpgradeGivesBackWhatAKilledOneHeld) {
    setServerDatabaseSingleUser(owner);
    EXPECT_EQ(otherAttaches(), schemaUpgradeBusyText());
    const SchemaUpgradeReport report = upgradeSchema(SchemaRunner(scriptsV1()), owner);
    EXPECT_EQ(report.applied, 0);
    EXPECT_EQ(otherAttaches(), QStringLiteral("attached"));
}

} // namespace

namespace {

TEST(SchemaFixture, TemplateIsBuiltOnceAndCopiedPerDatabase) {
    zq::test::TempFolder schema;
    QDir(schema.path()).mkpath(QStringLiteral("x"));
    QFile f(schema.file(QStringLiteral("x/0100_a.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE A (ID INTEGER);");
    f.close();
    zq::test::TempFolder templates;
    qputenv("ZQ_SCHEMA_DIR", QFile::encodeName(schema.path()));
    qputenv("ZQ_TEST_TEMPLATE_DIR", QFile::encodeName(templates.path()));
    zq::test::TempFolder a, b;
    Database da = zq::test::databaseFromSchema(a, {QStringLiteral("x")});
    Database dbb = zq::test::databaseFromSchema(b, {QStringLiteral("x")});
    {
        Transaction tr(da);
        Query(tr, QStringLiteral("INSERT INTO A VALUES (1)")).execute();
        tr.commit();
    }
    EXPECT_EQ(count(dbb, "SELECT COUNT(*) FROM A"), 0); // copies, not one file
    EXPECT_EQ(QDir(templates.path()).entryList({QStringLiteral("*.fdb")}).size(), 1);
    qunsetenv("ZQ_SCHEMA_DIR");
    qunsetenv("ZQ_TEST_TEMPLATE_DIR");
}

} // namespace
