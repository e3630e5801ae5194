#pragma once

namespace zq::finance {

class TfmMain;

// The registers of the "Baasandmed" menu, opened for maintenance: browse use
// in the company base-data transaction, read-only for a reader.
void openKontoplaan(TfmMain& main);
void openLepingud(TfmMain& main);
void openProjektid(TfmMain& main);

} // namespace zq::finance
