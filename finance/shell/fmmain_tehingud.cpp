// The transaction-types window of the finance program's main window and
// the editors its "Redigeeri" buttons open: the screen forms of cash and
// stock documents and the print forms here, the posting descriptions in
// fmmain_konteering.cpp.

#include "finance/shell/fmmain.h"

#include "finance/tax_ui/fmmaksuteatisprinterdata.h"
#include "finance/tax_ui/fmmyygimaksudeklarprndata.h"
#include "ledger/autopost/firmatehingud_data.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/fmrdokprinterdata.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "shell/common/main_window_parts.h"
#include "ui/designer/printdata_designer.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "ui/printforms/printformeditor.h"

#include <QMdiSubWindow>

namespace zq::finance {

namespace {

// The transaction-types window's "Redigeeri" buttons and its rebuild of
// the typical-entry menu: this main window's editors.
class MainTehLiikEditors final : public QObject, public zq::registers::TTehLiikEditors {
public:
    explicit MainTehLiikEditors(TfmMain& main)
        : m_main(main) {}
    bool EditEkraanivorm(int source, int vormId, int dokKlass) override {
        return m_main.EditEkraanivorm(source, vormId, dokKlass);
    }
    void EditKonteering(int source, int kontId) override { m_main.EditKonteering(source, kontId); }
    void EditTrykivorm(int source, int vormId, int dokKlass) override {
        m_main.EditTrykivorm(source, vormId, dokKlass);
    }
    void TehLiigidMuutunud() override { m_main.TehingudMuutunud(); }

private:
    TfmMain& m_main;
};

// The print data of the print classes this program has. The tax notice and
// the sales-tax declaration are designed over their empty tables: the report
// windows fill a module of their own for every print.
std::unique_ptr<zq::printdata::TfmBaasPrinterData> printDataOf(int dokKlass, zq::maindata::TdmMainData& dm) {
    if (dokKlass == 1)
        return std::make_unique<zq::posting::print::TfmRDokPrinterData>(dm);
    if (dokKlass == 2) {
        auto module = std::make_unique<zq::posting::print::TfmLDokPrinterData>(dm);
        module->Prepare();
        return module;
    }
    if (dokKlass == zq::tax::TfmMaksuTeatisPrinterData::kDokKlass)
        return std::make_unique<zq::tax::TfmMaksuTeatisPrinterData>(dm);
    if (dokKlass == zq::tax::TfmMyygiMaksuDeklarPrnData::kDokKlass)
        return std::make_unique<zq::tax::TfmMyygiMaksuDeklarPrnData>(dm);
    return nullptr;
}

} // namespace

void TfmMain::Tehinguliigidjakonteeringud1Click() {
    if (!m_services.mainData)
        return;
    if (m_firmaTehingud) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_firmaTehingud->parentWidget())) {
            if (frame->isMinimized())
                frame->showNormal();
            m_clientArea->setActiveSubWindow(frame);
        }
        return;
    }
    zq::lookup::TdmOtsija* otsija =
        m_services.windows ? dynamic_cast<zq::lookup::TdmOtsija*>(m_services.windows->dmOtsija) : nullptr;
    // The window owns its datasets; the editors are its child.
    auto* editors = new MainTehLiikEditors(*this);
    auto* window = new zq::registers::TfmFirmaTehingudMDI(
        std::make_unique<zq::ledger::TFirmaTehingudData>(*m_services.mainData), editors, nullptr, otsija);
    editors->setParent(window);
    m_firmaTehingud = window;
    zq::shell::addMdiChild(*m_clientArea, window);
}

bool TfmMain::EditEkraanivorm(int source, int vormId, int dokKlass) {
    if (!m_services.mainData || !m_services.formDescEditors)
        return false;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    zq::ui::TFormDescEditorServices& services = *m_services.formDescEditors;
    std::unique_ptr<zq::ui::TfmDokFormDesc> editor;
    if (dokKlass == 1)
        editor = std::make_unique<zq::ui::TfmRDokFormDescTP>(services, nullptr);
    else if (dokKlass == 2)
        editor = std::make_unique<zq::ui::TfmLDokFormDescTP>(services, nullptr);
    else
        return false;
    const bool central = source == 1;
    if (!editor->LoadFromDB(central ? dm.descriptions().quYldEkrVorm() : dm.descriptions().quFirEkrVorm(),
                            vormId, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return false;
    zq::shell::addMdiChild(*m_clientArea, editor.release());
    return true;
}

bool TfmMain::EditTrykivorm(int source, int vormId, int dokKlass) {
    if (!m_services.mainData)
        return false;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    std::unique_ptr<zq::printdata::TfmBaasPrinterData> module = printDataOf(dokKlass, dm);
    if (!module)
        return false;
    if (!m_printFormServices)
        m_printFormServices = std::make_shared<zq::printforms::PrintFormEditorServices>();
    m_printFormServices->dmMainData = &dm;
    // The designer owns the module from here on.
    std::unique_ptr<zq::designer::TReportDesignerForm_e_cpp> designer(
        zq::designer::createPrintDataDesigner(*m_printFormServices, dokKlass, std::move(module)));
    const bool central = source == 1;
    // A form that does not load says why itself.
    if (designer->LoadFromDb(central ? dm.descriptions().quYldTrykiVorm()
                                     : dm.descriptions().quFirTrykiVorm(),
                             vormId, 0, central ? QString() : dm.GetFirKood().trimmed()))
        zq::shell::addMdiChild(*m_clientArea, designer.release());
    return true;
}

} // namespace zq::finance
