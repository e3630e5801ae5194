// The main window's commands of the open company itself: its card ("Oma
// firma andmed"), its parameters ("Seaded"), "Info" of every menu, the
// document-row counts, the clean-up of invalid versions, the e-document
// operator's account, the approval rounds and the document store under
// "Dokumendihaldus", and "Sulge kõik" of the windows.

#include "core/db/querydataset.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/aboutbox.h"
#include "shell/common/fmfirma.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/main_client_area.h"
#include "shell/common/main_window_parts.h"
#include "shell/common/role_settings.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/fmlistbaas.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/dmtelemaimp.h"
#include "warehouse/edoc/edikontodata.h"
#include "warehouse/edoc_ui/fmedikonto.h"
#include "warehouse/edoc_ui/fmtelemaimplist.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/aknad_commands.h"
#include "warehouse/shell/baasandmed_commands.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ladu_attd_actions.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/systeem_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

// The e-document operator's account of the open company and the client
// made from it, made at the first use; the account's window, the import's
// company side and its list window's stock-document windows, through the
// main window's port.
struct MainLaduTelema final : zq::edoc::TEdiKontoAken,
                              zq::edoc::TTelemaImpFirma,
                              zq::edoc::TfmTelemaImpList::Hooks {
    // The company code is passed as a function, so it is asked from dm at each use and not fixed
    // here. The binding receives this before m_dm, m_owner and m_main are set, because they are
    // declared after it. Its constructor may therefore keep the pointer but must not call back
    // through it.
    MainLaduTelema(zq::ledger::TdmZQMainData& dm, QWidget* owner, shell::TMainLaduWindow& main)
        : konto(
              dm.GetKeskbaas(), [&dm] { return dm.GetFirKood(); },
              zq::util::TEdiSecretProtector::forIniFile(dm.GetMainIniFileName()))
        , binding(
              konto, [&dm] { return dm.GetFirKood(); }, QCoreApplication::applicationDirPath(), this)
        , m_dm(dm)
        , m_owner(owner)
        , m_main(main) {}

    bool editWindow(zq::edoc::TEdiKontoData& k) override { return zq::edoc::showEDIKonto(m_owner, k); }
    QString firRegNr() override { return m_dm.GetFirRegNr(); }
    QString setupParam(const QString& name) override { return m_dm.settings().GetSetupParamStr(name); }
    // Engines and document windows are made through the main window's port, so the import needs no
    // knowledge of the main window class.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() override {
        return shell::newLDokEngine(m_main);
    }
    zq::ui::TfmMDIBaas* newLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        return shell::showNewLDokWindow(m_main, std::move(engine));
    }
    // Gives 0 when the object is no widget, when there is no opener, or when no engine belongs to
    // the window. The opener is fetched at each call.
    int headIdOf(QObject* window) override {
        auto* w = qobject_cast<QWidget*>(window);
        TLDokWindowOpener* opener = m_main.ldokOpener();
        zq::stockdocs::TdmLDokDesktop* engine = w && opener ? opener->DesktopOf(w) : nullptr;
        return engine ? engine->GetOpenHeadId() : 0;
    }
    void openLDok(int headId) override { m_main.openLDok(headId, 0); }

    // The order of these members matters: binding is constructed from konto, and imp is later made
    // from binding. They are destroyed in reverse, so each one goes before what it was built on.
    zq::edoc::TEdiKontoData konto;
    zq::edoc::TTelemaClientBinding binding;
    // The EDI import (`dmTelemaImp`), made when its window first opens.
    std::unique_ptr<zq::edoc::TdmTelemaImp> imp;

private:
    zq::ledger::TdmZQMainData& m_dm;
    QWidget* m_owner;
    shell::TMainLaduWindow& m_main;
};

// Compares the role name of the open company with the administrator role named in the main ini
// file, which is read again at each call. Without an open company the answer is false, so
// everything that depends on it stays hidden.
bool TfmMainLadu::IsAdminRole() const {
    const zq::ledger::TdmZQMainData* dm = m_services.mainData;
    return dm && dm->isFirmaOpen() &&
           dm->RoleName() == zq::shell::readRoleSettings(zq::maindata::GetMainIniFileName()).adminRole;
}

// --- menus ---------------------------------------------------------------------

void TfmMainLadu::addInfoCommand(QMenu* systeem) {
    systeem->addSeparator();
    addCommand(systeem, _("Info"), "mnuAboutInfo1", &TfmMainLadu::mnuAboutInfo1Click);
}

