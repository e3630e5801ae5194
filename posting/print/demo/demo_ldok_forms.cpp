#include "posting/print/demo/demo_ldok_forms.h"

#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::posting::print::demo {

namespace {

using zq::report::addLineBand;
using zq::report::alignRight;
using zq::report::BandType;
using zq::report::bold;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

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

// The rows' columns: number, name, quantity, unit and, with prices, price
// and sum; without prices the name takes their room.
struct Column {
    double left, width;
};
constexpr Column kNr{0, 10}, kQty{76, 24}, kUnit{102, 16}, kPrice{120, 28}, kSum{150, 30};
constexpr Column kName{12, 62};

ReportBand* addHead(zq::report::Report& report, const Texts& t) {
    ReportBand* head = report.addBand(BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(8);
    wrapAndGrow(head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 110, 6)));
    bold(head->addLabel(t.title, QRectF(120, 0, 60, 8)), 14);
    ReportBand* line = addLineBand(report, head, 5);
    wrapAndGrow(line->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 0, 110, 5)));
    // The document's own number, else the number the type gave it, as its
    // window's caption and file name show it.
    wrapAndGrow(line->addExpression(
        QStringLiteral("'Nr ' + IF(DOKUMENDI_PAIS.DOK_TEG_NR > '', DOKUMENDI_PAIS.DOK_TEG_NR, "
                       "STR(DOKUMENDI_PAIS.DOK_NR))"),
        QRectF(120, 0, 60, 5)));
    line = addLineBand(report, line, 5);
    wrapAndGrow(line->addExpression(
        QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR + '   KMKR ' + DOKUMENDI_PAIS.OMA_KMREGNR_DOK_KUUP"),
        QRectF(0, 0, 110, 5)));
    wrapAndGrow(line->addExpression(QStringLiteral("'Kuupäev ' + STR(DOKUMENDI_PAIS.DOK_KUUP)"),
                                    QRectF(120, 0, 60, 5)));
    if (t.prices) {
        line = addLineBand(report, line, 5);
        wrapAndGrow(line->addExpression(QStringLiteral("'Maksetähtaeg ' + STR(DOKUMENDI_PAIS.MAKSE_KUUP)"),
                                        QRectF(120, 0, 60, 5)));
    }
    line = addLineBand(report, line, 7);
    bold(line->addLabel(t.partyLabel, QRectF(0, 2, 60, 5)));
    wrapAndGrow(line->addExpression(QStringLiteral("'Ladu: ' + LAHTE_LADU.NIMI + SIHT_LADU.NIMI"),
                                    QRectF(120, 2, 60, 5)));
    for (const char* party : {"PARTNER.FULL_NAME", "PARTNER.AADR", "'KMKR ' + PARTNER.KMREGNR_DOK_KUUP",
                              "IF(MAKSJA.NIMI > '', 'Maksja: ' + MAKSJA.FULL_NAME, '')",
                              "IF(TRANSPORTIJA.NIMI > '', 'Vedaja: ' + TRANSPORTIJA.FULL_NAME, '')"}) {
        line = addLineBand(report, line, 5);
        wrapAndGrow(line->addExpression(QString::fromUtf8(party), QRectF(0, 0, 110, 5)));
    }
    line = addLineBand(report, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.SELGITUS"), QRectF(0, 1, 180, 5)));
    // The rows' column heads.
    line = addLineBand(report, line, 13);
    const Column name = kName;
    bold(line->addLabel(QStringLiteral("Nr"), QRectF(kNr.left, 6, kNr.width, 5)));
    bold(line->addLabel(QStringLiteral("Kaup / teenus"), QRectF(name.left, 6, name.width, 5)));
    bold(alignRight(line->addLabel(QStringLiteral("Kogus"), QRectF(kQty.left, 6, kQty.width, 5))));
    bold(line->addLabel(QStringLiteral("Ühik"), QRectF(kUnit.left, 6, kUnit.width, 5)));
    if (t.prices) {
        bold(alignRight(line->addLabel(QStringLiteral("Hind"), QRectF(kPrice.left, 6, kPrice.width, 5))));
        bold(alignRight(line->addLabel(QStringLiteral("Summa"), QRectF(kSum.left, 6, kSum.width, 5))));
    }
    line->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 12, 180, 1));
    return head;
}

