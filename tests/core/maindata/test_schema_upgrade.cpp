// Existing databases follow the program: an administrator's open upgrades
// an older central or company database (backup first), everybody else and
// every database the program must not write are refused unchanged.

#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "core/db/schema_upgrade.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/schema_open.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/earlier_schema.h"
#include "tests/support/local_http_server.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/schema_metadata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <thread>

#include <unistd.h>

using namespace zq::util;
using zq::db::Database;
using zq::db::SchemaRunner;
using zq::db::SchemaScript;
using zq::test::currentScripts;
using zq::test::scriptsUpTo;

namespace {

QStringList rows(Database& db, const QString& sql) {
    return zq::test::sortedRows(db, sql);
}

QStringList metadata(Database& db) {
    return zq::test::schemaMetadata(db);
}

QStringList history(Database& db) {
    return rows(db, QStringLiteral("SELECT SKRIPT, KONTROLLSUMMA FROM ZQ_SCHEMA_AJALUGU"));
}

QStringList recordedScripts(Database& db) {
    return rows(db, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU"));
}

// The number of a versioned base script of the kind, counted from 0
// (negative: -1 is the one before the last).
QString baseNumber(const QString& kind, int index) {
    auto scripts = zq::db::loadSchemaScripts(zq::db::schemaRoot() + u'/' + kind);
    std::erase_if(scripts, [](const SchemaScript& s) { return s.stage != zq::db::SchemaStage::Versioned; });
    const int i = index < 0 ? int(scripts.size()) - 1 + index : index;
    return zq::test::scriptNumber(scripts.at(size_t(i)).name);
}

// The demo installation with its central and company databases as earlier
// scripts left them; no attachment of the test stays open.
class DatabaseUpgrade : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        sysCentral.detach();
        sysFirma.detach();
    }

    void makeEarlier(const QString& file, const QString& kind, const QString& cut, bool demo = true) {
        zq::test::makeEarlierDatabase(folder, file, kind, cut, demo);
    }
    Database owner(const QString& file) {
        return Database::attach(zq::db::embeddedOwnerParams(folder.file(file)));
    }
    // The objects and the scripts recorded (an earlier text of a script is
    // recorded with its own checksum, which the program accepts).
    QStringList state(const QString& file) {
        Database db = owner(file);
        return metadata(db) + recordedScripts(db);
    }
    // A database of the kind made new by the current scripts.
    QStringList newDatabase(const QString& kind, bool demo = true) {
        const QString file = QStringLiteral("new-%1-%2.fdb").arg(kind).arg(int(demo));
        QFile::remove(folder.file(file));
        Database db = zq::test::databaseFromScripts(folder, currentScripts(kind, demo), file);
        return metadata(db) + recordedScripts(db);
    }
    // How many scripts the program's open finds missing in the file.
    int pendingIn(const QString& file, const QString& kind) {
        Database db = owner(file);
        return int(zq::maindata::openSchemaRunner(kind).status(db).pending.size());
    }
    QStringList backups() const {
        return QDir(folder.path()).entryList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name);
    }
    // The open under test: the login and the company, as every program does.
    QString openFails(bool withDetail = false, const QString& user = QStringLiteral("demo")) {
        try {
            dm = std::make_unique<zq::maindata::TdmMainData>();
            if (dm->Login(user, QString(), QString()) != zq::maindata::LoginResult::Ok)
                return QStringLiteral("login refused");
            dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
            return {};
        } catch (const EZQError& e) {
            return withDetail ? e.message() + u'\n' + e.detail() : e.message();
        }
    }
    void closeAll() { dm.reset(); }
    // The check of the program's open, run by the owner of the company file.
    void upgradeAsOwner(const QString& file, const QString& kind = QStringLiteral("company")) {
        const SchemaRunner runner = zq::maindata::openSchemaRunner(kind);
        Database db = owner(file);
        // The owner administers it; the attachment is made again as the owner.
        struct OwnerAttachment final : zq::maindata::TSchemaAttachment {
            OwnerAttachment(DatabaseUpgrade& fixture, Database& attached, const QString& name)
                : test(fixture)
                , db(attached)
                , file(name) {}
            bool isAdmin() override { return true; }
            void detach() override { db.detach(); }
            void reattach() override { db = test.owner(file); }
            DatabaseUpgrade& test;
            Database& db;
            const QString& file;
        } attachment(*this, db, file);
        EXPECT_TRUE(zq::maindata::ensureSchemaUpToDate(
            db, {&runner, zq::db::embeddedOwnerParams(folder.file(file)), &attachment,
                 kind == QLatin1String("central") ? QStringLiteral("Keskandmebaas")
                                                  : QStringLiteral("Firma DEMO andmebaas")}));
    }
};

