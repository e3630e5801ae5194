#pragma once

#include "payroll/orders/palgaorder.h"

namespace zq::payroll {

// The working values of one computation of an order. A money value of -1
// is unset: a formula reading it is told the name has no value.
struct TdmPalgaOrder::TArvutus {
    bool kaib = false;
    double bruto = -1;
    double kinnipEnne = -1;
    double brutoEnne = -1;
    double maksuvabaTulu = -1;
    double kinnipeetud = -1;
    double neto = -1;
    double kinnipParast = -1;
    double valjaMaksta = -1;
    double tmvMinAlus = -1;
    double baas = 0;
    double baasJaak = 0;

    // The deduction being computed and its history on other orders.
    int kinnipId = -1;
    std::optional<double> kinnip[3];
    std::optional<double> valjaKuus;

    // The tax code being computed and what depends on it.
    QString mlKood;
    std::optional<double> mlBrutoKuus;
    std::optional<double> mlMaar;
    QString maarValem;
    std::optional<double> alusSum;
    std::optional<double> soodustSum;
    // The month, payroll-period and tax-rate-period sums of the tax code on
    // other orders: base, relief, tax.
    bool pereLaetud[3] = {false, false, false};
    double pere[3][3] = {};

    // The tax-free income settings of the computation.
    bool kuuSkeem = false;
    QDate loendusAlgus;
    double kuuMax = 0;
    double vahAlgus = 0;
    double nullPunkt = 0;
    double teisteKasutatud = 0;
    // The order's tax-free income as the rules give it (before the taxes
    // apply it).
    double taotletud = 0;
    // The gross of the tax code on other orders since the counting start,
    // asked once by a negative base.
    bool pLoetud = false;
    double p = 0;
    bool pArvutatud = false;
};

} // namespace zq::payroll
