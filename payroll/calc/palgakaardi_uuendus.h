#pragma once

namespace zq::payroll {

// Told after a module confirmed a calculation card, so that an open window
// of the card reads it again. A module without one tells nobody.
class TPalgaKaardiUuendus {
public:
    virtual void uuendaKaart(int palgaAkHeadId) = 0;

protected:
    ~TPalgaKaardiUuendus() = default;
};

} // namespace zq::payroll
