#pragma once

// The main window's work-unit import of the period data.

namespace zq::payroll {

class TfmMainPalk;

// "Impordi perioodi andmed": one import run of the company's scheme; a
// scheme the program does not know does nothing.
void mnuImpordiPPerAndmedClick(TfmMainPalk& main);

} // namespace zq::payroll
