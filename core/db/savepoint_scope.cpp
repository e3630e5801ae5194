#include "core/db/savepoint_scope.h"

#include "core/db/database.h"
#include "core/db/database_impl.h"
#include "core/db/dberror.h"
#include "core/db/fbapi.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QDebug>

#include <atomic>
#include <exception>

using namespace zq::util;

namespace zq::db {

namespace {

// One counter for the whole program: a name is never given twice, so a
// scope can neither replace an enclosing savepoint (Firebird releases a
// savepoint whose name is set again) nor one of another transaction.
QString nextSavepointName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("ZQ_SP_%1").arg(++counter);
}

} // namespace

SavepointScope::SavepointScope(Transaction& tr)
    : m_tr(tr)
    , m_name(nextSavepointName()) {
    m_tr.ensureStarted();
    execute(QStringLiteral("SAVEPOINT ") + m_name);
    m_open = true;
    m_endListener = m_tr.addEndListener([this] { m_transactionEnded = true; });
}

SavepointScope::~SavepointScope() {
    if (m_open && !m_transactionEnded) {
        try {
            rollback();
        } catch (const EZQError& e) {
            // Only a failing transaction refuses the undo; the failure that
            // left the scope is the one the caller reports.
            qWarning().noquote() << "Savepoint rollback failed:" << e.message() << e.detail();
        } catch (const std::exception& e) {
            qWarning().noquote() << "Savepoint rollback failed:" << e.what();
        }
    }
    finish();
}

// The scope is done even when its closing statement fails: the transaction
// that refused it is beyond what a savepoint can mend.
bool SavepointScope::endScope() {
    if (!m_open)
        return false;
    const bool ended = m_transactionEnded;
    finish();
    if (ended)
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"), m_name);
    return true;
}

void SavepointScope::release() {
    if (endScope())
        execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
}

void SavepointScope::rollback() {
    if (!endScope())
        return;
    // Rolling back to a savepoint keeps it; it is released too, so that an
    // undone scope leaves nothing of itself in the transaction.
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
}

void SavepointScope::finish() {
    m_open = false;
    if (m_endListener) {
        m_tr.removeEndListener(m_endListener);
        m_endListener = 0;
    }
}

// Executed at once, without a prepared statement: the name is new every
// time, so there is nothing to reuse.
void SavepointScope::execute(const QString& sql) {
    if (!m_tr.isActive())
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"), sql);
    Database::Impl* db = m_tr.database().impl();
    if (!db || !db->attachment)
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"), sql);
    const QByteArray text = sql.toUtf8();
    fb::Status st;
    db->attachment->execute(&st, m_tr.handle(), unsigned(text.size()), text.constData(), 3, nullptr, nullptr,
                            nullptr, nullptr);
    st.check(text.constData());
}

} // namespace zq::db
