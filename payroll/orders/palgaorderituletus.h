#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zq::payroll {

class TdmTooPalkFirma;

// One row of the derivation's staging table: a calculation-card summary row
// not fully paid, or a person's or a currency's total after its rows.
struct TTuletusRida {
    enum Tyyp : int { Kaart = 0, IsikuKokku = 1, ValuutaKokku = 2 };
    QString valKood;
    int iKId = 0;
    int iKVersioon = 0;
    QString isikuNimi;
    QString tasuLiik;
    QString tasuLiigiNimi;
    QString alusTasuLiik;
    QString alusTasuLiigiNimi;
    int pPerId = 0;
    QDate perAlgus;
    QDate perLopp;
    int palgaAkNr = 0;
    int palgaAkKoondId = 0;
    int palgaAkHeadId = 0;
    int palgaAkVersioon = 0;
    zq::Decimal arvestatud;
    zq::Decimal makstud;
    // What is paid now; none until the user gives an amount.
    std::optional<zq::Decimal> maksame;
    int reaTyyp = Kaart;
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;

    zq::Decimal tasumata() const { return arvestatud - makstud; }
    zq::Decimal maksmata() const { return tasumata() - maksame.value_or(zq::Decimal()); }
};

// The dates the generation dialog gives new orders (a null planned date:
// none).
struct TPalgaOrdGenParams {
    QDate dokKuup;
    QDate makseKuup;
    QDate makstaKuup;
};

// Turns the unpaid amounts of confirmed calculation cards into payroll
// orders: the staging rows of the current version of every confirmed card
// whose accrued amount is not yet paid (no potential pay types), with a
// total per person and currency and per currency; the amounts to pay now
// typed per row or per total; one order per person and currency, or rows
// added to one target order. Every order is computed, saved and committed
// before the next one is begun, so a failure keeps the finished orders and
// leaves no half order behind.
class TPalgaOrderiteTuletus {
public:
    explicit TPalgaOrderiteTuletus(TdmTooPalkFirma& palk);

    // The filters: a person (0 all), a currency (empty all), a period (0
    // all), and the order to add to (0: new orders; only with a person).
    int IsikId = 0;
    QString ValKood;
    int PerId = 0;
    int SihtOrderId = 0;

    void Laadi();
    const std::vector<TTuletusRida>& Read() const { return m_read; }

    // The typed amount to pay now on the row: the all word, the none word or
    // empty, or a number (blanks dropped, either decimal separator) limited
    // to the unpaid amount; a negative or unreadable number changes
    // nothing (false). A change on a total is spread over the rows below.
    bool SetMaksame(size_t index, const QString& tekst);
    static QString KoikSona();
    static QString EiMaksaSona();

    // The orders made or extended; the first order's id when exactly one.
    struct TTulemus {
        int orderid = 0;
        int ainusId = 0;
        std::vector<int> kaardid;
    };
    // Raises the order module's failure after keeping the orders finished
    // before it. onOrderValmis hears each finished order's card ids.
    TTulemus Genereeri(const TPalgaOrdGenParams& p,
                       const std::function<void(const std::vector<int>&)>& onOrderValmis = {});

private:
    void jaota(size_t index);
    TdmTooPalkFirma& m_palk;
    std::vector<TTuletusRida> m_read;
};

} // namespace zq::payroll
