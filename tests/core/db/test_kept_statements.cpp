// A query asked to keep its select leaves it prepared on the database, once
// done with it, for the next query of the same text. These tests hold what
// that must not change: every query still reads what is there now, two live
// queries of one text never share a statement, a metadata change is not
// refused because of a kept statement, and nothing outlives its attachment.

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::db;

namespace {

class KeptStatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        zq::test::execCommitted(db, "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10))");
        zq::test::execCommitted(db, "INSERT INTO T VALUES (1, 'yks')");
        zq::test::execCommitted(db, "INSERT INTO T VALUES (2, 'kaks')");
        db.releaseKeptStatements();
    }

    // The statements the server holds prepared for this attachment, as its
    // monitoring tables count them (the counting statement itself among them).
    int serverStatements() {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        Query q(tr, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                   "CURRENT_CONNECTION"));
        q.setKeepPrepared(true);
        q.open();
        q.next();
        return q.value(0).toInt();
    }

    QStringList texts(const QString& sql, const QVariant& id = {}, bool keep = true) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        Query q(tr, sql);
        q.setKeepPrepared(keep);
        if (id.isValid())
            q.setParam(QStringLiteral("ID"), id);
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    zq::test::TempFolder folder;
    Database db;
};

const QString kSelectS = QStringLiteral("SELECT S FROM T WHERE ID >= :ID ORDER BY ID");

TEST_F(KeptStatementsTest, AQueryOfATextAskedBeforeReusesItsStatementAndReadsWhatIsThereNow) {
    serverStatements(); // the counter's own statement kept from here on
    const int before = serverStatements();
    EXPECT_EQ(texts(kSelectS, 1), (QStringList{QStringLiteral("yks"), QStringLiteral("kaks")}));
    EXPECT_EQ(serverStatements(), before + 1);
    EXPECT_EQ(db.keptStatementCount(), 2);

    zq::test::execCommitted(db, "INSERT INTO T VALUES (3, 'kolm')");
    const int afterInsert = serverStatements();
    EXPECT_EQ(afterInsert, before + 1); // a write is not kept
    // The same text again: no statement more on the server, the new row and
    // the new parameter value seen.
    EXPECT_EQ(texts(kSelectS, 2), (QStringList{QStringLiteral("kaks"), QStringLiteral("kolm")}));
    EXPECT_EQ(serverStatements(), afterInsert);
    // Another text is prepared anew; a query that does not ask keeps nothing.
    EXPECT_EQ(texts(QStringLiteral("SELECT S FROM T WHERE ID = 3")), QStringList{QStringLiteral("kolm")});
    EXPECT_EQ(serverStatements(), afterInsert + 1);
    EXPECT_EQ(texts(QStringLiteral("SELECT S FROM T WHERE ID = 1"), {}, false),
              QStringList{QStringLiteral("yks")});
    EXPECT_EQ(serverStatements(), afterInsert + 1);
    EXPECT_EQ(db.keptStatementCount(), 3);
}

TEST_F(KeptStatementsTest, TwoLiveQueriesOfOneTextEachHaveTheirOwnStatement) {
    texts(kSelectS, 1); // one kept
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    Query a(tr, kSelectS);
    Query b(tr, kSelectS);
    a.setKeepPrepared(true);
    b.setKeepPrepared(true);
    a.setParam(QStringLiteral("ID"), 1);
    b.setParam(QStringLiteral("ID"), 2);
    a.open();
    b.open();
    // Fetched by turns: a statement shared would have one cursor, the second
    // open closing the first.
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    EXPECT_EQ(a.value(0).toString(), QStringLiteral("yks"));
    EXPECT_EQ(b.value(0).toString(), QStringLiteral("kaks"));
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toString(), QStringLiteral("kaks"));
    EXPECT_FALSE(b.next());
    EXPECT_FALSE(a.next());
}

TEST_F(KeptStatementsTest, AMetadataChangeIsNotRefusedForAKeptStatement) {
    texts(kSelectS, 1);
    ASSERT_EQ(db.keptStatementCount(), 1);
    // Through a query: a prepared statement naming T would make the drop fail
    // at the commit ("object in use").
    Transaction tr(db);
    Query(tr, QStringLiteral("DROP TABLE T")).execute();
    EXPECT_EQ(db.keptStatementCount(), 0);
    // Nothing is kept while the change is open, however it is done.
    EXPECT_TRUE(texts(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                     "'T'"))
                    .size() == 1);
    EXPECT_EQ(db.keptStatementCount(), 0);
    EXPECT_NO_THROW(tr.commit());
    EXPECT_THROW(texts(kSelectS, 1), DbError);
    // After the commit statements are kept again.
    texts(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(db.keptStatementCount(), 1);
}

