#pragma once

#include <QDate>

namespace zq::payroll {

// What a card asks of the window it is edited in while its head is posted.
class TPalgaKaardiAken {
public:
    virtual ~TPalgaKaardiAken() = default;
    // The person's expected pay date after the reference date (a null date:
    // no pay day known).
    virtual QDate makseKuupaev(int iKId, const QDate& viiteKuup) = 0;
    // Opens another card's window (the main card a second one would repeat).
    virtual void avaTeineKaart(int palgaAkHeadId) = 0;
};

} // namespace zq::payroll
