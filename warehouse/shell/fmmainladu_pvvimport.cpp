// The main window's "Dokumendid" › "Pangaväljavõtte import": the staged bank
// statement lines and their filing into the warehouse sub-ledger.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"
#include "shell/common/main_client_area.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/subledger_ui/fmpvvimportresk.h"

#include <QMdiSubWindow>

using namespace zq::util;

namespace zq::warehouse {

namespace {

// Keeps the window's staging module: a child of the window made after the
// window's own children, so it goes after everything that reads its rows.
class TPvvImportKeeper : public QObject {
public:
    explicit TPvvImportKeeper(std::unique_ptr<zq::finance::TdmPvvImport> module)
        : m_module(std::move(module)) {}
    zq::finance::TdmPvvImport& module() { return *m_module; }

private:
    std::unique_ptr<zq::finance::TdmPvvImport> m_module;
};

} // namespace

void TfmMainLadu::mnuPvvImpVaheTabelClick() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen() || !m_otsija)
        throw EZQError(_("Firma pole avatud: pangaväljavõtteid ei saa avada"));
    if (BringMDIChildForward(m_pvvImportResk))
        return;
    auto keeper =
        std::make_unique<TPvvImportKeeper>(std::make_unique<zq::finance::TdmPvvImport>(dm->GetFirmaBaas()));
    auto* view =
        new zq::subledger::TfmPvvImportResk(*m_windowServices, keeper->module(), *dm, *m_otsija, nullptr, 1);
    keeper.release()->setParent(view);
    try {
        view->AfterConstruction();
        view->RunQuery(true);
    } catch (...) {
        delete view;
        throw;
    }
    m_pvvImportResk = view;
    ShowMDIChild(view);
}

} // namespace zq::warehouse
