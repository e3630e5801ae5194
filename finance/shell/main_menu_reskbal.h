#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Reskontro" of the open company: the sub-ledger balances' conditions, then
// the report (by currency with "Eralda valuutad"); a link's list takes the
// place of the stored conditions. Its link command "RESKONTRA" is
// registered with it.
void RunReskontraCommand(TfmMain& main, const QStringList* params = nullptr);

} // namespace zq::finance
