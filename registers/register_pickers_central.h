#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the pickers over the central database that a description of any
// chart (a general statement description) takes its filter values from:
// the accounts of the central chart (PickYldKonto), its cash-flow classes
// (PickYldRVKlass), fixed-asset classes (PickYldPohivaraKl) and equity
// classes (PickYldOmaKapitKl), each of the chart kind given as the argument
// (empty: the open company's), and the central VAT rates (PickLisaKMMaar),
// which answers the rate's code. The typed text is searched as the code
// first and, when no code is it, in the names; each list is modal and
// read-only, and a cancel answers nothing.
void installCentralChartPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
