#include "payroll/calc/demo/palgaak_demo_vorm.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::payroll::demo {

namespace {

using zq::report::addLineBand;
using zq::report::alignRight;
using zq::report::BandType;
using zq::report::bold;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

const QString kRaha = QStringLiteral("#,##0.00");

} // namespace

zq::printforms::PrintForm demoPalgaAkVorm() {
    const QString name = QStringLiteral("Palga arvestuskaart");
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(name);
    f.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    zq::report::Report& report = *f.report;
    report.setTitle(name);

    ReportBand* head = report.addBand(BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(8);
    wrapAndGrow(head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 108, 6)));
    bold(head->addLabel(QStringLiteral("PALGA ARVESTUSKAART"), QRectF(110, 0, 70, 8)), 13);
    ReportBand* line = addLineBand(report, head, 5);
    wrapAndGrow(line->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 0, 110, 5)));
    wrapAndGrow(line->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENDI_PAIS.PALGA_AK_NR)"),
                                    QRectF(120, 0, 60, 5)));
    line = addLineBand(report, line, 7);
    wrapAndGrow(line->addExpression(QStringLiteral("'Töötaja: ' + DOKUMENDI_PAIS.ISIK_KOGUNIMI"),
                                    QRectF(0, 2, 118, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("'Periood: ' + STR(DOKUMENDI_PAIS.P_PER_ALGUS) + ' - ' + "
                                                   "STR(DOKUMENDI_PAIS.P_PER_LOPP)"),
                                    QRectF(0, 1, 118, 5)));
    wrapAndGrow(line->addExpression(QStringLiteral("'Maksekuupäev: ' + STR(DOKUMENDI_PAIS.MAKSTA_KUUP)"),
                                    QRectF(120, 1, 60, 5)));
    line = addLineBand(report, line, 14);
    bold(line->addLabel(QStringLiteral("Tasuliik"), QRectF(0, 7, 22, 5)));
    bold(line->addLabel(QStringLiteral("Nimetus"), QRectF(24, 7, 70, 5)));
    bold(alignRight(line->addLabel(QStringLiteral("Kogus"), QRectF(96, 7, 24, 5))));
    bold(alignRight(line->addLabel(QStringLiteral("Summa"), QRectF(122, 7, 40, 5))));
    bold(line->addLabel(QStringLiteral("Val"), QRectF(166, 7, 14, 5)));
    line->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 13, 180, 1));

    zq::report::ReportSubDetail* rows = report.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    wrapAndGrow(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_KOOD"), QRectF(0, 0, 22, 5)));
    wrapAndGrow(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_NIMI"), QRectF(24, 0, 70, 5)));
    wrapAndGrow(alignRight(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUS"), QRectF(96, 0, 24, 5),
                                               QStringLiteral("#,##0.##"))));
    wrapAndGrow(alignRight(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.SUMMA"), QRectF(122, 0, 40, 5), kRaha)));
    wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.VAL_KOOD"), QRectF(166, 0, 14, 5)));

    zq::report::ReportSubDetail* totals = report.addSubDetail(QStringLiteral("Kokku"));
    totals->setDataSetName(QStringLiteral("KOKKU"));
    totals->setHeight(3);
    totals->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    line = addLineBand(report, totals, 5);
    line->addLabel(QStringLiteral("Arvestatud"), QRectF(60, 0, 60, 5));
    wrapAndGrow(alignRight(line->addExpression(QStringLiteral("KOKKU.BRUTO"), QRectF(122, 0, 40, 5), kRaha)));
    line = addLineBand(report, line, 5);
    line->addLabel(QStringLiteral("Kinni peetud"), QRectF(60, 0, 60, 5));
    wrapAndGrow(alignRight(line->addExpression(QStringLiteral("KOKKU.KINNI"), QRectF(122, 0, 40, 5), kRaha)));
    line = addLineBand(report, line, 7);
    bold(line->addLabel(QStringLiteral("Väljamaksmisele"), QRectF(60, 0, 60, 5)));
    wrapAndGrow(
        bold(alignRight(line->addExpression(QStringLiteral("KOKKU.NETO"), QRectF(122, 0, 40, 5), kRaha))));
    wrapAndGrow(line->addExpression(QStringLiteral("KOKKU.VAL_KOOD"), QRectF(166, 0, 14, 5)));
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
