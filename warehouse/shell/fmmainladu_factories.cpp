// The windows other parts of the program create through the main window:
// the unpaid-invoices report, the birthdays report and the to-do list with
// its one data module. The menu commands take them from here too, so a
// derived main window changes them in one place.
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/reports_ui/fmsynnipaevadaru.h"
#include "warehouse/sales/todolistladu.h"
#include "warehouse/sales_ui/fmtodolistladu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/reskontra_commands.h"
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

namespace zq::warehouse {

using zq::util::_;

TfmResMaksmataArvedAru* TfmMainLadu::CreateResMaksmataArvedAru() {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    // Its documents open as the sub-ledger's windows open theirs.
    return new TfmResMaksmataArvedAru(*m_windowServices, m_reskontra.get());
}

zq::reports::TfmSynnipaevadAru* TfmMainLadu::CreateSynnipaevadAru() {
    if (!m_windowServices || !m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    return new zq::reports::TfmSynnipaevadAru(*m_windowServices, agentAruPrintOptions(), nullptr);
}

zq::reports::TAgentAruPrintOptions& TfmMainLadu::agentAruPrintOptions() {
    if (!m_agentAruPrintOptions)
        m_agentAruPrintOptions = std::make_shared<zq::reports::TAgentAruPrintOptions>();
    return *m_agentAruPrintOptions;
}

zq::sales::TfdmTodoListLadu& TfmMainLadu::CreateTodoListData() {
    if (!m_ladu)
        throw zq::util::EZQError(_("Firma pole avatud"));
    if (!m_todoData)
        m_todoData = std::make_shared<zq::sales::TfdmTodoListLadu>(*m_ladu);
    return *m_todoData;
}

zq::sales::TfmTodoListLadu* TfmMainLadu::CreateTodoList() {
    if (!m_windowServices)
        throw zq::util::EZQError(_("Firma pole avatud"));
    auto* window = new zq::sales::TfmTodoListLadu(*m_windowServices, CreateTodoListData(), nullptr);
    try {
        window->AfterConstruction();
    } catch (...) {
        delete window;
        throw;
    }
    return window;
}

} // namespace zq::warehouse
