#pragma once

#include "payroll/calc_ui/kuupaeva_valija.h"
#include "payroll/calc_ui/palgaarvestkaardi_aknad.h"

#include <QDate>
#include <QString>

namespace zq::payroll {

// A payroll period as the main window's period pick answers it (no id:
// nothing was chosen).
struct TKaardiPeriood {
    int id = 0;
    QString nimi;
    QDate algus, lopp;
    bool kinnitatud = false;
};

// What the card window asks of the program's main window: besides the
// cards list's calls (the card's other window opened, a card's open window
// refreshed after a change) and the payment date's calendar (true when a
// date was put into the edit), these. A window without one (null) leaves
// those commands doing nothing.
class TPalgaArvestKaardiSeosed : public TPalgaArvestKaardiAknad, public TKuupaevaValija {
public:
    // The period pick, starting from the card's period.
    virtual TKaardiPeriood valiKaardiPeriood(int pPerId) = 0;
    // The person card of the version (0: the newest).
    virtual void avaIsikuKaardiVersioon(int iKId, int versioon) = 0;
    // The derivation of payroll orders from the person's cards.
    virtual void tuletaPalgaOrderid(int iKId, const QString& nimi) = 0;
    // A payroll order that pays the card.
    virtual void avaSeotudPalgaOrder(int palgaorderiHeadId) = 0;
};

} // namespace zq::payroll