void addRows(zq::report::Report& report, const Texts& t) {
    zq::report::ReportSubDetail* rows = report.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    const Column name = kName;
    wrapAndGrow(
        rows->addExpression(QStringLiteral("DOKUMENDI_READ.REA_NR"), QRectF(kNr.left, 0, kNr.width, 5)));
    wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.ART_NIMI_PART_KEEL"),
                                    QRectF(name.left, 0, name.width, 5)));
    wrapAndGrow(
        alignRight(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUS"),
                                       QRectF(kQty.left, 0, kQty.width, 5), QStringLiteral("#,##0.###"))));
    wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.YHIK_PART_KEEL"),
                                    QRectF(kUnit.left, 0, kUnit.width, 5)));
    if (t.prices) {
        wrapAndGrow(alignRight(rows->addExpression(QStringLiteral("DOKUMENDI_READ.HIND_VAL"),
                                                   QRectF(kPrice.left, 0, kPrice.width, 5), kMoney)));
        wrapAndGrow(alignRight(rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOKKU_VAL"),
                                                   QRectF(kSum.left, 0, kSum.width, 5), kMoney)));
    }
}

// The VAT lines by rate under the rows; none on a form without prices.
zq::report::ReportSubDetail* addVat(zq::report::Report& report, const Texts& t) {
    if (!t.prices)
        return nullptr;
    zq::report::ReportSubDetail* km = report.addSubDetail(QStringLiteral("Kaibemaks"));
    km->setDataSetName(QStringLiteral("KAIBEMAKSUD"));
    km->setHeight(5);
    wrapAndGrow(km->addExpression(QStringLiteral("KAIBEMAKSUD.KM_NIMI"),
                                  QRectF(kQty.left, 0, kSum.left - 2 - kQty.left, 5)));
    wrapAndGrow(alignRight(km->addExpression(QStringLiteral("KAIBEMAKSUD.MAKSU_SUMMA"),
                                             QRectF(kSum.left, 0, kSum.width, 5), kMoney)));
    return km;
}

// The company's bank accounts for the payment, at the invoice's foot below
// its totals.
void addBanks(zq::report::Report& report, const Texts& t) {
    if (!t.inWords)
        return;
    zq::report::ReportSubDetail* banks = report.addSubDetail(QStringLiteral("Pangakontod"));
    banks->setDataSetName(QStringLiteral("PANGA_KONTOD_DOK_VAL"));
    banks->setHeight(5);
    wrapAndGrow(banks->addExpression(
        QStringLiteral("PANGA_KONTOD_DOK_VAL.PANGA_NIMI + '  ' + PANGA_KONTOD_DOK_VAL.IBAN"),
        QRectF(0, 0, 110, 5)));
}

