/*
 * Checks the output kind of a tax form and sends a loaded report to the matching output; the check
 * has to come first, because outputByPrintOption handles every kind except 1 and 2 as a PDF file.
 */
#include "finance/tax_ui/print_option.h"

#include "core/util/error.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QPrinter>
#include <QString>

namespace zq::tax {

void checkPrintOption(int kind, const QString& fileName) {
    if (kind != 1 && kind != 2 && kind != 3)
        throw zq::util::EZQError(QStringLiteral("Ootamatu iPrintOpt"));
    // A name of spaces only counts as missing, since the export trims the name too.
    if (kind == 3 && fileName.trimmed().isEmpty())
        throw zq::util::EZQError(QStringLiteral("Failinimi väärtustamata !"));
}

void outputByPrintOption(zq::report::Report& report, int kind, const QString& fileName,
                         zq::ui::TReportPrinterDialog& printerDialog) {
    switch (kind) {
    case 1: {
        if (!printerDialog.PrinterName.isEmpty())
            report.setPrinterName(printerDialog.PrinterName);
        // The lambda is the preview that ReadyToPrint can show instead; when it returns false,
        // nothing is sent to the printer.
        if (!zq::ui::ReadyToPrint(report, [&] { zq::report::ReportPreview::preview(report); }))
            break;
        QPrinter printer;
        printerDialog.ApplyTo(printer);
        zq::report::PrintReport(report, &printer);
        break;
    }
    case 2:
        zq::report::ReportPreview::preview(report);
        break;
    default:
        if (!zq::report::TMyQrPdfExportFilter(fileName.trimmed()).Export(report))
            throw zq::util::EZQError(QStringLiteral("PDF faili ei saanud kirjutada: ") + fileName);
        break;
    }
}

} // namespace zq::tax
