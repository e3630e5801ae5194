/*
 * Makes four modules over the same three data modules, owns them, and lends each to the windows
 * through a plain pointer in the window services. make and release mirror each other, and both
 * should get the same window services.
 */
#include "shell/common/register_modules.h"

#include "ledger/artdetails/artdetails.h"
#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/terms/tingimused.h"
#include "ui/framework/window_services.h"

namespace zq::shell {

TRegisterModules::TRegisterModules() = default;

// Frees the modules but clears no pointer in the window services, so release has to come first.
TRegisterModules::~TRegisterModules() = default;

void TRegisterModules::make(zq::ledger::TdmZQMainData& dmZQMainData,
                            zq::partners::TdmPartnerData& dmPartnerData,
                            zq::warehouse::TdmLaduMainData& dmLaduMainData,
                            zq::ui::TWindowServices& windows) {
    m_dmPakendiMaterjalid = std::make_unique<zq::warehouse::pakmat::TdmPakendiMaterjalid>(
        dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmPakendiMaterjalid = m_dmPakendiMaterjalid.get();
    // Takes a reference to the packaging module, which therefore has to be made before it and
    // freed after it.
    m_dmArtDetails = std::make_unique<zq::warehouse::artdetails::TdmArtDetails>(
        dmZQMainData, dmPartnerData, dmLaduMainData, *m_dmPakendiMaterjalid);
    windows.dmArtDetails = m_dmArtDetails.get();
    m_dmTingimused =
        std::make_unique<zq::warehouse::terms::TdmTingimused>(dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmTingimused = m_dmTingimused.get();
    m_dmKaugMyykKmReg = std::make_unique<zq::warehouse::kaugmyyk::TdmKaugMyykKmReg>(
        dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmKaugMyykKmReg = m_dmKaugMyykKmReg.get();
}

// Each pointer is cleared before its module is freed. Without an earlier make this only writes
// nulls.
void TRegisterModules::release(zq::ui::TWindowServices& windows) {
    windows.dmKaugMyykKmReg = nullptr;
    m_dmKaugMyykKmReg.reset();
    windows.dmTingimused = nullptr;
    m_dmTingimused.reset();
    windows.dmArtDetails = nullptr;
    m_dmArtDetails.reset();
    windows.dmPakendiMaterjalid = nullptr;
    m_dmPakendiMaterjalid.reset();
}

} // namespace zq::shell