struct EarlierState {
    const char* what;
    int centralScripts; // base scripts of the central database, from its start; 0: all;
                        // negative: all but that many
    int companyScripts; // the same for the company
    bool demo;          // the databases have the demo rows; without them no
                        // user of the demo may open them, and the upgrades run
                        // as their owner's
};

class DatabaseUpgradeFrom : public DatabaseUpgrade, public ::testing::WithParamInterface<EarlierState> {};

// The administrator's open brings both databases to what a new database
// has, with a backup of each beside it and the progress shown per script.
TEST_P(DatabaseUpgradeFrom, AnEarlierStateEndsAsANewDatabase) {
    const EarlierState& c = GetParam();
    const QString centralCut =
        c.centralScripts ? baseNumber(QStringLiteral("central"), c.centralScripts - (c.centralScripts > 0))
                         : "";
    const QString companyCut =
        baseNumber(QStringLiteral("company"), c.companyScripts - (c.companyScripts > 0));
    if (!centralCut.isEmpty())
        makeEarlier(QStringLiteral("central.fdb"), QStringLiteral("central"), centralCut, c.demo);
    makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"), companyCut, c.demo);
    const int pending = pendingIn(QStringLiteral("demo.fdb"), QStringLiteral("company"));
    ASSERT_GT(pending, 0) << c.what;

    ScriptedUserDialogs dialogs;
    {
        UserDialogsScope scope(dialogs);
        if (c.demo)
            EXPECT_EQ(openFails(), QString()) << c.what;
        else {
            upgradeAsOwner(QStringLiteral("demo.fdb"));
            if (!centralCut.isEmpty())
                upgradeAsOwner(QStringLiteral("central.fdb"), QStringLiteral("central"));
        }
    }
    closeAll();
    // As text, so that a difference shows which object it is.
    EXPECT_EQ(state(QStringLiteral("demo.fdb")).join(u'\n').toStdString(),
              newDatabase(QStringLiteral("company"), c.demo).join(u'\n').toStdString())
        << c.what;
    if (!centralCut.isEmpty()) {
        EXPECT_EQ(state(QStringLiteral("central.fdb")).join(u'\n').toStdString(),
                  newDatabase(QStringLiteral("central"), c.demo).join(u'\n').toStdString())
            << c.what;
    }
    for (const QString& file : {QStringLiteral("central.fdb"), QStringLiteral("demo.fdb")}) {
        Database db = owner(file);
        const QString kind =
            file == QLatin1String("demo.fdb") ? QStringLiteral("company") : QStringLiteral("central");
        EXPECT_TRUE(zq::maindata::openSchemaRunner(kind).status(db).upToDate())
            << c.what << file.toStdString();
    }
    const QStringList made = backups();
    ASSERT_EQ(made.size(), centralCut.isEmpty() ? 1 : 2) << c.what;
    EXPECT_TRUE(made.back().startsWith(QLatin1String("demo.fdb.")));
    const auto folderRights = QFileInfo(folder.path()).permissions();
    EXPECT_EQ(QFileInfo(folder.file(made.back())).permissions() & ~folderRights, QFileDevice::Permissions());
    int texts = 0;
    for (const RecordedDialog& d : dialogs.Recorded())
        texts += d.kind == RecordedDialog::Kind::ProgressText && d.text.contains(QLatin1String("Firma DEMO"));
    EXPECT_EQ(texts, pending) << c.what;
    EXPECT_FALSE(dialogs.progressActive());
}

