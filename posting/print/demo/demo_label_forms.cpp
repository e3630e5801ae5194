#include "posting/print/demo/demo_label_forms.h"

#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

namespace zq::posting::print::demo {

using zq::report::BandType;
using zq::report::ReportBand;

zq::printforms::PrintForm demoLabelForm() {
    zq::printforms::PrintForm f = zq::printforms::newPrintForm(QStringLiteral("Hinnasilt EAN-13"));
    f.masterDataSet = QStringLiteral("DOKUMENDI_READ");
    zq::report::Report& r = *f.report;
    r.setTitle(QStringLiteral("Hinnasildid"));
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // The item's name on top, wrapping and growing the label, then the
    // price beside the barcode on a band of its own that the name moves
    // down; the two bands make one framed label.
    ReportBand* label = r.addBand(BandType::Detail);
    label->setName(QStringLiteral("Silt"));
    label->setHeight(6);
    label->frame().top = label->frame().left = label->frame().right = true;
    auto* name = label->addExpression(QStringLiteral("DOKUMENDI_READ.NIMI"), QRectF(2, 1, 70, 5));
    name->setWordWrap(true);
    name->setAutoStretch(true);
    ReportBand* code = r.addChildBand(label);
    code->setName(QStringLiteral("SildiKood"));
    code->setHeight(26);
    code->frame().bottom = code->frame().left = code->frame().right = true;
    auto* price = code->addExpression(QStringLiteral("DOKUMENDI_READ.HIND_KM"), QRectF(2, 0, 34, 6));
    price->setMask(QStringLiteral("#,##0.00 €"));
    QFont big = price->font();
    big.setPointSize(12);
    big.setBold(true);
    price->setFont(big);
    price->setWordWrap(true);
    price->setAutoStretch(true);
    auto* ean = code->add<zq::report::ReportBarcode>();
    ean->setName(QStringLiteral("Joonkood"));
    ean->setKind(zq::report::BarcodeKind::Ean13);
    ean->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    ean->setDataField(QStringLiteral("JOON_KOOD"));
    ean->setGeometry(38, 0, 36, 24);
    return f;
}

QString demoLabelCompanySql() {
    return QStringLiteral(
               "-- The item label form of \"Demo OÜ\" (first stored by demo_3630_label_print_jobs.sql)\n"
               "-- laid out anew: the item's name wraps and grows the label, the price beside the\n"
               "-- barcode below it, so that a long name or price prints whole.\n"
               "-- Written by the program label_forms_demo_gen; do not edit the stream by hand.\n\n") +
           zq::printforms::demoFormUpdateSql(kDemoLabelFormId, demoLabelForm());
}

} // namespace zq::posting::print::demo
