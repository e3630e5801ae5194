#include "warehouse/print/demo/demo_rdok_forms.h"

#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::printdata::demo {

namespace {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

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

ReportElement* bold(ReportElement* e, int pointSize = 10) {
    QFont f = e->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    e->setFont(f);
    return e;
}

// A field's text wraps within its box and the band grows with it.
ReportElement* grows(ReportElement* e) {
    e->setWordWrap(true);
    e->setAutoStretch(true);
    return e;
}

// The next line of the order: a band of its own after `above`, moved down
// by a text growing there.
ReportBand* nextLine(zq::report::Report& report, ReportBand* above, double height) {
    ReportBand* line = report.addChildBand(above);
    line->setHeight(height);
    return line;
}

} // namespace

zq::printforms::PrintForm demoRDokForm(DemoRDokForm form) {
    // The total in words is parsed as the form is built.
    registerSummaSonadegaFunction();
    const Texts t = textsOf(form);
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(t.name);
    f.masterDataSet = QStringLiteral("DOKUMENT");
    zq::report::Report& report = *f.report;
    report.setTitle(t.name);
    ReportBand* band = report.addBand(BandType::Detail, QStringLiteral("Order"));
    band->setHeight(8);
    grows(band->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 98, 6)));
    bold(band->addLabel(t.title, QRectF(100, 0, 80, 8)), 13);
    ReportBand* line = nextLine(report, band, 5);
    grows(line->addExpression(QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR"), QRectF(0, 0, 110, 5)));
    grows(line->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENT.DOK_NR)"), QRectF(120, 0, 60, 5)));
    line = nextLine(report, line, 5);
    grows(line->addExpression(QStringLiteral("'Kuupäev ' + STR(DOKUMENT.DOK_KUUP)"), QRectF(120, 0, 60, 5)));
    line = nextLine(report, line, 6);
    grows(line->addExpression(QStringLiteral("'") + t.cashLabel + QStringLiteral("' + ") + t.cashField,
                              QRectF(0, 1, 110, 5)));
    line = nextLine(report, line, 7);
    grows(line->addExpression(QStringLiteral("'") + t.partyLabel + QStringLiteral("' + PARTNER.FULL_NAME"),
                              QRectF(0, 2, 180, 5)));
    line = nextLine(report, line, 6);
    grows(line->addExpression(QStringLiteral("'Alus: ' + DOKUMENT.SELGITUS"), QRectF(0, 1, 180, 5)));
    line = nextLine(report, line, 6);
    grows(
        line->addExpression(QStringLiteral("'Viitenumber: ' + DOKUMENT.VIITENUMBER"), QRectF(0, 1, 180, 5)));
    line = nextLine(report, line, 7);
    bold(line->addLabel(QStringLiteral("Summa"), QRectF(0, 2, 30, 5)));
    grows(bold(line->addExpression(QStringLiteral("DOKUMENT.SUMMA"), QRectF(30, 2, 40, 5),
                                   QStringLiteral("#,##0.00"))));
    grows(line->addExpression(QStringLiteral("VALUUTA.NIMI"), QRectF(72, 2, 108, 5)));
    line = nextLine(report, line, 6);
    grows(line->addExpression(
        QStringLiteral("'Summa sõnadega: ' + SUMMA_S0NADEGA(DOKUMENT.SUMMA, DOKUMENT.VAL_KOOD, 0)"),
        QRectF(0, 1, 180, 5)));
    line = nextLine(report, line, 8);
    grows(line->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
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

} // namespace zq::printdata::demo
