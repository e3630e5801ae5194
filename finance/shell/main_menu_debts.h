#pragma once

#include "finance/statements/dmdebkredvolg.h"

#include <QString>

namespace zq::finance {

class TfmMain;

// TfmMain::ShowDebKredVolgEtteAru: the debts and prepayments report of
// receivables or payables, captioned by the menu item.
void ShowDebKredVolgEtteAru(TfmMain& main, DebKredMode kind, const QString& caption);

} // namespace zq::finance
