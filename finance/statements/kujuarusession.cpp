#include "finance/statements/kujuarusession.h"

#include "finance/statements/kujuaru.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::statements {

TKujuAruSession::TKujuAruSession(zq::ledger::TdmZQMainData& mainData)
    : m_companyDb(mainData.GetFirmaBaas())
    , m_calcMainData(mainData)
    , m_company(mainData.GetFirmaBaas()) {
    if (mainData.GetKeskbaas().isAttached())
        m_central = std::make_unique<zq::db::Transaction>(mainData.GetKeskbaas());
    m_host.setLauncher(makeKujuAruLauncher(m_host, m_company, m_central.get(), &m_calcMainData));
}

TKujuAruSession::~TKujuAruSession() {
    m_host.LopetaKujuAruCache();
}

} // namespace zq::statements
