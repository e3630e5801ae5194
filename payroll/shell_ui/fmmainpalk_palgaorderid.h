#pragma once

namespace zq::payroll {

class TfmMainPalk;

// "Netost bruto kalkulaator": shows the one calculator, made when none is
// open.
void NetostBrutoKalkulaator(TfmMainPalk& main);

} // namespace zq::payroll
