// "Süsteem" › "Tehinguliigid ja konteeringud": the transaction-types window
// and the editors it opens: the screen forms of cash and stock documents and
// the posting descriptions here, the print forms through the main window.
#include "warehouse/shell/tehinguliigid_commands.h"

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/autopost/firmatehingud_data.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/formdesceditorservices.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMdiSubWindow>

namespace zq::warehouse::shell {

namespace {

// The transaction-types window's "Redigeeri" buttons and its rebuild of the
// document menus: this main window's editors.
class MainLaduTehLiikEditors final : public QObject, public zq::registers::TTehLiikEditors {
public:
    MainLaduTehLiikEditors(TTehinguliigidCommands& commands, TMainLaduWindow& main)
        : m_commands(commands)
        , m_main(main) {}
    bool EditEkraanivorm(int source, int vormId, int dokKlass) override {
        return m_commands.EditEkraaniVorm(source, vormId, dokKlass);
    }
    void EditKonteering(int source, int kontId) override { m_commands.EditKonteering(source, kontId); }
    void EditTrykivorm(int source, int vormId, int dokKlass) override {
        m_main.editTrykivorm(source, vormId, dokKlass);
    }
    void TehLiigidMuutunud() override { m_main.refreshDokTypes(); }

private:
    TTehinguliigidCommands& m_commands;
    TMainLaduWindow& m_main;
};

// A screen form written to a database changes what the document types
// read: they are read again.
class MainLaduScreenFormsListener final : public zq::ui::TScreenFormsListener {
public:
    explicit MainLaduScreenFormsListener(TMainLaduWindow& main)
        : m_main(main) {}
    void screenFormsChanged() override { m_main.refreshDokTypes(); }

private:
    TMainLaduWindow& m_main;
};

// Lives as the posting-description editor's child: after a save into a
// database the main window reloads its document types.
class DokTypesReload final : public QObject, public zq::ui::TScreenFormsListener {
public:
    explicit DokTypesReload(TMainLaduWindow& main)
        : m_main(main) {}
    void screenFormsChanged() override { m_main.refreshDokTypes(); }

private:
    TMainLaduWindow& m_main;
};

} // namespace

TTehinguliigidCommands::TTehinguliigidCommands(TMainLaduWindow& main)
    : m_main(main) {}

TTehinguliigidCommands::~TTehinguliigidCommands() = default;

void TTehinguliigidCommands::addTehinguliigidCommand(QMenu* systeem) {
    systeem->addSeparator();
    addMenuCommand(systeem, zq::util::_("Tehinguliigid ja konteeringud"), "mnuTehinguliigid",
                   m_main.dialogOwner(), *this, &TTehinguliigidCommands::TehinguliigidJaKonteeringud1Click);
}

void TTehinguliigidCommands::TehinguliigidJaKonteeringud1Click() {
    if (m_main.bringMDIChildForward(m_firmaTehingud))
        return;
    // The window owns its datasets; they go with it. The editors are the
    // window's child, so they live as long as the window.
    auto* editors = new MainLaduTehLiikEditors(*this, m_main);
    auto* window = new zq::registers::TfmFirmaTehingudMDI(
        std::make_unique<zq::ledger::TFirmaTehingudData>(*m_main.mainData()), editors, nullptr,
        m_main.otsija());
    editors->setParent(window);
    m_firmaTehingud = window;
    m_main.showMDIChild(window);
}

zq::ui::TFormDescEditorServices& TTehinguliigidCommands::FormDescServices() {
    if (!m_formDescServices) {
        m_formDescServices = std::make_unique<zq::ui::TFormDescEditorServices>();
        m_screenFormsListener = std::make_unique<MainLaduScreenFormsListener>(m_main);
    }
    m_formDescServices->dmMainData = m_main.mainData();
    m_formDescServices->mainWindow = m_screenFormsListener.get();
    m_screenFormChooser = std::make_unique<zq::ui::TWindowScreenFormChooser>(m_main.windowServices());
    m_formDescServices->screenFormChooser = m_screenFormChooser.get();
    return *m_formDescServices;
}

bool TTehinguliigidCommands::EditEkraaniVorm(int source, int vormId, int dokKlass) {
    if (!m_main.mainData())
        return false;
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    std::unique_ptr<zq::ui::TfmDokFormDesc> editor;
    if (dokKlass == 1)
        editor = std::make_unique<zq::ui::TfmRDokFormDescTP>(FormDescServices(), nullptr);
    else if (dokKlass == 2)
        editor = std::make_unique<zq::ui::TfmLDokFormDescTP>(FormDescServices(), nullptr);
    else
        return false;
    const bool central = source == 1;
    if (!editor->LoadFromDB(central ? dm.descriptions().quYldEkrVorm() : dm.descriptions().quFirEkrVorm(),
                            vormId, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return false;
    m_main.showMDIChild(editor.release());
    return true;
}

void TTehinguliigidCommands::EditKonteering(int source, int kontId) {
    if (!m_main.mainData())
        return;
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    zq::registers::TContDescServices services;
    services.dmMainData = &dm;
    services.windows = m_main.windowServices();
    auto* reload = new DokTypesReload(m_main);
    services.mainWindow = reload;
    auto editor = std::make_unique<zq::registers::TfmContDescMDI_TP>(services);
    reload->setParent(editor.get());
    const bool central = source == 1;
    if (!central)
        editor->SetKplaanId(dm.KPLAAN_ID());
    if (!editor->LoadFromDb(central ? dm.descriptions().quYldKonteering()
                                    : dm.descriptions().quFirmaKonteering(),
                            kontId, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return;
    m_main.showMDIChild(editor.release());
}

} // namespace zq::warehouse::shell
