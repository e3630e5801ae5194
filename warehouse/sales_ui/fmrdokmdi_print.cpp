// The cash-document window's print, preview and PDF: the saved version
// through the print form of its transaction type.
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmrdokprinterdata.h"
#include "posting/print/rdokprint.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmrdokmdi.h"

#include <QApplication>

namespace zq::sales {

namespace {

zq::printdata::TRDokPrint outputFor(TRDokWindowServices& s, QWidget* window) {
    zq::printdata::RDokPrintServices out{s.dmZQMainData};
    if (TRDokWindowHost* host = s.host)
        out.printCopy = [host](zq::report::Report& report) { host->PrintCopy(report); };
    else
        out.printCopy = [](zq::report::Report& report) { zq::report::PrintReport(report); };
    if (zq::ui::TPrintGate* gate = s.printGate)
        out.readyToPrint = [gate](const zq::report::Report& report, const std::function<void()>& preview) {
            return gate->ReadyToPrint(report, preview);
        };
    out.showPreview = [window](std::shared_ptr<zq::report::Report> report,
                               std::shared_ptr<zq::printdata::TfmRDokPrinterData>) {
        zq::report::ReportPreview::preview(*report, window);
    };
    return zq::printdata::TRDokPrint(std::move(out));
}

} // namespace

bool TfmRDokMDI::CanPrint() {
    if (!m_engine || GetState() != int(zq::sales::RDokState::Kehtiv) || GetDokId() <= 0)
        return false;
    for (const zq::stockdocs::TTrykiVormData& form : m_desc.printForms)
        if (form.hasForm())
            return true;
    return false;
}

void TfmRDokMDI::PrintOrPreview(int option, int copies) {
    if (!CanPrint())
        return;
    if (option != 1) {
        outputFor(m_services, this).EelvaadeRDok(GetDokId(), m_desc);
        return;
    }
    const int count = AskCopiesDesigner(copies, nullptr);
    // Below 0: the count remembered in the copy dialog's settings.
    outputFor(m_services, this).TrykiRDok(GetDokId(), m_desc, count < 0 ? -count : count);
}

void TfmRDokMDI::Print(int count) {
    PrintOrPreview(1, count);
}

void TfmRDokMDI::Preview() {
    PrintOrPreview(0, 0);
}

bool TfmRDokMDI::ExportPDF(const QString& fileName, bool /*forMail*/) {
    if (!CanPrint())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    return outputFor(m_services, this).SalvestaRDokPdf(GetDokId(), m_desc, fileName);
}

} // namespace zq::sales
