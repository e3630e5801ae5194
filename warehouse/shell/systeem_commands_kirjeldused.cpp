// "Süsteem" / "Aruandekirjeldused": the editors of the stored warehouse and
// cash report descriptions, opened on a row of the company or the central
// database, or on a new description.

#include "warehouse/shell/systeem_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports_ui/fmkassaarukir.h"
#include "warehouse/reports_ui/fmlaoarukir.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMenu>

namespace zq::warehouse::shell {

using zq::reports::AruTyyp;
using zq::reports::TfmLaruDescBaas;
using zq::util::_;

namespace {

// The editors' services with the main window's rebuild of the document-type
// menus.
struct TSysteemLaruDesc final : zq::reports::TLaruDescServices, zq::reports::TLaruDokTyybid {
    explicit TSysteemLaruDesc(TMainLaduWindow& main)
        : m_main(main) {
        // The object serves as its own dokTyybid: an editor that is given the services reaches
        // RefreshDokTypes through this pointer. A copy would still point at the original, so it is
        // made once in place and passed on by reference.
        dokTyybid = this;
    }
    void RefreshDokTypes() override { m_main.refreshDokTypes(); }

private:
    TMainLaduWindow& m_main;
};

} // namespace

// Throws rather than returning nothing, so a caller that gets a result may dereference
// windowServices() and mainData() straight away.
zq::reports::TLaruDescServices& TSysteemCommands::LaruDescServices() {
    if (!m_main.windowServices() || !m_main.mainData())
        throw zq::util::EZQError(_("Firma pole avatud"));
    if (!m_laruDescServices)
        m_laruDescServices = std::make_shared<TSysteemLaruDesc>(m_main);
    // The cached object outlives a single command, so the window services are set again on each
    // call; otherwise an editor could be given a pointer remembered from an earlier one.
    m_laruDescServices->windowServices = m_main.windowServices();
    return *m_laruDescServices;
}

void TSysteemCommands::addAruKirjeldusedCommands(QMenu* systeem) {
    const bool admin = m_main.preferences() && m_main.preferences()->Seaded().IsAdminRole();
    QMenu* kirjeldused = systeem->addMenu(_("Aruandekirjeldused"));
    kirjeldused->setObjectName(QStringLiteral("mnuAruandekirjeldused"));
    // The role is read once, while the menu is built. Without a preferences window it counts as
    // not administrator and the whole submenu stays hidden.
    kirjeldused->menuAction()->setVisible(admin);
    QMenu* lao = kirjeldused->addMenu(_("Lao aruanded"));
    lao->setObjectName(QStringLiteral("mnuAruLadu"));
    // The object names of the two company entries differ by one letter: Avafirmabaasisit1 is the
    // warehouse entry, Avafirmabaasist1 further down the cash one. Any lookup by name has to keep
    // them apart.
    addMenuCommand(lao, _("Ava firma baasist"), "Avafirmabaasisit1", m_main.dialogOwner(), *this,
                   &TSysteemCommands::Avafirmabaasisit1Click);
    addMenuCommand(lao, _("Ava keskbaasist"), "Avakeskbaasist1", m_main.dialogOwner(), *this,
                   &TSysteemCommands::Avakeskbaasist1Click);
    addMenuCommand(lao, _("Uus"), "mnuAruLaduUus", m_main.dialogOwner(), *this,
                   &TSysteemCommands::mnuAruLaduUusClick);
    QMenu* kassa = kirjeldused->addMenu(_("Kassa aruanded"));
    kassa->setObjectName(QStringLiteral("mnuAruKassa"));
    addMenuCommand(kassa, _("Ava firma baasist"), "Avafirmabaasist1", m_main.dialogOwner(), *this,
                   &TSysteemCommands::Avafirmabaasist1Click);
    addMenuCommand(kassa, _("Ava keskbaasist"), "Avakeskbaasist2", m_main.dialogOwner(), *this,
                   &TSysteemCommands::Avakeskbaasist2Click);
    addMenuCommand(kassa, _("Uus"), "mnuAruKassaUus", m_main.dialogOwner(), *this,
                   &TSysteemCommands::mnuAruKassaUusClick);
}

// Any type other than Lao gets the cash editor, so a further AruTyyp value would need its own
// branch here.
std::unique_ptr<TfmLaruDescBaas> TSysteemCommands::newLaruEditor(AruTyyp type) {
    if (type == AruTyyp::Lao)
        return std::make_unique<zq::reports::TfmLaoAruKir>(LaruDescServices());
    return std::make_unique<zq::reports::TfmKassaAruKir>(LaruDescServices());
}

// Returns null when the chooser was cancelled, no row was picked or the description could not be
// read; missing company data raises the error from LaruDescServices instead.
QWidget* TSysteemCommands::OpenLaruEditor(AruTyyp type, bool central) {
    // Comes first because its check is what makes the dereference of mainData() below valid.
    zq::reports::TLaruDescServices& services = LaruDescServices();
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    // Query and source have to come from the same database: the id picked from the source is
    // loaded through the query.
    zq::db::QueryDataSet& query = central ? dm.descriptions().quYldLAru() : dm.descriptions().quFirLAru();
    zq::db::DataSource& source = central ? dm.descriptions().dsYldLAru() : dm.descriptions().dsFirLAru();
    int chosen = 0;
    {
        zq::ui::TfmValiAruL chooser(*services.windowServices, m_main.dialogOwner(), &source,
                                    query.transaction(), true, int(type));
        chooser.AfterConstruction();
        // The general descriptions are the administrator's to change.
        if (central && !dm.IsAdmin())
            chooser.SetMode(1);
        if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
            return nullptr;
        // Only the id leaves the block, so the chooser is already destroyed when the editor is
        // made.
        chosen = chooser.ChosenId;
    }
    // Held by the unique_ptr until it has loaded, so a load that fails or throws also destroys the
    // editor.
    std::unique_ptr<TfmLaruDescBaas> editor = newLaruEditor(type);
    // A description that cannot be read opens no editor.
    if (!editor->LoadFromDb(query, chosen, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return nullptr;
    TfmLaruDescBaas* shown = editor.release();
    m_main.showMDIChild(shown);
    return shown;
}

QWidget* TSysteemCommands::NewLaruEditor(AruTyyp type) {
    std::unique_ptr<TfmLaruDescBaas> editor = newLaruEditor(type);
    editor->NewReport(-1, -1);
    TfmLaruDescBaas* shown = editor.release();
    m_main.showMDIChild(shown);
    return shown;
}

// The handlers drop the returned window, since a null after a cancelled chooser needs no further
// action.
void TSysteemCommands::Avafirmabaasisit1Click() {
    OpenLaruEditor(AruTyyp::Lao, false);
}

void TSysteemCommands::Avakeskbaasist1Click() {
    OpenLaruEditor(AruTyyp::Lao, true);
}

void TSysteemCommands::mnuAruLaduUusClick() {
    NewLaruEditor(AruTyyp::Lao);
}

void TSysteemCommands::Avafirmabaasist1Click() {
    OpenLaruEditor(AruTyyp::Kassa, false);
}

void TSysteemCommands::Avakeskbaasist2Click() {
    OpenLaruEditor(AruTyyp::Kassa, true);
}

void TSysteemCommands::mnuAruKassaUusClick() {
    NewLaruEditor(AruTyyp::Kassa);
}

} // namespace zq::warehouse::shell
