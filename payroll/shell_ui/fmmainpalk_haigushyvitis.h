#pragma once

namespace zq::payroll {

class TfmMainPalk;

// The sick-benefit commands of the main window: the benefit of a sick-leave
// certificate picked from the list (computed, confirmed in its payment
// dialog and written on an extra card), and the voluntary coefficients'
// window.
void HaiguslehelHyvitis(TfmMainPalk& main);
void HHyvitKoefitsiendid(TfmMainPalk& main);

} // namespace zq::payroll
