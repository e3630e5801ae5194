#pragma once

#include "core/db/transaction.h"

#include <type_traits>

namespace zq::db {

// Work on a transaction that a caller may already have opened. The scope
// starts the transaction only when it is not active, and ends only what it
// started: commit() and rollback() are no-ops on a caller's transaction,
// which stays open with its pending work for the caller to end. A scope
// left without commit() (a return or an exception) rolls back what it
// started, so that a failing body never leaves a module's transaction open.
//
// A scope that only reads may end either way: its success path says which
// with commit() or rollback(), and a failure always rolls back, because a
// destructor must not commit while an exception unwinds.
class TransactionScope {
public:
    explicit TransactionScope(Transaction& tr);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Commits when this scope started the transaction; its failure is raised.
    void commit();
    // Rolls back when this scope started the transaction; raises on failure.
    void rollback();

    // True while this scope has a transaction of its own to end.
    bool ownsTransaction() const { return m_owns; }
    Transaction& transaction() const { return m_tr; }

private:
    Transaction& m_tr;
    bool m_owns = false;
};

// Runs fn inside tr and commits, all or nothing: the usual shape of a unit
// of work. Only a transaction that this call started is committed (or rolled
// back when fn throws); work on a caller's open transaction stays the
// caller's to end.
template <typename Fn> auto inTransaction(Transaction& tr, Fn&& fn) {
    TransactionScope scope(tr);
    if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        scope.commit();
    } else {
        auto result = fn();
        scope.commit();
        return result;
    }
}

} // namespace zq::db
