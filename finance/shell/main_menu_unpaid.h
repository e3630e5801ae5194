#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Ettemaksud" of the open company; a link's list takes the place of the
// stored conditions. Its link command "ETTEMAKSUD" is registered with it.
void ShowEttemaksud(TfmMain& main, const QStringList* params = nullptr);
// "Kanded" → "Tarnijatega arveldamine": the unpaid supplier invoices of the
// open company, every payables account, in the client area.
void RunTarnijategaArveldamineCommand(TfmMain& main);

} // namespace zq::finance
