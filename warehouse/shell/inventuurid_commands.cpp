// The stocktaking acts: "Inventuurid" with "Uus" (the new-stocktaking
// dialog) and "Ava" (the one act search), and the act windows, one per act.

#include "warehouse/shell/inventuurid_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invvalik.h"
#include "warehouse/stocktaking_ui/fmartinventuuristeade.h"
#include "warehouse/stocktaking_ui/fminvaktmdi.h"
#include "warehouse/stocktaking_ui/fminvaktmditeine.h"
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"
#include "warehouse/stocktaking_ui/fmuusinventuur.h"

#include <QMdiSubWindow>
#include <QMenu>

using namespace zq::util;
using zq::stocktaking::TfmInvAktMDI;

namespace zq::warehouse::shell {

// What the stocktaking windows ask back.
class TInventuuridCommands::Host final : public zq::stocktaking::TInvAknadHost {
public:
    explicit Host(TInventuuridCommands& commands)
        : m_commands(commands) {}

    int TeeUusAkt(const zq::stocktaking::InvValikuTingimused& tingimused) override {
        return m_commands.teeUusInvAkt(tingimused);
    }
    QWidget* OpenInvAkt(int invPaisId, int invTyyp) override {
        return m_commands.OpenInvAkt(invPaisId, invTyyp);
    }
    void OpenLDok(int headId, int readId) override {
        // A positive readId opens the document at that row; zero or less opens it without going to
        // a row.
        if (readId > 0)
            m_commands.m_main.openLDokAtRow(headId, readId);
        else
            m_commands.m_main.openLDok(headId, 0);
    }
    bool KeepSearches() override {
        return m_commands.m_main.mainData()->Preferences().CheckedPreference(
            QStringLiteral("cbSalvestaInvAktiOtsing"), false);
    }
    int RunModal(QDialog& dialog) override { return dialog.exec(); }

private:
    TInventuuridCommands& m_commands;
};

// The host is given *this before construction has finished, which works because its constructor
// only stores the reference.
TInventuuridCommands::TInventuuridCommands(TMainLaduWindow& main)
    : m_main(main)
    , m_host(std::make_unique<Host>(*this)) {}

// Defined here and not in the header, because unique_ptr can delete a Host only where the class is
// complete.
TInventuuridCommands::~TInventuuridCommands() = default;

void TInventuuridCommands::addInventuuridCommands(QMenu* dokumendid) {
    QMenu* inventuurid = dokumendid->addMenu(_("Inventuurid"));
    inventuurid->setObjectName(QStringLiteral("miInventuurid"));
    addMenuCommand(inventuurid, _("Uus"), "mnuUusInventuur", m_main.dialogOwner(), *this,
                   &TInventuuridCommands::mnuUusInventuurClick);
    addMenuCommand(inventuurid, _("Ava"), "mnuAvaInventuur", m_main.dialogOwner(), *this,
                   &TInventuuridCommands::mnuAvaInventuurClick);
}

// The checks run on every call, but the services are built only on the first and then reused. They
// keep the search object, document types and host they were given then, so a change of these takes
// effect only after releaseInventuurid. Without an open company it throws, and callers need no
// test of their own.
zq::stocktaking::TInvAknadServices& TInventuuridCommands::invServices() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.windowServices())
        throw EZQError(_("Firma pole avatud: inventuuri ei saa teha"));
    if (!m_invServices) {
        m_invServices.reset(new zq::stocktaking::TInvAknadServices{*m_main.windowServices(), *dm});
        m_invServices->dmOtsija = m_main.otsija();
        m_invServices->dokDescSets = m_main.dokTypes();
        m_invServices->host = m_host.get();
    }
    return *m_invServices;
}

// The search window goes first, since it was built on the services that are reset after it.
// Deleting null is harmless when no search was ever opened, and the guarded pointer clears itself,
// so the next search builds a new window.
void TInventuuridCommands::releaseInventuurid() {
    delete m_otsiInvAkt.data();
    m_invServices.reset();
}

int TInventuuridCommands::teeUusInvAkt(const zq::stocktaking::InvValikuTingimused& tingimused) {
    TMyHourGlass cursor;
    // This data object lives only for the making of the act. The window opened below loads the act
    // by its id, and an exception in TeeUusAkt means that no window opens.
    zq::stocktaking::TdmInvAktData akt(*m_main.mainData(), 0, true);
    const int id = akt.TeeUusAkt(zq::stocktaking::invUusAkt(tingimused));
    OpenInvAkt(id, int(akt.AktiTyyp()));
    return id;
}

