#pragma once

#include "ui/report/outputs.h"

class QPrinter;
class QWidget;

namespace zq::report {

class PreparedReport;
class Report;

// Pages to a QPrinter, each with its own paper size and orientation, drawn
// from the paper's corner. Copies: the printer's copy count when the device
// makes copies itself, otherwise the pages are sent that many times.
class PrinterOutput : public ReportOutput {
public:
    explicit PrinterOutput(QPrinter& printer);
    ~PrinterOutput() override;
    void begin(const OutputInfo& info) override;
    void addPage(const Page& page, const FontTable& fonts, int totalPages) override;
    void end() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Prints the report with its own settings (copies, printer name; the
// default printer when it names none), without asking.
void PrintReport(Report& report, QPrinter* printer = nullptr);
// Prints rendered pages (rendering the rest first).
void printPrepared(PreparedReport& report, QPrinter& printer);
// The print dialog over rendered pages; false when cancelled.
bool printWithDialog(PreparedReport& report, QWidget* parent);
// The printer set-up of a report: printer, copies and paper of the next
// print. False when cancelled.
bool PrinterSetup(Report& report, QWidget* parent);

} // namespace zq::report