INSTANTIATE_TEST_SUITE_P(
    Schema, DatabaseUpgradeFrom,
    ::testing::Values(EarlierState{"a company without demo rows after its first script", 0, 1, false},
                      EarlierState{"both without demo rows after their first script", 1, 1, false},
                      EarlierState{"both halfway", 16, 66, true},
                      EarlierState{"both without their last script", -1, -1, true}));

// What the refused opens find; none of them changes the database.
struct Refusal {
    const char* what;
    const char* user;
    const char* prepare; // run as the company database's owner first
    bool holdOpen;       // an owner attachment stays open during the open
    const char* message; // a part of the refusal
};

class DatabaseUpgradeRefused : public DatabaseUpgrade, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DatabaseUpgradeRefused, LeavesTheDatabaseAsItWas) {
    const Refusal& c = GetParam();
    makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"),
                baseNumber(QStringLiteral("company"), -1));
    if (QString::fromLatin1(c.user) != QLatin1String("demo")) {
        sysCentral = owner(QStringLiteral("central.fdb"));
        sysFirma = owner(QStringLiteral("demo.fdb"));
        addUser(QString::fromLatin1(c.user), QStringLiteral("ACCOUNTANT"), QStringLiteral("REZUZO"));
        sysCentral.detach();
        sysFirma.detach();
    }
    if (*c.prepare) {
        Database db = owner(QStringLiteral("demo.fdb"));
        zq::test::execCommitted(db, c.prepare);
    }
    const QStringList before = state(QStringLiteral("demo.fdb"));
    Database held;
    if (c.holdOpen)
        held = owner(QStringLiteral("demo.fdb"));
    const QString refusal = openFails(false, QString::fromLatin1(c.user));
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.message))) << c.what << ": " << refusal.toStdString();
    closeAll();
    held.detach();
    EXPECT_EQ(state(QStringLiteral("demo.fdb")), before) << c.what;
    EXPECT_EQ(backups(), QStringList()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Schema, DatabaseUpgradeRefused,
    ::testing::Values(
        Refusal{
            "an applied script changed since", "demo",
            "UPDATE ZQ_SCHEMA_AJALUGU SET KONTROLLSUMMA = '0000000000000000000000000000000000000000' WHERE "
            "SKRIPT = '0300_chart_partners.sql'",
            false, "0300_chart_partners.sql on pärast"},
        Refusal{"a newer database", "demo",
                "INSERT INTO ZQ_SCHEMA_AJALUGU (SKRIPT, RAKENDATUD, KONTROLLSUMMA) VALUES "
                "('9990_newer.sql', CURRENT_TIMESTAMP, '0000000000000000000000000000000000000000')",
                false, "uuem versioon (skript 9990_newer.sql"},
        Refusal{"a user who is no administrator", "KATI", "", false, "Administraator peab selle enne avama"},
        // The history unreadable to the user: read as its owner, nothing added.
        Refusal{"no administrator, a history only its owner reads", "KATI",
                "REVOKE SELECT ON ZQ_SCHEMA_AJALUGU FROM PUBLIC", false,
                "Administraator peab selle enne avama"},
        Refusal{"another attachment open", "demo", "", true, "kõik teised selle sulgema"}));

