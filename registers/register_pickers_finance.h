#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the pickers and the resolver of the finance registers in the
// program's lookup broker: accounts (PickKonto), the sub-accounts of one
// account (PickAllkonto, the account number as the argument) and across
// accounts (PickAllkontoOtsing, read-only), currencies (PickValuuta, and
// FindValuuta, which takes an exact code or name without a window),
// references (PickViide), contracts (PickLeping, limited to the context
// partner), projects (PickProjekt) and document types (PickDokTyyp, all of
// the company's, whatever was typed). Each picker opens its list modally in
// the caller's transaction (else the company base-data one) with the typed
// text as its search; a cancelled list answers empty and writes nothing.
// The references list is also the first list of the broker's reference pick
// of entry rows (ViitedList), made once per pick.
void installFinanceRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
