#include "finance/tax_ui/myygimaksud_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::tax::demo {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

namespace {

// A field's text wraps within its box and the band grows with it, so that
// a long name prints whole.
ReportElement* growsMm(ReportElement* e) {
    e->setWordWrap(true);
    e->setAutoStretch(true);
    return e;
}

// The next line of the declaration: a band of its own after `above`, moved
// down by a text growing there.
ReportBand* nextLineMm(zq::report::Report& report, ReportBand* above, double height) {
    ReportBand* line = report.addChildBand(above);
    line->setHeight(height);
    return line;
}

} // namespace

zq::printforms::PrintForm demoMyygiMaksuForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Müügimaksu deklaratsioon"));
    f.masterDataSet = QStringLiteral("dsDOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Müügimaksu deklaratsioon"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* page = r.addBand(BandType::Detail);
    page->setHeight(7);
    page->setForceNewPage(true);
    growsMm(page->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 180, 6)));
    ReportBand* line = nextLineMm(r, page, 9);
    line->addLabel(QStringLiteral("MÜÜGIMAKSU DEKLARATSIOON"), QRectF(0, 1, 100, 7));
    line = nextLineMm(r, line, 8);
    line->addLabel(QStringLiteral("Periood"), QRectF(0, 1, 30, 6));
    growsMm(line->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.PER_ALGUS"), QRectF(31, 1, 40, 6)));
    line->addLabel(QStringLiteral("-"), QRectF(72, 1, 4, 6));
    growsMm(line->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.PER_LOPP"), QRectF(77, 1, 40, 6)));
    line = nextLineMm(r, line, 10);
    line->addLabel(QStringLiteral("Maksuhaldur"), QRectF(0, 2, 30, 6));
    growsMm(line->addExpression(QStringLiteral("dsDOKUMENDI_READ.MM_HALDUR_NIMI"), QRectF(31, 2, 149, 6)));
    const struct {
        const char* caption;
        const char* field;
    } lines[] = {{"Kogukäive", "KAIVE_KOKKU"},
                 {"Mittemaksustatav käive", "MITTEMAKSUST_KAIVE"},
                 {"Maksustatav käive", "MAKSUST_KAIVE"},
                 {"Maksu summa", "MAKSU_SUMMA"}};
    for (const auto& l : lines) {
        line = nextLineMm(r, line, 7);
        line->addLabel(QString::fromUtf8(l.caption), QRectF(10, 0, 60, 6));
        growsMm(line->addExpression(QStringLiteral("dsDOKUMENDI_READ.") + QLatin1String(l.field),
                                    QRectF(72, 0, 40, 6), QStringLiteral("#,##0.00")))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    line = nextLineMm(r, line, 9);
    line->addLabel(QStringLiteral("Koostatud"), QRectF(0, 3, 30, 6));
    growsMm(line->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.KOOSTAM_AEG"), QRectF(31, 3, 60, 6)));
    return f;
}

QString demoMyygiMaksuCentralSql() {
    return QStringLiteral(
               "-- The local sales-tax declaration print form of the demo (class 19, first stored\n"
               "-- by demo_3921_sales_tax_declaration_form.sql) laid out anew: each line a band of\n"
               "-- its own and every field wrapping within its box, so that long names print whole.\n"
               "-- Written by the program myygimaksud_form_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoMyygiMaksuFormId, demoMyygiMaksuForm());
}

} // namespace zq::tax::demo
