/*
 * Answers the import module's three seller look-ups by forwarding them to the lookup broker. The
 * two pickers go through the general request interface, while the search by BIC needs the concrete
 * TdmOtsija, which a cast finds once when the adapter is made.
 */
#include "posting/einvoice_imp/earveimp_lookups.h"

#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

namespace zq::einvoice_imp {

namespace {

class BrokerSellerLookups final : public TEArveSellerLookups {
public:
    // For a KindLookup of another class the cast gives null: the pickers still work and
    // findBankByBic answers 0.
    explicit BrokerSellerLookups(zq::ui::KindLookup& lookup)
        : m_lookup(lookup)
        , m_broker(dynamic_cast<zq::lookup::TdmOtsija*>(&lookup)) {}
    QString pickPartner(const QString& searchText) override {
        zq::ui::LookupRequest request;
        request.kind = zq::ui::lookup_kind::Partner;
        request.searchText = searchText;
        request.forceList = true;
        return m_lookup.LookupByKind(request);
    }
    int findBankByBic(const QString& bic) override {
        return m_broker ? m_broker->FindPankByBIC(bic, m_broker->MainData().trBaasAndmed()) : 0;
    }
    QString pickBank(const QString& bankName) override {
        zq::ui::LookupRequest request;
        request.kind = zq::ui::lookup_kind::Pank;
        request.searchText = bankName;
        request.forceList = true;
        return m_lookup.LookupByKind(request);
    }

private:
    zq::ui::KindLookup& m_lookup;
    zq::lookup::TdmOtsija* m_broker; // none: no bank is found by its BIC
};

} // namespace

std::unique_ptr<TEArveSellerLookups> MakeSellerLookups(zq::ui::KindLookup* lookup) {
    // Checked here because the adapter keeps a reference and so cannot stand for a missing broker.
    if (!lookup)
        return nullptr;
    return std::make_unique<BrokerSellerLookups>(*lookup);
}

} // namespace zq::einvoice_imp
