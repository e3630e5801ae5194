#pragma once

class QString;

namespace zq::report {
class Report;
}
namespace zq::ui {
class TReportPrinterDialog;
}

namespace zq::tax {

// The three outputs of a tax form's print data: 1 the printer, 2 the
// preview, 3 a PDF file. Refuses another kind, and a file output without a
// file name, before anything is loaded.
void checkPrintOption(int kind, const QString& fileName);

// Sends the loaded form where kind says; the printer is the one chosen in
// printerDialog (without one, or none at all, the preview is offered, which
// saves the document as a PDF file).
void outputByPrintOption(zq::report::Report& report, int kind, const QString& fileName,
                         zq::ui::TReportPrinterDialog& printerDialog);

} // namespace zq::tax
