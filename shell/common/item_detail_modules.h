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

namespace zq::shell {

// The item card's modules every program's start-up makes after the
// warehouse main data module: the packaging materials, then the item
// details whose sales packaging names them. They are made and freed
// together, the details first, and handed to the windows through the
// window services while they exist.
class TItemDetailModules {
public:
    TItemDetailModules();
    ~TItemDetailModules();
    TItemDetailModules(const TItemDetailModules&) = delete;
    TItemDetailModules& operator=(const TItemDetailModules&) = delete;

    void make(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
              zq::warehouse::TdmLaduMainData& dmLaduMainData, zq::ui::TWindowServices& windows);
    void release(zq::ui::TWindowServices& windows);

private:
    std::unique_ptr<zq::warehouse::pakmat::TdmPakendiMaterjalid> m_dmPakendiMaterjalid;
    std::unique_ptr<zq::warehouse::artdetails::TdmArtDetails> m_dmArtDetails;
};

} // namespace zq::shell
