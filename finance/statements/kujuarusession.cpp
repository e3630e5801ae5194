/*
 * Keeps the transactions, formula figures and value cache of one open company together, with a
 * launcher that lets the cache run missing statements.
 */
#include "finance/statements/kujuarusession.h"

#include "core/util/error.h"
#include "finance/statements/kujuaru.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::statements {

TKujuAruSession::TKujuAruSession(zq::ledger::TdmZQMainData& mainData)
    : m_companyDb(mainData.GetFirmaBaas())
    , m_calcMainData(mainData)
    , m_company(mainData.GetFirmaBaas()) {
    // Must come before the launcher is made, which takes the plain pointer; without a central
    // database it gets null.
    if (mainData.GetKeskbaas().isAttached())
        m_central = std::make_unique<zq::db::Transaction>(mainData.GetKeskbaas());
    m_host.setLauncher(makeKujuAruLauncher(m_host, m_company, m_central.get(), &m_calcMainData));
}

bool TKujuAruSession::isCurrent() const {
    if (!m_companyDb.isAttached())
        return false;
    try {
        // A transaction of a closed attachment stays detached for good.
        return &m_company.database() == &m_companyDb;
    } catch (const zq::util::EZQError&) {
        return false;
    }
}

TKujuAruSession::~TKujuAruSession() {
    m_host.LopetaKujuAruCache();
}

} // namespace zq::statements
