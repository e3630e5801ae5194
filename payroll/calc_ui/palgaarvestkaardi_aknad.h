#pragma once

#include "payroll/calc/palgakaardi_uuendus.h"

namespace zq::payroll {

// What the calculation-cards list asks of the main window: opening a card's
// window, and refreshing an open one after its confirmation.
class TPalgaArvestKaardiAknad : public TPalgaKaardiUuendus {
public:
    virtual ~TPalgaArvestKaardiAknad() = default;
    virtual void avaKaart(int palgaAkHeadId) = 0;
};

} // namespace zq::payroll
