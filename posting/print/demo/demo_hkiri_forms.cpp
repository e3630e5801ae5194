#include "posting/print/demo/demo_hkiri_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::posting::print::demo {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

namespace {

// A field's text wraps within its box and the band grows with it, so that
// a long name prints whole.
ReportElement* hkGrows(ReportElement* e) {
    e->setWordWrap(true);
    e->setAutoStretch(true);
    return e;
}

ReportElement* hkRight(ReportElement* e) {
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

} // namespace

zq::printforms::PrintForm demoHinnakiriForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Hinnakiri"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Hinnakiri"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(12);
    title->addLabel(QStringLiteral("Hinnakiri:"), QRectF(0, 2, 25, 7));
    hkGrows(title->addExpression(QStringLiteral("DOKUMENDI_PAIS.NIMI"), QRectF(26, 2, 154, 7)));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    hkGrows(row->addExpression(QStringLiteral("DOKUMENDI_READ.ART_ID"), QRectF(0, 0, 36, 5)));
    hkGrows(row->addExpression(QStringLiteral("DOKUMENDI_READ.NIMI"), QRectF(38, 0, 82, 5)));
    hkGrows(row->addExpression(QStringLiteral("DOKUMENDI_READ.YHIK"), QRectF(122, 0, 24, 5)));
    hkGrows(hkRight(row->addExpression(QStringLiteral("DOKUMENDI_READ.HIND"), QRectF(148, 0, 32, 5),
                                       QStringLiteral("#,##0.00"))));
    return f;
}

zq::printforms::PrintForm demoEriHinnadForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Partneri erihinnad"));
    f.masterDataSet = QStringLiteral("ERI_HINNAD");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Partneri erihinnad"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(12);
    title->addLabel(QStringLiteral("Erihinnad:"), QRectF(0, 2, 25, 7));
    hkGrows(title->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(26, 2, 154, 7)));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    hkGrows(row->addExpression(QStringLiteral("ERI_HINNAD.ART_ID"), QRectF(0, 0, 30, 5)));
    hkGrows(row->addExpression(QStringLiteral("ERI_HINNAD.NIMI"), QRectF(32, 0, 48, 5)));
    hkGrows(hkRight(row->addExpression(QStringLiteral("ERI_HINNAD.HIND"), QRectF(82, 0, 30, 5),
                                       QStringLiteral("#,##0.00"))));
    hkGrows(hkRight(row->addExpression(QStringLiteral("ERI_HINNAD.SOODUSTUS"), QRectF(114, 0, 30, 5),
                                       QStringLiteral("#,##0.##"))));
    hkGrows(row->addExpression(QStringLiteral("ERI_HINNAD.TARNE_TINGIMUSED"), QRectF(146, 0, 34, 5)));
    return f;
}

QString demoHinnakiriCompanySql() {
    return QStringLiteral(
               "-- The price-list and special-price print forms of \"Demo OÜ\" (first stored by\n"
               "-- demo_3670_price_list_forms.sql) laid out anew: every field wraps within a box\n"
               "-- as wide as the page allows, so that long names print whole.\n"
               "-- Written by the program hkiri_forms_demo_gen; do not edit the streams by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoHinnakiriFormId, demoHinnakiriForm()) +
           zq::printforms::demoFormUpdateSql(kDemoEriHinnadFormId, demoEriHinnadForm());
}

} // namespace zq::posting::print::demo
