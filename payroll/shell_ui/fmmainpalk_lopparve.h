#pragma once

namespace zq::payroll {

class TfmMainPalk;

// "Isiku töölepingu lõpetamine: lõpparve": the termination dialog, then the
// final settlement of the chosen person with its card shown.
void ToolepinguLopetamine(TfmMainPalk& main);

} // namespace zq::payroll
