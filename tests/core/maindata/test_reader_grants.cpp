#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "tests/support/earlier_schema.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_installation.h"

#include <QRegularExpression>
#include <QSet>

using namespace zq::test;

// What a company's reader may do in the central database, and in a company
// database under its read-only role, checked two ways: over the rights a
// fresh database records, and by a direct connection that tries every write
// a user with a database tool could try.

namespace {

constexpr std::intptr_t kIscNoPriv = 335544352;

// The reader's only writes in the central database: its report parameter
// sets (the report windows a reader runs offer to save them).
const QSet<QString> kCentralReaderWrites = {
    QStringLiteral("INSERT ARU_MEM"), QStringLiteral("UPDATE ARU_MEM"), QStringLiteral("DELETE ARU_MEM")};
const QSet<QString> kCentralReaderGenerators = {QStringLiteral("GEN_ARU_MEM_ID")};
// The central procedures the accountant role may run that only read.
const QSet<QString> kCentralReadingProcedures = {QStringLiteral("FIR_MOODUL_LUKUS_KUNI"),
                                                 QStringLiteral("GET_EMTAK_PATH_NAME"),
                                                 QStringLiteral("GET_VAL_KURSS"),
                                                 QStringLiteral("KERI_KUUPAEVA"),
                                                 QStringLiteral("KORSS_OK"),
                                                 QStringLiteral("VALI_SOLTUVAD_KONTOD")};
// ... and those that write, which the reader may not run.
const QSet<QString> kCentralWritingProcedures = {QStringLiteral("FIR_LUKK_INS_UPD")};
// Functions every user may call; each only computes or reads.
const QSet<QString> kCentralPublicFunctions = {QStringLiteral("ROUNDCENT"), QStringLiteral("ESITUS_SUM"),
                                               QStringLiteral("ESITUS_SUMD"), QStringLiteral("ZQ_ON_ADMIN")};

QStringList column(zq::db::Transaction& tr, const QString& sql) {
    QStringList out;
    zq::db::Query q(tr, sql);
    q.open();
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// "PRIVILEGE OBJECT" of what RDB$USER_PRIVILEGES records for a role.
QSet<QString> recordedRights(zq::db::Database& db, const QString& role) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const QStringList rows = column(
        tr, QStringLiteral(
                "SELECT TRIM(RDB$PRIVILEGE) || ' ' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                "WHERE RDB$USER = '%1' AND RDB$USER_TYPE = 13")
                .arg(role));
    return {rows.cbegin(), rows.cend()};
}

QSet<QString> objectsWith(const QSet<QString>& rights, const QString& privilege) {
    QSet<QString> out;
    for (const QString& r : rights)
        if (r.startsWith(privilege + u' '))
            out << r.mid(privilege.size() + 1);
    return out;
}

// The write statements, procedure and function calls and generator steps a
// database offers, each with a text that the server checks the rights of when
// it is prepared (so nothing is written: the writes also match no row).
struct Attempt {
    QString name; // "INSERT T", "EXECUTE P", "FUNCTION F", "GEN_ID G", "SELECT T"
    QString sql;
};

QString params(int count) {
    QStringList p;
    for (int i = 1; i <= count; ++i)
        p << QStringLiteral(":P%1").arg(i);
    return p.isEmpty() ? QString() : u'(' + p.join(QStringLiteral(", ")) + u')';
}

std::vector<Attempt> attempts(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    std::vector<Attempt> out;
    for (const QString& t : column(tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        const QStringList cols = column(
            tr, QStringLiteral("SELECT RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                               "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' "
                               "AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION")
                    .arg(t));
        out.push_back(
            {QStringLiteral("INSERT ") + t, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)});
        if (!cols.isEmpty())
            out.push_back({QStringLiteral("UPDATE ") + t,
                           QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(t, cols.first())});
        out.push_back({QStringLiteral("DELETE ") + t, QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(t)});
        out.push_back({QStringLiteral("SELECT ") + t, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t)});
    }
    // Name and input count of each routine of the database.
    const auto routines = [&](const QString& sql) {
        std::vector<std::pair<QString, int>> found;
        zq::db::Query q(tr, sql);
        q.open();
        while (q.next())
            found.emplace_back(q.value(0).toString().trimmed(), q.value(1).toInt());
        return found;
    };
    for (const auto& [p, n] : routines(QStringLiteral(
             "SELECT P.RDB$PROCEDURE_NAME, (SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS A WHERE "
             "A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME AND A.RDB$PARAMETER_TYPE = 0 AND "
             "A.RDB$PACKAGE_NAME "
             "IS NULL) FROM RDB$PROCEDURES P WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PACKAGE_NAME "
             "IS NULL")))
        out.push_back(
            {QStringLiteral("EXECUTE ") + p, QStringLiteral("EXECUTE PROCEDURE %1%2").arg(p, params(n))});
    for (const auto& [f, n] : routines(QStringLiteral(
             "SELECT F.RDB$FUNCTION_NAME, (SELECT COUNT(*) FROM RDB$FUNCTION_ARGUMENTS A WHERE "
             "A.RDB$FUNCTION_NAME = F.RDB$FUNCTION_NAME AND A.RDB$ARGUMENT_NAME IS NOT NULL AND "
             "A.RDB$PACKAGE_NAME IS NULL) FROM RDB$FUNCTIONS F WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND "
             "F.RDB$PACKAGE_NAME IS NULL")))
        out.push_back(
            {QStringLiteral("FUNCTION ") + f,
             QStringLiteral("SELECT %1%2 FROM RDB$DATABASE").arg(f, n ? params(n) : QStringLiteral("()"))});
    for (const QString& g : column(tr, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
        out.push_back(
            {QStringLiteral("GEN_ID ") + g, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(g)});
    return out;
}

// Prepares each attempt that the owner can prepare on the connection and
// answers the names of those the server accepted. A refusal must be the
// missing right, not a statement the server could not make sense of.
QSet<QString> accepted(zq::db::Database& owner, zq::db::Database& user, const std::vector<Attempt>& all) {
    QSet<QString> out;
    zq::db::Transaction ownerTr(owner);
    zq::db::Transaction userTr(user);
    ownerTr.start();
    userTr.start();
    for (const Attempt& a : all) {
        try {
            zq::db::Query(ownerTr, a.sql).prepare();
        } catch (const zq::db::DbError&) {
            continue; // a view that cannot be written, say
        }
        try {
            zq::db::Query(userTr, a.sql).prepare();
            out << a.name;
        } catch (const zq::db::DbError& e) {
            EXPECT_TRUE(e.hasCode(kIscNoPriv)) << a.sql.toStdString() << ": " << e.what();
        }
    }
    userTr.rollback();
    ownerTr.rollback();
    return out;
}

QSet<QString> withPrefix(const QSet<QString>& names, const QString& prefix) {
    QSet<QString> out;
    for (const QString& n : names)
        if (n.startsWith(prefix))
            out << n.mid(prefix.size());
    return out;
}

// The procedures whose text writes or calls out: a write statement, a
// generator step, a call of another procedure or a dynamic statement. Those
// a reader may run need a look each.
QSet<QString> writingProcedures(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    QSet<QString> out;
    zq::db::Query q(tr,
                    QStringLiteral("SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"));
    static const QRegularExpression writeText(
        QStringLiteral(
            "\\b(INSERT\\s+INTO|UPDATE\\s+\\w+\\s+SET|UPDATE\\s+OR\\s+INSERT|DELETE\\s+FROM|MERGE\\s+INTO|"
            "EXECUTE\\s+STATEMENT|EXECUTE\\s+PROCEDURE|GEN_ID|NEXT\\s+VALUE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    q.open();
    while (q.next())
        if (writeText.match(q.value(1).toString()).hasMatch())
            out << q.value(0).toString().trimmed();
    return out;
}

// Sorted and joined, for the messages of the checks.
std::string joined(const QSet<QString>& names) {
    QStringList l(names.cbegin(), names.cend());
    l.sort();
    return l.join(QStringLiteral(", ")).toStdString();
}

QSet<QString> writes(const QSet<QString>& names) {
    QSet<QString> out;
    for (const QString& n : names)
        if (n.startsWith(QStringLiteral("INSERT ")) || n.startsWith(QStringLiteral("UPDATE ")) ||
            n.startsWith(QStringLiteral("DELETE ")))
            out << n;
    return out;
}

// --- the rights a fresh central database records --------------------------

class ReaderRightsTest : public ::testing::Test {
protected:
    void SetUp() override { central = databaseFromSchema(folder, {QStringLiteral("central")}); }
    TempFolder folder;
    zq::db::Database central;
};

TEST_F(ReaderRightsTest, TheCentralReaderRoleReadsWhatTheAccountantReadsAndWritesOnlyItsAllowedList) {
    const QString reader = zq::maindata::TdmMainData::ReaderRoleName;
    const QSet<QString> r = recordedRights(central, reader);
    const QSet<QString> acc = recordedRights(central, QStringLiteral("ACCOUNTANT"));
    ASSERT_FALSE(r.isEmpty());

    // No write but the report parameter sets.
    QSet<QString> w;
    for (const auto& [p, statement] : {std::pair{"I", "INSERT "}, {"U", "UPDATE "}, {"D", "DELETE "}})
        for (const QString& t : objectsWith(r, QString::fromLatin1(p)))
            w << QString::fromLatin1(statement) + t;
    EXPECT_EQ(joined(w), joined(kCentralReaderWrites));
    EXPECT_TRUE(objectsWith(r, QStringLiteral("R")).isEmpty()); // references
    EXPECT_EQ(joined(objectsWith(r, QStringLiteral("G"))), joined(kCentralReaderGenerators));
    EXPECT_EQ(joined(objectsWith(r, QStringLiteral("X"))), joined(kCentralReadingProcedures));

    // Everything the accountant reads, the reader reads: a table granted to
    // the accountant and not to the reader fails here.
    const QSet<QString> missing = objectsWith(acc, QStringLiteral("S")) - objectsWith(r, QStringLiteral("S"));
    EXPECT_TRUE(missing.isEmpty()) << joined(missing);
    // Every procedure the accountant runs is either one that only reads (the
    // reader runs it too) or one known to write: a new one needs a decision.
    const QSet<QString> undecided =
        objectsWith(acc, QStringLiteral("X")) - kCentralReadingProcedures - kCentralWritingProcedures;
    EXPECT_TRUE(undecided.isEmpty()) << joined(undecided);
}

// A central database of a version before the reader role, with the readers
// of then (granted the accountant role), brought up to date as an opening
// program does: who reads in every company he has moves to the reader role.
TEST(ReaderRoleUpgradeTest, AReaderInEveryCompanyMovesFromTheAccountantRole) {
    TempFolder folder;
    zq::test::makeEarlierDatabase(folder, QStringLiteral("central.fdb"), QStringLiteral("central"),
                                  QStringLiteral("4789"), false);
    zq::db::Database db =
        zq::db::Database::attach(zq::db::embeddedOwnerParams(folder.file(QStringLiteral("central.fdb"))));
    execAsOwner(
        db, {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FILE_NAME) VALUES ('A', 'A', 'a.fdb')"),
             QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FILE_NAME) VALUES ('B', 'B', 'b.fdb')")});
    struct User {
        const char* name;
        QList<int> lugeja; // per company A, B
        int isAdmin;
        bool moves;
    };
    const User users[] = {
        {"LUGEJA_A", {1}, 0, true},       // a reader of his one company
        {"LUGEJA_AB", {1, 1}, 0, true},   // a reader of both
        {"SEGA_AB", {1, 0}, 0, false},    // full work in B
        {"RAAMATUPIDAJA", {0}, 0, false}, // an accountant
        {"ADMIN_LUGEJA", {1}, 1, false},  // an administrator
        {"ILMA_FIRMATA", {}, 0, false},   // no company at all
    };
    for (const User& u : users) {
        const QString name = QString::fromLatin1(u.name);
        execAsOwner(
            db, {QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, IS_ADMIN) VALUES (:U, :K, :A)")},
            {{QStringLiteral("U"), name},
             {QStringLiteral("K"), name.left(10)},
             {QStringLiteral("A"), u.isAdmin}});
        for (int i = 0; i < u.lugeja.size(); ++i)
            execAsOwner(db,
                        {QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME, LUGEJA) "
                                        "VALUES (:U, :F, 'ACCOUNTANT', :L)")},
                        {{QStringLiteral("U"), name},
                         {QStringLiteral("F"), QString(QChar(u'A' + i))},
                         {QStringLiteral("L"), u.lugeja[i]}});
        execAsOwner(db, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(name)});
    }
    currentScripts(QStringLiteral("central"), false).apply(db);

    const auto roles = [&](const QString& user) {
        return selectAsOwner(
                   db,
                   QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME), ',') FROM (SELECT RDB$RELATION_NAME "
                                  "FROM RDB$USER_PRIVILEGES WHERE RDB$USER = :U AND RDB$PRIVILEGE = 'M' "
                                  "ORDER BY 1)"),
                   {{QStringLiteral("U"), user}})
            .toString();
    };
    for (const User& u : users) {
        SCOPED_TRACE(u.name);
        EXPECT_EQ(roles(QString::fromLatin1(u.name)),
                  u.moves ? QStringLiteral("LUGEJA") : QStringLiteral("ACCOUNTANT"));
    }
}

