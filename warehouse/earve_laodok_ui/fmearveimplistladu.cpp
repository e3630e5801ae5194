// The warehouse program's received e-invoices window: invoices accepted as
// stock documents, and the document or entry of a row opened.
#include "warehouse/earve_laodok_ui/fmearveimplistladu.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "warehouse/earve_laodok/earvelaodok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>

namespace zq::warehouse {

using zq::util::_;

TfmEArveImpListLadu::TfmEArveImpListLadu(zq::ui::TWindowServices& services,
                                         einvoice_imp::TEArveImpListData& listData,
                                         TEArveImpListLaduHost& host, zq::ledger::TdmLaduMainData& ladu,
                                         QWidget* owner)
    : einvoice_imp::TfmEArveImpList(services, listData, host, owner)
    , m_ladu(ladu)
    , m_laduHost(host) {
    btKonteeri->setText(_("Aktsepteeri"));
    btKonteeriKoik->setText(_("Aktsepteeri kõik"));
    // Posting by the mapping rules is the finance program's.
    for (QAction* a : {msepEArveImpVastedBefore, mnuEArveImpVasted, mnuSeosKandegaHalda->menuAction(),
                       mnuSeoKandega, mnusEemaldaSeosKandega})
        a->setVisible(false);
    rowChanged();
}

// A valid stock document wins over the entry; a row with only an entry
// sends it to the finance program.
bool TfmEArveImpListLadu::OpenDocument(bool) {
    zq::db::QueryDataSet& ds = m_data.quEArveImpList();
    if (!ds.isActive() || ds.isEmpty())
        return false;
    int kandeNr = ds.value(QStringLiteral("KANDE_NR")).toInt();
    int headId = ds.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    if (kandeNr > 0 && headId > 0) {
        const QVariant ldokState = ds.value(QStringLiteral("L_DOK_STATE"));
        const QVariant kandeState = ds.value(QStringLiteral("KANDE_STATE"));
        if (!ldokState.isNull() && ldokState.toInt() != 2)
            kandeNr = 0;
        else if (!kandeState.isNull() && kandeState.toInt() != 2)
            headId = 0;
    }
    if (headId > 0)
        m_laduHost.OpenLDok(headId);
    else if (kandeNr > 0)
        m_laduHost.OpenKanneInFinance(kandeNr);
    return false;
}

bool TfmEArveImpListLadu::KonteeriEArved(bool allRows) {
    lendToRun();
    const QScopedValueRollback<bool> inOwnRun(m_inOwnRun, true);
    return m_imp.KonteeriEArved(m_data.quEArveImpList(), allRows, false, this);
}

std::optional<bool> TfmEArveImpListLadu::MakeStockDocument(zq::db::DataSet& list, QObject* owner) {
    if (!m_inOwnRun)
        return einvoice_imp::TfmEArveImpList::MakeStockDocument(list, owner);
    return makeStockDocument();
}

// The row the module prepared (its invoice and seller) made into a new
// stock document, shown in its window with the info panel above it.
bool TfmEArveImpListLadu::makeStockDocument() {
    const int id = m_data.CurrentId();
    if (id <= 0 || !m_imp.CurrentInvoice || m_imp.SellerPartId <= 0)
        return false;
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = m_laduHost.NewEngine();
    std::vector<TEArveVatLine> vatLines;
    const int headId = ImportToStockDocument(m_imp, id, m_imp.CurrentInvoice, m_imp.SellerPartId, *engine,
                                             m_ladu, &vatLines);
    if (headId == 0) {
        zq::util::getUserDialogs().Info(_("E-arvest on laodokument juba tehtud"));
        return true;
    }
    // The window shows what is stored in the engine's head, not a pending
    // edit of it: the invoice's partner and numbers would be lost.
    if (engine->quLDokHead().state() != zq::db::DataSetState::Browse)
        engine->quLDokHead().post();
    zq::stockdocs::TdmLDokDesktop* document = engine.get();
    zq::ui::TfmMDIBaas* window = m_laduHost.NewLDokWindow(std::move(engine));
    if (!window) {
        // The engine went with the failed window: its document was never
        // stored.
        m_imp.PendingStockDocumentHeadId = 0;
        throw zq::util::EZQError(_("Ei leia dokumendikirjeldust"));
    }
    // The window has bound the type's form to the engine, which tells
    // whether the VAT lines are typed: then they are the invoice's.
    WriteVatLines(*document, vatLines);
    m_pendingRow = id;
    m_docWindow = window;
    window->LinkForm(this);
    lendInfoPanel(window);
    window->show();
    setEnabled(false);
    return false;
}

void TfmEArveImpListLadu::LinkedFormChanged(QObject* sender, int event) {
    einvoice_imp::TfmEArveImpList::LinkedFormChanged(sender, event);
    const int pending = m_imp.PendingStockDocumentHeadId;
    if (pending <= 0 || !sender || sender != m_docWindow)
        return;
    const int headId = event != EvDestroyed ? m_laduHost.HeadIdOf(sender) : 0;
    if (event == EvSaved && headId == pending && m_pendingRow > 0) {
        m_imp.StoreStockDocumentLink(m_pendingRow, headId, true);
        Refresh();
    }
    takeBackInfoPanel(sender);
    setEnabled(true);
    m_imp.PendingStockDocumentHeadId = 0;
    m_pendingRow = 0;
    m_docWindow = nullptr;
    rowChanged();
}

} // namespace zq::warehouse
