#include "warehouse/print/demo/demo_label_forms.h"

#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::printdata::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoLabelForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Hinnasilt EAN-13"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Hinnasildid"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    ReportBand* label = r.addBand(BandType::Detail);
    label->setName(QStringLiteral("Silt"));
    label->setHeight(32);
    label->frame().top = label->frame().bottom = label->frame().left = label->frame().right = true;
    label->addExpression(QStringLiteral("DOKUMENDI_READ.NIMI"), QRectF(2, 1, 66, 5));
    auto* price = label->addExpression(QStringLiteral("DOKUMENDI_READ.HIND_KM"), QRectF(2, 6, 30, 6));
    price->setMask(QStringLiteral("#,##0.00 €"));
    QFont big = price->font();
    big.setPointSize(12);
    big.setBold(true);
    price->setFont(big);
    auto* ean = label->add<zq::report::ReportBarcode>();
    ean->setName(QStringLiteral("Joonkood"));
    ean->setKind(zq::report::BarcodeKind::Ean13);
    ean->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    ean->setDataField(QStringLiteral("JOON_KOOD"));
    ean->setGeometry(36, 6, 36, 24);
    return f;
}

QString demoLabelCompanySql() {
    const QByteArray bytes = zq::printforms::printFormBytes(demoLabelForm());
    return QStringLiteral(
               "-- Item labels of \"Demo OÜ\": a label form with the item's EAN-13, a barcode for the\n"
               "-- marker and a label job of three marker labels.\n"
               "-- Written by the program label_forms_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 22, '%2',\n"
               "    X'%3');\n\n"
               "UPDATE ARTIKKEL SET JOON_KOOD = '4740000000063' WHERE ART_ID = 'MARKER';\n\n"
               "INSERT INTO ART_PRN_JOB (ART_PRN_JOB_ID, ART_PRN_JOB_TITLE) VALUES (1, 'Riiulisildid: "
               "tahvlimarkerid');\n"
               "INSERT INTO ART_PRN_JOB_ITEMS (ART_PRN_JOB_ITEMS_ID, ART_PRN_JOB_ID, ART_ID, PRINT_QTY) "
               "VALUES (1, 1, 'MARKER', 3);\n"
               "SET GENERATOR GEN_ART_PRN_JOB_ID TO 1;\n"
               "SET GENERATOR GEN_ART_PRN_JOB_ITEMS_ID TO 1;\n")
        .arg(kDemoLabelFormId)
        .arg(demoLabelForm().name, QString::fromLatin1(bytes.toHex().toUpper()));
}

} // namespace zq::printdata::demo
