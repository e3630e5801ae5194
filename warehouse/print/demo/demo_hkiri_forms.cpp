#include "warehouse/print/demo/demo_hkiri_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::printdata::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoHinnakiriForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Hinnakiri"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Hinnakiri"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(12);
    title->addLabel(QStringLiteral("Hinnakiri:"), QRectF(0, 2, 25, 7));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.NIMI"), QRectF(26, 2, 100, 7));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    row->addExpression(QStringLiteral("DOKUMENDI_READ.ART_ID"), QRectF(0, 0, 35, 5));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.NIMI"), QRectF(36, 0, 80, 5));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.YHIK"), QRectF(117, 0, 15, 5));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.HIND"), QRectF(133, 0, 25, 5),
                       QStringLiteral("#,##0.00"));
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
    title->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(26, 2, 120, 7));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    row->addExpression(QStringLiteral("ERI_HINNAD.ART_ID"), QRectF(0, 0, 30, 5));
    row->addExpression(QStringLiteral("ERI_HINNAD.NIMI"), QRectF(31, 0, 60, 5));
    row->addExpression(QStringLiteral("ERI_HINNAD.HIND"), QRectF(92, 0, 22, 5), QStringLiteral("#,##0.00"));
    row->addExpression(QStringLiteral("ERI_HINNAD.SOODUSTUS"), QRectF(115, 0, 15, 5),
                       QStringLiteral("#,##0.##"));
    row->addExpression(QStringLiteral("ERI_HINNAD.TARNE_TINGIMUSED"), QRectF(131, 0, 50, 5));
    return f;
}

QString demoHinnakiriCompanySql() {
    const auto insert = [](int id, int klass, const zq::printforms::PrintForm& form) {
        return QStringLiteral(
                   "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, %2, "
                   "'%3',\n    X'%4');\n")
            .arg(id)
            .arg(klass)
            .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
    };
    return QStringLiteral(
               "-- The price-list and special-price print forms of \"Demo OÜ\".\n"
               "-- Written by the program hkiri_forms_demo_gen; do not edit the streams by hand.\n\n") +
           insert(kDemoHinnakiriFormId, 3, demoHinnakiriForm()) + QStringLiteral("\n") +
           insert(kDemoEriHinnadFormId, 6, demoEriHinnadForm());
}

} // namespace zq::printdata::demo
