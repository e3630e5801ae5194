#pragma once

#include <QString>

namespace zq::payroll {

class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}

// The company-wide payroll settings as the settings dialog shows them: the
// texts as typed (the pay day too, so that a typed non-number reaches the
// check), the explanation's "Kasuta" box as ticked.
struct TPalkSetupParams {
    QString PeatLiikHaigusleht;
    QString PalgaAkTehLiik;
    QString PalgaOrdTehLiik;
    QString PuhkTasuEraldTehLiik;
    QString MakseaegPaevi;
    QString YldSelgitus;
    bool KasutaYldSelgitus = false;
};

// The stored settings; a missing pay day leaves its text empty.
TPalkSetupParams LoePalkSetupParams(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded);

// OK of the settings: asks whether to go on when a code or the pay day is
// empty, refuses a pay day that is not a number above 0, then writes all
// seven settings. false (nothing written) when the user stopped or the pay
// day was refused.
bool SalvestaPalkSetupParams(TdmTooPalkFirma& palk, const TPalkSetupParams& params);

} // namespace zq::payroll
