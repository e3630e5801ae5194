#pragma once

namespace zq::finance {

class TfmMain;

// "Kanded" → "Intressi vahepunkti kannete koostamine": the date and contract
// asked in the dialog the main window keeps, then the interest entries.
void RunIntrVahepKandedCommand(TfmMain& main);

} // namespace zq::finance