// Procedures, triggers, views and functions are defined in the routines
// folders only, each once: a versioned script that defined one would be
// undone by the routines that run after it, and two definitions of one
// routine would fight on every upgrade. The demo rows need them, so they come
// after them.
TEST(SchemaFolders, DefineEachRoutineOnceInTheRoutinesFolder) {
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(?:CREATE\\s+OR\\s+ALTER|CREATE|RECREATE|ALTER)\\s+(PROCEDURE|TRIGGER|VIEW|"
                       "FUNCTION|PACKAGE)\\s+\"?([\\w$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& kind : {QStringLiteral("central"), QStringLiteral("company"),
                                QStringLiteral("company_leasing"), QStringLiteral("update")}) {
        QHash<QString, QString> definedIn;
        for (const SchemaScript& s : zq::db::loadSchemaScripts(zq::db::schemaRoot() + u'/' + kind))
            for (const QString& statement : zq::db::splitSqlScript(s.text)) {
                const auto m = definition.match(statement);
                if (!m.hasMatch())
                    continue;
                const QString name = m.captured(2).toUpper();
                EXPECT_TRUE(s.repeatable()) << kind.toStdString() << ": " << s.name.toStdString()
                                            << " defines " << name.toStdString() << " outside routines/";
                EXPECT_FALSE(definedIn.contains(name))
                    << kind.toStdString() << ": " << name.toStdString() << " in " << s.name.toStdString()
                    << " and " << definedIn.value(name).toStdString();
                definedIn.insert(name, s.name);
            }
    }
    // The demo rows run after the routines, from the data folders.
    for (const QString& kind :
         {QStringLiteral("central"), QStringLiteral("company"), QStringLiteral("company_leasing")})
        for (const SchemaScript& s :
             zq::db::loadSchemaScripts(zq::db::schemaRoot() + QStringLiteral("/demo/") + kind))
            EXPECT_EQ(s.stage, zq::db::SchemaStage::Data)
                << "demo/" << kind.toStdString() << ": " << s.name.toStdString() << " belongs in data/";
}

// A second open while an administrator's upgrade runs is turned away with
// the text that says so.
class OpenDuringUpgrade : public ScriptedUserDialogs {
public:
    explicit OpenDuringUpgrade(std::function<QString()> open)
        : m_open(std::move(open)) {}
    void ProgressText(const QString& text) override {
        ScriptedUserDialogs::ProgressText(text);
        if (m_seen.isEmpty())
            m_seen = m_open();
    }
    QString m_seen;

private:
    std::function<QString()> m_open;
};

// Which database the administrator's open upgrades while the second open
// comes, and whether that open is a second program or a second module of the
// same one. The embedded engine lets one program at a time have a file
// open: during the company's upgrade another program is kept out by the
// central file, which the upgrading program has open too.
struct SecondOpen {
    const char* what;
    const char* kind; // "central" or "company"
    bool otherProgram;
};

// The second open: the login and the company, as every program does; the
// message that turned it away, "opened" when it got in.
QString secondOpen() {
    try {
        zq::maindata::TdmMainData other;
        if (other.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            return QStringLiteral("login refused: ") + other.lastLoginError();
        other.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        return QStringLiteral("opened");
    } catch (const EZQError& e) {
        return e.message();
    }
}

class DatabaseUpgradeDuring : public DatabaseUpgrade, public ::testing::WithParamInterface<SecondOpen> {
protected:
    // The second open run by another program: this test program again, as
    // the child below.
    QString secondOpenInAnotherProgram() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZQ_TEST_SECOND_OPEN"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZQ_INI"), iniPath);
        child.setProcessEnvironment(env);
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DatabaseUpgradeChild.OpensDuringAnotherProgramsUpgrade")});
        if (!child.waitForFinished(120000))
            return QStringLiteral("the second program did not end");
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        static const QRegularExpression seen(QStringLiteral("^SEEN: (.*)$"),
                                             QRegularExpression::MultilineOption);
        const auto m = seen.match(out);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("no answer: ") + out.right(2000);
    }
};

