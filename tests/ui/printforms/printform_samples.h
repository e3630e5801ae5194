/*
 * Builds a landscape sample form and the few rows to fill it. The two are joined by name only: the
 * form's bands and fields name data sets and columns, and SampleData holds sources with those same
 * names and hands them to the report in bind(). A name changed on one side has to be changed on
 * the other. The summary calls a report function that registerAmountInWords() supplies, so a test
 * registers it before the form is printed.
 */
#pragma once

#include "ui/printforms/printform.h"
#include "ui/report/datasource.h"
#include "ui/report/expression.h"

#include <QImage>

#include <memory>

// Forms and data the print-form tests share.
namespace zq::test {

// Stands in for the amount in words of the print data while these tests run.
inline void registerAmountInWords() {
    // Echoes its first argument, so a printed text shows which value reached the function: 22.75
    // gives "summa 22.75". With no arguments value(0) is an empty variant and only "summa "
    // remains.
    zq::report::registerReportFunction(QStringLiteral("SUMMA_S0NADEGA"), [](const QVariantList& args) {
        return QVariant(QStringLiteral("summa ") + args.value(0).toString());
    });
}

// A stock-document form with every band kind and element kind: head on the
// page header, rows in the detail band grouped by warehouse, VAT lines in a
// sub-detail with its own header and footer, a child band, totals with the
// amount in words in the summary.
inline zq::printforms::PrintForm sampleInvoiceForm() {
    using namespace zq::report;
    zq::printforms::PrintForm form;
    form.name = QStringLiteral("Müügiarve õ/ä");
    form.masterDataSet = QStringLiteral("quRead");
    Report& r = *form.report;
    r.pageSetup().setOrientation(Orientation::Landscape);
    // Four different margins, two of them fractions, so a swapped side or a rounded value shows.
    r.pageSetup().setMargins(12.5, 8, 10, 15.25);
    r.setTitle(QStringLiteral("Arve"));
    r.setCopies(2);
    r.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

    ReportBand* head = r.addBand(BandType::PageHeader, QStringLiteral("Pais"));
    head->setHeight(30);
    head->frame().bottom = true;
    auto* caption = head->addLabel(QStringLiteral("ARVE nr"), QRectF(0, 0, 40, 8));
    QFont big(QStringLiteral("DejaVu Sans"), 14);
    big.setBold(true);
    caption->setFont(big);
    caption->setName(QStringLiteral("lbPealkiri"));
    auto* number = head->add<ReportDBText>();
    // The header reads from quPais and not from the form's master quRead, so this field has to
    // name its data set.
    number->setDataSetName(QStringLiteral("quPais"));
    number->setDataField(QStringLiteral("DOK_NR"));
    number->setGeometry(42, 0, 30, 8);
    head->addSysData(SysDataKind::PageNumberOfCount, QRectF(150, 0, 40, 5), QStringLiteral("Lk "));
    auto* logo = head->add<ReportImage>();
    // 8 by 4 pixels stretched to 20 by 10 keeps the ratio of 2 to 1, so the picture grows without
    // distortion.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    logo->setPicture(picture);
    logo->setGeometry(200, 0, 20, 10);
    logo->setStretch(true);

    ReportGroup* group = r.addGroup(QStringLiteral("grLadu"), QStringLiteral("LADU_KOOD"));
    group->setHeight(6);
    group->addExpression(QStringLiteral("'Ladu: ' + LADU_KOOD"), QRectF(0, 0, 60, 5));
    ReportBand* groupFoot = r.addBand(BandType::GroupFooter, QStringLiteral("grLaduJalus"));
    // The footer is a band of its own and belongs to the group only through this link.
    group->setFooterBand(groupFoot);
    auto* groupSum = groupFoot->addExpression(QStringLiteral("SUM(SUMMA)"), QRectF(150, 0, 30, 5),
                                              QStringLiteral("#,##0.00"));
    // Starts the sum anew for the next warehouse: L1 prints 12.5 + 7.25 = 19.75 and L2 prints 3.
    // Without it L2 would show the running 22.75.
    groupSum->setResetAfterPrint(true);
    groupSum->setAlignment(Qt::AlignRight | Qt::AlignTop);

    ReportBand* detail = r.addBand(BandType::Detail, QStringLiteral("Read"));
    detail->setHeight(5);
    // No source is given here; ART_NIMI is a column of quRead, the form's master data set.
    detail->addDBText(nullptr, QStringLiteral("ART_NIMI"), QRectF(0, 0, 100, 5))->setAutoStretch(true);
    auto* amount = detail->add<ReportDBText>();
    amount->setDataField(QStringLiteral("SUMMA"));
    amount->setDisplayFormat(QStringLiteral("#,##0.00"));
    amount->setGeometry(150, 0, 30, 5);
    amount->frame().right = true;
    amount->frame().color = QColor(200, 0, 0);
    // Tied to the detail band, so the note goes with the rows of that band.
    ReportChildBand* note = r.addChildBand(detail, QStringLiteral("ReaMarkus"));
    note->setHeight(4);
    auto* rich = note->add<ReportRichText>();
    rich->setHtml(QStringLiteral("<i>märkus</i>"));
    rich->setGeometry(0, 0, 100, 4);

    ReportSubDetail* vat = r.addSubDetail(QStringLiteral("KM"));
    // The sub-detail runs over its own data set, quKM, which holds KM_SUMMA.
    vat->setDataSetName(QStringLiteral("quKM"));
    vat->setHeight(5);
    vat->addDBText(nullptr, QStringLiteral("KM_SUMMA"), QRectF(150, 0, 30, 5));
    ReportBand* vatHead = r.addBand(BandType::GroupHeader, QStringLiteral("KMPais"));
    vatHead->addLabel(QStringLiteral("Käibemaks"), QRectF(0, 0, 40, 5));
    ReportBand* vatFoot = r.addBand(BandType::GroupFooter, QStringLiteral("KMJalus"));
    // The two bands have group types but no group; these links make them the heading and the
    // footing of the VAT lines.
    vat->setHeaderBand(vatHead);
    vat->setFooterBand(vatFoot);
    // Lets the VAT part appear even when quKM has no rows.
    vat->setPrintIfEmpty(true);

    ReportBand* summary = r.addBand(BandType::Summary, QStringLiteral("Kokku"));
    summary->setHeight(12);
    summary->setTransparent(false);
    summary->setColor(QColor(240, 240, 240));
    QFont small(QStringLiteral("DejaVu Sans"), 7);
    summary->setFont(small);
    // The inner SUM covers all rows, 12.5 + 7.25 + 3 = 22.75, and its result is the argument of
    // the amount in words.
    summary->addExpression(QStringLiteral("SUMMA_S0NADEGA(SUM(SUMMA))"), QRectF(0, 0, 150, 5));
    auto* line = summary->addShape(ShapeKind::HorizontalLine, QRectF(0, 6, 190, 1));
    line->setPenWidth(0.5);
    line->setPenColor(QColor(0, 0, 128));
    return form;
}

// The rows the sample form prints.
struct SampleData {
    SampleData()
        : rows(QStringLiteral("quRead"),
               {QStringLiteral("LADU_KOOD"), QStringLiteral("ART_NIMI"), QStringLiteral("SUMMA")})
        , head(QStringLiteral("quPais"), {QStringLiteral("DOK_NR")})
        , vat(QStringLiteral("quKM"), {QStringLiteral("KM_SUMMA")}) {
        // Rows of one warehouse stand together, because a group ends where LADU_KOOD changes: L1,
        // L1, L2 makes two groups.
        rows.addRow({QStringLiteral("L1"), QStringLiteral("Õunad"), 12.5});
        rows.addRow({QStringLiteral("L1"), QStringLiteral("Pirnid"), 7.25});
        rows.addRow({QStringLiteral("L2"), QStringLiteral("Šokolaad"), 3});
        head.addRow({QStringLiteral("A-17")});
        vat.addRow({4.5});
    }
    // Binds the form's data-set names to these sources.
    void bind(zq::report::Report& report) {
        // The report receives the addresses of the members, so this object has to stay alive and
        // in place until printing is done. The rows are the main source; the other two are found
        // by their names.
        report.setDataSource(&rows);
        report.addDataSource(&head);
        report.addDataSource(&vat);
    }
    zq::report::VectorDataSource rows;
    zq::report::VectorDataSource head;
    zq::report::VectorDataSource vat;
};

} // namespace zq::test