// Another connection's change of a trigger takes effect at once: a statement
// that writes is prepared anew each time, with the triggers of the moment,
// even when its query asks to keep it.
TEST_F(KeptStatementsTest, AWriteRunsTheTriggersAnotherConnectionLeftIt) {
    zq::test::execCommitted(db, "CREATE EXCEPTION E_KATSE 'katse'");
    zq::test::execCommitted(db, "CREATE TRIGGER T_KATSE FOR T BEFORE INSERT AS BEGIN IF (NEW.ID = 99) THEN "
                                "EXCEPTION E_KATSE; END");
    const QString insert = QStringLiteral("INSERT INTO T (ID, S) VALUES (:ID, 'x')");
    const auto insert99 = [&] {
        Transaction tr(db);
        Query q(tr, insert);
        q.setKeepPrepared(true);
        q.setParam(QStringLiteral("ID"), 99);
        q.execute();
        tr.commit();
    };
    EXPECT_THROW(insert99(), DbError);
    {
        Database other = Database::attach(zq::test::embeddedParams(folder));
        zq::test::execCommitted(other, "DROP TRIGGER T_KATSE");
    }
    EXPECT_NO_THROW(insert99());
    EXPECT_EQ(texts(QStringLiteral("SELECT S FROM T WHERE ID = 99")), QStringList{QStringLiteral("x")});
}

TEST_F(KeptStatementsTest, AChangeFromInsideABlockIsNotRefusedWhenItsTransactionSaysSo) {
    texts(kSelectS, 1);
    ASSERT_EQ(db.keptStatementCount(), 1);
    Transaction tr(db);
    tr.start();
    tr.noteMetadataChange();
    EXPECT_EQ(db.keptStatementCount(), 0);
    Query(tr, QStringLiteral("EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'DROP TABLE T'; END")).execute();
    Query(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).execute();
    EXPECT_EQ(db.keptStatementCount(), 0);
    EXPECT_NO_THROW(tr.commit());
    texts(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(db.keptStatementCount(), 1);
}

TEST_F(KeptStatementsTest, AMetadataChangeRolledBackOrLeftLetsKeepingResume) {
    for (const bool rollBack : {true, false}) {
        SCOPED_TRACE(rollBack ? "rolled back" : "transaction object gone");
        {
            Transaction tr(db);
            Query(tr, QStringLiteral("CREATE TABLE U (ID INTEGER)")).execute();
            texts(kSelectS, 1);
            EXPECT_EQ(db.keptStatementCount(), 0);
            if (rollBack)
                tr.rollback();
        }
        texts(kSelectS, 1);
        EXPECT_EQ(db.keptStatementCount(), 1);
        db.releaseKeptStatements();
    }
}

TEST_F(KeptStatementsTest, TheOldestGoBeyondTheBoundAndNoneOutlivesItsAttachment) {
    for (int i = 0; i < 70; ++i)
        texts(QStringLiteral("SELECT S FROM T WHERE ID = %1").arg(i));
    EXPECT_EQ(db.keptStatementCount(), 64);
    serverStatements();
    // 64 kept and the counting one taken out while it counts.
    EXPECT_EQ(serverStatements(), 64);

    // A query that outlives its database, and one that outlives its
    // transaction, free their statements without touching the attachment
    // (the sanitizer build checks the memory).
    auto tr = std::make_unique<Transaction>(db);
    Query outlivesTransaction(*tr, kSelectS);
    outlivesTransaction.setKeepPrepared(true);
    outlivesTransaction.setParam(QStringLiteral("ID"), 1);
    outlivesTransaction.open();
    tr.reset();
    Transaction last(db);
    Query outlivesDatabase(last, QStringLiteral("SELECT S FROM T"));
    outlivesDatabase.setKeepPrepared(true);
    outlivesDatabase.open();
    db.detach();
    EXPECT_EQ(db.keptStatementCount(), 0);
}

TEST_F(KeptStatementsTest, AStatementIsKeptOnTheDatabaseItWasPreparedOn) {
    zq::test::TempFolder otherFolder;
    Database other = zq::test::createEmbedded(otherFolder);
    zq::test::execCommitted(other, "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10))");
    zq::test::execCommitted(other, "INSERT INTO T VALUES (1, 'teine')");
    other.releaseKeptStatements();

    Transaction here(db, TransactionOptions::readCommittedReadOnly());
    Transaction there(other, TransactionOptions::readCommittedReadOnly());
    {
        Query q(here, kSelectS);
        q.setKeepPrepared(true);
        q.setParam(QStringLiteral("ID"), 1);
        q.open();
        ASSERT_TRUE(q.next());
        q.setTransaction(there);
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("teine"));
        // The first database's statement was freed when the query moved on.
        EXPECT_EQ(db.keptStatementCount(), 0);
    }
    EXPECT_EQ(db.keptStatementCount(), 0);
    EXPECT_EQ(other.keptStatementCount(), 1);
    EXPECT_EQ(texts(kSelectS, 1), (QStringList{QStringLiteral("yks"), QStringLiteral("kaks")}));
}

} // namespace
