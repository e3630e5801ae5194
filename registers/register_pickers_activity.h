#pragma once

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The company's activity areas and EMTAK codes as the finance program's
// menu opens them for maintenance: modal, in the company base-data
// transaction, with the user's read-only right.
void showFirTegevusalad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showFirEMTAKID(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

// Installs the pickers of the activity areas (PickTegevusala), the company
// EMTAK codes (PickEmtak), the fixed-asset groups (PickPohivaraGrupp; the
// depreciation principle in extra1) and the fixed assets (PickPohivara; the
// resource unit in extra1). A typed code is tried first, then the text as
// a part of the name.
void installActivityPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
