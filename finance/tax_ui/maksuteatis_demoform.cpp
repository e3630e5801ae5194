#include "finance/tax_ui/maksuteatis_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::tax::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoMaksuteatisForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Maksuteatis"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Maksuteatis"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(26);
    title->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 120, 6));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.NIMI"), QRectF(0, 8, 120, 7));
    title->addLabel(QStringLiteral("Periood:"), QRectF(0, 17, 20, 6));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.PER_ALGUS"), QRectF(21, 17, 25, 6));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.PER_LOPP"), QRectF(48, 17, 25, 6));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.ESITUS_VAL_KOOD"), QRectF(80, 17, 15, 6));
    ReportBand* line = r.addBand(BandType::Detail);
    line->setHeight(20);
    line->addExpression(QStringLiteral("DOKUMENDI_READ.ML_GR_NIMI"), QRectF(0, 0, 80, 6));
    line->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSU_JAAK"), QRectF(82, 0, 30, 6),
                        QStringLiteral("#,##0.00"))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUJA_NIMI"), QRectF(0, 7, 80, 6));
    line->addLabel(QStringLiteral("Tähtaeg:"), QRectF(82, 7, 18, 6));
    line->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSUAEG_KUUP"), QRectF(101, 7, 25, 6));
    line->addExpression(QStringLiteral("DOKUMENDI_READ.IBAN_KONTO_1"), QRectF(0, 13, 60, 6));
    line->addLabel(QStringLiteral("Viitenumber:"), QRectF(62, 13, 22, 6));
    line->addExpression(QStringLiteral("DOKUMENDI_READ.MAKSU_VIITENUMBER"), QRectF(85, 13, 30, 6));
    zq::report::ReportSubDetail* kinds = r.addSubDetail(QStringLiteral("DOKUMENDI_REA_DETAILID"));
    kinds->setDataSetName(QStringLiteral("DOKUMENDI_REA_DETAILID"));
    kinds->setHeight(6);
    kinds->addExpression(QStringLiteral("DOKUMENDI_REA_DETAILID.ML_NIMI"), QRectF(10, 0, 70, 5));
    kinds
        ->addExpression(QStringLiteral("DOKUMENDI_REA_DETAILID.PER_SUMMA"), QRectF(82, 0, 30, 5),
                        QStringLiteral("#,##0.00"))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

QString demoMaksuteatisCentralSql() {
    const zq::printforms::PrintForm form = demoMaksuteatisForm();
    return QStringLiteral(
               "-- The tax-notice print form of the demo (class 9).\n"
               "-- Written by the program maksuteatis_form_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 9, '%2',\n"
               "    X'%3');\n"
               "-- A form made later takes an id past this one.\n"
               "SET GENERATOR GEN_TRYKIVORMID_ID TO %1;\n")
        .arg(kDemoMaksuteatisFormId)
        .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
}

} // namespace zq::tax::demo
