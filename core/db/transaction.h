#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Firebird {
class ITransaction;
}

namespace zq::db {

class Database;

enum class Isolation {
    // Sees what other transactions have committed, row by row; readers never
    // wait for writers (record version).
    ReadCommitted,
    // One stable view of the database from the start of the transaction.
    Snapshot,
};

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    // Wait for a conflicting lock instead of failing at once.
    bool wait = true;
    // With wait: seconds to wait before giving up; 0 waits as long as it takes.
    int lockTimeout = 0;

    // A transaction that only reads what others have committed.
    static constexpr TransactionOptions readCommittedReadOnly() {
        return {.isolation = Isolation::ReadCommitted, .readOnly = true};
    }
    // One that writes and fails at once on a lock conflict instead of waiting.
    static constexpr TransactionOptions readCommittedNoWait() {
        return {.isolation = Isolation::ReadCommitted, .readOnly = false, .wait = false};
    }
};

// A Firebird transaction on one database. Like the components the program's
// data modules are built from, it is an object that exists before and after
// the database transaction it runs: start() begins one, commit() or rollback()
// ends it, and it can be started again. Several can be open at once on one
// database. Rolls back in its destructor unless committed.
//
// Statements that have a cursor open on this transaction are told before it
// ends, so that no cursor outlives its transaction.
class Transaction {
public:
    Transaction(Database& db, TransactionOptions options = {});
    ~Transaction();
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    // Starts the transaction when it is not active; used by statements.
    void ensureStarted();
    bool isActive() const;
    void commit();
    // Commits the work and keeps the transaction (and its cursors) open.
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    Database& database() const;
    const TransactionOptions& options() const;
    void setOptions(const TransactionOptions& options);

    Firebird::ITransaction* handle();

    // This transaction changes metadata: the statements kept prepared on its
    // database are let go (a prepared statement holds what it names in use,
    // which a change refuses at the commit) and none is kept until it ends.
    // A metadata change run through a query says so itself.
    void noteMetadataChange();

    // Called before the transaction ends (commit, rollback, or the database
    // going away). Returns an id for removeEndListener.
    int addEndListener(std::function<void()> onEnd);
    void removeEndListener(int id);
    // Called when this transaction object is destroyed (after the end
    // listeners, when it was active), so that a dataset or statement still
    // pointing at it lets go of it. Returns an id for removeGoneListener.
    int addGoneListener(std::function<void()> onGone);
    void removeGoneListener(int id);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace zq::db
