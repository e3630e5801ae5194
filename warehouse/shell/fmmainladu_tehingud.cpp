// The transaction-types window of the main window and the editors it opens
// through it: the screen forms of cash and stock documents here, the
// posting descriptions and print forms in their own files.

#include "core/maindata/maindata.h"
#include "ledger/autopost/firmatehingud_data.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/formdesceditorservices.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMdiSubWindow>

#include <functional>

namespace zq::warehouse {

namespace {

// The transaction-types window's "Redigeeri" buttons and its rebuild of the
// document menus: this main window's editors.
class MainLaduTehLiikEditors final : public QObject, public zq::registers::TTehLiikEditors {
public:
    MainLaduTehLiikEditors(TfmMainLadu& main, std::function<void()> refresh)
        : m_main(main)
        , m_refresh(std::move(refresh)) {}
    bool EditEkraanivorm(int source, int vormId, int dokKlass) override {
        return m_main.EditEkraaniVorm(source, vormId, dokKlass);
    }
    void EditKonteering(int source, int kontId) override { m_main.EditKonteering(source, kontId); }
    void EditTrykivorm(int source, int vormId, int dokKlass) override {
        m_main.EditTrykivorm(source, vormId, dokKlass);
    }
    void TehLiigidMuutunud() override { m_refresh(); }

private:
    TfmMainLadu& m_main;
    std::function<void()> m_refresh;
};

// A screen form written to a database changes what the document types
// read: they are read again.
class MainLaduScreenFormsListener final : public zq::ui::TScreenFormsListener {
public:
    explicit MainLaduScreenFormsListener(std::function<void()> refresh)
        : m_refresh(std::move(refresh)) {}
    void screenFormsChanged() override { m_refresh(); }

private:
    std::function<void()> m_refresh;
};

} // namespace

void TfmMainLadu::TehinguliigidJaKonteeringud1Click() {
    if (BringMDIChildForward(m_firmaTehingud))
        return;
    // The window owns its datasets; they go with it. The editors are the
    // window's child, so they live as long as the window.
    auto* editors = new MainLaduTehLiikEditors(*this, [this] { refreshDokTypes(); });
    auto* window = new zq::registers::TfmFirmaTehingudMDI(
        std::make_unique<zq::ledger::TFirmaTehingudData>(*m_services.mainData), editors, nullptr, m_otsija);
    editors->setParent(window);
    m_firmaTehingud = window;
    ShowMDIChild(window);
}

zq::ui::TFormDescEditorServices& TfmMainLadu::FormDescServices() {
    if (!m_formDescServices) {
        m_formDescServices = std::make_shared<zq::ui::TFormDescEditorServices>();
        m_screenFormsListener = std::make_shared<MainLaduScreenFormsListener>([this] { refreshDokTypes(); });
    }
    m_formDescServices->dmMainData = m_services.mainData;
    m_formDescServices->mainWindow = m_screenFormsListener.get();
    zq::ui::TWindowServices* windows = m_windowServices;
    m_formDescServices->ChooseScreenForm = [windows](QWidget* owner, zq::db::DataSource& source,
                                                     zq::db::Transaction& tr,
                                                     int dokKlass) -> std::optional<int> {
        if (!windows)
            return std::nullopt;
        return zq::ui::chooseScreenForm(*windows, owner, source, tr, dokKlass);
    };
    return *m_formDescServices;
}

bool TfmMainLadu::EditEkraaniVorm(int source, int vormId, int dokKlass) {
    if (!m_services.mainData)
        return false;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    std::unique_ptr<zq::ui::TfmDokFormDesc> editor;
    if (dokKlass == 1)
        editor = std::make_unique<zq::ui::TfmRDokFormDescTP>(FormDescServices(), nullptr);
    else if (dokKlass == 2)
        editor = std::make_unique<zq::ui::TfmLDokFormDescTP>(FormDescServices(), nullptr);
    else
        return false;
    const bool central = source == 1;
    if (!editor->LoadFromDB(central ? dm.quYldEkrVorm() : dm.quFirEkrVorm(), vormId, 0,
                            central ? QString() : dm.GetFirKood().trimmed()))
        return false;
    ShowMDIChild(editor.release());
    return true;
}

} // namespace zq::warehouse
