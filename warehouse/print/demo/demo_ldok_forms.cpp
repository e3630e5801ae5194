#include "warehouse/print/demo/demo_ldok_forms.h"

#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::printdata::demo {

namespace {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

const QString kMoney = QStringLiteral("#,##0.00");

struct Texts {
    QString title;       // the heading
    QString partyLabel;  // "Ostja" / "Hankija"
    bool prices = true;  // a receipt lists quantities only
    bool inWords = true; // the total in words and the bank accounts
};

Texts textsOf(DemoLDokForm form) {
    switch (form) {
    case DemoLDokForm::CoverSheet:
        return {QStringLiteral("SAATELEHT"), QStringLiteral("Saaja"), false, false};
    case DemoLDokForm::SalesInvoice:
        return {QStringLiteral("ARVE"), QStringLiteral("Ostja"), true, true};
    case DemoLDokForm::PurchaseInvoice:
        return {QStringLiteral("OSTUARVE"), QStringLiteral("Hankija"), true, false};
    case DemoLDokForm::Receipt:
        return {QStringLiteral("SISSETULEKULEHT"), QStringLiteral("Tarnija"), false, false};
    }
    return {};
}

QString nameOf(DemoLDokForm form) {
    switch (form) {
    case DemoLDokForm::CoverSheet:
        return QStringLiteral("Saateleht");
    case DemoLDokForm::SalesInvoice:
        return QStringLiteral("Müügiarve");
    case DemoLDokForm::PurchaseInvoice:
        return QStringLiteral("Ostuarve");
    case DemoLDokForm::Receipt:
        return QStringLiteral("Sissetulekuleht");
    }
    return {};
}

ReportElement* right(ReportElement* e) {
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

ReportElement* bold(ReportElement* e, int pointSize = 10) {
    QFont f = e->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    e->setFont(f);
    return e;
}

void addHead(zq::report::Report& report, const Texts& t) {
    ReportBand* head = report.addBand(BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(78);
    head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 110, 6));
    head->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 6, 110, 5));
    head->addExpression(
        QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR + '   KMKR ' + DOKUMENDI_PAIS.OMA_KMREGNR_DOK_KUUP"),
        QRectF(0, 11, 110, 5));
    bold(head->addLabel(t.title, QRectF(120, 0, 60, 8)), 14);
    // The document's own number, else the number the type gave it, as its
    // window's caption and file name show it.
    head->addExpression(
        QStringLiteral("'Nr ' + IF(DOKUMENDI_PAIS.DOK_TEG_NR > '', DOKUMENDI_PAIS.DOK_TEG_NR, "
                       "STR(DOKUMENDI_PAIS.DOK_NR))"),
        QRectF(120, 9, 60, 5));
    head->addExpression(QStringLiteral("'Kuupäev ' + STR(DOKUMENDI_PAIS.DOK_KUUP)"), QRectF(120, 14, 60, 5));
    if (t.prices)
        head->addExpression(QStringLiteral("'Maksetähtaeg ' + STR(DOKUMENDI_PAIS.MAKSE_KUUP)"),
                            QRectF(120, 19, 60, 5));
    bold(head->addLabel(t.partyLabel, QRectF(0, 26, 60, 5)));
    head->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(0, 31, 110, 5));
    head->addExpression(QStringLiteral("PARTNER.AADR"), QRectF(0, 36, 110, 5));
    head->addExpression(QStringLiteral("'KMKR ' + PARTNER.KMREGNR_DOK_KUUP"), QRectF(0, 41, 110, 5));
    head->addExpression(QStringLiteral("IF(MAKSJA.NIMI > '', 'Maksja: ' + MAKSJA.FULL_NAME, '')"),
                        QRectF(0, 47, 110, 5));
    head->addExpression(QStringLiteral("IF(TRANSPORTIJA.NIMI > '', 'Vedaja: ' + TRANSPORTIJA.FULL_NAME, '')"),
                        QRectF(0, 52, 110, 5));
    head->addExpression(QStringLiteral("'Ladu: ' + LAHTE_LADU.NIMI + SIHT_LADU.NIMI"),
                        QRectF(120, 26, 60, 5));
    head->addExpression(QStringLiteral("DOKUMENDI_PAIS.SELGITUS"), QRectF(0, 58, 180, 5));
    // The rows' column heads.
    bold(head->addLabel(QStringLiteral("Nr"), QRectF(0, 70, 8, 5)));
    bold(head->addLabel(QStringLiteral("Kaup / teenus"), QRectF(10, 70, 85, 5)));
    bold(right(head->addLabel(QStringLiteral("Kogus"), QRectF(96, 70, 20, 5))));
    bold(head->addLabel(QStringLiteral("Ühik"), QRectF(118, 70, 12, 5)));
    if (t.prices) {
        bold(right(head->addLabel(QStringLiteral("Hind"), QRectF(130, 70, 22, 5))));
        bold(right(head->addLabel(QStringLiteral("Summa"), QRectF(154, 70, 26, 5))));
    }
    head->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 76, 180, 1));
}

