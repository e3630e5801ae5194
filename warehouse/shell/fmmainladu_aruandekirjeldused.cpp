// The main window's "Süsteem" / "Aruandekirjeldused": the editors of the
// stored warehouse and cash report descriptions, opened on a row of the
// company or the central database, or on a new description.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports_ui/fmkassaarukir.h"
#include "warehouse/reports_ui/fmlaoarukir.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMenu>

namespace zq::warehouse {

using zq::reports::AruTyyp;
using zq::reports::TfmLaruDescBaas;
using zq::util::_;

// Hands out one services object for all editors of this window. It is created on the first call,
// while its window services and callback are set again on each call, so editors that already hold
// the reference see the current values too.
zq::reports::TLaruDescServices& TfmMainLadu::LaruDescServices() {
    if (!m_windowServices || !m_services.mainData)
        throw zq::util::EZQError(_("Firma pole avatud"));
    if (!m_laruDescServices)
        m_laruDescServices = std::make_shared<zq::reports::TLaruDescServices>();
    m_laruDescServices->windowServices = m_windowServices;
    // The callback captures the main window by plain pointer, so it must not be called after the
    // window is destroyed.
    m_laruDescServices->RefreshDokTypes = [this] { refreshDokTypes(); };
    return *m_laruDescServices;
}

void TfmMainLadu::addAruKirjeldusedCommands(QMenu* systeem) {
    // The role is read once, while the menu is built. A later change of role does not show or hide
    // the submenu until the menus are built again. The items are created in either case and can be
    // found by their object names.
    const bool admin = m_services.preferences && m_services.preferences->Seaded().IsAdminRole();
    QMenu* kirjeldused = systeem->addMenu(_("Aruandekirjeldused"));
    kirjeldused->setObjectName(QStringLiteral("mnuAruandekirjeldused"));
    kirjeldused->menuAction()->setVisible(admin);
    QMenu* lao = kirjeldused->addMenu(_("Lao aruanded"));
    lao->setObjectName(QStringLiteral("mnuAruLadu"));
    addCommand(lao, _("Ava firma baasist"), "Avafirmabaasisit1", &TfmMainLadu::Avafirmabaasisit1Click);
    addCommand(lao, _("Ava keskbaasist"), "Avakeskbaasist1", &TfmMainLadu::Avakeskbaasist1Click);
    addCommand(lao, _("Uus"), "mnuAruLaduUus", &TfmMainLadu::mnuAruLaduUusClick);
    QMenu* kassa = kirjeldused->addMenu(_("Kassa aruanded"));
    kassa->setObjectName(QStringLiteral("mnuAruKassa"));
    addCommand(kassa, _("Ava firma baasist"), "Avafirmabaasist1", &TfmMainLadu::Avafirmabaasist1Click);
    addCommand(kassa, _("Ava keskbaasist"), "Avakeskbaasist2", &TfmMainLadu::Avakeskbaasist2Click);
    addCommand(kassa, _("Uus"), "mnuAruKassaUus", &TfmMainLadu::mnuAruKassaUusClick);
}

// Any type other than Lao gives the cash editor. LaruDescServices throws when the window services
// or main data are absent, so no editor is built then.
std::unique_ptr<TfmLaruDescBaas> TfmMainLadu::newLaruEditor(AruTyyp type) {
    if (type == AruTyyp::Lao)
        return std::make_unique<zq::reports::TfmLaoAruKir>(LaruDescServices());
    return std::make_unique<zq::reports::TfmKassaAruKir>(LaruDescServices());
}

QWidget* TfmMainLadu::OpenLaruEditor(AruTyyp type, bool central) {
    // Called first for its check as well as its result: it throws without main data, which makes
    // the dereference on the next line valid.
    zq::reports::TLaruDescServices& services = LaruDescServices();
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    // The query and the data source must come from the same database. The chooser picks an id from
    // the source and LoadFromDb reads that id through the query, so a mixed pair could load a
    // different description with the same number.
    zq::db::QueryDataSet& query = central ? dm.quYldLAru() : dm.quFirLAru();
    zq::db::DataSource& source = central ? dm.dsYldLAru() : dm.dsFirLAru();
    int chosen = 0;
    {
        // The chooser works in the query's own transaction. The braces end its life before the
        // editor is made, so the chosen id has to be copied out of it first.
        zq::ui::TfmValiAruL chooser(*services.windowServices, this, &source, query.transaction(), true,
                                    int(type));
        chooser.AfterConstruction();
        // The general descriptions are the administrator's to change.
        if (central && !dm.IsAdmin())
            chooser.SetMode(1);
        // Cancelling and accepting without a row (id 0) end alike: a null result and no editor.
        if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
            return nullptr;
        chosen = chooser.ChosenId;
    }
    std::unique_ptr<TfmLaruDescBaas> editor = newLaruEditor(type);
    // A description that cannot be read opens no editor.
    if (!editor->LoadFromDb(query, chosen, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return nullptr;
    // Ownership leaves the unique_ptr just before the window is shown. The plain pointer is kept
    // for the return value and must not be deleted by the caller.
    TfmLaruDescBaas* shown = editor.release();
    ShowMDIChild(shown);
    return shown;
}

QWidget* TfmMainLadu::NewLaruEditor(AruTyyp type) {
    std::unique_ptr<TfmLaruDescBaas> editor = newLaruEditor(type);
    // A new description reads no stored row, so there is no load result to test and this method
    // does not return null.
    editor->NewReport(-1, -1);
    TfmLaruDescBaas* shown = editor.release();
    ShowMDIChild(shown);
    return shown;
}

// The handler names of the two families are nearly alike: Avafirmabaasisit1 is the stock one and
// Avafirmabaasist1 the cash one. Check the AruTyyp argument, not the name, when changing either.
void TfmMainLadu::Avafirmabaasisit1Click() {
    OpenLaruEditor(AruTyyp::Lao, false);
}

void TfmMainLadu::Avakeskbaasist1Click() {
    OpenLaruEditor(AruTyyp::Lao, true);
}

void TfmMainLadu::mnuAruLaduUusClick() {
    NewLaruEditor(AruTyyp::Lao);
}

void TfmMainLadu::Avafirmabaasist1Click() {
    OpenLaruEditor(AruTyyp::Kassa, false);
}

// The ending 2 belongs to the cash family; Avakeskbaasist1Click opens the stock descriptions of
// the same central database.
void TfmMainLadu::Avakeskbaasist2Click() {
    OpenLaruEditor(AruTyyp::Kassa, true);
}

void TfmMainLadu::mnuAruKassaUusClick() {
    NewLaruEditor(AruTyyp::Kassa);
}

} // namespace zq::warehouse
