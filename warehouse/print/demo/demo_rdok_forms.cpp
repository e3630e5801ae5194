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

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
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
    band->setHeight(70);
    band->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 110, 6));
    band->addExpression(QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR"), QRectF(0, 6, 110, 5));
    bold(band->addLabel(t.title, QRectF(100, 0, 80, 8)), 13);
    band->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENT.DOK_NR)"), QRectF(120, 9, 60, 5));
    band->addExpression(QStringLiteral("'Kuupäev ' + STR(DOKUMENT.DOK_KUUP)"), QRectF(120, 14, 60, 5));
    band->addExpression(QStringLiteral("'") + t.cashLabel + QStringLiteral("' + ") + t.cashField,
                        QRectF(0, 20, 110, 5));
    band->addExpression(QStringLiteral("'") + t.partyLabel + QStringLiteral("' + PARTNER.FULL_NAME"),
                        QRectF(0, 27, 180, 5));
    band->addExpression(QStringLiteral("'Alus: ' + DOKUMENT.SELGITUS"), QRectF(0, 33, 180, 5));
    band->addExpression(QStringLiteral("'Viitenumber: ' + DOKUMENT.VIITENUMBER"), QRectF(0, 39, 180, 5));
    bold(band->addLabel(QStringLiteral("Summa"), QRectF(0, 46, 30, 5)));
    bold(band->addExpression(QStringLiteral("DOKUMENT.SUMMA"), QRectF(30, 46, 40, 5),
                             QStringLiteral("#,##0.00")));
    band->addExpression(QStringLiteral("VALUUTA.NIMI"), QRectF(72, 46, 60, 5));
    band->addExpression(
        QStringLiteral("'Summa sõnadega: ' + SUMMA_S0NADEGA(DOKUMENT.SUMMA, DOKUMENT.VAL_KOOD, 0)"),
        QRectF(0, 52, 180, 5));
    band->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"), QRectF(0, 60, 110, 5));
    return f;
}

QString demoRDokCentralSql() {
    QString sql =
        QStringLiteral("-- The print forms of the demo's cash documents: the receipt and the\n"
                       "-- disbursement order. Demo OÜ's cash types use them\n"
                       "-- (demo_1480_cash_print_forms.sql of the company).\n"
                       "-- Written by the program rdok_forms_demo_gen; do not edit the streams by hand.\n\n");
    for (DemoRDokForm form : {DemoRDokForm::Receipt, DemoRDokForm::Disbursement}) {
        sql += QStringLiteral(
                   "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 1, '%2',\n"
                   "    X'%3');\n")
                   .arg(demoFormId(form))
                   .arg(textsOf(form).name, hex(zq::printforms::printFormBytes(demoRDokForm(form))));
    }
    sql += QStringLiteral("SET GENERATOR GEN_TRYKIVORMID_ID TO 871;\n");
    return sql;
}

} // namespace zq::printdata::demo