// The reduced menu: besides the company choice and "Info", only the items.
void TfmMainLadu::addReducedMenuCommands(QMenuBar* bar) {
    QMenu* baasandmed = addMenu(bar, _("&Baasandmed"), "miBaasandmed");
    // The command object is dereferenced while the menu is being built, so m_baasandmed must exist
    // before this is called. The same holds for m_systeem, m_dokumendid and m_aknad in the
    // functions below.
    shell::addMenuCommand(baasandmed, _("Artiklid"), "Artiklid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artiklid1Click);
}

// The role and the company's flags are read once, while the menu is built. A later change of
// company or role shows only when the menu is built again.
void TfmMainLadu::addFirmaCommands(QMenu* systeem) {
    const bool admin = IsAdminRole();
    const zq::ledger::TdmZQMainData* dm = m_services.mainData;
    systeem->addSeparator();
    shell::addMenuCommand(systeem, _("Oma firma andmed"), "Firmaandmed1", this, *m_systeem,
                          &shell::TSysteemCommands::Firmaandmed1Click);
    addCommand(systeem, _("Seaded"), "Seaded1", &TfmMainLadu::Seaded1Click);
    shell::addMenuCommand(systeem, _("Loenda dokumendiread"), "Loendadokmendiread1", this, *m_systeem,
                          &shell::TSysteemCommands::Loendadokmendiread1Click);
    QMenu* edi = systeem->addMenu(_("EDI kontod"));
    edi->setObjectName(QStringLiteral("mnuEDIKontod"));
    addCommand(edi, _("Telema"), "mnuTelemaKonto", &TfmMainLadu::mnuTelemaKontoClick);
    // Hiding the submenu's own action hides the whole submenu with its items.
    edi->menuAction()->setVisible(admin);
    QMenu* hooldus = systeem->addMenu(_("Hooldustoimingud"));
    hooldus->setObjectName(QStringLiteral("mnuHooldustoimingud"));
    shell::addMenuCommand(hooldus, _("Puhasta"), "mnuPuhastaDok", this, *m_systeem,
                          &shell::TSysteemCommands::mnuPuhastaDokClick);
    // Needs both the administrator role and the company's flag: an administrator in a company with
    // PuhastaDokLubatud off does not see "Hooldustoimingud".
    hooldus->menuAction()->setVisible(admin && dm && dm->Flags().PuhastaDokLubatud);
}

void TfmMainLadu::addDokumendihaldusCommands(QMenu* dokumendid) {
    QMenu* haldus = dokumendid->addMenu(_("Dokumendihaldus"));
    haldus->setObjectName(QStringLiteral("mnuDokumendihaldus"));
    // "Ava" is handled by the main window, which keeps the single store window, while
    // "Menetlusringid" goes to the documents' command object.
    addCommand(haldus, _("Ava"), "mnuManusDokAva", &TfmMainLadu::mnuManusDokAvaClick);
    shell::addMenuCommand(haldus, _("Menetlusringid"), "mnuTyypMenRingid", this, *m_dokumendid,
                          &shell::TDokumendidCommands::mnuTyypMenRingidClick);
}

void TfmMainLadu::addSulgeKoikCommand(QMenu* aknad) {
    shell::addMenuCommand(aknad, _("Sulge kõik"), "Sulgekik1", this, *m_aknad,
                          &shell::TAknadCommands::Sulgekik1Click);
}

// The designs and the balance calculation are the administrator role's;
// the balances only where the company keeps them on its documents.
void TfmMainLadu::applyMenuRules(QMenuBar* bar) {
    // The actions are looked up by object name under the bar, and one that is not there is
    // skipped, so this also works on a menu without them. Renaming an action where it is created
    // would silently switch its rule off.
    const bool admin = IsAdminRole();
    const zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (QAction* a = bar->findChild<QAction*>(QStringLiteral("mnuTehinguliigid")))
        a->setVisible(admin);
    if (QAction* a = bar->findChild<QAction*>(QStringLiteral("mnuLDokSaldoArvutus")))
        a->setVisible(admin && dm && dm->KasutabArvelSaldosid());
}

// --- commands --------------------------------------------------------------------

void TfmMainLadu::Seaded1Click() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isFirmaOpen())
        return;
    // The administrator role's name is handed over as text, together with the secrets object from
    // the main window's services.
    zq::shell::TfmSetupParams::ShowSetupParams(
        *dm, zq::shell::readRoleSettings(zq::maindata::GetMainIniFileName()).adminRole, this,
        m_services.setupParamSecrets);
}

