// The main window's web-shop commands: the registers "Veebipoe makseviisid",
// "Transpordiviisid" and "Veebipoe tehinguliigid" under "Süsteem", and the
// one orders window "Veebipoe tellimused" under "Dokumendid".

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"
#include "warehouse/webshop_ui/fmveebipoeregistrid.h"
#include "warehouse/webshop_ui/fmveebipoetellimused.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

// What the orders window asks of the main window; a child of the window.
class MainLaduVeebiPoeHost : public QObject, public zq::webshop::TVeebiPoeTellimusedHost {
public:
    // Keeps only a reference, so the main window must outlive this host.
    explicit MainLaduVeebiPoeHost(TfmMainLadu& main)
        : m_main(main) {}

    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine) override {
        // The description is looked up while the engine is still the caller's. If there is none,
        // null comes back and the caller keeps the engine; from the move on it belongs to the
        // showing, even when the cast then gives null because the window is of another type.
        zq::stockdocs::LDokFullDesc* desc = m_main.engineDesc(*engine);
        if (!desc)
            return nullptr;
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_main.showLDokWindow(std::move(engine), *desc));
    }

    void OpenLDok(int headId) override { m_main.OpenLDok(headId); }

    bool PickPartner(const QString& text, QString& id, QString& name) override {
        // id and name are written only when a partner was picked; on each false return they keep
        // the caller's values.
        if (!m_main.m_otsija)
            return false;
        zq::ui::LookupRequest request;
        request.kind = 14;
        request.searchText = text;
        // request works both ways: kind and text go in, and the name of the chosen partner is read
        // back from it afterwards. An empty key means that nothing was chosen.
        const QString key = m_main.m_otsija->LookupByKind(request);
        if (key.isEmpty())
            return false;
        id = key;
        name = request.name;
        return true;
    }

private:
    TfmMainLadu& m_main;
};

// The answer on the web shop is taken once, as the menus are built. The commands are created in
// either case and only hidden when it is not in use, so their actions exist for code that looks
// for them.
void TfmMainLadu::addVeebiPoodCommands(QMenu* systeem, QMenu* dokumendid) {
    // The orders and their registers belong to a company that uses the web shop.
    const bool inUse = m_services.mainData && m_services.mainData->UsesWebShop();
    systeem->addSeparator();
    addCommand(systeem, _("Veebipoe makseviisid"), "mnuVeebiPoeMakseViisid",
               &TfmMainLadu::mnuVeebiPoeMakseViisidClick)
        ->setVisible(inUse);
    // Not tied to inUse: the transport kinds stay visible for a company without a web shop.
    addCommand(systeem, _("Transpordiviisid"), "mnuVeebiPoeTranspordiViisid",
               &TfmMainLadu::mnuVeebiPoeTranspordiViisidClick);
    addCommand(systeem, _("Veebipoe tehinguliigid"), "mnuVeebiPoeTehinguLiigid",
               &TfmMainLadu::mnuVeebiPoeTehinguLiigidClick)
        ->setVisible(inUse);
    addCommand(dokumendid, _("Veebipoe tellimused"), "mnuVeebiPoeTellimused",
               &TfmMainLadu::mnuVeebiPoeTellimusedClick)
        ->setVisible(inUse);
    // Hidden along with the orders command, as otherwise a bare line would be left in the menu.
    dokumendid->addSeparator()->setVisible(inUse);
}

void TfmMainLadu::mnuVeebiPoeMakseViisidClick() {
    // mainData is tested too, because the list is given the address of its base-data transaction;
    // the next two registers do the same.
    if (m_windowServices && m_ladu && m_services.mainData)
        zq::webshop::showVeebiPoeMakseViisid(*m_windowServices, &m_services.mainData->trBaasAndmed(),
                                             ReaderMode);
}

void TfmMainLadu::mnuVeebiPoeTranspordiViisidClick() {
    if (m_windowServices && m_ladu && m_services.mainData)
        zq::webshop::showVeebiPoeTranspordiViisid(*m_windowServices, &m_services.mainData->trBaasAndmed(),
                                                  ReaderMode);
}

void TfmMainLadu::mnuVeebiPoeTehinguLiigidClick() {
    if (m_windowServices && m_ladu && m_services.mainData)
        zq::webshop::showVeebiPoeTehinguLiigid(*m_windowServices, &m_services.mainData->trBaasAndmed(),
                                               ReaderMode);
}

void TfmMainLadu::mnuVeebiPoeTellimusedClick() {
    // Comes before the checks, so a window that is already open is raised without asking for the
    // company again.
    if (BringMDIChildForward(m_veebiPoeTellimused))
        return;
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: veebipoe tellimusi ei saa avada"));
    zq::webshop::TVeebiPoeRunServices s;
    s.dm = m_services.mainData;
    s.otsija = m_otsija;
    s.sets = m_dokTypes.get();
    s.ladu = m_ladu;
    // The window's constructor takes the host by reference, so the host is made first and without
    // a parent, and is handed to the window right after. Qt deletes children in the base
    // destructor, so the host is still there while the window's own destructor runs.
    auto* host = new MainLaduVeebiPoeHost(*this);
    auto* window = new zq::webshop::TfmVeebiPoeTellimused(*m_windowServices, s, *host, nullptr);
    host->setParent(window);
    // Set before AfterConstruction and the showing, so the next choice of the command finds this
    // window instead of building a second one.
    m_veebiPoeTellimused = window;
    window->AfterConstruction();
    ShowMDIChild(window);
}

} // namespace zq::warehouse
