#pragma once

namespace zq::finance {

class TfmMain;
class TfmPvvImpordiVahe;

// "Kanded" → "Impordid" → "Pangaväljavõtete import vahetabeli kaudu": the
// one bank statement staging view of the main window, in the client area.
// The first call makes it with a staging module of its own (both go when
// the view is closed) and runs its query; a later one brings it forward.
// The view's posting run counts as running work of the program. Nothing
// without an open company.
TfmPvvImpordiVahe* mnuPvvImpVaheTabelClick(TfmMain& main);

// "Baasandmed" → "Pangaväljavõtte partnerid": the payer mappings, editable,
// over the base-data transaction, shown modally.
void Pangavljavttepartnerid1Click(TfmMain& main);

} // namespace zq::finance
