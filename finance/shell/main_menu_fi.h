#pragma once

namespace zq::finance {

class TfmMain;

// "FI aruanded": asks the supervisory statistics' parameters and opens the
// statistics window computed for them.
void mnuFI_Aru_LiisClick(TfmMain& main);

// "FI aruandesummade mappingud": the editor of the open company's formulas
// for the supervisory reports, one at a time (an open one comes forward).
void mnuFI_AruFirEditClick(TfmMain& main);

} // namespace zq::finance
