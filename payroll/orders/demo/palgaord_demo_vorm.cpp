#include "payroll/orders/demo/palgaord_demo_vorm.h"

#include "payroll/calc/demo/palgadok_demo_vorm.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::payroll::demo {

using zq::report::addLineBand;
using zq::report::alignRight;
using zq::report::bold;
using zq::report::wrapAndGrow;

zq::printforms::PrintForm demoPalgaOrdVorm() {
    zq::report::ReportBand* line = nullptr;
    // Every order of a printed list on a page of its own.
    zq::printforms::PrintForm f = demoPalgaDokVorm(
        {QStringLiteral("Palgaorder"), QStringLiteral("PALGAORDER"), 110, QRectF(120, 0, 60, 8), true,
         QStringLiteral("PALGAORDERI_NR"), QStringLiteral("MAKSE_KUUP")},
        line);
    zq::report::Report& report = *f.report;
    line = addLineBand(report, line, 14);
    bold(line->addLabel(QStringLiteral("Tasuliik"), QRectF(0, 7, 22, 5)));
    bold(line->addLabel(QStringLiteral("Nimetus"), QRectF(24, 7, 90, 5)));
    bold(alignRight(line->addLabel(QStringLiteral("Summa"), QRectF(122, 7, 40, 5))));
    line->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 13, 180, 1));

    zq::report::ReportSubDetail* rows = demoPalgaDokRead(report, 96);
    wrapAndGrow(alignRight(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.SUM_VAL"), QRectF(122, 0, 40, 5), kDemoRaha)));

    zq::report::ReportSubDetail* taxes = report.addSubDetail(QStringLiteral("Maksud"));
    taxes->setDataSetName(QStringLiteral("MAKSUD"));
    taxes->setHeight(5);
    wrapAndGrow(taxes->addExpression(QStringLiteral("'Maks ' + MAKSUD.ML_KOOD"), QRectF(24, 0, 96, 5)));
    wrapAndGrow(
        alignRight(taxes->addExpression(QStringLiteral("MAKSUD.SUM_VAL"), QRectF(122, 0, 40, 5), kDemoRaha)));

    zq::report::ReportSubDetail* deductions = report.addSubDetail(QStringLiteral("Kinnipidamised"));
    deductions->setDataSetName(QStringLiteral("KINNIPIDAMISED"));
    deductions->setHeight(5);
    wrapAndGrow(deductions->addExpression(QStringLiteral("KINNIPIDAMISED.SELGITUS"), QRectF(24, 0, 96, 5)));
    wrapAndGrow(alignRight(deductions->addExpression(QStringLiteral("KINNIPIDAMISED.SUM_VAL"),
                                                     QRectF(122, 0, 40, 5), kDemoRaha)));

    demoPalgaDokKokku(report, {QStringLiteral("Tasud kokku"), QStringLiteral("TASUD_KOKKU")},
                      {QStringLiteral("Kinni peetud maksud"), QStringLiteral("KINNIPEETUD_MAKSUD")},
                      {QStringLiteral("Välja maksta"), QStringLiteral("VALJA_MAKSTA")});
    return f;
}

QString demoPalgaOrdVormSql() {
    return QStringLiteral(
               "-- The print form of Demo OÜ's payroll orders (first stored by\n"
               "-- demo_4620_payroll_order_form.sql) laid out anew: each line of the head and of\n"
               "-- the totals a band of its own and every field wrapping within its box, so that\n"
               "-- long names print whole.\n"
               "-- Written by the program palgaord_vorm_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoPalgaOrdVormId, demoPalgaOrdVorm());
}

} // namespace zq::payroll::demo
