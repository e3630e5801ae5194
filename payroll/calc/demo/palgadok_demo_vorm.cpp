/*
 * Builds the parts that the payroll documents' print forms have in common, leaving the document's
 * own columns to the caller. demoPalgaDokVorm starts the form and hands back its last head band,
 * below which the caller places its column heads. demoPalgaDokRead then adds the row band, which
 * the caller extends, and demoPalgaDokKokku closes with the totals. All of them work on the one
 * report owned by the form, and their fixed positions have to agree with the columns the caller
 * adds.
 */
#include "payroll/calc/demo/palgadok_demo_vorm.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::payroll::demo {

using zq::report::addLineBand;
using zq::report::alignRight;
using zq::report::bold;
using zq::report::ReportBand;
using zq::report::wrapAndGrow;

// Other source files should read this only after main has begun, as the order in which separate
// files initialise their globals is not fixed.
const QString kDemoRaha = QStringLiteral("#,##0.00");

// viimane is output only: its incoming value is not read, and it ends up pointing to a band inside
// the returned form's report.
zq::printforms::PrintForm demoPalgaDokVorm(const TDemoPalgaDokPais& pais, ReportBand*& viimane) {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(pais.nimi);
    f.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    zq::report::Report& report = *f.report;
    report.setTitle(pais.nimi);

    ReportBand* head = report.addBand(zq::report::BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(8);
    if (pais.uusLeht)
        head->setForceNewPage(true);
    // The company's name and the title share this band, so firmaLaius must end before
    // pealkirjaKoht begins. The calculation card uses a width of 108 and a title from 110 to 180.
    wrapAndGrow(
        head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, pais.firmaLaius, 6)));
    bold(head->addLabel(pais.pealkiri, pais.pealkirjaKoht), 13);
    ReportBand* line = addLineBand(report, head, 5);
    wrapAndGrow(line->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 0, 110, 5)));
    // The field name is set into the expression text: PALGA_AK_NR gives
    // STR(DOKUMENDI_PAIS.PALGA_AK_NR).
    wrapAndGrow(line->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENDI_PAIS.%1)").arg(pais.nrVali),
                                    QRectF(120, 0, 60, 5)));
    line = addLineBand(report, line, 7);
    wrapAndGrow(line->addExpression(QStringLiteral("'Töötaja: ' + DOKUMENDI_PAIS.ISIK_KOGUNIMI"),
                                    QRectF(0, 2, 118, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("'Periood: ' + STR(DOKUMENDI_PAIS.P_PER_ALGUS) + ' - ' + "
                                                   "STR(DOKUMENDI_PAIS.P_PER_LOPP)"),
                                    QRectF(0, 1, 118, 5)));
    // The payment date shares the period's band, starting at 120 where the period's box ends at
    // 118.
    wrapAndGrow(line->addExpression(
        QStringLiteral("'Maksekuupäev: ' + STR(DOKUMENDI_PAIS.%1)").arg(pais.makseKuupVali),
        QRectF(120, 1, 60, 5)));
    viimane = line;
    return f;
}

// The name column runs from 24 to 24 + nimeLaius. With 70 it ends at 94, which leaves the
// calculation card's quantity column at 96 free.
zq::report::ReportSubDetail* demoPalgaDokRead(zq::report::Report& report, qreal nimeLaius) {
    zq::report::ReportSubDetail* rows = report.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    wrapAndGrow(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_KOOD"), QRectF(0, 0, 22, 5)));
    wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_NIMI"),
                                    QRectF(24, 0, nimeLaius, 5)));
    return rows;
}

void demoPalgaDokKokku(zq::report::Report& report, const TDemoKokkuRida& esimene, const TDemoKokkuRida& teine,
                       const TDemoKokkuRida& viimane) {
    zq::report::ReportSubDetail* totals = report.addSubDetail(QStringLiteral("Kokku"));
    totals->setDataSetName(QStringLiteral("KOKKU"));
    // This band holds the rule alone; the amounts stand in line bands chained below it.
    totals->setHeight(3);
    totals->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    ReportBand* line = totals;
    for (const TDemoKokkuRida* r : {&esimene, &teine}) {
        line = addLineBand(report, line, 5);
        line->addLabel(r->silt, QRectF(60, 0, 60, 5));
        // The box from 122 to 162 matches the calculation card's amount column, so the totals
        // stand under the rows' amounts.
        wrapAndGrow(alignRight(
            line->addExpression(QStringLiteral("KOKKU.") + r->vali, QRectF(122, 0, 40, 5), kDemoRaha)));
    }
    // The band is 7 high for texts of 5, which leaves some space below the final line.
    line = addLineBand(report, line, 7);
    bold(line->addLabel(viimane.silt, QRectF(60, 0, 60, 5)));
    wrapAndGrow(bold(alignRight(
        line->addExpression(QStringLiteral("KOKKU.") + viimane.vali, QRectF(122, 0, 40, 5), kDemoRaha))));
    wrapAndGrow(line->addExpression(QStringLiteral("KOKKU.VAL_KOOD"), QRectF(166, 0, 14, 5)));
}

} // namespace zq::payroll::demo
