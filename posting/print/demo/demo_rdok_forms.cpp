#include "posting/print/demo/demo_rdok_forms.h"

#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::posting::print::demo {

namespace {

using zq::report::addLineBand;
using zq::report::BandType;
using zq::report::bold;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

struct Texts {
    QString name;
    QString title;
    QString cashLabel; // the cash box the money goes to or comes from
    QString cashField;
    QString partyLabel;
};

Texts textsOf(DemoRDokForm form) {
    if (form == DemoRDokForm::Receipt)
        return {QStringLiteral("Kassa sissetulekuorder"), QStringLiteral("KASSA SISSETULEKUORDER"),
                QStringLiteral("Kassa: "), QStringLiteral("SIHT_KASSA.KASSA_NIMI"),
                QStringLiteral("Vastu võetud: ")};
    return {QStringLiteral("Kassa väljaminekuorder"), QStringLiteral("KASSA VÄLJAMINEKUORDER"),
            QStringLiteral("Kassa: "), QStringLiteral("LAHTE_KASSA.KASSA_NIMI"),
            QStringLiteral("Välja antud: ")};
}

} // namespace

zq::printforms::PrintForm demoRDokForm(DemoRDokForm form) {
    // The total in words is parsed as the form is built.
    printdata::registerSummaSonadegaFunction();
    const Texts t = textsOf(form);
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(t.name);
    f.masterDataSet = QStringLiteral("DOKUMENT");
    zq::report::Report& report = *f.report;
    report.setTitle(t.name);
    ReportBand* band = report.addBand(BandType::Detail, QStringLiteral("Order"));
    band->setHeight(8);
    wrapAndGrow(band->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 98, 6)));
    bold(band->addLabel(t.title, QRectF(100, 0, 80, 8)), 13);
    ReportBand* line = addLineBand(report, band, 5);
    wrapAndGrow(line->addExpression(QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR"), QRectF(0, 0, 110, 5)));
    wrapAndGrow(line->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENT.DOK_NR)"), QRectF(120, 0, 60, 5)));
    line = addLineBand(report, line, 5);
    wrapAndGrow(
        line->addExpression(QStringLiteral("'Kuupäev ' + STR(DOKUMENT.DOK_KUUP)"), QRectF(120, 0, 60, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("'") + t.cashLabel + QStringLiteral("' + ") + t.cashField,
                                    QRectF(0, 1, 110, 5)));
    line = addLineBand(report, line, 7);
    wrapAndGrow(line->addExpression(
        QStringLiteral("'") + t.partyLabel + QStringLiteral("' + PARTNER.FULL_NAME"), QRectF(0, 2, 180, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("'Alus: ' + DOKUMENT.SELGITUS"), QRectF(0, 1, 180, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(
        line->addExpression(QStringLiteral("'Viitenumber: ' + DOKUMENT.VIITENUMBER"), QRectF(0, 1, 180, 5)));
    line = addLineBand(report, line, 7);
    bold(line->addLabel(QStringLiteral("Summa"), QRectF(0, 2, 30, 5)));
    wrapAndGrow(bold(line->addExpression(QStringLiteral("DOKUMENT.SUMMA"), QRectF(30, 2, 40, 5),
                                         QStringLiteral("#,##0.00"))));
    wrapAndGrow(line->addExpression(QStringLiteral("VALUUTA.NIMI"), QRectF(72, 2, 108, 5)));
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(
        QStringLiteral("'Summa sõnadega: ' + SUMMA_S0NADEGA(DOKUMENT.SUMMA, DOKUMENT.VAL_KOOD, 0)"),
        QRectF(0, 1, 180, 5)));
    line = addLineBand(report, line, 8);
    wrapAndGrow(line->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
                                    QRectF(0, 3, 110, 5)));
    return f;
}

QString demoRDokCentralSql() {
    QString sql =
        QStringLiteral("-- The print forms of the demo's cash documents (the receipt and the\n"
                       "-- disbursement order, first stored by demo_0870_cash_print_forms.sql) laid out\n"
                       "-- anew: each line a band of its own and every field wrapping within its box,\n"
                       "-- so that long names print whole.\n"
                       "-- Written by the program rdok_forms_demo_gen; do not edit the streams by hand.\n\n");
    for (DemoRDokForm form : {DemoRDokForm::Receipt, DemoRDokForm::Disbursement})
        sql += zq::printforms::demoFormUpdateSql(demoFormId(form), demoRDokForm(form));
    return sql;
}

} // namespace zq::posting::print::demo
