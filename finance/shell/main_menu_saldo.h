#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Saldoteatised" of the open company; a link's list ("SALDOTEATISED",
// registered with it) takes the place of the remembered conditions.
void RunSaldoteatisedCommand(TfmMain& main, const QStringList* params = nullptr);

} // namespace zq::finance