// The totals close the VAT lines (their footer, printed also without VAT
// lines), so that what follows them, the bank accounts, comes after the
// totals; a form without prices closes with its receiver in the summary.
void addTotals(zq::report::Report& report, const Texts& t, zq::report::ReportSubDetail* vat) {
    if (!vat) {
        ReportBand* sum = report.addBand(BandType::Summary, QStringLiteral("Kokku"));
        sum->setHeight(3);
        sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
        ReportBand* line = addLineBand(report, sum, 5);
        wrapAndGrow(line->addExpression(QStringLiteral("'Vastu võttis: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
                                        QRectF(0, 0, 110, 5)));
        return;
    }
    ReportBand* sum = report.addBand(BandType::GroupFooter, QStringLiteral("Kokku"));
    sum->setHeight(3);
    sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    vat->setFooterBand(sum);
    vat->setPrintIfEmpty(true);
    const QRectF caption(kQty.left, 0, kSum.left - 2 - kQty.left, 5), amount(kSum.left, 0, kSum.width, 5);
    ReportBand* line = addLineBand(report, sum, 5);
    line->addLabel(QStringLiteral("Kokku"), caption);
    wrapAndGrow(
        alignRight(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.KAUBAD_KOKKU_VAL"), amount, kMoney)));
    line = addLineBand(report, line, 5);
    line->addLabel(QStringLiteral("Käibemaks"), caption);
    wrapAndGrow(
        alignRight(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.KAIBEMAKS_VAL"), amount, kMoney)));
    line = addLineBand(report, line, 5);
    wrapAndGrow(bold(line->addExpression(QStringLiteral("'Tasuda ' + DOKUMENDI_PAIS.VAL_KOOD"), caption)));
    wrapAndGrow(bold(
        alignRight(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.KOIK_KOKKU_VAL"), amount, kMoney))));
    if (t.inWords) {
        line = addLineBand(report, line, 7);
        wrapAndGrow(line->addExpression(
            QStringLiteral("'Summa sõnadega: ' + SUMMA_S0NADEGA(DOKUMENDI_PAIS.KOIK_KOKKU_VAL, "
                           "DOKUMENDI_PAIS.VAL_KOOD, DOKUMENDI_PAIS.KASUTA_TEIST_KEELT)"),
            QRectF(0, 2, 180, 5)));
    }
}

// Who made the document, the form's last line.
void addMaker(zq::report::Report& report) {
    ReportBand* sum = report.addBand(BandType::Summary, QStringLiteral("Koostaja"));
    sum->setHeight(7);
    wrapAndGrow(sum->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
                                   QRectF(0, 2, 110, 5)));
}

} // namespace

// The sheet that goes with the goods: the parties, the document's number
// and date and the rows' quantities, no prices; the receiver signs it.
void addCoverSheet(zq::report::Report& report, const Texts& t) {
    addHead(report, t);
    addRows(report, t);
    ReportBand* sum = report.addBand(BandType::Summary, QStringLiteral("Allkirjad"));
    sum->setHeight(3);
    sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    ReportBand* line = addLineBand(report, sum, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("'Üle andis: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"),
                                    QRectF(0, 1, 110, 5)));
    line = addLineBand(report, line, 9);
    line->addLabel(QStringLiteral("Vastu võttis: ____________________"), QRectF(0, 2, 110, 5));
}

zq::printforms::PrintForm demoLDokForm(DemoLDokForm form) {
    // The total in words is parsed as the form is built.
    printdata::registerSummaSonadegaFunction();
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
    zq::report::ReportSubDetail* vat = addVat(report, t);
    addTotals(report, t, vat);
    if (vat) {
        addBanks(report, t);
        addMaker(report);
    }
    return f;
}

QString demoCentralSql() {
    QString sql =
        QStringLiteral("-- The general print forms of the demo's stock documents (sales invoice,\n"
                       "-- purchase invoice and goods receipt, first stored by demo_0865_print_forms.sql)\n"
                       "-- laid out anew: each line of the head and of the totals a band of its own and\n"
                       "-- every field wrapping within its box, so that long names print whole; the\n"
                       "-- sales invoice's bank accounts at its foot, after the totals.\n"
                       "-- Written by the program ldok_forms_demo_gen; do not edit the streams by hand.\n\n");
    for (DemoLDokForm form :
         {DemoLDokForm::SalesInvoice, DemoLDokForm::PurchaseInvoice, DemoLDokForm::Receipt})
        sql += zq::printforms::demoFormUpdateSql(demoFormId(form), demoLDokForm(form));
    return sql;
}

QString demoCoverSheetSql() {
    return QStringLiteral(
               "-- \"Saateleht\", the cover sheet of Demo OÜ's sales invoices (first stored by\n"
               "-- demo_3300_cover_sheet_form.sql) laid out anew: each line of the head a band of\n"
               "-- its own and every field wrapping within its box, so that long names print whole.\n"
               "-- Written by the program ldok_forms_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(demoFormId(DemoLDokForm::CoverSheet),
                                             demoLDokForm(DemoLDokForm::CoverSheet));
}

} // namespace zq::posting::print::demo
