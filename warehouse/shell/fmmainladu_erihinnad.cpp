// The main window's commands on the partners' special prices: the summary
// "Partnerite erihindade koond" under "Aruanded" and the printout of one
// partner's special prices that the special-price list asks for.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/artprnjobprint.h"
#include "registers/fmerihinnadkoond.h"
#include "shell/common/main_client_area.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print_ui/fmhkirjatrykivalik.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

void TfmMainLadu::addEriHinnadKoondCommand(QMenu* aruanded) {
    addCommand(aruanded, _("Partnerite erihindade koond"), "mnuPartneriteEriHindadeKoond1",
               &TfmMainLadu::mnuPartneriteEriHindadeKoond1Click);
}

void TfmMainLadu::mnuPartneriteEriHindadeKoond1Click() {
    if (BringMDIChildForward(m_eriHinnadKoond))
        return;
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: erihindade koondit ei saa avada"));
    auto* window = new zq::registers::TfmEriHinnadKoond(*m_windowServices, nullptr);
    m_eriHinnadKoond = window;
    window->AfterConstruction();
    ShowMDIChild(window);
}

bool TfmMainLadu::PrintPartEriHinnad(QWidget* owner, int partId) {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return false;
    QWidget* parent = owner ? owner : this;
    zq::printdata::ArtPrnJobPrintServices s{*m_services.mainData};
    s.printReport = [parent](zq::report::Report& report) {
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
