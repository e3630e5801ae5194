#pragma once

class QLineEdit;

namespace zq::payroll {

// The main window's date pick for a dialog's calendar buttons: the calendar
// for the edit's date text; true when a date was picked into it.
class TKuupaevaValija {
public:
    virtual ~TKuupaevaValija() = default;
    virtual bool valiKuupaev(QLineEdit& edit) = 0;
};

} // namespace zq::payroll
