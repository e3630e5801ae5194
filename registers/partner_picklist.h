#pragma once

namespace zq::ui {
struct TWindowServices;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// Gives the warehouse main data module its pick lists: the one-or-all list
// when a button for every row is asked for, else the simple pick list.
void installPartnerPickList(zq::partners::TdmPartnerData& partners, zq::ui::TWindowServices& services);

} // namespace zq::registers
