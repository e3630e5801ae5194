#pragma once

#include "ui/printforms/printform.h"

#include <QRectF>
#include <QString>

namespace zq::report {
class Report;
class ReportBand;
class ReportSubDetail;
} // namespace zq::report

// What the demo's print forms of the payroll documents (calculation cards,
// payroll orders) share: the head with the company, the title, the number,
// the person, the period and the payment date, the rows' first columns and
// the three lines of totals under a rule.
namespace zq::payroll::demo {

// The amounts' format of the forms.
extern const QString kDemoRaha;

struct TDemoPalgaDokPais {
    QString nimi;          // the form's name and title
    QString pealkiri;      // the title printed at the top right
    qreal firmaLaius;      // the width of the company's name
    QRectF pealkirjaKoht;  // where the title stands
    bool uusLeht;          // every document of a printed list on a page of its own
    QString nrVali;        // the head's number field
    QString makseKuupVali; // the head's payment-date field
};

// A new form with the head's lines down to the period line; the band after
// which the document's column heads come.
zq::printforms::PrintForm demoPalgaDokVorm(const TDemoPalgaDokPais& pais, zq::report::ReportBand*& viimane);

// The rows' band over DOKUMENDI_READ with the pay type's code and name
// (nimeLaius wide); the document adds its other columns.
zq::report::ReportSubDetail* demoPalgaDokRead(zq::report::Report& report, qreal nimeLaius);

// One line of the totals: its caption and the amount of KOKKU's field.
struct TDemoKokkuRida {
    QString silt;
    QString vali;
};

// The totals over KOKKU under a rule: two lines and the last one in bold
// with the currency.
void demoPalgaDokKokku(zq::report::Report& report, const TDemoKokkuRida& esimene, const TDemoKokkuRida& teine,
                       const TDemoKokkuRida& viimane);

} // namespace zq::payroll::demo