void addRows(zq::report::Report& report, const Texts& t) {
    zq::report::ReportSubDetail* rows = report.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.REA_NR"), QRectF(0, 0, 8, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.ART_NIMI_PART_KEEL"), QRectF(10, 0, 85, 5));
    right(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUS"), QRectF(96, 0, 20, 5),
                              QStringLiteral("#,##0.###")));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.YHIK_PART_KEEL"), QRectF(118, 0, 12, 5));
    if (t.prices) {
        right(rows->addExpression(QStringLiteral("DOKUMENDI_READ.HIND_VAL"), QRectF(130, 0, 22, 5), kMoney));
        right(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOKKU_VAL"), QRectF(154, 0, 26, 5), kMoney));
    }
}

void addVatAndBanks(zq::report::Report& report, const Texts& t) {
    if (!t.prices)
        return;
    zq::report::ReportSubDetail* km = report.addSubDetail(QStringLiteral("Kaibemaks"));
    km->setDataSetName(QStringLiteral("KAIBEMAKSUD"));
    km->setHeight(5);
    km->addExpression(QStringLiteral("KAIBEMAKSUD.KM_NIMI"), QRectF(96, 0, 56, 5));
    right(km->addExpression(QStringLiteral("KAIBEMAKSUD.MAKSU_SUMMA"), QRectF(154, 0, 26, 5), kMoney));
    if (!t.inWords)
        return;
    zq::report::ReportSubDetail* banks = report.addSubDetail(QStringLiteral("Pangakontod"));
    banks->setDataSetName(QStringLiteral("PANGA_KONTOD_DOK_VAL"));
    banks->setHeight(5);
    banks->addExpression(QStringLiteral("PANGA_KONTOD_DOK_VAL.PANGA_NIMI + '  ' + PANGA_KONTOD_DOK_VAL.IBAN"),
                         QRectF(0, 0, 110, 5));
}