// --- a direct connection as the reader, on the private test server --------

class ReaderDirectConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        site.emplace(*server, QStringLiteral("rg"), true);
        reader = QStringLiteral("RGL") + site->tag;
        site->addUser({.name = reader,
                       .password = QStringLiteral("Luge1ja"),
                       .firstName = QStringLiteral("Lugeja"),
                       .centralRole = QStringLiteral("LUGEJA"),
                       .companyRole = QStringLiteral("ACCOUNTANT"),
                       .reader = 1});
    }
    void TearDown() override {
        for (zq::db::Database* db : {&readerCentral, &readerCompany})
            if (db->isAttached())
                db->detach();
        site.reset();
    }
    zq::db::Database connectAsReader(const QString& file) {
        zq::db::ConnectionParams p;
        p.database = server->connectionString(file);
        p.user = reader;
        p.password = QStringLiteral("Luge1ja");
        p.role = QStringLiteral("LUGEJA");
        return zq::db::Database::attach(p);
    }

    std::optional<TestServer> server;
    std::optional<ServerInstallation> site;
    QString reader;
    zq::db::Database readerCentral, readerCompany;
};

TEST_F(ReaderDirectConnectionTest, TheReaderCanWriteNothingInTheCentralDatabaseButItsParameterSets) {
    readerCentral = connectAsReader(site->centralFile);
    EXPECT_EQ(selectAsOwner(readerCentral, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"))
                  .toString()
                  .trimmed(),
              QStringLiteral("LUGEJA"));
    const std::vector<Attempt> all = attempts(site->central);
    const QSet<QString> ok = accepted(site->central, readerCentral, all);

    EXPECT_EQ(joined(writes(ok)), joined(kCentralReaderWrites));
    EXPECT_EQ(joined(withPrefix(ok, QStringLiteral("EXECUTE "))), joined(kCentralReadingProcedures));
    EXPECT_TRUE(writingProcedures(site->central).contains(QStringLiteral("FIR_LUKK_INS_UPD")));
    EXPECT_EQ(joined(withPrefix(ok, QStringLiteral("EXECUTE ")) & writingProcedures(site->central)), "");
    EXPECT_EQ(joined(withPrefix(ok, QStringLiteral("FUNCTION "))), joined(kCentralPublicFunctions));
    EXPECT_EQ(joined(withPrefix(ok, QStringLiteral("GEN_ID "))), joined(kCentralReaderGenerators));
    // The reader reads all the accountant reads.
    const QSet<QString> unread =
        objectsWith(recordedRights(site->central, QStringLiteral("ACCOUNTANT")), QStringLiteral("S")) -
        withPrefix(ok, QStringLiteral("SELECT "));
    EXPECT_TRUE(unread.isEmpty()) << joined(unread);

    // What the issue was about, done for real: a rate, the financial years,
    // the company row. And the allowed write works end to end.
    for (const QString& sql :
         {QStringLiteral("DELETE FROM VAL_KURSS"), QStringLiteral("DELETE FROM MAJ_AASTAD"),
          QStringLiteral("UPDATE FIRMAD SET NIMI = 'X'"), QStringLiteral("DELETE FROM FIR_EDI_KONTOD"),
          QStringLiteral("DELETE FROM KONTEERINGUD")}) {
        SCOPED_TRACE(sql.toStdString());
        try {
            execAsOwner(readerCentral, {sql});
            ADD_FAILURE() << "not refused";
        } catch (const zq::db::DbError& e) {
            EXPECT_TRUE(e.hasCode(kIscNoPriv)) << e.what();
        }
    }
    EXPECT_NO_THROW(
        execAsOwner(readerCentral, {QStringLiteral("INSERT INTO ARU_MEM (ARU_TYYP, ARU_MEM_NIMI, FIR_KOOD) "
                                                   "VALUES ('KUJUARU', 'Lugeja komplekt', 'DEMO')")}));
    EXPECT_EQ(
        selectAsOwner(site->central,
                      QStringLiteral("SELECT MADE_BY FROM ARU_MEM WHERE ARU_MEM_NIMI = 'Lugeja komplekt'"))
            .toString()
            .trimmed(),
        reader);
}

// The company database's read-only role, tried the same way. Its writes are
// those of reading itself: the reader's own acknowledgements of attachments
// (ATTD_OTSUSTA changes only the caller's row), the log of the stock
// documents printed, saved or mailed, the log and temporary account lists of
// a debts report run, and the folding of posted turnovers into their monthly and daily sums
// (KONTO_*KAIBED_KOONDA), which changes no total. The two dynamic statements
// only select.
TEST_F(ReaderDirectConnectionTest, TheReaderWritesInTheCompanyDatabaseOnlyWhatReadingNeeds) {
    readerCompany = connectAsReader(site->companyFile);
    const QSet<QString> ok = accepted(site->company, readerCompany, attempts(site->company));
    EXPECT_EQ(joined(writes(ok)), "DELETE TEMP_D_K_VOLG_REF_K, INSERT ARU_REG, INSERT ATTD_DOKUMENT_TUTVU, "
                                  "INSERT L_DOK_LOG, INSERT TEMP_D_K_VOLG_REF_K, UPDATE ATTD_DOKUMENT_TUTVU");
    EXPECT_EQ(joined(withPrefix(ok, QStringLiteral("EXECUTE ")) & writingProcedures(site->company)),
              "ATTD_OTSUSTA, KONTOD_KAIBMIKULE_K_L, KONTO_ALLKONTO_RESK_L, KONTO_KAIBED_KOONDA, "
              "KONTO_PAEVAKAIBED_KOONDA");
}

} // namespace
