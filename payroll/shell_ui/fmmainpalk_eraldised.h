#pragma once

// The main window's command that opens the vacation-pay provisions list.

namespace zq::payroll {

class TfmMainPalk;

// "Puhkusetasu eraldised": the one provisions list in the main window, made
// when there is none, else brought forward.
void Puhkusetasueraldised1Click(TfmMainPalk& main);

} // namespace zq::payroll
