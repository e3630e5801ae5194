// The main window's stocktaking acts: "Inventuurid" with "Uus" (the new-
// stocktaking dialog) and "Ava" (the one act search), and the act windows,
// one per act.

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
#include "warehouse/shell/fmmainladu.h"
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

namespace zq::warehouse {

// What the stocktaking windows ask of the main window.
class MainLaduInvHost final : public QObject, public zq::stocktaking::TInvAknadHost {
public:
    // The main window is the Qt parent and so deletes the host. This is why releaseInventuurid
    // leaves it alone.
    explicit MainLaduInvHost(TfmMainLadu& main)
        : QObject(&main)
        , m_main(main) {}

    int TeeUusAkt(const zq::stocktaking::InvValikuTingimused& tingimused) override {
        return m_main.teeUusInvAkt(tingimused);
    }
    QWidget* OpenInvAkt(int invPaisId, int invTyyp) override { return m_main.OpenInvAkt(invPaisId, invTyyp); }
    void OpenLDok(int headId, int readId) override {
        // A positive readId opens the document at that row; 0 or a negative value opens just the
        // document.
        if (readId > 0)
            m_main.OpenLDokAtRow(headId, readId, TfmMainLadu::LDokRowKey::ReadId);
        else
            m_main.OpenLDok(headId);
    }
    bool KeepSearches() override {
        // Read at each call, so a changed preference takes effect at once; when it is not set,
        // searches are not kept. The main data must be present, as it is not checked here.
        return m_main.m_services.mainData->Preferences().CheckedPreference(
            QStringLiteral("cbSalvestaInvAktiOtsing"), false);
    }
    int RunModal(QDialog& dialog) override { return dialog.exec(); }

private:
    TfmMainLadu& m_main;
};

void TfmMainLadu::addInventuuridCommands(QMenu* dokumendid) {
    QMenu* inventuurid = dokumendid->addMenu(_("Inventuurid"));
    inventuurid->setObjectName(QStringLiteral("miInventuurid"));
    addCommand(inventuurid, _("Uus"), "mnuUusInventuur", &TfmMainLadu::mnuUusInventuurClick);
    addCommand(inventuurid, _("Ava"), "mnuAvaInventuur", &TfmMainLadu::mnuAvaInventuurClick);
}

// The single way to the shared services: it raises an error without an open company, so callers
// can use the result unchecked. The object is made at the first call and kept until
// releaseInventuurid.
zq::stocktaking::TInvAknadServices& TfmMainLadu::invServices() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen() || !m_windowServices)
        throw EZQError(_("Firma pole avatud: inventuuri ei saa teha"));
    if (!m_invServices) {
        m_invServices.reset(new zq::stocktaking::TInvAknadServices{*m_windowServices, *m_services.mainData});
        m_invServices->dmOtsija = m_otsija;
        // Borrowed from m_dokTypes, so the services have to be released before the type sets are
        // replaced.
        m_invServices->dokDescSets = m_dokTypes.get();
        // The host outlives the services, and after a release the next services get the same one.
        if (!m_invHost)
            m_invHost = new MainLaduInvHost(*this);
        m_invServices->host = m_invHost;
    }
    return *m_invServices;
}

void TfmMainLadu::releaseInventuurid() {
    // The search window was built on the services, so it has to go before them.
    delete m_otsiInvAkt.data();
    m_invServices.reset();
}

// Makes the act through a data object that lives only in this function, then opens a window that
// is given just the new id and type. The main data is not checked, as the call comes through the
// host, which is handed out only with an open company.
int TfmMainLadu::teeUusInvAkt(const zq::stocktaking::InvValikuTingimused& tingimused) {
    TMyHourGlass cursor;
    zq::stocktaking::TdmInvAktData akt(*m_services.mainData, 0, true);
    const int id = akt.TeeUusAkt(zq::stocktaking::invUusAkt(tingimused));
    OpenInvAkt(id, int(akt.AktiTyyp()));
    return id;
}

void TfmMainLadu::mnuUusInventuurClick() {
    zq::stocktaking::TInvAknadServices& services = invServices();
    TMyHourGlass cursor;
    zq::stocktaking::TfmUusInventuur dialog(services, this);
    services.runModal(dialog);
}

zq::stocktaking::TfmOtsiInvAktList* TfmMainLadu::InvAktSearchWindow() const {
    return m_otsiInvAkt.data();
}

// Gives the one search window, making it when there is none. The search flag counts only at that
// moment: if the notice made the window with false, a later call with true returns it as it stands
// and runs no search.
zq::stocktaking::TfmOtsiInvAktList& TfmMainLadu::otsiInvAktList(bool search) {
    zq::stocktaking::TInvAknadServices& services = invServices();
    if (!m_otsiInvAkt) {
        TMyHourGlass cursor;
        auto* list = new zq::stocktaking::TfmOtsiInvAktList(services, this);
        list->AfterConstruction();
        if (search)
            list->DoSearch();
        // Stored only after the set-up and the first search have succeeded, so a failure there is
        // not remembered as a ready window.
        m_otsiInvAkt = list;
    }
    return *m_otsiInvAkt;
}

void TfmMainLadu::mnuAvaInventuurClick() {
    zq::stocktaking::TfmOtsiInvAktList& list = otsiInvAktList(true);
    // The list is run modally but not destroyed here, so the next "Ava" finds the same window.
    invServices().runModal(list);
}

// "Detailid..." of the notice reuses the act search of "Inventuurid" ->
// "Ava", put on the item and the warehouse.
void TfmMainLadu::installInventuurisTeade() {
    if (!m_ladu)
        return;
    m_ladu->InventuurisTeade = [this](const QString& artKood, const QString& artNimi, int laduId) {
        // The search window is passed as a function and not as an object, so it is made only if
        // the notice asks for it. It is asked for without a search, because the notice sets its
        // own conditions.
        zq::stocktaking::TfmArtInventuurisTeade notice(
            this, artNimi, laduId, artKood, [this] { return &otsiInvAktList(false); },
            [this](zq::stocktaking::TfmOtsiInvAktList& list) { invServices().runModal(list); });
        notice.exec();
    };
}

// Goes through the open child windows and compares act ids, skipping windows of other kinds. With
// show false it only looks and changes nothing on the screen.
QWidget* TfmMainLadu::FindInvAktWindow(int invPaisId, bool show) {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList()) {
        auto* akt = qobject_cast<TfmInvAktMDI*>(sub->widget());
        if (!akt || akt->GetAktId() != invPaisId)
            continue;
        if (show) {
            // A minimized window would stay minimized after show alone, so it is restored first.
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return akt;
    }
    return nullptr;
}

QWidget* TfmMainLadu::OpenInvAkt(int invPaisId, int invTyyp) {
    TMyHourGlass cursor;
    // An act that is already open is brought forward and not opened twice. Its type is then not
    // looked at.
    if (QWidget* open = FindInvAktWindow(invPaisId, true))
        return open;
    TfmInvAktMDI* window = nullptr;
    // Only Teine gets its own window class; every other type value falls to TfmInvAktMDIEsimene.
    if (invTyyp == int(zq::stocktaking::InvAktTyyp::Teine))
        window = new zq::stocktaking::TfmInvAktMDITeine(invServices(), invPaisId, nullptr);
    else
        window = new zq::stocktaking::TfmInvAktMDIEsimene(invServices(), invPaisId, nullptr);
    // The window frees itself on closing. No member keeps a pointer to it, and it is found again
    // only through the client area's list.
    window->setAttribute(Qt::WA_DeleteOnClose);
    ShowMDIChild(window);
    return window;
}

} // namespace zq::warehouse
