#include "finance/tax_ui/maksuteatis_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::tax::demo {

using zq::report::addLineBand;
using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

zq::printforms::PrintForm demoMaksuteatisForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Maksuteatis"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Maksuteatis"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(7);
    wrapAndGrow(title->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 180, 6)));
    ReportBand* line = addLineBand(r, title, 8);
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.NIMI"), QRectF(0, 1, 180, 7)));
    line = addLineBand(r, line, 9);
    line->addLabel(QStringLiteral("Periood:"), QRectF(0, 1, 20, 6));
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.PER_ALGUS"), QRectF(21, 1, 40, 6)));
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.PER_LOPP"), QRectF(63, 1, 40, 6)));
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_PAIS.ESITUS_VAL_KOOD"), QRectF(105, 1, 30, 6)));
    ReportBand* notice = r.addBand(BandType::Detail);
    notice->setHeight(7);
    wrapAndGrow(notice->addExpression(QStringLiteral("DOKUMENDI_READ.ML_GR_NIMI"), QRectF(0, 0, 100, 6)));
    wrapAndGrow(notice->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSU_JAAK"), QRectF(102, 0, 40, 6),
                                      QStringLiteral("#,##0.00")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line = addLineBand(r, notice, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUJA_NIMI"), QRectF(0, 0, 100, 6)));
    line->addLabel(QStringLiteral("Tähtaeg:"), QRectF(102, 0, 22, 6));
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSUAEG_KUUP"), QRectF(125, 0, 40, 6)));
    line = addLineBand(r, line, 7);
    wrapAndGrow(line->addExpression(QStringLiteral("DOKUMENDI_READ.IBAN_KONTO_1"), QRectF(0, 0, 100, 6)));
    line->addLabel(QStringLiteral("Viitenumber:"), QRectF(102, 0, 28, 6));
    wrapAndGrow(
        line->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSU_VIITENUMBER"), QRectF(131, 0, 49, 6)));
    zq::report::ReportSubDetail* kinds = r.addSubDetail(QStringLiteral("DOKUMENDI_REA_DETAILID"));
    kinds->setDataSetName(QStringLiteral("DOKUMENDI_REA_DETAILID"));
    kinds->setHeight(6);
    wrapAndGrow(kinds->addExpression(QStringLiteral("DOKUMENDI_REA_DETAILID.ML_NIMI"), QRectF(10, 0, 90, 5)));
    wrapAndGrow(kinds->addExpression(QStringLiteral("DOKUMENDI_REA_DETAILID.PER_SUMMA"),
                                     QRectF(102, 0, 40, 5), QStringLiteral("#,##0.00")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

QString demoMaksuteatisCentralSql() {
    return QStringLiteral(
               "-- The tax-notice print form of the demo (class 9, first stored by\n"
               "-- demo_3901_tax_notice_form.sql) laid out anew: each line a band of its own and\n"
               "-- every field wrapping within its box, so that long names print whole.\n"
               "-- Written by the program maksuteatis_form_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoMaksuteatisFormId, demoMaksuteatisForm());
}

} // namespace zq::tax::demo
