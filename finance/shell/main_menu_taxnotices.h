#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Maksuteatised" of the open company; a link's list ("MAKSUTEATIS",
// registered with it) takes the place of the dialog's stored values.
void ShowMaksuteatised(TfmMain& main, const QStringList* params = nullptr);
// "OSS": the one-stop-shop VAT return of a quarter of the open company.
void mnuOSSAruanneClick(TfmMain& main);

} // namespace zq::finance
