// Databases as users hold them: each kept schema state (the scripts of a
// commit that users installed, tests/support/schema_states) is made into a
// central database, a demo company and a leasing company, given rows of its
// own, and upgraded by today's scripts as an administrator's open does. The
// result must be what a new database of today is, with the rows kept, a
// posting after the upgrade folded into the turnover like one before it, and
// a file the engine's validation finds clean.

#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata.h"
#include "core/maindata/schema_open.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/earlier_scripts.h"
#include "tests/support/kept_schema_states.h"
#include "tests/support/schema_metadata.h"
#include "tests/support/server_installation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using zq::db::Database;
using zq::db::SchemaRunner;

namespace {

// One database of an installation: its file, the kind the program opens it
// as, and how a new one is made today.
struct DatabaseKind {
    const char* file;
    const char* openAs;
    zq::test::KeptDatabase kept;
    SchemaRunner (*today)();
};

const std::vector<DatabaseKind>& databaseKinds() {
    static const std::vector<DatabaseKind> kinds{
        {"central.fdb", "central", zq::test::KeptDatabase::Central,
         [] { return zq::test::currentScripts(QStringLiteral("central"), true); }},
        {"demo.fdb", "company", zq::test::KeptDatabase::DemoCompany,
         [] { return zq::maindata::demoCompanyRunner(false); }},
        {"liising.fdb", "company", zq::test::KeptDatabase::LeasingCompany,
         [] { return zq::maindata::demoCompanyRunner(true); }},
    };
    return kinds;
}

QString one(Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, sql).toString().trimmed();
}

void exec(Database& db, const QString& sql) {
    zq::db::Transaction tr(db);
    zq::db::Query(tr, sql).execute();
    tr.commit();
}

bool hasTable(Database& db, const char* table) {
    return !one(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                        .arg(QLatin1String(table)))
                .isEmpty();
}

// The turnover the trial balance reads for an account, on its debit side.
QString turnover(Database& db, const QString& account) {
    return one(db,
               QStringLiteral("SELECT CAST(COALESCE(SUM(D_SUM), 0) AS VARCHAR(40)) FROM KONTO_KAIBED WHERE "
                              "KONTO_NR = '%1'")
                   .arg(account));
}

// A valid journal entry (state 0) of one debit and one credit row, as a
// user's posting leaves it; the posting triggers add it to the turnover and the commit folds it.
void post(Database& db, int number, const QString& debit, const QString& credit, const char* amount) {
    zq::db::Transaction tr(db);
    zq::db::Query(tr,
                  QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                                 "DOK_KUUP, KANDE_SELGITUS) VALUES (%1, %1, 1, 0, DATE '2026-12-15', "
                                 "DATE '2026-12-15', 'Enne uuendamist')")
                      .arg(number))
        .execute();
    zq::db::Query(tr,
                  QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, STATE, "
                                 "KANDE_KUUP, KANDE_NR, REA_SELGITUS) VALUES (%1, %1, '%2', %3, 0, 0, "
                                 "DATE '2026-12-15', %1, 'deebet')")
                      .arg(number)
                      .arg(debit, QLatin1String(amount)))
        .execute();
    zq::db::Query(tr,
                  QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, STATE, "
                                 "KANDE_KUUP, KANDE_NR, REA_SELGITUS) VALUES (%2, %1, '%3', 0, %4, 0, "
                                 "DATE '2026-12-15', %1, 'kreedit')")
                      .arg(number)
                      .arg(number + 1)
                      .arg(credit, QLatin1String(amount)))
        .execute();
    tr.commit();
}

// What the test added, as it reads back.
QStringList addedRows(Database& db, bool company) {
    if (!company)
        return zq::test::sortedRows(db, QStringLiteral("SELECT KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI FROM "
                                                       "KASUTAJAD WHERE KASUTAJA = 'VANA_KASUTAJA'"));
    return zq::test::sortedRows(db, QStringLiteral("SELECT 'P', PART_ID, NIMI, REGNR FROM PARTNER WHERE "
                                                   "PART_ID = 990001")) +
           zq::test::sortedRows(db, QStringLiteral("SELECT 'K', R.REA_ID, R.KONTO_NR, R.D_SUM, R.K_SUM, "
                                                   "H.KANDE_NR, H.KANDE_KUUP FROM KANDE_READ R JOIN "
                                                   "KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE "
                                                   "R.HEAD_ID = 990001"));
}

