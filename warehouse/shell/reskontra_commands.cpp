// The sub-ledger's windows: "Dokumendid" › "Reskontrad" with the sales and
// purchase sub-ledgers of many partners and the in-order dates, and
// "Dokumendid" › "Pangaväljavõtte import": the staged bank statement lines
// and their filing into the sub-ledger (the reports and letters:
// reskontra_commands_letters.cpp).

#include "warehouse/shell/reskontra_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"
#include "shell/common/main_client_area.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/subledger_ui/fmpvvimportresk.h"
#include "warehouse/subledger_ui/fmreskontradkorras.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"
#include "warehouse/subledger_ui/fmreskontrakanneyhele.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QMenu>

using namespace zq::util;

namespace zq::warehouse::shell {

namespace {

// One menu entry: the caption is kept untranslated and goes through _() when the menu is built,
// and the name becomes the action's object name.
struct ReskontradItem {
    const char* caption;
    const char* name;
    void (TReskontraCommands::*command)();
};

// "Dokumendid" › "Reskontrad", in the menu's order.
const ReskontradItem kReskontradItems[] = {
    {"Müügireskontra / võlad meile", "mnuMyygireskontra", &TReskontraCommands::mnuMyygireskontraClick},
    {"Ostureskontra / meie võlad", "mnuOstureskontra", &TReskontraCommands::mnuOstureskontraClick},
    {"Reskontra korrastatuse kuupäevad", "mnuReskontraKorras", &TReskontraCommands::mnuReskontraKorrasClick},
};

// Keeps the statement window's staging module: a child of the window made
// after the window's own children, so it goes after everything that reads
// its rows.
class TPvvImportKeeper : public QObject {
public:
    // Takes over the module, which then lives exactly as long as this object.
    explicit TPvvImportKeeper(std::unique_ptr<zq::posting::TdmPvvImport> module)
        : m_module(std::move(module)) {}
    // The reference is valid only while the keeper lives; ownership stays here.
    zq::posting::TdmPvvImport& module() { return *m_module; }

private:
    std::unique_ptr<zq::posting::TdmPvvImport> m_module;
};

} // namespace

// The import command goes into the parent menu after the submenu, and the submenu is returned so
// that further entries can be appended to it. Each action holds a reference to this command
// object, so the object must stay alive while the actions can be triggered.
QMenu* TReskontraCommands::addReskontradCommands(QMenu* dokumendid) {
    QMenu* reskontrad = dokumendid->addMenu(_("Reskontrad"));
    reskontrad->setObjectName(QStringLiteral("miReskontrad"));
    for (const ReskontradItem& item : kReskontradItems)
        addMenuCommand(reskontrad, _(item.caption), item.name, m_main.dialogOwner(), *this, item.command);
    addMenuCommand(dokumendid, _("Pangaväljavõtte import"), "mnuPvvImpVaheTabel", m_main.dialogOwner(), *this,
                   &TReskontraCommands::mnuPvvImpVaheTabelClick);
    return reskontrad;
}

void TReskontraCommands::OpenReskontraKanneMitmele(int side) {
    // Everything needed is checked before a window is made; a closed company ends in an error, not
    // in an empty window.
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    // Rates to the national currency on the payment's date, of the open company.
    auto rates = [dm](const QString& valKood, const QDate& date) {
        // The base currency is itself looked up by the date, so a payment is converted to the
        // currency that was the base on its own day. The lambda keeps the main data pointer taken
        // above and asks it at each call.
        return dm
            ->GetValuutaKurss(dm->GetFirKood(), valKood, zq::maindata::TCurrency::GetBaasValuuta(date), date)
            .toDouble();
    };
    // This object is passed along as the window's host, through which the window can ask for a
    // partner's reminder letter (KoostaMeenutuskiri).
    auto* window = zq::subledger::OpenReskontraKanneMitmele(*m_main.windowServices(), dm->GetFirmaBaas(),
                                                            side, rates, this);
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

void TReskontraCommands::ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& dm) {
    if (!m_main.windowServices())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    // The window is built by the sub-ledger code and comes back through the callback, which places
    // it in the MDI area.
    zq::subledger::ShowReskontraKanneYhele(
        *m_main.windowServices(), dm, [this](QWidget* w) { m_main.showMDIChild(w); }, this);
}

void TReskontraCommands::mnuMyygireskontraClick() {
    // Side 2 is sales, what partners owe the company; the purchase command below passes 1.
    OpenReskontraKanneMitmele(2);
}

void TReskontraCommands::mnuOstureskontraClick() {
    OpenReskontraKanneMitmele(1);
}

void TReskontraCommands::mnuReskontraKorrasClick() {
    // No window services are used here, so only the open company is checked.
    if (!m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    zq::subledger::ShowReskontradKorras(*m_main.mainData(), m_main.dialogOwner());
}

void TReskontraCommands::mnuPvvImpVaheTabelClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen() || !m_main.otsija())
        throw EZQError(_("Firma pole avatud: pangaväljavõtteid ei saa avada"));
    // The QPointer turns null when the window is deleted, so after a close that deletes it this
    // call gets null and a new window is built; otherwise the kept one comes forward and no second
    // staging module is made.
    if (m_main.bringMDIChildForward(m_pvvImportResk))
        return;
    // The module must exist before the window, whose constructor takes a reference to it. Until
    // the window is complete the unique_ptr owns the keeper, so a throwing constructor still frees
    // the module.
    auto keeper = std::make_unique<TPvvImportKeeper>(
        std::make_unique<zq::posting::TdmPvvImport>(dm->GetFirmaBaas(), &dm->Preferences()));
    auto* view = new zq::subledger::TfmPvvImportResk(*m_main.windowServices(), keeper->module(), *dm,
                                                     *m_main.otsija(), nullptr, 1);
    // From here the window owns the keeper, and deleting the window also frees the module.
    keeper.release()->setParent(view);
    // The window is not yet in the MDI area, so a failure in the set-up or the first query has to
    // delete it here before the error goes on to the caller.
    try {
        view->AfterConstruction();
        view->RunQuery(true);
    } catch (...) {
        delete view;
        throw;
    }
    // Remembered only after the query succeeded: a failed attempt leaves no kept window, and the
    // next click starts afresh.
    m_pvvImportResk = view;
    m_main.showMDIChild(view);
}

} // namespace zq::warehouse::shell
