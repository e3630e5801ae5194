#pragma once

#include <QString>

namespace zq::payroll {

class TfmMainPalk;
class TfmPalgaOrderid;

// "Palgaorderid" › "Ava (otsi)": the one orders list, made on first use and
// brought forward after.
TfmPalgaOrderid* AvaPalgaOrderid(TfmMainPalk& main);

// "Netost bruto kalkulaator": shows the one calculator, made when none is
// open.
void NetostBrutoKalkulaator(TfmMainPalk& main);

// The one derivation of payroll orders from calculation cards: for a
// person and currency (none: all) and an order to add to (0: new orders).
// A derivation already open for another request is brought forward with
// "Palgaorderite koostamine on juba käimas!".
void AvaTuletaPalgaOrderid(TfmMainPalk& main, int iKId = 0, const QString& isikuNimi = {},
                           const QString& valKood = {}, int sihtOrderId = 0, int sihtOrderNr = 0);

// "Arvestatud tasude koond": the parameters asked, then a new report
// window with them.
void ArvestatudTasudeKoond(TfmMainPalk& main);

// "Väljamakstud tasude koond": the parameters asked, then a new report
// window with them.
void MakstudTasudeKoond(TfmMainPalk& main);

} // namespace zq::payroll
