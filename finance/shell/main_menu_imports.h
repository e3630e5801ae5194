#pragma once

namespace zq::finance {

class TfmMain;

// "Kanded" → "Impordid" → "Pangaväljavõtete import vahetabeli kaudu": the
// user picks one of the company's bank statement import descriptions (the
// only one is taken without asking) and its plug-in's statement is staged.
void RunPvvImportCommand(TfmMain& main);
// "Kanded" → "Impordid" → "Impordikirjelduse järgi": the same for the
// descriptions that post their transactions at once.
void RunDllImportCommand(TfmMain& main);

} // namespace zq::finance
