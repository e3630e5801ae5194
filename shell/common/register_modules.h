#pragma once

#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::ui {
struct TWindowServices;
}
namespace zq::warehouse {
class TdmLaduMainData;
}
namespace zq::warehouse::pakmat {
class TdmPakendiMaterjalid;
}
namespace zq::warehouse::artdetails {
class TdmArtDetails;
}
namespace zq::warehouse::terms {
class TdmTingimused;
}
namespace zq::warehouse::kaugmyyk {
class TdmKaugMyykKmReg;
}

namespace zq::shell {

// The registers' modules every program's start-up makes after the
// warehouse main data module: the item card's packaging materials, then
// the item details whose sales packaging names them, the terms (payment and
// delivery terms, extra-cost kinds, a partner's discounts) and the
// distance-sale VAT registrations. They are made together, freed together
// in the reverse order, and handed to the windows through the window
// services while they exist.
class TRegisterModules {
public:
    TRegisterModules();
    ~TRegisterModules();
    TRegisterModules(const TRegisterModules&) = delete;
    TRegisterModules& operator=(const TRegisterModules&) = delete;

    void make(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
              zq::warehouse::TdmLaduMainData& dmLaduMainData, zq::ui::TWindowServices& windows);
    void release(zq::ui::TWindowServices& windows);

private:
    std::unique_ptr<zq::warehouse::pakmat::TdmPakendiMaterjalid> m_dmPakendiMaterjalid;
    std::unique_ptr<zq::warehouse::artdetails::TdmArtDetails> m_dmArtDetails;
    std::unique_ptr<zq::warehouse::terms::TdmTingimused> m_dmTingimused;
    std::unique_ptr<zq::warehouse::kaugmyyk::TdmKaugMyykKmReg> m_dmKaugMyykKmReg;
};

} // namespace zq::shell
