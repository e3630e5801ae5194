#pragma once

namespace zq::payroll {

class TfmMainPalk;

// The vacation commands of the main window: a person's vacation status at
// a date as the report window, the person's average pay as the two lists,
// and sending a person on vacation with the vacation pay.
void IsikuPuhkuseSeis(TfmMainPalk& main, bool keskmineTasu);
void IsikPuhkuseleSaatmine(TfmMainPalk& main);

} // namespace zq::payroll
