#include "warehouse/subledger_letters/demo/demo_mk_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::warehouse::demo {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

zq::printforms::PrintForm demoMeenutuskiriForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Meenutuskiri"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Meenutuskiri"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The heading, the partner and the date each on a band of its own, so
    // that a long partner name moves the date down.
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(10);
    title->addLabel(QStringLiteral("Meeldetuletus tasumata arvetest"), QRectF(0, 2, 120, 7));
    ReportBand* partner = r.addChildBand(title);
    partner->setHeight(7);
    wrapAndGrow(partner->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(0, 0, 180, 6)));
    ReportBand* date = r.addChildBand(partner);
    date->setHeight(7);
    date->addLabel(QStringLiteral("Seisuga:"), QRectF(0, 0, 25, 6));
    wrapAndGrow(date->addExpression(QStringLiteral("DOKUMENDI_PAIS.KUUPAEV_SEISUGA"), QRectF(26, 0, 40, 6)));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    wrapAndGrow(row->addExpression(QStringLiteral("DOKUMENDI_READ.DOK_TEG_NR"), QRectF(0, 0, 40, 5)));
    wrapAndGrow(row->addExpression(QStringLiteral("DOKUMENDI_READ.RES_KUUP"), QRectF(42, 0, 24, 5)));
    wrapAndGrow(row->addExpression(QStringLiteral("DOKUMENDI_READ.DOK_SUMMA"), QRectF(68, 0, 36, 5),
                                   QStringLiteral("#,##0.00")));
    wrapAndGrow(row->addExpression(QStringLiteral("DOKUMENDI_READ.KAETUD"), QRectF(106, 0, 36, 5),
                                   QStringLiteral("#,##0.00")));
    wrapAndGrow(row->addExpression(QStringLiteral("DOKUMENDI_READ.VOLG"), QRectF(144, 0, 36, 5),
                                   QStringLiteral("#,##0.00")));
    ReportBand* summary = r.addBand(BandType::Summary);
    summary->setHeight(8);
    summary->addLabel(QStringLiteral("Võlg kokku:"), QRectF(68, 1, 45, 6));
    wrapAndGrow(summary->addExpression(QStringLiteral("DOKUMENDI_PAIS.VOLG_KOKKU"), QRectF(144, 1, 36, 6),
                                       QStringLiteral("#,##0.00")));
    return f;
}

QString demoMeenutuskiriCompanySql() {
    return QStringLiteral(
               "-- The reminder-letter print form of \"Demo OÜ\" (first stored by\n"
               "-- demo_4101_reminder_print_form.sql) laid out anew: the partner on a line of its\n"
               "-- own and every field wrapping within its box, so that long names print whole.\n"
               "-- Written by the program mk_forms_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoMeenutuskiriFormId, demoMeenutuskiriForm());
}

} // namespace zq::warehouse::demo
