#pragma once

namespace zq::payroll {

class TfmMainPalk;

// "Palgaorderite väljamaksmine": shows the one pay-out window, made when
// none is open.
void PalgaorderiteValjamaksmine(TfmMainPalk& main);

} // namespace zq::payroll