class KeptSchemaState : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { ASSERT_TRUE(state.ok()) << GetParam(); }
    // The database as that state's program made it.
    void makeAsThen(const DatabaseKind& kind) {
        ASSERT_TRUE(state.makeFile(kind.kept, folder.file(QString::fromLatin1(kind.file))));
    }
    Database owner(const DatabaseKind& kind) {
        return Database::attach(zq::db::embeddedOwnerParams(folder.file(QString::fromLatin1(kind.file))));
    }

    zq::test::TempFolder folder;
    zq::test::KeptSchemaStateFolder state{GetParam()};
};

TEST_P(KeptSchemaState, UpgradesToWhatANewDatabaseIsWithItsRows) {
    for (const DatabaseKind& kind : databaseKinds()) {
        SCOPED_TRACE(kind.file);
        const bool company = QLatin1String(kind.openAs) == QLatin1String("company");
        ASSERT_NO_FATAL_FAILURE(makeAsThen(kind));
        QStringList added;
        QString debit, credit, before;
        bool turnovers = false;
        {
            Database db = owner(kind);
            if (!company) {
                exec(db,
                     QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI) VALUES "
                                    "('VANA_KASUTAJA', 'VANA1', 'Vana', 'Kasutaja')"));
            } else {
                exec(db, QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, REGNR) VALUES (990001, "
                                        "'Vana Partner OÜ', '10000001')"));
                const QStringList accounts = zq::test::sortedRows(
                    db, QStringLiteral("SELECT FIRST 2 KONTO_NR FROM KONTOPLAAN ORDER BY KONTO_NR"));
                ASSERT_EQ(accounts.size(), 2);
                debit = accounts[0];
                credit = accounts[1];
                turnovers = hasTable(db, "KONTO_KAIBED");
                if (turnovers)
                    before = turnover(db, debit);
                post(db, 990001, debit, credit, "123.45");
            }
            added = addedRows(db, company);
            ASSERT_FALSE(added.isEmpty());
        }

        const SchemaRunner runner = zq::maindata::openSchemaRunner(QString::fromLatin1(kind.openAs));
        const bool pending = [&] {
            Database db = owner(kind);
            return !runner.status(db).pending.isEmpty();
        }();
        const zq::db::SchemaUpgradeReport report = zq::db::upgradeSchema(
            runner, zq::db::embeddedOwnerParams(folder.file(QString::fromLatin1(kind.file))));
        // Today's own state has nothing to upgrade.
        EXPECT_EQ(report.backupFile.isEmpty(), !pending);

        {
            Database db = owner(kind);
            EXPECT_TRUE(
                zq::maindata::openSchemaRunner(QString::fromLatin1(kind.openAs)).status(db).upToDate());
            EXPECT_EQ(addedRows(db, company), added);
            const QString today = folder.file(QStringLiteral("today-") + QString::fromLatin1(kind.file));
            Database fresh = kind.today().createDatabase(zq::db::embeddedOwnerParams(today));
            const auto state = [](Database& d) {
                return (zq::test::schemaMetadata(d) +
                        zq::test::sortedRows(d, QStringLiteral("SELECT SKRIPT FROM ZQ_SCHEMA_AJALUGU")))
                    .join(u'\n')
                    .toStdString();
            };
            // As text, so that a difference shows which object it is.
            EXPECT_EQ(state(db), state(fresh));
            fresh.detach();
            if (company) {
                // The upgraded routines fold a new posting as the old ones
                // folded the one before the upgrade, and no fold failed.
                using zq::Decimal;
                const auto sum = [&] { return Decimal::fromString(turnover(db, debit)); };
                if (turnovers)
                    EXPECT_EQ(sum(), Decimal::fromString(before) + Decimal::fromString(u"123.45"));
                const Decimal upgraded = sum();
                post(db, 990101, debit, credit, "10.01");
                EXPECT_EQ(sum(), upgraded + Decimal::fromString(u"10.01"));
                EXPECT_EQ(one(db, QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED_KOONDA_VEAD")),
                          QStringLiteral("0"));
            }
        }
        EXPECT_EQ(zq::test::validationReport(folder.file(QString::fromLatin1(kind.file))).toStdString(), "");
    }
}

