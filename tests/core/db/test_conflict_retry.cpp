// Work that meets another user's commit of the same row is made again from
// its own savepoint: the first run waits for the other transaction, is
// refused when that one commits, and the second run adds to what was
// committed. What the transaction wrote before stays, what a refused run
// wrote is taken back, and a lock still held after the time-out or any other
// failure reaches the caller at once.

#include "core/db/conflict_retry.h"
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace zq::db;

namespace {

// The confirm's own settings: read committed, waits for a locked row.
constexpr TransactionOptions kRetryWaiting{
    .isolation = Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10};

class ConflictRetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        zq::test::execCommitted(db, "CREATE TABLE STOCK (ID INTEGER NOT NULL PRIMARY KEY, QTY INTEGER)");
        zq::test::execCommitted(db, "CREATE TABLE WORK_LOG (ID INTEGER NOT NULL PRIMARY KEY)");
        zq::test::execCommitted(db, "INSERT INTO STOCK (ID, QTY) VALUES (1, 0)");
        other = Database::attach(zq::test::embeddedParams(folder));
    }

    static void run(Transaction& tr, const QString& sql) { Query(tr, sql).execute(); }
    QString committed(const QString& sql) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        Query q(tr, sql);
        q.open();
        return q.next() ? q.value(0).toString() : QString();
    }
    QString logged() {
        return committed(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM WORK_LOG ORDER BY ID)"));
    }

    zq::test::TempFolder folder;
    Database db;
    Database other;
};

TEST_F(ConflictRetryTest, WorkThatWaitedForAnotherUsersCommitIsMadeAgainOnWhatWasCommitted) {
    Transaction mine(db, kRetryWaiting);
    run(mine, QStringLiteral("INSERT INTO WORK_LOG (ID) VALUES (1)"));
    Transaction theirs(other, kRetryWaiting);
    run(theirs, QStringLiteral("UPDATE STOCK SET QTY = QTY + 5 WHERE ID = 1"));
    // The other user commits while this one waits for the row.
    std::thread committer([&theirs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        theirs.commit();
    });
    int calls = 0;
    const int runs = runRetryingConflicts(mine, [&] {
        ++calls;
        run(mine, QStringLiteral("INSERT INTO WORK_LOG (ID) VALUES (%1)").arg(10 + calls));
        run(mine, QStringLiteral("UPDATE STOCK SET QTY = QTY + 3 WHERE ID = 1"));
    });
    committer.join();
    mine.commit();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(calls, 2);
    // 0 + 5 + 3, and of the refused run nothing.
    EXPECT_EQ(committed(QStringLiteral("SELECT QTY FROM STOCK WHERE ID = 1")), QStringLiteral("8"));
    EXPECT_EQ(logged(), QStringLiteral("1,12"));
}

TEST_F(ConflictRetryTest, WorkWithoutConflictRunsOnce) {
    Transaction mine(db, kRetryWaiting);
    int calls = 0;
    EXPECT_EQ(runRetryingConflicts(mine,
                                   [&] {
                                       ++calls;
                                       run(mine,
                                           QStringLiteral("UPDATE STOCK SET QTY = QTY + 3 WHERE ID = 1"));
                                   }),
              1);
    mine.commit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT QTY FROM STOCK WHERE ID = 1")), QStringLiteral("3"));
}

// Firebird's codes of an update conflict after a wait, as the engine sends them.
constexpr std::intptr_t kDeadlock = 335544336;
constexpr std::intptr_t kUpdateConflict = 335544451;
constexpr std::intptr_t kConcurrentTransaction = 335544878;

struct Refusal {
    const char* what;
    // Fails the work's run with the given number (from 1).
    std::function<void(int)> fail;
    int expectedCalls;
    QString expectedMessage;
};

