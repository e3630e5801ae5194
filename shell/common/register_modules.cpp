#include "shell/common/register_modules.h"

#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/terms/tingimused.h"
#include "ui/framework/window_services.h"

namespace zq::shell {

TRegisterModules::TRegisterModules() = default;

TRegisterModules::~TRegisterModules() = default;

void TRegisterModules::make(zq::ledger::TdmZQMainData& dmZQMainData,
                            zq::partners::TdmPartnerData& dmPartnerData,
                            zq::warehouse::TdmLaduMainData& dmLaduMainData,
                            zq::ui::TWindowServices& windows) {
    m_dmTingimused =
        std::make_unique<zq::warehouse::terms::TdmTingimused>(dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmTingimused = m_dmTingimused.get();
    m_dmKaugMyykKmReg = std::make_unique<zq::warehouse::kaugmyyk::TdmKaugMyykKmReg>(
        dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmKaugMyykKmReg = m_dmKaugMyykKmReg.get();
}

void TRegisterModules::release(zq::ui::TWindowServices& windows) {
    windows.dmKaugMyykKmReg = nullptr;
    m_dmKaugMyykKmReg.reset();
    windows.dmTingimused = nullptr;
    m_dmTingimused.reset();
}

} // namespace zq::shell
