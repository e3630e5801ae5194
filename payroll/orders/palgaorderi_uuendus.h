#pragma once

namespace zq::payroll {

// Told after a module stored a payroll order again (its payment state, its
// entry), so that an open window of the order reads it again. A module
// without one tells nobody.
class TPalgaOrderiUuendus {
public:
    virtual void uuendaPalgaOrder(int palgaorderiHeadId) = 0;

protected:
    ~TPalgaOrderiUuendus() = default;
};

} // namespace zq::payroll