TEST_F(ConflictRetryTest, OnlyAConflictToRetryIsMadeAgainAndAtMostAsOftenAsAllowed) {
    const QString conflictText = QStringLiteral("Kirjet muutis samal ajal teine kasutaja, proovi uuesti");
    const Refusal cases[] = {
        {"a conflict on every run",
         [&](int) {
             throw DbError(conflictText, QStringLiteral("deadlock"),
                           {kDeadlock, kUpdateConflict, kConcurrentTransaction}, -913,
                           QStringLiteral("40001"));
         },
         3, conflictText},
        {"another failure of the database",
         [](int) {
             throw DbError(QStringLiteral("Sellise võtmega kirje on juba olemas"),
                           QStringLiteral("violation"), {335544665}, -803, QStringLiteral("23000"));
         },
         1, QStringLiteral("Sellise võtmega kirje on juba olemas")},
        {"a rule of the program",
         [](int) { throw zq::util::EZQError(QStringLiteral("Laos ei ole piisavalt kaupa")); }, 1,
         QStringLiteral("Laos ei ole piisavalt kaupa")},
        {"a conflict once, then success",
         [&](int call) {
             if (call == 1)
                 throw DbError(conflictText, QStringLiteral("deadlock"), {kDeadlock, kUpdateConflict}, -913,
                               QStringLiteral("40001"));
         },
         2, QString()},
    };
    int id = 100;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction mine(db, kRetryWaiting);
        run(mine, QStringLiteral("INSERT INTO WORK_LOG (ID) VALUES (%1)").arg(++id));
        const QString before = QString::number(id);
        int calls = 0;
        QString message;
        try {
            runRetryingConflicts(
                mine,
                [&] {
                    ++calls;
                    run(mine,
                        QStringLiteral("INSERT INTO WORK_LOG (ID) VALUES (%1)").arg(1000 + id * 10 + calls));
                    c.fail(calls);
                },
                {.attempts = 3, .pauseMs = 5});
        } catch (const zq::util::EZQError& e) {
            message = e.message();
        }
        mine.commit();
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(message, c.expectedMessage);
        // What came before stays; of the runs only a successful one.
        const QString kept = committed(
            QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM WORK_LOG WHERE ID = %1 OR ID > "
                           "%2 AND ID < %3 ORDER BY ID)")
                .arg(id)
                .arg(1000 + id * 10)
                .arg(1000 + id * 10 + 10));
        EXPECT_EQ(kept, message.isEmpty()
                            ? before + QStringLiteral(",") + QString::number(1000 + id * 10 + calls)
                            : before);
    }
}

// A row another user still holds is no commit met on the way: the engine
// gives the same codes as for one, but a transaction that does not wait is
// refused at once and one that waited out its lock time-out would only wait
// again. Neither is made again.
TEST_F(ConflictRetryTest, ARowStillHeldIsNotWaitedForAgain) {
    const struct {
        const char* what;
        TransactionOptions options;
    } cases[] = {
        {"the lock time-out ran out",
         {.isolation = Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 2}},
        {"the transaction does not wait", TransactionOptions::readCommittedNoWait()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction theirs(other, kRetryWaiting);
        run(theirs, QStringLiteral("UPDATE STOCK SET QTY = QTY + 5 WHERE ID = 1"));
        Transaction mine(db, c.options);
        int calls = 0;
        QString message;
        try {
            runRetryingConflicts(mine, [&] {
                ++calls;
                run(mine, QStringLiteral("UPDATE STOCK SET QTY = QTY + 3 WHERE ID = 1"));
            });
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isUpdateConflict()) << e.detail().toStdString();
            message = e.message();
        }
        EXPECT_EQ(message, QStringLiteral("Kirjet muutis samal ajal teine kasutaja, proovi uuesti"));
        EXPECT_EQ(calls, 1);
        theirs.commit();
        mine.rollback();
    }
    // Only the other user's two changes.
    EXPECT_EQ(committed(QStringLiteral("SELECT QTY FROM STOCK WHERE ID = 1")), QStringLiteral("10"));
}

} // namespace
