// The printout of one partner's special prices that the special-price list
// asks for (the summary "Partnerite erihindade koond": aruanded_commands.cpp).

#include "ledger/maindata/zqmaindata.h"
#include "posting/print/artprnjobprint.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print_ui/fmhkirjatrykivalik.h"
#include "warehouse/shell/fmmainladu.h"

namespace zq::warehouse {

// Answers false when no company is open, otherwise whatever the shared print job returns. That job
// is handed three callbacks, so the dialogs are chosen here and the job itself needs no parent
// window.
bool TfmMainLadu::PrintPartEriHinnad(QWidget* owner, int partId) {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return false;
    // The callbacks copy this pointer, so the dialogs belong to the asking window, or to the main
    // window when owner is null.
    QWidget* parent = owner ? owner : this;
    zq::printdata::ArtPrnJobPrintServices s{*m_services.mainData};
    s.printReport = [parent](zq::report::Report& report) {
        // The pages are prepared first, as the print dialog works on finished pages.
        const auto pages = report.prepare();
        zq::report::printWithDialog(*pages, parent);
    };
    s.showPreview = [parent](std::shared_ptr<zq::report::Report> report,
                             std::shared_ptr<zq::printdata::TfmBaasPrinterData>) {
        zq::report::ReportPreview::preview(*report, parent);
    };
    s.chooseForm = [parent](zq::printdata::TfmVormiValikPrinterData& printData,
                            zq::printdata::LabelFormPick& pick) {
        return zq::printdata::ChooseTrykiVorm(parent, printData, pick);
    };
    return zq::printdata::PrintPartEriHinnad(s, partId);
}

} // namespace zq::warehouse
