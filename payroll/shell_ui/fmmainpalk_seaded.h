#pragma once

namespace zq::payroll {

class TfmMainPalk;

// "Seaded": the payroll settings, editable only under the administrator role.
void PalkSetupParams1Click(TfmMainPalk& main);

} // namespace zq::payroll
