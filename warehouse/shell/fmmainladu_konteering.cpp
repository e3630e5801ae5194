// The main window's opener of the posting-description editor on a stored
// description, for the transaction-types window's "Redigeeri".

#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "ui/framework/formdesceditorservices.h"
#include "warehouse/shell/fmmainladu.h"

#include <functional>
#include <memory>

namespace zq::warehouse {

namespace {

// Lives as the editor's child: after a save into a database the main window
// reloads its document types.
class DokTypesReload final : public QObject, public zq::ui::TScreenFormsListener {
public:
    DokTypesReload(QObject* owner, std::function<void()> reload)
        : QObject(owner)
        , m_reload(std::move(reload)) {}
    void screenFormsChanged() override { m_reload(); }

private:
    std::function<void()> m_reload;
};

} // namespace

void TfmMainLadu::EditKonteering(int source, int kontId) {
    if (!m_services.mainData)
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    zq::registers::TContDescServices services;
    services.dmMainData = &dm;
    services.windows = m_windowServices;
    auto* reload = new DokTypesReload(nullptr, [this] { refreshDokTypes(); });
    services.mainWindow = reload;
    auto editor = std::make_unique<zq::registers::TfmContDescMDI_TP>(services);
    reload->setParent(editor.get());
    const bool central = source == 1;
    if (!central)
        editor->SetKplaanId(dm.KPLAAN_ID());
    if (!editor->LoadFromDb(central ? dm.quYldKonteering() : dm.quFirmaKonteering(), kontId, 0,
                            central ? QString() : dm.GetFirKood().trimmed()))
        return;
    ShowMDIChild(editor.release());
}

} // namespace zq::warehouse
