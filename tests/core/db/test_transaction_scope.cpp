#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zq::util;

using namespace zq::db;

namespace {

class TransactionScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        Transaction tr(db);
        Query(tr, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)")).execute();
        tr.commit();
    }

    static void insert(Transaction& tr, int id) {
        Query q(tr, QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
        q.setParam(QStringLiteral("ID"), id);
        q.execute();
    }

    // The committed rows, as another transaction sees them.
    int committedRows() {
        Transaction other(db, TransactionOptions::readCommittedReadOnly());
        return selectValue(other, QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
    }

    static int rowsIn(Transaction& tr) {
        return selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
    }

    zq::test::TempFolder folder;
    Database db;
};

enum class Ending { Commit, Rollback, LeaveScope, Throw };

struct OwnCase {
    Ending ending;
    int committed;
};

// On an inactive transaction the scope owns what it starts: only commit()
// keeps the work; an explicit rollback, leaving the scope and a throwing
// body all roll it back, and the transaction ends in every case.
TEST_F(TransactionScopeTest, ItsOwnTransactionEndsAsTheScopeSays) {
    const OwnCase cases[] = {
        {Ending::Commit, 1}, {Ending::Rollback, 0}, {Ending::LeaveScope, 0}, {Ending::Throw, 0}};
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(int(c.ending));
        Transaction tr(db);
        try {
            TransactionScope scope(tr);
            EXPECT_TRUE(scope.ownsTransaction());
            EXPECT_TRUE(tr.isActive());
            insert(tr, 1);
            if (c.ending == Ending::Commit)
                scope.commit();
            else if (c.ending == Ending::Rollback)
                scope.rollback();
            else if (c.ending == Ending::Throw)
                throw std::runtime_error("body failed");
            EXPECT_EQ(scope.ownsTransaction(), c.ending == Ending::LeaveScope);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.ending, Ending::Throw);
        }
        EXPECT_FALSE(tr.isActive());
        EXPECT_EQ(committedRows(), c.committed);
        if (c.committed) {
            Transaction cleanup(db);
            Query(cleanup, QStringLiteral("DELETE FROM T")).execute();
            cleanup.commit();
        }
    }
}

// On a transaction the caller opened, every ending leaves it open with the
// caller's pending work and the scope's uncommitted; the caller's rollback
// still takes both back.
TEST_F(TransactionScopeTest, ACallersTransactionStaysOpenAndUncommitted) {
    for (Ending ending : {Ending::Commit, Ending::Rollback, Ending::LeaveScope, Ending::Throw}) {
        SCOPED_TRACE(int(ending));
        Transaction tr(db);
        tr.start();
        insert(tr, 1);
        try {
            TransactionScope scope(tr);
            EXPECT_FALSE(scope.ownsTransaction());
            insert(tr, 2);
            if (ending == Ending::Commit)
                scope.commit();
            else if (ending == Ending::Rollback)
                scope.rollback();
            else if (ending == Ending::Throw)
                throw std::runtime_error("body failed");
        } catch (const std::runtime_error&) {
        }
        ASSERT_TRUE(tr.isActive());
        EXPECT_EQ(rowsIn(tr), 2);
        EXPECT_EQ(committedRows(), 0);
        tr.rollback();
        EXPECT_EQ(committedRows(), 0);
    }
}

// The unit-of-work helper commits only what it started, and rolls back only
// that when its body throws.
TEST_F(TransactionScopeTest, InTransactionCommitsOnlyWhatItStarted) {
    Transaction own(db);
    EXPECT_EQ(inTransaction(own,
                            [&] {
                                insert(own, 1);
                                return 7;
                            }),
              7);
    EXPECT_FALSE(own.isActive());
    EXPECT_EQ(committedRows(), 1);

    Transaction callers(db);
    callers.start();
    inTransaction(callers, [&] { insert(callers, 2); });
    EXPECT_THROW(inTransaction(callers,
                               [&] {
                                   insert(callers, 3);
                                   throw std::runtime_error("body failed");
                               }),
                 std::runtime_error);
    ASSERT_TRUE(callers.isActive());
    EXPECT_EQ(committedRows(), 1);
    EXPECT_EQ(rowsIn(callers), 3);
    callers.rollback();
    EXPECT_EQ(committedRows(), 1);
}

// A body that ends the scope's own transaction behind its back is an error at
// the commit, not a silent success; the scope then has nothing left to end.
TEST_F(TransactionScopeTest, CommitAfterTheBodyEndedTheTransactionRaises) {
    Transaction tr(db);
    TransactionScope scope(tr);
    insert(tr, 1);
    tr.rollback();
    EXPECT_THROW(scope.commit(), EZQError);
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(committedRows(), 0);
}