TEST_P(DatabaseUpgradeDuring, ASecondOpenDuringTheUpgradeIsToldToWait) {
    const SecondOpen& c = GetParam();
    const QString kind = QString::fromLatin1(c.kind);
    makeEarlier(kind == QLatin1String("central") ? QStringLiteral("central.fdb") : QStringLiteral("demo.fdb"),
                kind, baseNumber(kind, -1));
    OpenDuringUpgrade dialogs([&] { return c.otherProgram ? secondOpenInAnotherProgram() : secondOpen(); });
    {
        UserDialogsScope scope(dialogs);
        EXPECT_EQ(openFails(), QString()) << c.what;
    }
    EXPECT_EQ(dialogs.m_seen.toStdString(), zq::db::schemaUpgradeBusyText().toStdString()) << c.what;
    closeAll();
    // Once the upgrade is over, the same open gets in.
    EXPECT_EQ((c.otherProgram ? secondOpenInAnotherProgram() : secondOpen()).toStdString(), "opened")
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Schema, DatabaseUpgradeDuring,
    ::testing::Values(SecondOpen{"the company, in the same program", "company", false},
                      SecondOpen{"the company, in another program", "company", true},
                      SecondOpen{"the central database, in the same program", "central", false},
                      SecondOpen{"the central database, in another program", "central", true}));

