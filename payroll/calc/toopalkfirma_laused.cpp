// The statements a run over many persons keeps: each person's reads (the
// vacation days, the average-pay bases, the holidays) would otherwise
// prepare the same statements again for every person.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <utility>

namespace zq::payroll {

TPalgaLause::TPalgaLause(zq::db::Query* hoitud, zq::db::Transaction& tr, const QString& sql) {
    if (hoitud) {
        m_q = hoitud;
    } else {
        m_oma = std::make_unique<zq::db::Query>(tr, sql);
        m_q = m_oma.get();
    }
}

TPalgaLause::TPalgaLause(TPalgaLause&& o) noexcept
    : m_oma(std::move(o.m_oma))
    , m_q(std::exchange(o.m_q, nullptr)) {}

TPalgaLause::~TPalgaLause() {
    // A kept statement is left closed for its next read; closing a cursor
    // that failed must not throw out of here.
    if (m_q && !m_oma) {
        try {
            m_q->close();
        } catch (...) {
        }
    }
}

TPalgaLause TdmTooPalkFirma::lause(zq::db::Transaction& tr, const QString& sql) {
    if (m_hoiuTr != &tr)
        return TPalgaLause(nullptr, tr, sql);
    auto it = m_hoitudLaused.find(sql);
    if (it == m_hoitudLaused.end())
        it = m_hoitudLaused.emplace(sql, std::make_unique<zq::db::Query>(tr, sql)).first;
    return TPalgaLause(it->second.get(), tr, sql);
}

TdmTooPalkFirma::TLauseteHoid::TLauseteHoid(TdmTooPalkFirma& palk, zq::db::Transaction& tr)
    : m_palk(palk) {
    // A run inside another keeps the outer run's statements.
    if (!m_palk.m_hoiuTr) {
        m_palk.m_hoiuTr = &tr;
        m_oma = true;
    }
}

TdmTooPalkFirma::TLauseteHoid::~TLauseteHoid() {
    if (!m_oma)
        return;
    m_palk.m_hoitudLaused.clear();
    m_palk.m_hoiuTr = nullptr;
}

} // namespace zq::payroll