void addTotals(zq::report::Report& report, const Texts& t) {
    ReportBand* sum = report.addBand(BandType::Summary, QStringLiteral("Kokku"));
    sum->setHeight(t.prices ? 32 : 8);
    sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    if (!t.prices) {
        sum->addExpression(QStringLiteral("'Vastu võttis: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
                           QRectF(0, 3, 110, 5));
        return;
    }
    sum->addLabel(QStringLiteral("Kokku"), QRectF(96, 3, 56, 5));
    right(
        sum->addExpression(QStringLiteral("DOKUMENDI_PAIS.KAUBAD_KOKKU_VAL"), QRectF(154, 3, 26, 5), kMoney));
    sum->addLabel(QStringLiteral("Käibemaks"), QRectF(96, 8, 56, 5));
    right(sum->addExpression(QStringLiteral("DOKUMENDI_PAIS.KAIBEMAKS_VAL"), QRectF(154, 8, 26, 5), kMoney));
    bold(sum->addExpression(QStringLiteral("'Tasuda ' + DOKUMENDI_PAIS.VAL_KOOD"), QRectF(96, 13, 56, 5)));
    bold(right(
        sum->addExpression(QStringLiteral("DOKUMENDI_PAIS.KOIK_KOKKU_VAL"), QRectF(154, 13, 26, 5), kMoney)));
    if (t.inWords)
        sum->addExpression(
            QStringLiteral("'Summa sõnadega: ' + SUMMA_S0NADEGA(DOKUMENDI_PAIS.KOIK_KOKKU_VAL, "
                           "DOKUMENDI_PAIS.VAL_KOOD, DOKUMENDI_PAIS.KASUTA_TEIST_KEELT)"),
            QRectF(0, 20, 180, 5));
    sum->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"), QRectF(0, 26, 110, 5));
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

// The sheet that goes with the goods: the parties, the document's number
// and date and the rows' quantities, no prices; the receiver signs it.
void addCoverSheet(zq::report::Report& report, const Texts& t) {
    addHead(report, t);
    addRows(report, t);
    ReportBand* sum = report.addBand(BandType::Summary, QStringLiteral("Allkirjad"));
    sum->setHeight(20);
    sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    sum->addExpression(QStringLiteral("'Üle andis: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"), QRectF(0, 4, 110, 5));
    sum->addLabel(QStringLiteral("Vastu võttis: ____________________"), QRectF(0, 11, 110, 5));
}

zq::printforms::PrintForm demoLDokForm(DemoLDokForm form) {
    // The total in words is parsed as the form is built.
    registerSummaSonadegaFunction();
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(nameOf(form));
    f.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    zq::report::Report& report = *f.report;
    report.setTitle(nameOf(form));
    const Texts t = textsOf(form);
    if (form == DemoLDokForm::CoverSheet) {
        addCoverSheet(report, t);
        return f;
    }
    addHead(report, t);
    addRows(report, t);
    addVatAndBanks(report, t);
    addTotals(report, t);
    return f;
}

QString demoCentralSql() {
    QString sql =
        QStringLiteral("-- The general print forms of the demo's stock documents: sales invoice,\n"
                       "-- purchase invoice and goods receipt. Demo OÜ's types use them\n"
                       "-- (demo_1390_print_forms.sql of the company).\n"
                       "-- Written by the program ldok_forms_demo_gen; do not edit the streams by hand.\n\n");
    for (DemoLDokForm form :
         {DemoLDokForm::SalesInvoice, DemoLDokForm::PurchaseInvoice, DemoLDokForm::Receipt}) {
        sql += QStringLiteral(
                   "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 2, '%2',\n"
                   "    X'%3');\n")
                   .arg(demoFormId(form))
                   .arg(nameOf(form), hex(zq::printforms::printFormBytes(demoLDokForm(form))));
    }
    sql += QStringLiteral("SET GENERATOR GEN_TRYKIVORMID_ID TO 3;\n");
    return sql;
}

QString demoCoverSheetSql() {
    return QStringLiteral(
               "-- \"Saateleht\", the cover sheet that goes with Demo OÜ's sales invoices, an\n"
               "-- extra print form of the type MYA (demo_3301_cover_sheet.sql of the company).\n"
               "-- Written by the program ldok_forms_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 2, '%2',\n"
               "    X'%3');\n"
               "SET GENERATOR GEN_TRYKIVORMID_ID TO %1;\n")
        .arg(demoFormId(DemoLDokForm::CoverSheet))
        .arg(nameOf(DemoLDokForm::CoverSheet),
             hex(zq::printforms::printFormBytes(demoLDokForm(DemoLDokForm::CoverSheet))));
}

} // namespace zq::printdata::demo
