#pragma once

namespace zq::payroll {

// Opens the window of a payroll order through the program's document
// windows; with no such window installed nothing opens.
class TPalgaOrderiAvaja {
public:
    virtual void avaPalgaOrder(int palgaorderiHeadId) = 0;

protected:
    ~TPalgaOrderiAvaja() = default;
};

} // namespace zq::payroll
