#pragma once

namespace zq::payroll {

class TfmMainPalk;

// The sick-benefit commands of the main window: the sick-leave certificates
// list (one in the window; its "Arvuta hüvitis" computes a certificate's
// benefit, confirmed in the payment dialog and written on an extra card),
// and the voluntary coefficients' window.
void Haiguslehed1Click(TfmMainPalk& main);
void HHyvitKoefitsiendid(TfmMainPalk& main);

} // namespace zq::payroll
