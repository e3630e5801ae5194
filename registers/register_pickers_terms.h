#pragma once

#include <functional>

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the warehouse's pickers of logistics rounds (ChooseLogistikaRing),
// geographic regions (ChooseGeoPiirkond) and transaction terms
// (ChooseTehingT): each list opens on the typed text (a code first where the
// register has codes), the chosen key with its name; listMode gives the
// lists' mode at the time of the pick.
void installTermsRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                                 std::function<int()> listMode);

} // namespace zq::registers
