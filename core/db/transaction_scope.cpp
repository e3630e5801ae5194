#include "core/db/transaction_scope.h"

#include "core/util/error.h"

#include <QDebug>

#include <exception>

using namespace zq::util;

namespace zq::db {

TransactionScope::TransactionScope(Transaction& tr)
    : m_tr(tr) {
    if (!m_tr.isActive()) {
        m_tr.start();
        m_owns = true;
    }
}

TransactionScope::~TransactionScope() {
    if (!m_owns || !m_tr.isActive())
        return;
    try {
        m_tr.rollback();
    } catch (const EZQError& e) {
        // The transaction is gone on the server either way; the failure can
        // only be logged here.
        qWarning().noquote() << "Transaction rollback failed:" << e.message() << e.detail();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Transaction rollback failed:" << e.what();
    }
}

// A failed commit leaves the transaction active and still this scope's, so
// that the destructor rolls it back. A body that ended the scope's
// transaction itself gets the transaction's own "not active" error here.
void TransactionScope::commit() {
    if (!m_owns)
        return;
    m_tr.commit();
    m_owns = false;
}

// The handle is freed even when the rollback fails, so the scope is done
// with it either way.
void TransactionScope::rollback() {
    if (!m_owns)
        return;
    m_owns = false;
    m_tr.rollback();
}

} // namespace zq::db
