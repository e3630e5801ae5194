#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the pickers of the state-accounting code lists (PickRAllikas,
// PickRTehPartner, PickRTegevusala, PickRRahavooKood: read only) and of the
// company's fixed-asset and equity classes (PickPVKlass, PickOmaKapitKlass:
// with the user's read-only right). The typed text is searched as the code
// when the request says it is one, else as a part of the name; the list
// opens, and the chosen code comes back with its name in request.name.
void installStateAccountingPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
