#include "finance/statements_ui/fmsaldoteatis_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::statements::demo {

using zq::report::BandType;
using zq::report::ReportBand;

namespace {

void balanceRows(zq::report::Report& r, const QString& table, const QString& caption) {
    zq::report::ReportSubDetail* rows = r.addSubDetail(table);
    rows->setDataSetName(table);
    rows->setHeight(6);
    rows->addLabel(caption, QRectF(10, 0, 50, 5));
    rows->addExpression(table + QStringLiteral(".SALDO"), QRectF(62, 0, 30, 5), QStringLiteral("#,##0.00"))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->addExpression(table + QStringLiteral(".VAL_KOOD"), QRectF(95, 0, 15, 5));
}

} // namespace

zq::printforms::PrintForm demoSaldoteatisForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Saldoteatis"));
    f.masterDataSet = QStringLiteral("PARTNERID");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Saldoteatis"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* head = r.addBand(BandType::Detail);
    head->setHeight(46);
    head->setForceNewPage(true);
    head->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 120, 6));
    head->addLabel(QStringLiteral("SALDOTEATIS"), QRectF(0, 8, 60, 7));
    head->addExpression(QStringLiteral("PARTNERID.ALLKONTO_NIMI"), QRectF(10, 17, 120, 6));
    head->addExpression(QStringLiteral("PARTNER.AADR"), QRectF(10, 23, 120, 6));
    head->addLabel(QStringLiteral("Saldo seisuga"), QRectF(10, 32, 30, 6));
    head->addExpression(QStringLiteral("ARU_PARAM.ARVESTUS_KUUP"), QRectF(41, 32, 30, 6));
    head->addLabel(QStringLiteral("Palume kinnitus tagastada hiljemalt"), QRectF(10, 39, 70, 6));
    head->addExpression(QStringLiteral("ARU_PARAM.TAGASTUS_KUUP"), QRectF(81, 39, 30, 6));
    balanceRows(r, QStringLiteral("MEIE_VOLG"), QStringLiteral("Meie võlg Teile:"));
    balanceRows(r, QStringLiteral("NENDE_VOLG"), QStringLiteral("Teie võlg meile:"));
    return f;
}

QString demoSaldoteatisCompanySql() {
    const zq::printforms::PrintForm form = demoSaldoteatisForm();
    return QStringLiteral(
               "-- The balance-confirmation print form of \"Demo OÜ\" (class 15).\n"
               "-- Written by the program saldoteatis_form_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 15, '%2',\n"
               "    X'%3');\n")
        .arg(kDemoSaldoteatisFormId)
        .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
}

} // namespace zq::statements::demo
