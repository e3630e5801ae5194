/*
 * Builds the two item modules, the second from the first, keeps ownership of both and lends their
 * addresses to the window services until release takes them back.
 */
#include "shell/common/item_detail_modules.h"

#include "ledger/artdetails/artdetails.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ui/framework/window_services.h"

namespace zq::shell {

TItemDetailModules::TItemDetailModules() = default;

// Defined here, where both module types are complete, as unique_ptr needs to delete them.
TItemDetailModules::~TItemDetailModules() = default;

void TItemDetailModules::make(zq::ledger::TdmZQMainData& dmZQMainData,
                              zq::partners::TdmPartnerData& dmPartnerData,
                              zq::warehouse::TdmLaduMainData& dmLaduMainData,
                              zq::ui::TWindowServices& windows) {
    m_dmPakendiMaterjalid = std::make_unique<zq::warehouse::pakmat::TdmPakendiMaterjalid>(
        dmZQMainData, dmPartnerData, dmLaduMainData);
    windows.dmPakendiMaterjalid = m_dmPakendiMaterjalid.get();
    m_dmArtDetails = std::make_unique<zq::warehouse::artdetails::TdmArtDetails>(
        dmZQMainData, dmPartnerData, dmLaduMainData, *m_dmPakendiMaterjalid);
    windows.dmArtDetails = m_dmArtDetails.get();
}

void TItemDetailModules::release(zq::ui::TWindowServices& windows) {
    // Each lent pointer is cleared before its module is freed, so no freed address stays in the
    // window services.
    windows.dmArtDetails = nullptr;
    m_dmArtDetails.reset();
    windows.dmPakendiMaterjalid = nullptr;
    m_dmPakendiMaterjalid.reset();
}

} // namespace zq::shell
