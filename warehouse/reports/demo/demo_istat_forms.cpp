#include "warehouse/reports/demo/demo_istat_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::warehouse::demo {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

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
    wrapAndGrow(title->addExpression(QStringLiteral("ARU_PARAM.PER_ALGUS"), QRectF(21, 9, 40, 5)));
    title->addLabel(QStringLiteral("-"), QRectF(62, 9, 3, 5));
    wrapAndGrow(title->addExpression(QStringLiteral("ARU_PARAM.PER_LOPP"), QRectF(66, 9, 40, 5)));
    // The flow's name and the country above the rows' column heads, each on
    // a band of its own so that a long name moves the heads down.
    ReportBand* head = r.addBand(BandType::Detail);
    head->setHeight(8);
    wrapAndGrow(head->addExpression(QStringLiteral("DOKUMENDI_PAIS.VOOG_NIMI"), QRectF(0, 2, 120, 6)));
    wrapAndGrow(head->addExpression(QStringLiteral("DOKUMENDI_PAIS.OMA_RIIGI_KOOD"), QRectF(122, 2, 40, 6)));
    ReportBand* captions = r.addChildBand(head);
    captions->setHeight(6);
    const struct {
        const char* caption;
        const char* field;
        const char* mask;
        double left, width;
    } columns[] = {{"Teh.liik", "ISTAT_TEH_LIIK_KOOD", "", 0, 16},
                   {"Tarne", "INCOTERM_KOOD", "", 18, 14},
                   {"Lähte", "LAHTE_RIIK", "", 34, 12},
                   {"Siht", "SIHT_RIIK", "", 48, 12},
                   {"KN kood", "CN8", "", 62, 30},
                   {"Netokaal", "NETOKAAL", "#,##0.000", 94, 28},
                   {"Kogus", "KOGUS", "#,##0.000", 124, 28},
                   {"Väärtus", "KOKKU_SOOD_VAL", "#,##0.00", 154, 26}};
    for (const auto& c : columns)
        captions->addLabel(QString::fromUtf8(c.caption), QRectF(c.left, 1, c.width, 5));
    zq::report::ReportSubDetail* rows = r.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    for (const auto& c : columns)
        wrapAndGrow(rows->addExpression(QStringLiteral("DOKUMENDI_READ.") + QLatin1String(c.field),
                                        QRectF(c.left, 0, c.width, 5), QString::fromLatin1(c.mask)));
    return f;
}

QString demoIStatCentralSql() {
    return QStringLiteral(
               "-- The Intrastat report's print form of the demo (class 16, first stored by\n"
               "-- demo_4200_intrastat_print_form.sql) laid out anew: the column heads on a band of\n"
               "-- their own and every field wrapping within its box, so that long codes print whole.\n"
               "-- Written by the program istat_forms_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoIStatFormId, demoIStatForm());
}

} // namespace zq::warehouse::demo
