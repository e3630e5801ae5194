#pragma once

namespace zq::finance {

class TfmMain;

// "Kanded" → "Uus valuuta korrektsioonkanne": the parameters asked, the
// revaluation entry built by a journal desktop and shown in an entry
// window, or the reason shown why there is none.
void Uusvaluutakorrektsioonkanne1Click(TfmMain& main);
// "Süsteem" → "Eritoimingud" → "EEK->EUR üleminek": the selection asked,
// then the balance conversion or the conversion of the later entries.
void mnuTeeEekEurYleminekuKandedClick(TfmMain& main);
void mnuTulevikuKandedEekToEurClick(TfmMain& main);

} // namespace zq::finance
