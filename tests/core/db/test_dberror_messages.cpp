#include "core/db/database.h"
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
        Transaction tr(db);
        Query(tr, QStringLiteral("INSERT INTO U VALUES (1)")).execute();
        tr.commit();
    }
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_REEGEL 'Seda ei tohi'; END", "Seda ei tohi"},
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_REEGEL; END", "Vaikimisi tekst"},
        {"INSERT INTO U VALUES (1)", "Sellise võtmega kirje on juba olemas"},
    };
    Transaction tr(db);
    for (const auto& c : cases) {
        try {
            Query(tr, QString::fromUtf8(c.sql)).execute();
            ADD_FAILURE() << c.sql;
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << e.detail().toStdString();
        }
    }
}

TEST(DbErrorMessage, AFileThatCannotBeOpenedIsNamedWithTheOperation) {
    zq::test::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("puudub.fdb"));
    try {
        Database::attach(embeddedOwnerParams(missing));
        ADD_FAILURE() << "a missing database opened";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Andmebaasi faili ei saa avada: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("puudub.fdb"))) << e.message().toStdString();
    }
}

} // namespace
