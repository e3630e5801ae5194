#include "warehouse/print/demo/demo_saldo_forms.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::printdata::demo {

namespace {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

const QString kMoney = QStringLiteral("### ### ### ### ##0.00");

ReportElement* right(ReportElement* e) {
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

ReportElement* bold(ReportElement* e, int pointSize = 10) {
    QFont f = e->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    e->setFont(f);
    return e;
}

void addHead(zq::report::Report& report) {
    ReportBand* head = report.addBand(BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(62);
    head->setForceNewPage(true);
    head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 110, 6));
    head->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 6, 110, 5));
    head->addExpression(QStringLiteral("'Reg.nr ' + OMA_FIRMA.REGNR"), QRectF(0, 11, 110, 5));
    bold(head->addLabel(QStringLiteral("SALDOTEATIS"), QRectF(120, 0, 60, 8)), 14);
    head->addExpression(QStringLiteral("'Seisuga ' + STR(ARU_PARAM.ARVESTUS_KUUP)"), QRectF(120, 9, 60, 5));
    head->addExpression(QStringLiteral("PARTNER.FULL_NAME"), QRectF(0, 24, 110, 5));
    head->addExpression(QStringLiteral("PARTNER.AADR"), QRectF(0, 29, 110, 5));
    head->addExpression(QStringLiteral("'Allkonto ' + STR(PARTNERID.ALLKONTO_NR)"), QRectF(120, 24, 60, 5));
    head->addLabel(QStringLiteral("Meie raamatupidamise andmetel oli vastastikuste arvelduste saldo"),
                   QRectF(0, 40, 180, 5));
    head->addExpression(QStringLiteral("STR(ARU_PARAM.ARVESTUS_KUUP) + ' seisuga järgmine:'"),
                        QRectF(0, 45, 180, 5));
}

// One side's debts per currency under a heading of their own.
zq::report::ReportSubDetail* addSide(zq::report::Report& report, const QString& name, const QString& dataSet,
                                     const QString& caption) {
    ReportBand* header = report.addBand(BandType::GroupHeader, name + QStringLiteral("Pais"));
    header->setHeight(7);
    bold(header->addLabel(caption, QRectF(0, 1, 110, 5)));
    zq::report::ReportSubDetail* rows = report.addSubDetail(name);
    rows->setDataSetName(dataSet);
    rows->setHeight(5);
    rows->setHeaderBand(header);
    rows->setPrintIfEmpty(true);
    rows->addExpression(dataSet + QStringLiteral(".VAL_KOOD"), QRectF(10, 0, 15, 5));
    rows->addExpression(dataSet + QStringLiteral(".NIMI"), QRectF(26, 0, 70, 5));
    right(rows->addExpression(dataSet + QStringLiteral(".SALDO"), QRectF(110, 0, 40, 5), kMoney));
    return rows;
}

// After the last side of every letter: the partner's reply form.
void addReply(zq::report::Report& report, zq::report::ReportSubDetail& last) {
    ReportBand* sum = report.addBand(BandType::GroupFooter, QStringLiteral("Vastus"));
    last.setFooterBand(sum);
    sum->setHeight(64);
    sum->addExpression(QStringLiteral("'Palume saldo kinnitada ja vastus tagastada hiljemalt ' + "
                                      "STR(ARU_PARAM.TAGASTUS_KUUP) + '.'"),
                       QRectF(0, 2, 180, 5));
    sum->addExpression(
        QStringLiteral("IF(OMA_FIR_AUDIITOR.ISIK_NIMI > '', 'Audiitor: ' + OMA_FIR_AUDIITOR.ISIK_NIMI + "
                       "IF(OMA_FIR_AUDIITOR.TEL > '', ', ' + OMA_FIR_AUDIITOR.TEL, '') + "
                       "IF(OMA_FIR_AUDIITOR.E_POST > '', ', ' + OMA_FIR_AUDIITOR.E_POST, ''), '')"),
        QRectF(0, 8, 180, 5));
    sum->addExpression(QStringLiteral("'Koostas: ' + DOKUMENDI_KOOSTAJA.KOGUNIMI"), QRectF(0, 14, 110, 5));
    sum->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 22, 180, 1));
    bold(sum->addLabel(QStringLiteral("VASTUS"), QRectF(0, 25, 60, 6)), 12);
    sum->addExpression(QStringLiteral("'Saaja: ' + OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 32, 110, 5));
    sum->addExpression(QStringLiteral("'Saatja: ' + PARTNER.FULL_NAME"), QRectF(0, 37, 110, 5));
    sum->addLabel(QStringLiteral("[  ] Kinnitame saldo õigsust      [  ] Saldoga ei nõustu, meie andmetel:"),
                  QRectF(0, 44, 180, 5));
    sum->addLabel(QStringLiteral("____________________________________________"), QRectF(0, 50, 180, 5));
    sum->addLabel(QStringLiteral("Allkiri, nimi ja kuupäev: ____________________"), QRectF(0, 57, 180, 5));
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

zq::printforms::PrintForm demoSaldoTeatisForm() {
    const QString name = QStringLiteral("Saldoteatis");
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(name);
    f.masterDataSet = QStringLiteral("PARTNERID");
    zq::report::Report& report = *f.report;
    report.setTitle(name);
    addHead(report);
    addSide(report, QStringLiteral("MeieVolg"), QStringLiteral("MEIE_VOLG"),
            QStringLiteral("Meie võlg Teile"));
    addReply(report, *addSide(report, QStringLiteral("NendeVolg"), QStringLiteral("NENDE_VOLG"),
                              QStringLiteral("Teie võlg meile")));
    return f;
}

QString demoSaldoTeatisSql() {
    return QStringLiteral(
               "-- \"Saldoteatis\", the general balance-confirmation letter (print-form class\n"
               "-- 15) the balance confirmations of every company print with.\n"
               "-- Written by the program saldo_forms_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 15, "
               "'Saldoteatis',\n"
               "    X'%2');\n"
               "SET GENERATOR GEN_TRYKIVORMID_ID TO %1;\n")
        .arg(kDemoSaldoTeatisFormId)
        .arg(hex(zq::printforms::printFormBytes(demoSaldoTeatisForm())));
}

} // namespace zq::printdata::demo