void TInventuuridCommands::mnuUusInventuurClick() {
    // Asked for first, so without an open company the error comes before any dialog is built.
    zq::stocktaking::TInvAknadServices& services = invServices();
    TMyHourGlass cursor;
    zq::stocktaking::TfmUusInventuur dialog(services, m_main.dialogOwner());
    services.runModal(dialog);
}

// Only looks: null when no search window exists, whereas otsiInvAktList builds one.
zq::stocktaking::TfmOtsiInvAktList* TInventuuridCommands::InvAktSearchWindow() const {
    return m_otsiInvAkt.data();
}

// search counts only on the call that builds the list. If the notice built it with false, a later
// "Ava" with true gets the same list back and no search is started here.
zq::stocktaking::TfmOtsiInvAktList& TInventuuridCommands::otsiInvAktList(bool search) {
    zq::stocktaking::TInvAknadServices& services = invServices();
    if (!m_otsiInvAkt) {
        TMyHourGlass cursor;
        auto* list = new zq::stocktaking::TfmOtsiInvAktList(services, m_main.dialogOwner());
        list->AfterConstruction();
        if (search)
            list->DoSearch();
        // Stored last: if the construction or the search throws, the member stays null and the
        // next call starts over.
        m_otsiInvAkt = list;
    }
    return *m_otsiInvAkt;
}

void TInventuuridCommands::mnuAvaInventuurClick() {
    zq::stocktaking::TfmOtsiInvAktList& list = otsiInvAktList(true);
    // The list is not deleted after the modal run, so the next opening finds the same one.
    invServices().runModal(list);
}

// "Detailid..." of the notice reuses the act search of "Inventuurid" ->
// "Ava", put on the item and the warehouse.
void TInventuuridCommands::installInventuurisTeade() {
    // The stock data gets this object as its notice handler; without stock data nothing is
    // installed.
    if (ledger::TdmLaduMainData* ladu = m_main.ladu())
        ladu->SetInventuurisTeade(this);
}

void TInventuuridCommands::ShowInventuurisTeade(const QString& artKood, const QString& artNimi, int laduId) {
    // Both functions run only if the notice calls them, so a notice that is just read and closed
    // builds no search list. The false leaves the searching to the notice.
    zq::stocktaking::TfmArtInventuurisTeade notice(
        m_main.dialogOwner(), artNimi, laduId, artKood, [this] { return &otsiInvAktList(false); },
        [this](zq::stocktaking::TfmOtsiInvAktList& list) { invServices().runModal(list); });
    notice.exec();
}

QWidget* TInventuuridCommands::FindInvAktWindow(int invPaisId, bool show) {
    zq::shell::TMainClientArea& area = m_main.clientArea();
    for (QMdiSubWindow* sub : area.subWindowList()) {
        // Sub-windows of other kinds fail the cast and are skipped. The act's id alone decides the
        // match, not its type.
        auto* akt = qobject_cast<TfmInvAktMDI*>(sub->widget());
        if (!akt || akt->GetAktId() != invPaisId)
            continue;
        if (show) {
            raiseSubWindow(*sub);
        }
        return akt;
    }
    return nullptr;
}

// An act that is already open wins, and invTyyp is then ignored: opening act 15 twice returns the
// same window, raised. This is what keeps two windows from editing one act.
QWidget* TInventuuridCommands::OpenInvAkt(int invPaisId, int invTyyp) {
    TMyHourGlass cursor;
    if (QWidget* open = FindInvAktWindow(invPaisId, true))
        return open;
    TfmInvAktMDI* window = nullptr;
    // Only Teine gets the second window; any other number, even one outside the enum, opens the
    // first.
    if (invTyyp == int(zq::stocktaking::InvAktTyyp::Teine))
        window = new zq::stocktaking::TfmInvAktMDITeine(invServices(), invPaisId, nullptr);
    else
        window = new zq::stocktaking::TfmInvAktMDIEsimene(invServices(), invPaisId, nullptr);
    // By default Qt only hides a closed widget; with this it is deleted, and opening the act again
    // builds a fresh window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_main.showMDIChild(window);
    return window;
}

} // namespace zq::warehouse::shell