// The same company database on a Firebird server, upgraded through it by
// its owner, as an office's administrator's open does.
TEST_P(KeptSchemaState, UpgradesOnAServer) {
    const std::optional<zq::test::TestServer> server = zq::test::testServer();
    if (!server)
        GTEST_SKIP() << "no test server (run ./test.sh)";
    const DatabaseKind& kind = databaseKinds()[1];
    zq::db::ConnectionParams params;
    params.database = server->connectionString(
        QStringLiteral("kept_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10)));
    params.user = server->user;
    params.password = server->password;
    QStringList added;
    {
        Database db = state.make(kind.kept, params);
        exec(db,
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, REGNR) VALUES (990001, 'Vana Partner OÜ', "
                            "'10000001')"));
        const QStringList accounts = zq::test::sortedRows(
            db, QStringLiteral("SELECT FIRST 2 KONTO_NR FROM KONTOPLAAN ORDER BY KONTO_NR"));
        ASSERT_EQ(accounts.size(), 2);
        post(db, 990001, accounts[0], accounts[1], "123.45");
        added = addedRows(db, true);
    }
    const auto dropped = qScopeGuard([&] {
        try {
            Database::attach(params).drop();
        } catch (const zq::util::EZQError&) {
        }
    });
    const SchemaRunner runner = zq::maindata::openSchemaRunner(QStringLiteral("company"));
    zq::db::upgradeSchema(runner, params);
    Database db = Database::attach(params);
    EXPECT_TRUE(runner.status(db).upToDate());
    EXPECT_EQ(addedRows(db, true), added);
    EXPECT_EQ(zq::db::serverShutdownMode(db), 0);
    Database fresh =
        kind.today().createDatabase(zq::db::embeddedOwnerParams(folder.file(QStringLiteral("today.fdb"))));
    EXPECT_EQ(zq::test::schemaMetadata(db).join(u'\n').toStdString(),
              zq::test::schemaMetadata(fresh).join(u'\n').toStdString());
}

// An office's data on a server as the release left it: its administrator's
// login and company open, the path of all four programs, upgrade both
// through the server, with the backups the server wrote beside them, and
// the next login finds both as they are.
TEST_P(KeptSchemaState, TheAdministratorsOpenThroughAServerUpgradesBoth) {
    const std::optional<zq::test::TestServer> server = zq::test::testServer();
    if (!server)
        GTEST_SKIP() << "no test server (run ./test.sh)";
    zq::test::ServerInstallation site(*server, QStringLiteral("kept"), true, &state);
    site.addUserRows({.name = server->user.toUpper(),
                      .password = server->password,
                      .firstName = QStringLiteral("Admin"),
                      .isAdmin = 1,
                      .companyRole = QStringLiteral("ACCOUNTANT")});
    exec(site.company,
         QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, REGNR) VALUES (990001, 'Vana Partner OÜ', "
                        "'10000001')"));
    site.useIni();
    // Today's own state has nothing to upgrade, nor to back up.
    const bool centralPending =
        !zq::maindata::openSchemaRunner(QStringLiteral("central")).status(site.central).pending.isEmpty();
    const bool companyPending =
        !zq::maindata::openSchemaRunner(QStringLiteral("company")).status(site.company).pending.isEmpty();
    // The upgrade needs the databases to itself.
    site.central.detach();
    site.company.detach();
    const QDir serverData(server->dataDir);
    const auto backupsOf = [&](const QString& file) {
        return serverData.entryList({file + QStringLiteral(".*.fbk")}, QDir::Files);
    };
    {
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::maindata::TdmMainData dm;
        ASSERT_EQ(dm.Login(server->user, server->password, {}), zq::maindata::LoginResult::Ok)
            << dm.lastLoginError().toStdString();
        dm.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
        EXPECT_TRUE(dm.isFirmaOpen());
    }
    site.central = Database::attach(site.ownerParams(site.centralFile));
    site.company = Database::attach(site.ownerParams(site.companyFile));
    EXPECT_TRUE(zq::maindata::openSchemaRunner(QStringLiteral("central")).status(site.central).upToDate());
    EXPECT_TRUE(zq::maindata::openSchemaRunner(QStringLiteral("company")).status(site.company).upToDate());
    EXPECT_EQ(one(site.company, QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = 990001")),
              QStringLiteral("Vana Partner OÜ"));
    for (const auto& [file, pending] :
         {std::pair{site.centralFile, centralPending}, std::pair{site.companyFile, companyPending}}) {
        const QStringList made = backupsOf(file);
        EXPECT_EQ(made.size(), pending ? 1 : 0) << file.toStdString();
        for (const QString& b : made)
            QFile::remove(serverData.filePath(b));
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, KeptSchemaState, ::testing::ValuesIn(zq::test::keptSchemaStates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = "state_" + info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
