/*
 * Opens the related-partners list modally on the partner data module's transaction; without that
 * module it returns silently, because the form's class and transaction are both reached through
 * the same services.
 */
#include "registers/partner_details_menu.h"

#include "ledger/partners/partnerdata.h"
#include "registers/fmseotudpartnlist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

namespace zq::registers {

void showSeotudPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData&) {
    if (!services.dmPartnerData)
        return;
    zq::ui::runGuarded([&services] {
        zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmSeotudPartnList>(services),
                                  &services.dmPartnerData->trBaasAndmed(), true, nullptr, true, true, 0);
    });
}

} // namespace zq::registers