// A script that fails stops the upgrade: it is rolled back whole, the
// message names it, its statement and the backup, and the database is not
// opened until an upgrade succeeds.
// The central database upgrades at the login, then the company's upgrade
// fails: the message names both backups, which go back together, and a
// retry goes on from the same backups instead of making more.
TEST_F(DatabaseUpgrade, AFailingScriptIsRolledBackAndNamed) {
    makeEarlier(QStringLiteral("central.fdb"), QStringLiteral("central"),
                baseNumber(QStringLiteral("central"), -1));
    makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"),
                baseNumber(QStringLiteral("company"), -1));
    // The leasing demo company's file, which the first start made beside it.
    ASSERT_TRUE(
        QFile::copy(folder.file(QStringLiteral("demo.fdb")), folder.file(QStringLiteral("liising.fdb"))));
    zq::test::TempFolder schema;
    for (const QString& kind :
         {QStringLiteral("central"), QStringLiteral("company"), QStringLiteral("company_leasing"),
          QStringLiteral("company_groupexport"), QStringLiteral("demo/central"),
          QStringLiteral("demo/company"), QStringLiteral("demo/company_leasing"),
          QStringLiteral("demo/company_groupexport")}) {
        for (const QString& sub : {QString(), QStringLiteral("/routines"), QStringLiteral("/data")}) {
            const QString from = zq::db::schemaRoot() + u'/' + kind + sub;
            ASSERT_TRUE(QDir().mkpath(schema.file(kind + sub)));
            for (const QString& f : QDir(from).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(from + u'/' + f, schema.file(kind + sub + u'/' + f)));
        }
    }
    QFile bad(schema.file(QStringLiteral("company/9000_bad.sql")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("CREATE TABLE ZZ_FIRST (ID INTEGER);\nCREATE TABLE ZZ_SECOND (ID NOSUCHTYPE);\n");
    bad.close();
    zq::test::ScopedEnv root("ZQ_SCHEMA_DIR", schema.path().toUtf8().constData());

    const QString message = openFails();
    const QStringList made = backups();
    ASSERT_EQ(made.size(), 2) << message.toStdString();
    for (const QString& part : {QStringLiteral("9000_bad.sql"), QStringLiteral("lause 2"), made[0], made[1],
                                QStringLiteral("kõik koos")})
        EXPECT_TRUE(message.contains(part)) << message.toStdString();
    closeAll();
    Database db = owner(QStringLiteral("demo.fdb"));
    EXPECT_TRUE(rows(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ZZ_FIRST'"))
                    .isEmpty());
    EXPECT_TRUE(history(db).filter(QStringLiteral("9000_bad")).isEmpty());
    // The failed script is the first still pending; after it only the
    // definitions and the demo rows, which run after the versioned scripts,
    // wait for it.
    const QStringList pending = zq::maindata::openSchemaRunner(QStringLiteral("company")).status(db).pending;
    ASSERT_FALSE(pending.isEmpty());
    EXPECT_EQ(pending.front(), QStringLiteral("9000_bad.sql"));
    for (const QString& later : pending.mid(1))
        EXPECT_TRUE(later.startsWith(QLatin1String("routines/")) || later.startsWith(QLatin1String("demo_")))
            << later.toStdString();
    db.detach();
    // A retry, by a program started again: no new backup, the same two named.
    const QString again = openFails();
    closeAll();
    EXPECT_EQ(backups(), made);
    for (const QString& part : {QStringLiteral("9000_bad.sql"), made[0], made[1]})
        EXPECT_TRUE(again.contains(part)) << again.toStdString();
    // Each backup is its database as it was before the attempt.
    for (const QString& backup : made) {
        Database was = owner(backup);
        EXPECT_EQ(
            rows(was, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU WHERE SKRIPT STARTING WITH '%1'")
                          .arg(zq::db::kUpgradeUnderWay)),
            QStringList())
            << backup.toStdString();
        EXPECT_FALSE(zq::maindata::openSchemaRunner(backup.startsWith(QLatin1String("central"))
                                                        ? QStringLiteral("central")
                                                        : QStringLiteral("company"))
                         .status(was)
                         .pending.isEmpty())
            << backup.toStdString();
    }
}

// The leasing demo company came to the demo with a later version: the upgrade
// that adds its row to the central database makes its database too, so its
// user can open it at once.
TEST_F(DatabaseUpgrade, ADemoCompanyTheUpgradeAddsGetsItsDatabase) {
    makeEarlier(QStringLiteral("central.fdb"), QStringLiteral("central"), QStringLiteral("3700"));
    const QString leasing = folder.file(QStringLiteral("liising.fdb"));
    ASSERT_FALSE(QFile::exists(leasing));
    EXPECT_EQ(openFails(), QString());
    closeAll();
    ASSERT_TRUE(QFile::exists(leasing));
    Database db = owner(QStringLiteral("liising.fdb"));
    EXPECT_TRUE(zq::maindata::openSchemaRunner(QStringLiteral("company")).status(db).upToDate());
    EXPECT_FALSE(
        rows(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LEPINGU_LIIK'"))
            .isEmpty());
}

// A central database from before the company card kept the capital, the
// authorities and the EDI identifiers gets their columns on the open, and
// the demo company its values in them.
TEST_F(DatabaseUpgrade, AnEarlierCentralDatabaseGetsTheCompanyCardsCapitalAndAuthorities) {
    makeEarlier(QStringLiteral("central.fdb"), QStringLiteral("central"), QStringLiteral("5019"));
    {
        Database db = owner(QStringLiteral("central.fdb"));
        ASSERT_TRUE(rows(db, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                            "'FIRMAD' AND RDB$FIELD_NAME = 'OSAKUD_ARV'"))
                        .isEmpty());
    }
    EXPECT_EQ(openFails(), QString());
    EXPECT_EQ(dm->Firma().KAPITALI_LIIK_NIMI, QStringLiteral("Osakapital"));
    EXPECT_EQ(dm->Firma().OSAKUD_ARV, 1);
    EXPECT_EQ(dm->Firma().MAKAEG, 14);
    closeAll();
    Database db = owner(QStringLiteral("central.fdb"));
    EXPECT_EQ(rows(db, QStringLiteral("SELECT MAKSUAMETI_ASUTUS, ARIREGISTRI_ASUTUS, HAIGEKASSA_ASUTUS, "
                                      "FIR_OMANIK_ASUKOHT_RPTS FROM FIRMAD WHERE FIR_KOOD = 'DEMO'")),
              QStringList{QStringLiteral("2|1|3|0")});
}

// An old demo company gets the group export a new one is made with, when it
// is upgraded; an up-to-date company without it is left as it is.
TEST_F(DatabaseUpgrade, AnUpgradedDemoCompanyGetsTheGroupExportANewOneHas) {
    const auto hasExport = [&](const QString& file) {
        Database db = owner(file);
        return !rows(db,
                     QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VKZ_SA_PARAMS'"))
                    .isEmpty();
    };
    ASSERT_FALSE(hasExport(QStringLiteral("demo.fdb")));
    EXPECT_EQ(pendingIn(QStringLiteral("demo.fdb"), QStringLiteral("company")), 0);

    makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"), QStringLiteral("3800"));
    EXPECT_EQ(openFails(), QString());
    closeAll();
    EXPECT_TRUE(hasExport(QStringLiteral("demo.fdb")));
    EXPECT_EQ(state(QStringLiteral("demo.fdb")), newDatabase(QStringLiteral("company")));
}

// "Katkesta" of the upgrade's progress stops it between two scripts: the
// database keeps what ran, the open is refused with what happened, and the
// next open goes on from there to what a new database has.
TEST_F(DatabaseUpgrade, CancellingStopsBetweenScriptsAndTheNextOpenGoesOn) {
    makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"),
                baseNumber(QStringLiteral("company"), 65));
    const int before = pendingIn(QStringLiteral("demo.fdb"), QStringLiteral("company"));
    ASSERT_GT(before, 3);
    {
        ScriptedUserDialogs dialogs;
        dialogs.cancelProgressAfter(2);
        UserDialogsScope scope(dialogs);
        const QString refusal = openFails();
        EXPECT_TRUE(refusal.contains(QStringLiteral("uuendamine katkestati enne skripti")))
            << refusal.toStdString();
        closeAll();
    }
    EXPECT_EQ(pendingIn(QStringLiteral("demo.fdb"), QStringLiteral("company")), before - 3);
    EXPECT_EQ(openFails(), QString());
    closeAll();
    EXPECT_EQ(state(QStringLiteral("demo.fdb")), newDatabase(QStringLiteral("company")));
}

// The child process of the test below: the administrator's open, killed
// (SIGKILL) at the point ZQ_TEST_KILL names: "script N" before the N-th
// script, "commit N" after the N-th script's statements and history row,
// before its commit (the upgrade of the file ZQ_TEST_DB names), "ms N" that
// long into the upgrade, which mostly lands inside a commit.
class KillingDialogs : public ScriptedUserDialogs {
public:
    explicit KillingDialogs(QString point)
        : m_point(std::move(point)) {}
    void ProgressText(const QString& text) override {
        ScriptedUserDialogs::ProgressText(text);
        ++m_scripts;
        if (m_point == QStringLiteral("script %1").arg(m_scripts))
            ::kill(::getpid(), SIGKILL);
        if (m_scripts == 1 && m_point.startsWith(QLatin1String("ms "))) {
            const int ms = m_point.mid(3).toInt();
            std::thread([ms] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                ::kill(::getpid(), SIGKILL);
            }).detach();
        }
    }

private:
    QString m_point;
    int m_scripts = 0;
};

TEST(DatabaseUpgradeChild, OpensTheCompanyUntilKilled) {
    if (!qEnvironmentVariableIsSet("ZQ_TEST_KILL"))
        GTEST_SKIP() << "run by DatabaseUpgrade.AKilledUpgradeIsFinishedByTheNextOpen";
    const QString point = qEnvironmentVariable("ZQ_TEST_KILL");
    if (point.startsWith(QLatin1String("commit "))) {
        SchemaRunner runner = zq::maindata::openSchemaRunner(QStringLiteral("company"));
        int committing = 0;
        runner.setBeforeCommit([&](const QString&) {
            if (++committing == point.mid(7).toInt())
                ::kill(::getpid(), SIGKILL);
        });
        zq::db::upgradeSchema(runner, zq::db::embeddedOwnerParams(qEnvironmentVariable("ZQ_TEST_DB")));
        return;
    }
    KillingDialogs dialogs(point);
    UserDialogsScope scope(dialogs);
    zq::maindata::TdmMainData dm;
    ASSERT_EQ(dm.Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
}

// Killed at any point, the upgrade leaves the database at a recorded
// version whose objects are those of that version, and the next open
// finishes it.
TEST_F(DatabaseUpgrade, AKilledUpgradeIsFinishedByTheNextOpen) {
    const QStringList points{QStringLiteral("script 1"),  QStringLiteral("commit 1"),
                             QStringLiteral("script 30"), QStringLiteral("commit 30"),
                             QStringLiteral("ms 400"),    QStringLiteral("ms 970")};
    const QStringList current = newDatabase(QStringLiteral("company"));
    const QString cut = baseNumber(QStringLiteral("company"), 65);
    for (const QString& point : points) {
        makeEarlier(QStringLiteral("demo.fdb"), QStringLiteral("company"), cut);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZQ_TEST_KILL"), point);
        env.insert(QStringLiteral("ZQ_INI"), iniPath);
        env.insert(QStringLiteral("ZQ_TEST_DB"), folder.file(QStringLiteral("demo.fdb")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DatabaseUpgradeChild.OpensTheCompanyUntilKilled")});
        ASSERT_TRUE(child.waitForFinished(300000)) << point.toStdString();
        if (!point.startsWith(QLatin1String("ms "))) {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit)
                << point.toStdString() << child.readAll().right(2000).toStdString();
        }
        const QStringList backupsAfterKill = backups();
        bool marked = false;
        {
            Database db = owner(QStringLiteral("demo.fdb"));
            // The rows that say an upgrade is under way from its backup.
            const QString underWay =
                QStringLiteral("SKRIPT STARTING WITH '%1'").arg(zq::db::kUpgradeUnderWay);
            marked =
                !rows(db, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU WHERE ") + underWay).isEmpty();
            if (!point.startsWith(QLatin1String("ms "))) {
                EXPECT_TRUE(marked) << point.toStdString();
            }
            const auto recorded =
                rows(db, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU WHERE NOT ") + underWay);
            std::vector<SchemaScript> reached;
            const SchemaRunner all = zq::maindata::demoCompanyRunner(false);
            for (const SchemaScript& s : all.scripts())
                if (recorded.contains(s.name))
                    reached.push_back(s);
            // The same scripts run uncut from the same start.
            makeEarlier(QStringLiteral("reached.fdb"), QStringLiteral("company"), cut);
            Database same = owner(QStringLiteral("reached.fdb"));
            SchemaRunner(std::move(reached)).apply(same);
            QStringList killed = history(db);
            killed.removeIf(
                [](const QString& row) { return row.startsWith(QLatin1String(zq::db::kUpgradeUnderWay)); });
            EXPECT_EQ(metadata(db) + killed, metadata(same) + history(same)) << point.toStdString();
        }
        EXPECT_EQ(openFails(true).toStdString(), "") << point.toStdString();
        closeAll();
        EXPECT_EQ(state(QStringLiteral("demo.fdb")).join(u'\n').toStdString(),
                  current.join(u'\n').toStdString())
            << point.toStdString();
        // The open that finished the upgrade went on from the killed one's
        // backup, and left a file the engine's validation finds clean.
        if (marked) {
            EXPECT_EQ(backups(), backupsAfterKill) << point.toStdString();
        }
        EXPECT_EQ(zq::test::validationReport(folder.file(QStringLiteral("demo.fdb"))).toStdString(), "")
            << point.toStdString() << (marked ? " (marked)" : " (not marked)");
    }
}

// The child of DatabaseUpgradeDuring: the second program's open, while the
// test upgrades a database of the installation ZQ_INI names; it prints the
// message that turned it away.
TEST(DatabaseUpgradeChild, OpensDuringAnotherProgramsUpgrade) {
    if (!qEnvironmentVariableIsSet("ZQ_TEST_SECOND_OPEN"))
        GTEST_SKIP() << "run by DatabaseUpgradeDuring.ASecondOpenDuringTheUpgradeIsToldToWait";
    const QString seen = secondOpen();
    QFile out;
    ASSERT_TRUE(out.open(stdout, QIODevice::WriteOnly));
    out.write("SEEN: " + seen.section(u'\n', 0, 0).toUtf8() + '\n');
}

} // namespace
