#include "warehouse/subledger_letters/demo/demo_mk_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::warehouse::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoMeenutuskiriForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Meenutuskiri"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Meenutuskiri"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ReportBand* title = r.addBand(BandType::Title);
    title->setHeight(24);
    title->addLabel(QStringLiteral("Meeldetuletus tasumata arvetest"), QRectF(0, 2, 120, 7));
    title->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(0, 10, 120, 6));
    title->addLabel(QStringLiteral("Seisuga:"), QRectF(0, 17, 25, 6));
    title->addExpression(QStringLiteral("DOKUMENDI_PAIS.KUUPAEV_SEISUGA"), QRectF(26, 17, 30, 6));
    ReportBand* row = r.addBand(BandType::Detail);
    row->setHeight(6);
    row->addExpression(QStringLiteral("DOKUMENDI_READ.DOK_TEG_NR"), QRectF(0, 0, 30, 5));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.RES_KUUP"), QRectF(31, 0, 25, 5));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.DOK_SUMMA"), QRectF(57, 0, 25, 5),
                       QStringLiteral("#,##0.00"));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.KAETUD"), QRectF(83, 0, 25, 5),
                       QStringLiteral("#,##0.00"));
    row->addExpression(QStringLiteral("DOKUMENDI_READ.VOLG"), QRectF(109, 0, 25, 5),
                       QStringLiteral("#,##0.00"));
    ReportBand* summary = r.addBand(BandType::Summary);
    summary->setHeight(8);
    summary->addLabel(QStringLiteral("Võlg kokku:"), QRectF(57, 1, 45, 6));
    summary->addExpression(QStringLiteral("DOKUMENDI_PAIS.VOLG_KOKKU"), QRectF(109, 1, 25, 6),
                           QStringLiteral("#,##0.00"));
    return f;
}

QString demoMeenutuskiriCompanySql() {
    const zq::printforms::PrintForm form = demoMeenutuskiriForm();
    return QStringLiteral(
               "-- The reminder-letter print form of \"Demo OÜ\", given to its letter types.\n"
               "-- Written by the program mk_forms_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 14, "
               "'%2',\n    X'%3');\n\n"
               "UPDATE RES_MK_LIIGID SET TRYKIVORM_ID = %1, TRYKIVORM_OMA = 2\n"
               "    WHERE RES_MK_LIIGID_ID IN ('MK1', 'MK2');\n")
        .arg(kDemoMeenutuskiriFormId)
        .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
}

} // namespace zq::warehouse::demo
