#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace zq::payroll {

// A payroll period as the main window's period pick answers it (no id:
// nothing was chosen).
struct TOrderiPeriood {
    int id = 0;
    QString nimi;
    QDate algus, lopp;
};

// What the order window asks of the program's main window. A window
// without one (null) leaves those commands doing nothing.
class TPalgaOrderiSeosed {
public:
    virtual ~TPalgaOrderiSeosed() = default;
    // The orders list refreshed at the order after a change.
    virtual void uuendaOrderid(int palgaorderiHeadId, QWidget* saatja) = 0;
    // The period pick, starting from the order's period.
    virtual TOrderiPeriood valiOrderiPeriood(int pPerId) = 0;
    // The person card of the version (0: the newest).
    virtual void avaIsikuKaardiVersioon(int iKId, int versioon) = 0;
    // The derivation that adds card amounts to the order.
    virtual void tuletaOrderile(int iKId, const QString& nimi, const QString& valKood, int orderId,
                                int orderNr) = 0;
    // The window of an order version.
    virtual void avaOrderiVersioon(int palgaorderiHeadId) = 0;
    // The window of a calculation card.
    virtual void avaKaart(int palgaAkHeadId) = 0;
};

} // namespace zq::payroll
