#include "warehouse/reports/demo/demo_istat_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::warehouse::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoIStatForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Intrastat"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Intrastat"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(16);
    title->addLabel(QStringLiteral("Intrastat aruanne"), QRectF(0, 2, 120, 7));
    title->addLabel(QStringLiteral("Periood:"), QRectF(0, 9, 20, 5));
    title->addExpression(QStringLiteral("ARU_PARAM.PER_ALGUS"), QRectF(21, 9, 25, 5));
    title->addLabel(QStringLiteral("-"), QRectF(47, 9, 3, 5));
    title->addExpression(QStringLiteral("ARU_PARAM.PER_LOPP"), QRectF(51, 9, 25, 5));
    ReportBand* head = r.addBand(BandType::Detail);
    head->setHeight(14);
    head->addExpression(QStringLiteral("DOKUMENDI_PAIS.VOOG_NIMI"), QRectF(0, 2, 40, 6));
    head->addExpression(QStringLiteral("DOKUMENDI_PAIS.OMA_RIIGI_KOOD"), QRectF(41, 2, 15, 6));
    const struct {
        const char* caption;
        double left, width;
    } columns[] = {{"Teh.liik", 0, 14}, {"Tarne", 15, 14},    {"Lähte", 30, 12},  {"Siht", 43, 12},
                   {"KN kood", 56, 22}, {"Netokaal", 79, 22}, {"Kogus", 102, 22}, {"Väärtus", 125, 25}};
    for (const auto& c : columns)
        head->addLabel(QString::fromUtf8(c.caption), QRectF(c.left, 9, c.width, 5));
    zq::report::ReportSubDetail* rows = r.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.ISTAT_TEH_LIIK_KOOD"), QRectF(0, 0, 14, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.INCOTERM_KOOD"), QRectF(15, 0, 14, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.LAHTE_RIIK"), QRectF(30, 0, 12, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.SIHT_RIIK"), QRectF(43, 0, 12, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.CN8"), QRectF(56, 0, 22, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.NETOKAAL"), QRectF(79, 0, 22, 5),
                        QStringLiteral("#,##0.000"));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOGUS"), QRectF(102, 0, 22, 5),
                        QStringLiteral("#,##0.000"));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOKKU_SOOD_VAL"), QRectF(125, 0, 25, 5),
                        QStringLiteral("#,##0.00"));
    return f;
}

QString demoIStatCentralSql() {
    const zq::printforms::PrintForm form = demoIStatForm();
    return QStringLiteral(
               "-- The Intrastat report's print form of the demo (class 16), a general form.\n"
               "-- Written by the program istat_forms_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 16, "
               "'%2',\n    X'%3');\n")
        .arg(kDemoIStatFormId)
        .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
}

} // namespace zq::warehouse::demo
