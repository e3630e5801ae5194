/*
 * Carries the printer name, copy count and orientation between the object's fields and a QPrinter:
 * ApplyTo copies them in, and PrinterSetup runs the system dialog on a temporary printer filled
 * that way, reading the three back only on acceptance.
 */
#include "ui/framework/reportprinterdialog.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace zq::ui {

TReportPrinterDialog::TReportPrinterDialog(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("ReportPrinterDialog1"));
}

TReportPrinterDialog::~TReportPrinterDialog() = default;

void TReportPrinterDialog::ApplyTo(QPrinter& printer) const {
    if (!PrinterName.isEmpty())
        printer.setPrinterName(PrinterName);
    // Counts below 1 are raised to 1, so 0 still prints one copy.
    printer.setCopyCount(Copies < 1 ? 1 : Copies);
    printer.setPageOrientation(PageOrientation == zq::report::Orientation::Landscape ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait);
}

bool TReportPrinterDialog::PrinterSetup(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    ApplyTo(printer);
    QPrintDialog dlg(&printer, parent);
    // Printing to a file is not offered, as only the three settings below are kept from the
    // dialog.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    PrinterName = printer.printerName();
    Copies = printer.copyCount() < 1 ? 1 : printer.copyCount();
    PageOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                          ? zq::report::Orientation::Landscape
                          : zq::report::Orientation::Portrait;
    return true;
}

} // namespace zq::ui
