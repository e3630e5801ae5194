#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace zq::db;

namespace {

class SavepointScopeTest : public ::testing::Test {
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

    // The rows in T, as a list of ids in order, seen from tr or, without
    // one, what is committed.
    QString rows(Transaction& tr) {
        Query q(tr, QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T ORDER BY ID)"));
        q.open();
        return q.next() ? q.value(0).toString() : QString();
    }
    QString committedRows() {
        Transaction other(db, TransactionOptions::readCommittedReadOnly());
        return rows(other);
    }

    zq::test::TempFolder folder;
    Database db;
};

struct Case {
    const char* what;
    // Writes row 1 before the scopes, then runs the body on the open
    // transaction; the transaction is committed afterwards when it is
    // still active.
    std::function<void(Transaction&)> body;
    QString committed;
};

// Each case starts from row 1 written in an open transaction and shows what
// the scopes leave of the rows written inside them.
TEST_F(SavepointScopeTest, KeepsOrTakesBackTheWorkInsideIt) {
    const Case cases[] = {
        {"released",
         [](Transaction& tr) {
             SavepointScope sp(tr);
             insert(tr, 2);
             sp.release();
             EXPECT_FALSE(sp.isOpen());
         },
         QStringLiteral("1,2")},
        {"left unreleased",
         [](Transaction& tr) {
             SavepointScope sp(tr);
             insert(tr, 2);
         },
         QStringLiteral("1")},
        {"destroyed by an exception",
         [](Transaction& tr) {
             try {
                 SavepointScope sp(tr);
                 insert(tr, 2);
                 throw std::runtime_error("body failed");
             } catch (const std::runtime_error&) {
             }
             insert(tr, 3);
         },
         QStringLiteral("1,3")},
        {"rolled back on purpose",
         [](Transaction& tr) {
             SavepointScope sp(tr);
             insert(tr, 2);
             sp.rollback();
             EXPECT_FALSE(sp.isOpen());
             insert(tr, 3);
         },
         QStringLiteral("1,3")},
        {"a failing statement inside",
         [](Transaction& tr) {
             try {
                 SavepointScope sp(tr);
                 insert(tr, 2);
                 insert(tr, 1); // duplicate key
                 sp.release();
             } catch (const zq::util::EZQError&) {
             }
         },
         QStringLiteral("1")},
        {"nested, inner rolled back, outer kept",
         [](Transaction& tr) {
             SavepointScope outer(tr);
             insert(tr, 2);
             try {
                 SavepointScope inner(tr);
                 EXPECT_NE(inner.name(), outer.name());
                 insert(tr, 3);
                 throw std::runtime_error("inner failed");
             } catch (const std::runtime_error&) {
             }
             insert(tr, 4);
             outer.release();
         },
         QStringLiteral("1,2,4")},
        {"nested, both released",
         [](Transaction& tr) {
             SavepointScope outer(tr);
             insert(tr, 2);
             {
                 SavepointScope inner(tr);
                 insert(tr, 3);
                 inner.release();
             }
             outer.release();
         },
         QStringLiteral("1,2,3")},
        {"nested, inner released, outer rolled back",
         [](Transaction& tr) {
             SavepointScope outer(tr);
             insert(tr, 2);
             {
                 SavepointScope inner(tr);
                 insert(tr, 3);
                 inner.release();
             }
         },
         QStringLiteral("1")},
        {"the transaction committed while a scope is open",
         [](Transaction& tr) {
             SavepointScope sp(tr);
             insert(tr, 2);
             tr.commit();
             EXPECT_THROW(sp.release(), zq::util::EZQError);
             EXPECT_FALSE(sp.isOpen());
         },
         QStringLiteral("1,2")},
        {"the transaction rolled back while a scope is open",
         [](Transaction& tr) {
             std::optional<SavepointScope> sp(std::in_place, tr);
             insert(tr, 2);
             tr.rollback();
             // Nothing is left to undo, and a transaction started again is
             // not touched by the scope's end.
             tr.start();
             insert(tr, 5);
             sp.reset();
         },
         QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Transaction tr(db);
            tr.start();
            insert(tr, 1);
            c.body(tr);
            if (tr.isActive())
                tr.commit();
        }
        EXPECT_EQ(committedRows(), c.committed);
        Transaction cleanup(db);
        Query(cleanup, QStringLiteral("DELETE FROM T")).execute();
        cleanup.commit();
    }
}

// Like a statement, the scope starts an inactive transaction and leaves it
// open for its owner to end.
TEST_F(SavepointScopeTest, StartsAnInactiveTransactionAndLeavesItOpen) {
    Transaction tr(db);
    {
        SavepointScope sp(tr);
        EXPECT_TRUE(tr.isActive());
        insert(tr, 1);
        sp.release();
    }
    ASSERT_TRUE(tr.isActive());
    EXPECT_EQ(committedRows(), QString());
    tr.commit();
    EXPECT_EQ(committedRows(), QStringLiteral("1"));
}

// Names are the scopes' own: a scope on another transaction, or one made
// after another ended, never takes an existing name.
TEST_F(SavepointScopeTest, NamesAreNeverReused) {
    Transaction a(db);
    Transaction b(db);
    QString first;
    {
        SavepointScope sp(a);
        first = sp.name();
        SavepointScope other(b);
        EXPECT_NE(other.name(), first);
        other.release();
        sp.release();
    }
    SavepointScope again(a);
    EXPECT_NE(again.name(), first);
    again.release();
    a.rollback();
    b.rollback();
}

} // namespace
