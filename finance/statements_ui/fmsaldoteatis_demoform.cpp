#include "finance/statements_ui/fmsaldoteatis_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::statements::demo {

using zq::report::addLineBand;
using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;
using zq::report::wrapAndGrow;

namespace {

void balanceRows(zq::report::Report& r, const QString& table, const QString& caption) {
    zq::report::ReportSubDetail* rows = r.addSubDetail(table);
    rows->setDataSetName(table);
    rows->setHeight(6);
    rows->addLabel(caption, QRectF(10, 0, 50, 5));
    wrapAndGrow(rows->addExpression(table + QStringLiteral(".SALDO"), QRectF(62, 0, 40, 5),
                                    QStringLiteral("#,##0.00")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wrapAndGrow(rows->addExpression(table + QStringLiteral(".VAL_KOOD"), QRectF(105, 0, 30, 5)));
}

} // namespace

zq::printforms::PrintForm demoSaldoteatisForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Saldoteatis"));
    f.masterDataSet = QStringLiteral("PARTNERID");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Saldoteatis"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* head = r.addBand(BandType::Detail);
    head->setHeight(7);
    head->setForceNewPage(true);
    wrapAndGrow(head->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 180, 6)));
    ReportBand* line = addLineBand(r, head, 10);
    line->addLabel(QStringLiteral("SALDOTEATIS"), QRectF(0, 1, 60, 7));
    line = addLineBand(r, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("PARTNERID.ALLKONTO_NIMI"), QRectF(10, 0, 170, 6)));
    line = addLineBand(r, line, 6);
    wrapAndGrow(line->addExpression(QStringLiteral("PARTNER.AADR"), QRectF(10, 0, 170, 6)));
    line = addLineBand(r, line, 10);
    line->addLabel(QStringLiteral("Saldo seisuga"), QRectF(10, 3, 30, 6));
    wrapAndGrow(line->addExpression(QStringLiteral("ARU_PARAM.ARVESTUS_KUUP"), QRectF(41, 3, 40, 6)));
    line = addLineBand(r, line, 8);
    line->addLabel(QStringLiteral("Palume kinnitus tagastada hiljemalt"), QRectF(10, 1, 70, 6));
    wrapAndGrow(line->addExpression(QStringLiteral("ARU_PARAM.TAGASTUS_KUUP"), QRectF(81, 1, 40, 6)));
    balanceRows(r, QStringLiteral("MEIE_VOLG"), QStringLiteral("Meie võlg Teile:"));
    balanceRows(r, QStringLiteral("NENDE_VOLG"), QStringLiteral("Teie võlg meile:"));
    return f;
}

QString demoSaldoteatisCompanySql() {
    return QStringLiteral(
               "-- The balance-confirmation print form of \"Demo OÜ\" (class 15, first stored by\n"
               "-- demo_3791_balance_confirmation_form.sql) laid out anew: each line of the head a\n"
               "-- band of its own and every field wrapping within its box, so that long names\n"
               "-- print whole.\n"
               "-- Written by the program saldoteatis_form_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoSaldoteatisFormId, demoSaldoteatisForm());
}

} // namespace zq::statements::demo
