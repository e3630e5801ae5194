// "Dokumendid" › "E-arvete vastuvõtmine": the received e-invoices window
// with its import module, made for the open company at the first use.
#include "core/ipc/linkchannel.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/echannels/dmearveldajabase.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_lookups.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/framework/window_services.h"
#include "warehouse/earve_laodok_ui/fmearveimplistladu.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

// The import module of the open company (`dmEArveImp`) and the register
// list that outlives its window.
struct MainLaduEArveImp {
    // The members are built in declaration order, so imp exists before list is constructed from
    // it. On destruction list goes first, while imp is still there.
    MainLaduEArveImp(zq::maindata::TdmMainData& dm, zq::einvoice_imp::TEArveImpServices services)
        : imp(dm, std::move(services))
        , list(imp) {}
    zq::einvoice_imp::TdmEArveImp imp;
    zq::einvoice_imp::TEArveImpListData list;
};

// Works in two stages with different lifetimes. The import module is made once and kept in
// m_eArveImp, while the window is built again whenever m_eArveImpList is empty. An open window is
// only brought up by the last line. Without an open company, window services or warehouse data the
// click does nothing.
void TfmMainLadu::mnuEArveImportClick() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen() || !m_ladu)
        return;
    if (!m_eArveImpList) {
        zq::util::TMyHourGlassSQL hourGlass;
        if (!m_eArveImp) {
            zq::einvoice_imp::TEArveImpServices s;
            // The registry is set only when the channels object really is a TdmEArveldajaBase. The
            // lambda keeps a plain pointer, so the channels must outlive the import module.
            if (auto* channels = dynamic_cast<zq::echannels::TdmEArveldajaBase*>(m_eInvoiceChannels))
                s.channelRegistry = [channels]() -> zq::echannels::TdmEArveldajaBase& { return *channels; };
            s.partners = m_windowServices->dmPartnerData;
            zq::einvoice_imp::SetSellerLookups(s, m_windowServices->dmOtsija);
            // The services are moved into the module here, so the registry, partners and seller
            // lookups must all be filled in before this line.
            m_eArveImp = std::make_shared<MainLaduEArveImp>(*dm, std::move(s));
        }
        zq::einvoice_imp::TfmEArveImpList::Hooks hooks;
        hooks.opener = &zq::ui::TAttdDesktopOpener::Instance();
        zq::einvoice_imp::TfmEArveImpListLadu::LaduHooks ladu;
        ladu.newEngine = [this] {
            // Checked when the engine is asked for, not when the window is built, because the
            // members can have changed in between.
            if (!m_dokTypes || !m_otsija || !m_services.mainData)
                throw zq::util::EZQError(_("Firma pole avatud: laodokumenti ei saa koostada"));
            auto engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(*m_services.mainData, *m_otsija);
            engine->SetLaduMainData(m_ladu);
            // The engine borrows the document type sets; m_dokTypes keeps owning them.
            engine->SetDokDescSets(m_dokTypes.get());
            return engine;
        };
        // Takes over the engine. The description is chosen by the pair of codes in the document
        // head, and this has to be read before the engine is moved on, since head refers into it.
        ladu.newLDokWindow = [this](std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
            zq::db::QueryDataSet& head = engine->quLDokHead();
            zq::stockdocs::LDokFullDesc* desc =
                m_dokTypes ? m_dokTypes->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                                                   head.value(QStringLiteral("TEH_LIIK_KOOD")).toString())
                           : nullptr;
            // With no matching description the answer is null, and the engine is destroyed with
            // the parameter. The cast gives both returns the same type, which the lambda's deduced
            // return type needs.
            if (!desc)
                return static_cast<zq::ui::TfmMDIBaas*>(nullptr);
            return qobject_cast<zq::ui::TfmMDIBaas*>(showLDokWindow(std::move(engine), *desc));
        };
        ladu.headIdOf = [this](QObject* window) { return LDokHeadIdOf(qobject_cast<QWidget*>(window)); };
        ladu.openLDok = [this](int headId) { OpenLDok(headId); };
        // The entry opens in the finance program for the same company.
        ladu.openKanneInFinance = [this](int kandeNr) {
            // Without a channel the request is dropped silently.
            if (m_services.channel)
                zq::ipc::OpenKanneInFinance(*m_services.channel, kandeNr);
        };
        auto* list = new zq::einvoice_imp::TfmEArveImpListLadu(*m_windowServices, m_eArveImp->list,
                                                               std::move(hooks), *m_ladu, std::move(ladu));
        list->AfterConstruction();
        m_eArveImpList = list;
    }
    ShowMDIChild(m_eArveImpList);
}

// Gives 0 when there is no window, no opener, or no engine belonging to that window.
int TfmMainLadu::LDokHeadIdOf(QWidget* window) const {
    zq::stockdocs::TdmLDokDesktop* engine =
        window && m_ldokOpener ? m_ldokOpener->DesktopOf(window) : nullptr;
    return engine ? engine->GetOpenHeadId() : 0;
}

// Reuses the menu command to get the window, then finds the invoice in it. The menu command may
// return without making a window, hence the check for a missing list.
void TfmMainLadu::AcceptEArve(int eArveImpId, bool openFiles) {
    mnuEArveImportClick();
    auto* list = qobject_cast<zq::einvoice_imp::TfmEArveImpListLadu*>(m_eArveImpList.data());
    if (!list)
        return;
    // The invoice may lie outside the window's dates or channel.
    list->ClearFilters(true);
    zq::db::DataSet* rows = list->MasterDataSet();
    // OpenDocument is given no id, so the row that locate has moved to is what tells it which
    // invoice to open.
    if (!rows || !rows->locate(QStringLiteral("E_ARVE_IMP_ID"), eArveImpId))
        throw zq::util::EZQError(_("E-arvet ei leitud vastuvõetud e-arvete hulgast"));
    list->OpenDocument(true);
    if (openFiles)
        list->OpenAttachment();
}

void TfmMainLadu::releaseEArveImp() {
    // The window goes first because it was built on the list inside m_eArveImp. Deleting a null
    // pointer is harmless when no window is open.
    delete m_eArveImpList.data();
    m_eArveImp.reset();
}

} // namespace zq::warehouse
