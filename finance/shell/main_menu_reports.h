#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// The menu commands "Päevaraamat" and "Käibeandmik" of the open company.
void RunPaevaraamatCommand(TfmMain& main);
void RunKaibeandmikCommand(TfmMain& main);
// "Bilansid, kasumiaruanded, XBRL": a statement of the open company chosen,
// run and shown; a link's list may ask for a run without dialogs.
void RunKujuAruCommand(TfmMain& main, QStringList* params = nullptr);

} // namespace zq::finance
