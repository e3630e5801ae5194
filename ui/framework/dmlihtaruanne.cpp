#include "ui/framework/dmlihtaruanne.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"

namespace zq::ui {

TdmLihtAruanne::TdmLihtAruanne(zq::db::Database& company)
    : m_tr(std::make_unique<zq::db::Transaction>(
          company, zq::db::TransactionOptions{zq::db::Isolation::ReadCommitted, true, false})) {}

// An open reading is rolled back with the scope, which for a read-only
// transaction is the same as ending it.
TdmLihtAruanne::~TdmLihtAruanne() = default;

void TdmLihtAruanne::beginReading(const zq::db::DataSet& query) {
    const auto* q = qobject_cast<const zq::db::QueryDataSet*>(&query);
    if (!q || q->transaction() != m_tr.get())
        return;
    if (m_reading && m_reading->ownsTransaction())
        return;
    if (!m_tr->isActive())
        m_reading.emplace(*m_tr);
}

void TdmLihtAruanne::endReading() {
    if (!m_reading)
        return;
    if (m_tr->isActive())
        m_reading->commit();
    m_reading.reset();
}

} // namespace zq::ui