void TfmMainLadu::mnuAboutInfo1Click() {
    zq::shell::TAboutInfo info = zq::shell::TAboutInfo::fromIni(zq::maindata::GetMainIniFileName());
    // Set after fromIni, so the program's own title replaces whatever name the ini file gave. It
    // must also come before info is moved into the box.
    info.AboutTootenimi = BaseTitle;
    zq::shell::TAboutBox box(this, std::move(info));
    box.exec();
}

// Gives null when no company is open. Otherwise it makes m_telema at the first call and returns a
// pointer into it, which is valid only as long as m_telema lives. A non-null answer therefore also
// tells the caller that m_telema exists.
zq::edoc::TTelemaClientBinding* TfmMainLadu::TelemaBinding() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isFirmaOpen())
        return nullptr;
    if (!m_telema)
        m_telema = std::make_shared<MainLaduTelema>(*dm, this, WindowPort());
    return &m_telema->binding;
}

void TfmMainLadu::mnuTelemaKontoClick() {
    // Asked again here, since the visibility of the menu item was settled when the menu was built.
    if (!IsAdminRole())
        return;
    zq::edoc::TTelemaClientBinding* binding = TelemaBinding();
    // Only when the edit reports true is the client set up again, which also shows or hides
    // "Telema import" to match the new account.
    if (binding && binding->EditTelemaKonto())
        InitTelemaClient();
}

// The one document-store window; shown again while it is open.
void TfmMainLadu::mnuManusDokAvaClick() {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    if (!m_manusDokList) {
        zq::util::TMyHourGlassSQL hourGlass;
        // The actions object is made once and kept in the main window, because the list gets only
        // a plain pointer to it.
        if (!m_attdActions)
            m_attdActions = std::make_unique<TLaduAttdActions>(LaodokumentCommands(), DokumendidCommands(),
                                                               *m_clientArea, *m_services.mainData);
        // In reader mode the list gets null in place of the actions.
        auto* list = new zq::ui::TfmManusDokListMDI(*m_windowServices, nullptr, 1, ReaderMode, nullptr,
                                                    ReaderMode ? nullptr : m_attdActions.get());
        list->AfterConstruction();
        // Remembered only after AfterConstruction has returned, so a window whose set-up threw is
        // not taken for an open one at the next click.
        m_manusDokList = list;
    }
    ShowMDIChild(m_manusDokList);
}

} // namespace zq::warehouse

namespace zq::warehouse {

// --- "Telema import" -------------------------------------------------------------

void TfmMainLadu::addTelemaImportCommand(QMenu* dokumendid) {
    // The action must be stored before InitTelemaClient runs, as that is what decides whether it
    // is visible.
    m_mnuTelemaImport =
        addCommand(dokumendid, _("Telema import"), "mnuTelemaImport", &TfmMainLadu::mnuTelemaImportClick);
    InitTelemaClient();
}

// Called when the menu is built and again after the account is edited. Without an open company the
// binding is null, the client is not touched and the import item is hidden.
void TfmMainLadu::InitTelemaClient() {
    zq::edoc::TTelemaClientBinding* binding = TelemaBinding();
    const bool usable = binding && binding->InitTelemaClient();
    // The account can be edited while the import item has not been added, so the action may be
    // null.
    if (m_mnuTelemaImport)
        m_mnuTelemaImport->setVisible(usable);
}

// One list window; shown again while it is open.
void TfmMainLadu::mnuTelemaImportClick() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    zq::edoc::TTelemaClientBinding* binding = TelemaBinding();
    // Past this check m_telema can be used freely, because TelemaBinding gives a binding only
    // after making it.
    if (!m_windowServices || !dm || !binding)
        return;
    if (!m_telemaImpList) {
        zq::util::TMyHourGlassSQL hourGlass;
        // The import module lives on in m_telema when its window is closed. The user's name, mail
        // server and address are therefore read once, when the module is made, and not at each
        // opening.
        if (!m_telema->imp) {
            zq::edoc::TTelemaImpServices s;
            s.userName = dm->Kasutaja().UserName;
            s.smtpServer = dm->Kasutaja().SMTP_SERVER;
            s.userEmail = dm->Kasutaja().E_POST;
            // A plain pointer back to the object that owns the module; the module must not delete
            // it.
            s.firma = m_telema.get();
            m_telema->imp = std::make_unique<zq::edoc::TdmTelemaImp>(dm->GetFirmaBaas(), *binding, s);
        }
        // The same m_telema serves here in its other role, as the window's hooks.
        auto* list = new zq::edoc::TfmTelemaImpList(*m_windowServices, *m_telema->imp, *m_telema);
        list->AfterConstruction();
        m_telemaImpList = list;
    }
    ShowMDIChild(m_telemaImpList);
}

} // namespace zq::warehouse
