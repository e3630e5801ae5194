#pragma once

namespace zq::ui {
struct TWindowServices;
}
namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::registers {

// Gives the warehouse main data module its pick lists: the one-or-all list
// when a button for every row is asked for, else the simple pick list.
void installPartnerPickList(zq::warehouse::TdmLaduMainData& ladu, zq::ui::TWindowServices& services);

} // namespace zq::registers
