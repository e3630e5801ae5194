#pragma once

namespace zq::finance {

class TfmMain;

// "Kontode võlagrupid", the two multi-account sub-ledgers of "Teised
// reskontrod" and "Probleemsed võlglased" of the open company.
void RunVolaGrupidCommand(TfmMain& main);
// "Võla seisundid": the partners' debt states, kept by the administrator.
void RunVolaSeisundidCommand(TfmMain& main);
void RunOstureskontroMitmeVolakontogaCommand(TfmMain& main);
void RunMyygireskontroMitmeVolakontogaCommand(TfmMain& main);
void RunProbleemsedVolglasedCommand(TfmMain& main);

} // namespace zq::finance
