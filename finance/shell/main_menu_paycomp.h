#pragma once

namespace zq::payments {
class TfmMakseFailiKoostamineUus;
}

namespace zq::finance {

class TfmMain;

// "Kanded" → "Dokumendihaldus" → "Maksefaili koostamine ": the one payment
// composition window of the main window, made on first use and shown. The
// debts reports' own "Maksefaili koostamine" opens it the same way.
zq::payments::TfmMakseFailiKoostamineUus* ShowMakseFailiKoostamine(TfmMain& main);
void mnuMakseFailidClick(TfmMain& main);
// The payables report's "Maksefaili koostamine (vana)": a new older
// composition window every time, separating contracts as the report does.
void ShowMakseFailiKoostamineVana(TfmMain& main, bool lepingudEraldi);

} // namespace zq::finance
