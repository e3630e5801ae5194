#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// The general ledger ("Pearaamat", with its link command "PEARAAMAT"), the
// entry statistics ("Statistika"), the count of the entries and rows made
// in a period ("Loenda perioodi kanded / read") and the countries report by
// sub-account ("Riikide aruanne allkontoti") of the open company.
void ShowPearaamat(TfmMain& main, const QStringList* params = nullptr);
void Statistika1Click(TfmMain& main);
void ShowTehtudKandeidRidu(TfmMain& main);
void ShowRiikideAruAllk(TfmMain& main, const QStringList* params = nullptr);

} // namespace zq::finance
