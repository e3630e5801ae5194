#pragma once

namespace zq::finance {

class TfmMain;

// "Kanded" → "Intressi vahepunkti kannete koostamine": the date and contract
// asked in the dialog the main window keeps, then the interest entries.
void RunIntrVahepKandedCommand(TfmMain& main);
// "EEK->EUR üleminek" → "Täielik konversioon": asked first, then the balance
// correction entries and the conversion of the later entries of the whole
// company, and the company marked as converted.
void RunEekEurTaielikKonversioon(TfmMain& main);

} // namespace zq::finance
