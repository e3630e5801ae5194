#include "payroll/orders/demo/palgaord_demo_vorm.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::payroll::demo {

namespace {

using zq::report::BandType;
using zq::report::ReportBand;
using zq::report::ReportElement;

const QString kRaha = QStringLiteral("#,##0.00");

ReportElement* bold(ReportElement* e, int pointSize = 10) {
    QFont f = e->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    e->setFont(f);
    return e;
}

ReportElement* right(ReportElement* e) {
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

} // namespace

zq::printforms::PrintForm demoPalgaOrdVorm() {
    const QString name = QStringLiteral("Palgaorder");
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(name);
    f.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    zq::report::Report& report = *f.report;
    report.setTitle(name);

    ReportBand* head = report.addBand(BandType::Detail, QStringLiteral("Pais"));
    head->setHeight(44);
    // Every order of a printed list on a page of its own.
    head->setForceNewPage(true);
    head->addExpression(QStringLiteral("OMA_FIRMA.FIR_KOGUNIMI"), QRectF(0, 0, 110, 6));
    head->addExpression(QStringLiteral("OMA_FIRMA.AADR"), QRectF(0, 6, 110, 5));
    bold(head->addLabel(QStringLiteral("PALGAORDER"), QRectF(120, 0, 60, 8)), 13);
    head->addExpression(QStringLiteral("'Nr ' + STR(DOKUMENDI_PAIS.PALGAORDERI_NR)"), QRectF(120, 9, 60, 5));
    head->addExpression(QStringLiteral("'Töötaja: ' + DOKUMENDI_PAIS.ISIK_KOGUNIMI"), QRectF(0, 16, 120, 5));
    head->addExpression(QStringLiteral("'Periood: ' + STR(DOKUMENDI_PAIS.P_PER_ALGUS) + ' - ' + "
                                       "STR(DOKUMENDI_PAIS.P_PER_LOPP)"),
                        QRectF(0, 22, 120, 5));
    head->addExpression(QStringLiteral("'Maksekuupäev: ' + STR(DOKUMENDI_PAIS.MAKSE_KUUP)"),
                        QRectF(120, 22, 60, 5));
    bold(head->addLabel(QStringLiteral("Tasuliik"), QRectF(0, 36, 22, 5)));
    bold(head->addLabel(QStringLiteral("Nimetus"), QRectF(24, 36, 90, 5)));
    bold(right(head->addLabel(QStringLiteral("Summa"), QRectF(122, 36, 40, 5))));
    head->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 42, 180, 1));

    zq::report::ReportSubDetail* rows = report.addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_KOOD"), QRectF(0, 0, 22, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.TOOTASU_LIIGID_NIMI"), QRectF(24, 0, 90, 5));
    right(rows->addExpression(QStringLiteral("DOKUMENDI_READ.SUM_VAL"), QRectF(122, 0, 40, 5), kRaha));

    zq::report::ReportSubDetail* taxes = report.addSubDetail(QStringLiteral("Maksud"));
    taxes->setDataSetName(QStringLiteral("MAKSUD"));
    taxes->setHeight(5);
    taxes->addExpression(QStringLiteral("'Maks ' + MAKSUD.ML_KOOD"), QRectF(24, 0, 90, 5));
    right(taxes->addExpression(QStringLiteral("MAKSUD.SUM_VAL"), QRectF(122, 0, 40, 5), kRaha));

    zq::report::ReportSubDetail* deductions = report.addSubDetail(QStringLiteral("Kinnipidamised"));
    deductions->setDataSetName(QStringLiteral("KINNIPIDAMISED"));
    deductions->setHeight(5);
    deductions->addExpression(QStringLiteral("KINNIPIDAMISED.SELGITUS"), QRectF(24, 0, 90, 5));
    right(deductions->addExpression(QStringLiteral("KINNIPIDAMISED.SUM_VAL"), QRectF(122, 0, 40, 5), kRaha));

    zq::report::ReportSubDetail* totals = report.addSubDetail(QStringLiteral("Kokku"));
    totals->setDataSetName(QStringLiteral("KOKKU"));
    totals->setHeight(18);
    totals->addShape(zq::report::ShapeKind::HorizontalLine, QRectF(0, 1, 180, 1));
    totals->addLabel(QStringLiteral("Tasud kokku"), QRectF(60, 3, 60, 5));
    right(totals->addExpression(QStringLiteral("KOKKU.TASUD_KOKKU"), QRectF(122, 3, 40, 5), kRaha));
    totals->addLabel(QStringLiteral("Kinni peetud maksud"), QRectF(60, 8, 60, 5));
    right(totals->addExpression(QStringLiteral("KOKKU.KINNIPEETUD_MAKSUD"), QRectF(122, 8, 40, 5), kRaha));
    bold(totals->addLabel(QStringLiteral("Välja maksta"), QRectF(60, 13, 60, 5)));
    bold(right(totals->addExpression(QStringLiteral("KOKKU.VALJA_MAKSTA"), QRectF(122, 13, 40, 5), kRaha)));
    totals->addExpression(QStringLiteral("KOKKU.VAL_KOOD"), QRectF(166, 13, 14, 5));
    return f;
}

QString demoPalgaOrdVormSql() {
    const QByteArray bytes = zq::printforms::printFormBytes(demoPalgaOrdVorm());
    return QStringLiteral(
               "-- The print form of Demo OÜ's payroll orders, given to their transaction type.\n"
               "-- Written by the program palgaord_vorm_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 11, "
               "'Palgaorder',\n    X'%2');\n\n"
               "UPDATE TEH_LIIK SET TRYKIVORM_ID = %1, TRYKIVORM_OMA = 2 WHERE TEH_LIIK_KOOD = 'PALGAORD';\n")
        .arg(kDemoPalgaOrdVormId)
        .arg(QString::fromLatin1(bytes.toHex().toUpper()));
}

} // namespace zq::payroll::demo
