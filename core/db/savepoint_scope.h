#pragma once

#include <QString>

namespace zq::db {

class Transaction;

// A part of a transaction that stands or falls on its own: the scope sets a
// savepoint, release() keeps what was written after it, and a scope left
// unreleased (a return or an exception) takes that work back, leaving the
// rest of the transaction as it was. Who ends the transaction does not
// change: like a statement, the scope starts an inactive transaction, and
// committing or rolling it back stays its owner's.
//
// Each scope names its savepoint itself, uniquely in the program, so scopes
// nest freely: an inner one undone leaves the outer one standing. A savepoint
// must end before the transaction commits or rolls back; when the
// transaction ends first, the savepoint went with it and the scope has
// nothing left to undo.
class SavepointScope {
public:
    explicit SavepointScope(Transaction& tr);
    ~SavepointScope();
    SavepointScope(const SavepointScope&) = delete;
    SavepointScope& operator=(const SavepointScope&) = delete;

    // Keeps the work since the savepoint and ends the scope. Raises when the
    // transaction ended under the scope, since that work is not where the
    // caller expects it.
    void release();
    // Takes the work since the savepoint back now and ends the scope; for a
    // refusal that is not an exception. Raises like release().
    void rollback();

    bool isOpen() const { return m_open; }
    const QString& name() const { return m_name; }

private:
    void execute(const QString& sql);
    // Ends an open scope (false when it had ended already); raises when the
    // transaction ended under it.
    bool endScope();
    void finish();

    Transaction& m_tr;
    QString m_name;
    int m_endListener = 0;
    bool m_open = false;
    bool m_transactionEnded = false;
};

} // namespace zq::db
