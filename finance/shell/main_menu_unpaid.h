#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Ettemaksud" of the open company; a link's list takes the place of the
// stored conditions. Its link command "ETTEMAKSUD" is registered with it.
void ShowEttemaksud(TfmMain& main, const QStringList* params = nullptr);

} // namespace zq::finance
