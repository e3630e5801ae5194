/*
 * Provokes real failures on an embedded database and checks the sentence the user would read in
 * message(). Two tests build a database in a temporary folder, commit the objects they need and
 * run a table of failing statements one after another in a single transaction; the third attaches
 * a file that is not there. The engine's own wording is looked for in detail(), apart from the
 * message. The order matters: what the statements run into must be committed before the
 * transaction under test begins.
 */
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zq::db;
using zq::util::EZQError;

namespace {

// What the user reads of a failure the database reports: the database's
// own rule text, and the clean sentences by the error codes.
TEST(DbErrorMessage, TheUserReadsTheRuleOrTheCleanSentence) {
    zq::test::TempFolder folder;
    Database db = zq::test::createEmbedded(folder);
    {
        Transaction tr(db);
        Query(tr, QStringLiteral("CREATE EXCEPTION E_REEGEL 'Vaikimisi tekst'")).execute();
        Query(tr, QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY)")).execute();
        tr.commit();
    }
    {
        // Committed so that the third case below meets an existing key 1.
        Transaction tr(db);
        Query(tr, QStringLiteral("INSERT INTO U VALUES (1)")).execute();
        tr.commit();
    }
    // The first case gives the exception a text of its own; the second gives none and falls back
    // on the text stored with E_REEGEL.
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_REEGEL 'Seda ei tohi'; END", "Seda ei tohi"},
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_REEGEL; END", "Vaikimisi tekst"},
        {"INSERT INTO U VALUES (1)", "Sellise võtmega kirje on juba olemas"},
    };
    // A failed statement is undone alone, so the transaction stays usable for the next case.
    Transaction tr(db);
    for (const auto& c : cases) {
        try {
            Query(tr, QString::fromUtf8(c.sql)).execute();
            // Reached when the statement did not fail. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << c.sql;
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << e.detail().toStdString();
        }
    }
}

// A write the user's rights do not allow reads in Estonian, naming what
// could not be changed; the engine's own text stays in the detail.
TEST(DbErrorMessage, ARefusedWriteSaysTheRightsAllowOnlyReading) {
    zq::test::TempFolder folder;
    {
        // The owner's connection ends with this block. Only SELECT is granted, and only on FIRMAD
        // and FIRMA_NIMED; SALAJANE, the procedure and the generator get no grant, which the cases
        // below rely on.
        Database owner = zq::test::createEmbedded(folder);
        for (const char* sql : {"CREATE TABLE FIRMAD (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(20))",
                                "CREATE TABLE SALAJANE (ID INTEGER)", "CREATE GENERATOR GEN_FIRMAD",
                                "CREATE PROCEDURE FIRMA_UUS AS BEGIN END",
                                "CREATE VIEW FIRMA_NIMED AS "
                                "SELECT NIMI FROM FIRMAD",
                                "INSERT INTO FIRMAD VALUES (1, 'Demo')", "GRANT SELECT ON FIRMAD TO LUGEJA1",
                                "GRANT SELECT ON FIRMA_NIMED TO LUGEJA1"})
            zq::test::execCommitted(owner, sql);
    }
    ConnectionParams reader = zq::test::embeddedParams(folder);
    // Another user on the same database, so the engine checks the grants made above.
    reader.user = QStringLiteral("LUGEJA1");
    Database db = Database::attach(reader);
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE FIRMAD SET NIMI = 'Uus'",
         "Tabeli FIRMAD andmeid ei saa muuta: kasutaja õigused lubavad neid ainult lugeda"},
        {"INSERT INTO FIRMAD VALUES (2, 'Teine')",
         "Tabeli FIRMAD andmeid ei saa lisada: kasutaja õigused lubavad neid ainult lugeda"},
        {"DELETE FROM FIRMAD",
         "Tabeli FIRMAD andmeid ei saa kustutada: kasutaja õigused lubavad neid ainult lugeda"},
        // the engine names a view as a table
        {"UPDATE FIRMA_NIMED SET NIMI = 'Uus'",
         "Tabeli FIRMA_NIMED andmeid ei saa muuta: kasutaja õigused lubavad neid ainult lugeda"},
        {"SELECT ID FROM SALAJANE", "Tabeli SALAJANE andmeid ei saa lugeda: kasutaja õigustest ei piisa"},
        {"EXECUTE PROCEDURE FIRMA_UUS",
         "Protseduuri FIRMA_UUS ei saa käivitada: kasutaja õigustest ei piisa"},
        {"SELECT NEXT VALUE FOR GEN_FIRMAD FROM RDB$DATABASE",
         "Generaatorit GEN_FIRMAD ei saa kasutada: kasutaja õigused lubavad andmeid ainult lugeda"},
    };
    Transaction tr(db);
    for (const auto& c : cases) {
        try {
            // Built inside the try because the engine may refuse the statement while it is
            // prepared, before execute runs.
            Query q(tr, QString::fromUtf8(c.sql));
            q.execute();
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.sql;
            EXPECT_TRUE(e.detail().contains(QStringLiteral("no permission for"))) << e.detail().toStdString();
        }
    }
    // What the rights allow still works.
    Query q(tr, QStringLiteral("SELECT NIMI FROM FIRMAD"));
    // After seven refused statements the same transaction still reads the table.
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Demo"));
}

TEST(DbErrorMessage, AFileThatCannotBeOpenedIsNamedWithTheOperation) {
    zq::test::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("puudub.fdb"));
    try {
        Database::attach(embeddedOwnerParams(missing));
        ADD_FAILURE() << "a missing database opened";
    } catch (const EZQError& e) {
        // The folder differs from run to run, so the test checks the start of the sentence and the
        // file name and leaves the path between them open.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Andmebaasi faili ei saa avada: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("puudub.fdb"))) << e.message().toStdString();
    }
}

} // namespace
