#include "payroll/calc/demo/palgaak_demo_vorm.h"

#include "payroll/calc/demo/palgadok_demo_vorm.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::payroll::demo {

using zq::report::addLineBand;
using zq::report::alignRight;
using zq::report::bold;
using zq::report::wrapAndGrow;

zq::printforms::PrintForm demoPalgaAkVorm() {
    zq::report::ReportBand* line = nullptr;
    zq::printforms::PrintForm f = demoPalgaDokVorm(
        {QStringLiteral("Palga arvestuskaart"), QStringLiteral("PALGA ARVESTUSKAART"), 108,
         QRectF(110, 0, 70, 8), false, QStringLiteral("PALGA_AK_NR"), QStringLiteral("MAKSTA_KUUP")},
        line);
    zq::report::Report& report = *f.report;
    line = addLineBand(report, line, 14);
    bold(line->addLabel(QStringLiteral("Tasuliik"), QRectF(0, 7, 22, 5)));
    bold(line->addLabel(QStringLiteral("Nimetus"), QRectF(24, 7, 70, 5)));
    bold(alignRight(line->addLabel(QStringLiteral("Kogus"), QRectF(96, 7, 24, 5))));
    bold(alignRight(line->addLabel(QStringLiteral("Summa"), QRectF(122, 7, 40, 5))));
    bold(line->addLabel(QStringLiteral("Val"), QRectF(166, 7, 14, 5)));
    line->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 13, 180, 1));

    zq::report::ReportSubDetail* rows = demoPalgaDokRead(report, 70);
    wrapAndGrow(alignRight(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUS"), QRectF(96, 0, 24, 5),
                                               QStringLiteral("#,##0.##"))));
    wrapAndGrow(alignRight(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.SUMMA"), QRectF(122, 0, 40, 5), kDemoRaha)));
    wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.VAL_KOOD"), QRectF(166, 0, 14, 5)));

    demoPalgaDokKokku(report, {QStringLiteral("Arvestatud"), QStringLiteral("BRUTO")},
                      {QStringLiteral("Kinni peetud"), QStringLiteral("KINNI")},
                      {QStringLiteral("Väljamaksmisele"), QStringLiteral("NETO")});
    return f;
}

QString demoPalgaAkVormSql() {
    return QStringLiteral(
               "-- The print form of the demo's calculation cards (first stored by\n"
               "-- demo_0842_payroll_card_form.sql) laid out anew: each line of the head and of\n"
               "-- the totals a band of its own and every field wrapping within its box, so that\n"
               "-- long names print whole.\n"
               "-- Written by the program palgaak_vorm_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoPalgaAkVormId, demoPalgaAkVorm());
}

} // namespace zq::payroll::demo
