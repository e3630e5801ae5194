// "Dokumendid" › "Veebipoe tellimused": the one orders window of the web
// shop (its registers under "Süsteem": systeem_commands.cpp), and
// "Probleemsed" › "Mitu kehtivat versiooni", "Dokumendihaldus" ›
// "Menetlusringid".

#include "warehouse/shell/dokumendid_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/ldok_register_search.h"
#include "shell/common/main_client_area.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"
#include "warehouse/webshop_ui/fmveebipoetellimused.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse::shell {

using zq::util::_;

namespace {

// What the orders window asks of the main window; a child of the window.
class VeebiPoeHost : public QObject, public zq::webshop::TVeebiPoeTellimusedHost {
public:
    // The port is kept by reference and read again at each call, so the host follows modules that
    // come and go while the orders window stays open.
    explicit VeebiPoeHost(TMainLaduWindow& main)
        : m_main(main) {}

    // The engine comes by reference, so the pointer tells who owns it afterwards: the main window
    // moves it into the new window only when it finds a type description for it. With none, the
    // result is null and the engine stays with the caller.
    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine) override {
        return m_main.showLDok(engine);
    }

    void OpenLDok(int headId) override { m_main.openLDok(headId, 0); }

    // Both outputs are written only on true: without the look-up module, or with an empty key, id
    // and name stay as the caller had them.
    bool PickPartner(const QString& text, QString& id, QString& name) override {
        if (!m_main.otsija())
            return false;
        zq::ui::LookupRequest request;
        request.kind = 14;
        request.searchText = text;
        const QString key = m_main.otsija()->LookupByKind(request);
        if (key.isEmpty())
            return false;
        id = key;
        name = request.name;
        return true;
    }

private:
    TMainLaduWindow& m_main;
};

} // namespace

// The command and its separator go into the menu either way and are only hidden, by a test made
// once as the menu is built. Without main data the web shop counts as not in use.
void TDokumendidCommands::addVeebiPoeTellimusedCommand(QMenu* dokumendid) {
    // The orders belong to a company that uses the web shop.
    const bool inUse = m_main.mainData() && m_main.mainData()->UsesWebShop();
    addMenuCommand(dokumendid, _("Veebipoe tellimused"), "mnuVeebiPoeTellimused", m_main.dialogOwner(), *this,
                   &TDokumendidCommands::mnuVeebiPoeTellimusedClick)
        ->setVisible(inUse);
    dokumendid->addSeparator()->setVisible(inUse);
}

void TDokumendidCommands::mnuVeebiPoeTellimusedClick() {
    if (m_main.bringMDIChildForward(m_veebiPoeTellimused))
        return;
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // Has to come before the services are filled, because the window services are dereferenced
    // below. The other two commands here return silently in such a case; this one raises.
    if (!m_main.windowServices() || !dm || !m_main.otsija() || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: veebipoe tellimusi ei saa avada"));
    zq::webshop::TVeebiPoeRunServices s;
    s.dm = dm;
    s.otsija = m_main.otsija();
    s.sets = m_main.dokTypes();
    s.ladu = m_main.ladu();
    auto* host = new VeebiPoeHost(m_main);
    auto* window = new zq::webshop::TfmVeebiPoeTellimused(*m_main.windowServices(), s, *host, nullptr);
    // The window's constructor needs the host, so the host is made first, without a parent. As a
    // child it is deleted by the window's QObject base, after the window's own destructor, and can
    // be called until then.
    host->setParent(window);
    m_veebiPoeTellimused = window;
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

void TDokumendidCommands::Mitukehtivatversioni1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.ldokOpener() || !dm || !dm->isFirmaOpen())
        return;
    QString dokTyyp, tehLiik;
    const int headId = m_main.ldokOpener()->FindProblemDok(
        int(zq::registers::TLDokProblem::MituKehtivatVersiooni), m_main.readerMode(), dokTyyp, tehLiik);
    if (headId > 0)
        m_main.openLDok(headId, 0);
}

void TDokumendidCommands::mnuTyypMenRingidClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return;
    // The QPointer turns null when the window is deleted, and the next command makes a new one.
    // Reader mode is handed over only at creation.
    if (!m_menetlusRingid)
        m_menetlusRingid =
            new zq::ui::TfmMenetlusRingid(*dm, m_main.dialogOwner(), m_main.readerMode(), true);
    static_cast<QDialog*>(m_menetlusRingid.data())->exec();
}

} // namespace zq::warehouse::shell
