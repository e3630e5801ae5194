#include "core/db/retaining_scope.h"

#include "core/util/error.h"

#include <QDebug>

#include <exception>

using namespace zq::util;

namespace zq::db {

RetainingScope::RetainingScope(Transaction& tr)
    : m_tr(tr) {
    m_tr.ensureStarted();
}

RetainingScope::~RetainingScope() {
    if (m_done || !m_tr.isActive())
        return;
    try {
        m_tr.rollbackRetaining();
    } catch (const EZQError& e) {
        // A destructor cannot raise; the module's next statement meets the
        // broken transaction and reports it.
        qWarning().noquote() << "Transaction rollback retaining failed:" << e.message() << e.detail();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Transaction rollback retaining failed:" << e.what();
    }
}

void RetainingScope::commit() {
    m_tr.commitRetaining();
    m_done = true;
}

void RetainingScope::keepPending() {
    m_done = true;
}

} // namespace zq::db
