#include "posting/einvoice_imp/earveimp_lookups.h"

#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

namespace zq::einvoice_imp {

void SetSellerLookups(TEArveImpServices& services, zq::ui::KindLookup* lookup) {
    if (!lookup)
        return;
    services.pickPartner = [lookup](const QString& searchText) {
        zq::ui::LookupRequest request;
        request.kind = zq::ui::lookup_kind::Partner;
        request.searchText = searchText;
        request.forceList = true;
        return lookup->LookupByKind(request);
    };
    services.pickBank = [lookup](const QString& bankName) {
        zq::ui::LookupRequest request;
        request.kind = zq::ui::lookup_kind::Pank;
        request.searchText = bankName;
        request.forceList = true;
        return lookup->LookupByKind(request);
    };
    if (auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(lookup))
        services.findBankByBic = [broker](const QString& bic) {
            return broker->FindPankByBIC(bic, broker->MainData().trBaasAndmed());
        };
}

} // namespace zq::einvoice_imp
