#pragma once

namespace zq::finance {

class TfmMain;

// "Oma firma andmed": the open company's card, its "Pangakontod" the own
// bank accounts.
void RunOmaFirmaAndmed(TfmMain& main);
// "Seaded": the company's parameters, read-only unless the user's role is
// the administrator role.
void RunSeaded(TfmMain& main);
// "Info": the program, its version and the maker's links.
void RunInfo(TfmMain& main);

} // namespace zq::finance
