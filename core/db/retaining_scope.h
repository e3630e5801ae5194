#pragma once

#include "core/db/transaction.h"

namespace zq::db {

// One operation on a module's transaction that stays open between calls,
// its datasets' cursors on it. The scope starts the transaction when it is
// not active and ends the operation with a retaining commit or rollback, so
// the cursors and the transaction stay for the module's next call, also
// when the operation fails:
// - commit() keeps the operation's work (commit retaining);
// - leaving the scope without commit() (a return or an exception) undoes
//   the work pending in the transaction (rollback retaining);
// - keepPending() leaves the work pending for whoever holds the
//   transaction's end (a caller that commits several operations at once).
class RetainingScope {
public:
    explicit RetainingScope(Transaction& tr);
    ~RetainingScope();
    RetainingScope(const RetainingScope&) = delete;
    RetainingScope& operator=(const RetainingScope&) = delete;

    // Commits retaining; its failure is raised and the scope still rolls
    // back on leaving.
    void commit();
    // The operation went through; its work stays pending, uncommitted.
    void keepPending();
    Transaction& transaction() const { return m_tr; }

private:
    Transaction& m_tr;
    bool m_done = false;
};

// A write of its own on a module's transaction: the work pending before it
// is kept first, so that a failing write undoes only itself; the write's
// work is kept when it went through, and rolled back retaining (the failure
// raised again) when it did not.
template <typename F> void writeRetaining(Transaction& tr, F&& write) {
    RetainingScope scope(tr);
    tr.commitRetaining();
    write();
    scope.commit();
}

} // namespace zq::db
