#pragma once

namespace zq::payroll {

class TfmMainPalk;

// "Isikute kinnipidamiste kirjeldused": one deductions list in the main
// window, made when there is none, else the one there brought forward.
void mnuKinnipidamisedClick(TfmMainPalk& main);

} // namespace zq::payroll
