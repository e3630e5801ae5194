#pragma once

namespace zq::ui {
struct TWindowServices;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;

// Installs the payroll register lists as the payroll broker's pickers: the
// work units ("PickTooYhik"), the product units ("PickTooteYhik") and the
// payroll constants ("PickPalgaKonstant"), each searched by the typed code
// and shown modally in the user's mode on the request's transaction (the
// payroll module's when it names none); the tax rates ("PickMaksuKonst")
// in the broker's simple pick list "Maksumäärad". The pickers use the modules given,
// which outlive the broker.
void installPalgaRegistriPickers(TdmOtsijaPalk& broker, zq::ui::TWindowServices& services,
                                 TdmTooPalkFirma& palk);

} // namespace zq::payroll
