/*
 * Sends report pages to a QPrinter and runs the print dialogs. An export calls begin, then addPage
 * for the pages, then end; the painter opens on the first page and closes in end. The free
 * functions choose the printer, pass settings between report and dialog, and start the export.
 */
#include "ui/report/printing.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/report/pagepainter.h"
#include "ui/report/prepared.h"
#include "ui/report/report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <vector>

using namespace zq::util;

namespace zq::report {

struct PrinterOutput::Impl {
    explicit Impl(QPrinter& p)
        : printer(p) {}
    QPrinter& printer;
    QPainter painter;
    int copies = 1;
    bool repeat = false; // the device makes no copies: we send the pages again
    bool started = false;
    // Pages kept for the repeated copies (only when the device makes none).
    std::vector<std::pair<Page, const FontTable*>> kept;
    // Page count from the latest addPage; negative while unknown.
    int total = -1;

    void setLayout(const Page& page) {
        const bool landscape = page.orientation == Orientation::Landscape;
        // QPageSize takes the upright size and the orientation turns it: a landscape page of 297 x
        // 210 is passed as 210 x 297 plus Landscape. ExactMatch keeps a near standard size from
        // replacing it.
        const QSizeF portrait = landscape ? page.size.transposed() : page.size;
        printer.setPageLayout(
            QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                        QPageLayout::Millimeter));
    }
    void draw(const Page& page, const FontTable& fonts, int totalPages) {
        // Must precede painter.begin and newPage, since a layout applies to the page started next.
        setLayout(page);
        if (!started) {
            if (!painter.begin(&printer))
                throw EZQError(_("Printerisse ei saa trükkida"), printer.printerName());
            started = true;
        } else if (!printer.newPage()) {
            throw EZQError(_("Printerisse ei saa trükkida"), printer.printerName());
        }
        PagePainter pp(fonts);
        // The resolution in dots per inch becomes dots per millimetre, 1200 giving about 47.2.
        pp.paint(painter, page, printer.resolution() / 25.4, QPointF(), totalPages);
    }
};

PrinterOutput::PrinterOutput(QPrinter& printer)
    : d(std::make_unique<Impl>(printer)) {}
PrinterOutput::~PrinterOutput() = default;

void PrinterOutput::begin(const OutputInfo& info) {
    m_expected = info.expectedPages;
    // Puts the origin at the paper's corner instead of the printable area's, as draw assumes.
    d->printer.setFullPage(true);
    d->printer.setDocName(info.title);
    d->copies = qMax(1, info.copies);
    d->printer.setCopyCount(d->copies);
    d->repeat = d->copies > 1 && !d->printer.supportsMultipleCopies();
    if (d->repeat)
        d->printer.setCopyCount(1);
}

void PrinterOutput::addPage(const Page& page, const FontTable& fonts, int totalPages) {
    d->draw(page, fonts, totalPages);
    d->total = totalPages;
    // The page is stored by value but the font table by address, so the table must live until end.
    if (d->repeat)
        d->kept.emplace_back(page, &fonts);
    pageDone(page.number);
}

void PrinterOutput::end() {
    if (d->repeat) {
        // An unknown total is replaced by the number of kept pages, which is complete by now.
        const int total = d->total < 0 ? int(d->kept.size()) : d->total;
        // Starts at 1 because addPage already sent the first copy: three copies mean two more
        // rounds, each a full set in order.
        for (int c = 1; c < d->copies; ++c)
            for (const auto& [page, fonts] : d->kept)
                d->draw(page, *fonts, total);
    }
    d->kept.clear();
    // With no pages the painter never began, and its end() would return false and raise a false
    // error.
    if (d->started && !d->painter.end())
        throw EZQError(_("Printerisse ei saa trükkida"), d->printer.printerName());
}

void PrintReport(Report& report, QPrinter* printer) {
    QPrinter own(QPrinter::HighResolution);
    QPrinter& p = printer ? *printer : own;
    // The report's printer name applies only to the local printer; one passed in keeps its own.
    if (!printer && !report.printerName().isEmpty())
        p.setPrinterName(report.printerName());
    PrinterOutput out(p);
    report.exportTo(out);
}

void printPrepared(PreparedReport& report, QPrinter& printer) {
    PrinterOutput out(printer);
    report.exportTo(out);
}

bool printWithDialog(PreparedReport& report, QWidget* parent) {
    // The dialog's page range needs the final count.
    report.renderAll();
    QPrinter printer(QPrinter::HighResolution);
    if (!report.printerName().isEmpty())
        printer.setPrinterName(report.printerName());
    printer.setCopyCount(report.copies());
    QPrintDialog dlg(&printer, parent);
    dlg.setMinMax(1, qMax(1, report.pageCount()));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // begin sets the copy count from the output info, so the number chosen in the dialog goes to
    // the report before the export.
    report.setCopies(printer.copyCount());
    printPrepared(report, printer);
    return true;
}

bool PrinterSetup(Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!report.printerName().isEmpty())
        printer.setPrinterName(report.printerName());
    printer.setCopyCount(report.copies());
    const PageSetup& ps = report.pageSetup();
    printer.setPageOrientation(ps.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Written back only on acceptance; cancelling leaves the report as it was, and nothing is
    // printed here.
    report.setPrinterName(printer.printerName());
    report.setCopies(printer.copyCount());
    report.pageSetup().setOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape
                                          ? Orientation::Landscape
                                          : Orientation::Portrait);
    return true;
}

} // namespace zq::report
