#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The broker's finance partner pickers ("PickPartnerFin",
// "PickPartnerFinAllkonto") over the finance partner list and the general
// one ("PickPartner") over the partner register.
void installPartnerPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
