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

// The copies through the main window's printing (the report engine's
// without one), the preview over the window.
class WindowPrint final : public zq::posting::print::TRDokPrintAken {
public:
    WindowPrint(TRDokWindowHost* host, QWidget* window)
        : m_host(host)
        , m_window(window) {}
    void printCopy(zq::report::Report& report) override {
        if (m_host)
            m_host->PrintCopy(report);
        else
            zq::report::PrintReport(report);
    }
    void showPreview(std::shared_ptr<zq::report::Report> report,
                     std::shared_ptr<zq::posting::print::TfmRDokPrinterData>) override {
        zq::report::ReportPreview::preview(*report, m_window);
    }

private:
    TRDokWindowHost* m_host;
    QWidget* m_window;
};

// The output over the window side aken, which outlives it.
zq::posting::print::TRDokPrint outputFor(TRDokWindowServices& s, WindowPrint& aken) {
    zq::posting::print::RDokPrintServices out{s.dmZQMainData};
    out.aken = &aken;
    if (zq::ui::TPrintGate* gate = s.printGate)
        out.readyToPrint = [gate](const zq::report::Report& report, const std::function<void()>& preview) {
            return gate->ReadyToPrint(report, preview);
        };
    return zq::posting::print::TRDokPrint(std::move(out));
}

} // namespace

bool TfmRDokMDI::CanPrint() {
    if (!m_engine || GetState() != int(zq::sales::RDokState::Kehtiv) || GetDokId() <= 0)
        return false;
    for (const zq::posting::TTrykiVormData& form : m_desc.printForms)
        if (form.hasForm())
            return true;
    return false;
}

void TfmRDokMDI::PrintOrPreview(int option, int copies) {
    if (!CanPrint())
        return;
    WindowPrint aken(m_services.host, this);
    if (option != 1) {
        outputFor(m_services, aken).EelvaadeRDok(GetDokId(), m_desc);
        return;
    }
    const int count = AskCopiesDesigner(copies, nullptr);
    // Below 0: the count remembered in the copy dialog's settings.
    outputFor(m_services, aken).TrykiRDok(GetDokId(), m_desc, count < 0 ? -count : count);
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
    WindowPrint aken(m_services.host, this);
    return outputFor(m_services, aken).SalvestaRDokPdf(GetDokId(), m_desc, fileName);
}

} // namespace zq::sales