// A transaction started again after the scope ended is the caller's.
TEST_F(TransactionScopeTest, TheTransactionCanBeStartedAgainAfterTheScope) {
    Transaction tr(db);
    {
        TransactionScope scope(tr);
        insert(tr, 1);
        scope.commit();
    }
    tr.start();
    {
        TransactionScope scope(tr);
        EXPECT_FALSE(scope.ownsTransaction());
        insert(tr, 2);
    }
    EXPECT_TRUE(tr.isActive());
    tr.commit();
    EXPECT_EQ(committedRows(), 2);
}

// --- a module's transaction that stays open between calls ---

enum class RetainingEnd { Commit, KeepPending, LeaveScope, Throw };

struct RetainingCase {
    RetainingEnd ending;
    bool startedBefore;
    int committed; // rows another transaction sees after the scope
    int pending;   // rows the transaction itself sees after the scope
};

// The retaining scope never ends its transaction: commit() keeps the
// operation's work, keepPending() leaves it uncommitted for the holder,
// and leaving without either (also by an exception) undoes what is pending,
// whether the scope started the transaction or found it open.
TEST_F(TransactionScopeTest, ARetainingScopeEndsItsOperationAndKeepsTheTransaction) {
    const RetainingCase cases[] = {
        {RetainingEnd::Commit, false, 1, 1},      {RetainingEnd::Commit, true, 1, 1},
        {RetainingEnd::KeepPending, false, 0, 1}, {RetainingEnd::KeepPending, true, 0, 1},
        {RetainingEnd::LeaveScope, false, 0, 0},  {RetainingEnd::LeaveScope, true, 0, 0},
        {RetainingEnd::Throw, false, 0, 0},       {RetainingEnd::Throw, true, 0, 0},
    };
    for (const RetainingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.ending) << (c.startedBefore ? " open" : " closed"));
        {
            Transaction clear(db);
            Query(clear, QStringLiteral("DELETE FROM T")).execute();
            clear.commit();
        }
        Transaction tr(db);
        if (c.startedBefore)
            tr.start();
        try {
            RetainingScope scope(tr);
            EXPECT_TRUE(tr.isActive());
            insert(tr, 1);
            if (c.ending == RetainingEnd::Commit)
                scope.commit();
            else if (c.ending == RetainingEnd::KeepPending)
                scope.keepPending();
            else if (c.ending == RetainingEnd::Throw)
                throw std::runtime_error("body failed");
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.ending, RetainingEnd::Throw);
        }
        ASSERT_TRUE(tr.isActive());
        EXPECT_EQ(committedRows(), c.committed);
        EXPECT_EQ(rowsIn(tr), c.pending);
        tr.commit();
    }
}

// A dataset's cursor on the module's transaction stays open through the
// scope's retaining end, failed or not.
TEST_F(TransactionScopeTest, ARetainingScopeKeepsTheModulesCursorsOpen) {
    Transaction tr(db);
    insert(tr, 1);
    insert(tr, 2);
    tr.commit();
    QueryDataSet rows(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    rows.open();
    ASSERT_TRUE(rows.isActive());
    {
        RetainingScope scope(tr);
        insert(tr, 3);
        scope.commit();
    }
    try {
        RetainingScope scope(tr);
        insert(tr, 4);
        throw std::runtime_error("body failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(rows.isActive());
    EXPECT_EQ(rows.value(QStringLiteral("ID")).toInt(), 1);
    rows.next();
    EXPECT_EQ(rows.value(QStringLiteral("ID")).toInt(), 2);
    rows.close();
    EXPECT_EQ(committedRows(), 3);
}

// A failing write of its own undoes only itself: the work pending before it
// is kept, the write's is rolled back and its failure passes on.
TEST_F(TransactionScopeTest, AFailingRetainingWriteUndoesOnlyItself) {
    Transaction tr(db);
    tr.start();
    insert(tr, 1);
    EXPECT_THROW(writeRetaining(tr,
                                [&] {
                                    insert(tr, 2);
                                    insert(tr, 2); // the key again
                                }),
                 EZQError);
    ASSERT_TRUE(tr.isActive());
    EXPECT_EQ(committedRows(), 1);
    EXPECT_EQ(rowsIn(tr), 1);
    writeRetaining(tr, [&] { insert(tr, 3); });
    EXPECT_EQ(committedRows(), 2);
    tr.commit();
}

} // namespace
