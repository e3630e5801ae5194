#include "finance/tax_ui/myygimaksud_demoform.h"

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFont>

namespace zq::tax::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoMyygiMaksuForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Müügimaksu deklaratsioon"));
    f.masterDataSet = QStringLiteral("dsDOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Müügimaksu deklaratsioon"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ReportBand* page = r.addBand(BandType::Detail);
    page->setHeight(70);
    page->setForceNewPage(true);
    page->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 120, 6));
    page->addLabel(QStringLiteral("MÜÜGIMAKSU DEKLARATSIOON"), QRectF(0, 8, 100, 7));
    page->addLabel(QStringLiteral("Periood"), QRectF(0, 17, 30, 6));
    page->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.PER_ALGUS"), QRectF(31, 17, 25, 6));
    page->addLabel(QStringLiteral("-"), QRectF(57, 17, 4, 6));
    page->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.PER_LOPP"), QRectF(62, 17, 25, 6));
    page->addLabel(QStringLiteral("Maksuhaldur"), QRectF(0, 25, 30, 6));
    page->addExpression(QStringLiteral("dsDOKUMENDI_READ.MM_HALDUR_NIMI"), QRectF(31, 25, 120, 6));
    const struct {
        const char* caption;
        const char* field;
    } lines[] = {{"Kogukäive", "KAIVE_KOKKU"},
                 {"Mittemaksustatav käive", "MITTEMAKSUST_KAIVE"},
                 {"Maksustatav käive", "MAKSUST_KAIVE"},
                 {"Maksu summa", "MAKSU_SUMMA"}};
    qreal top = 35;
    for (const auto& l : lines) {
        page->addLabel(QString::fromUtf8(l.caption), QRectF(10, top, 60, 6));
        page->addExpression(QStringLiteral("dsDOKUMENDI_READ.") + QLatin1String(l.field),
                            QRectF(72, top, 35, 6), QStringLiteral("#,##0.00"))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        top += 7;
    }
    page->addLabel(QStringLiteral("Koostatud"), QRectF(0, top + 3, 30, 6));
    page->addExpression(QStringLiteral("dsDOKUMENDI_PAIS.KOOSTAM_AEG"), QRectF(31, top + 3, 45, 6));
    return f;
}

QString demoMyygiMaksuCentralSql() {
    const zq::printforms::PrintForm form = demoMyygiMaksuForm();
    return QStringLiteral(
               "-- The local sales-tax declaration print form of the demo (class 19).\n"
               "-- Written by the program myygimaksud_form_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 19, '%2',\n"
               "    X'%3');\n")
        .arg(kDemoMyygiMaksuFormId)
        .arg(form.name, QString::fromLatin1(zq::printforms::printFormBytes(form).toHex().toUpper()));
}

} // namespace zq::tax::demo
