// The stock-document window's attachments: the page of the document's
// links (made when its tab is first shown), opening the current attachment
// and files dropped anywhere on the window.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/manused_page.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/attachments/fmmanusdok.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::stockdocs {

void TfmLDokMDI::buildAttdDrop() {
    // The drop target reports the dropped files through the callback, and watching the window
    // itself makes the whole of it accept them, not just the attachments tab.
    tdtDropManus =
        new zq::ui::TAttdDropTarget(this, [this](const QStringList& files) { tdtDropManusDropFiles(files); });
    tdtDropManus->setObjectName(QStringLiteral("tdtDropManus"));
    tdtDropManus->Watch(this);
}

void TfmLDokMDI::pgVaheLehedChange() {
    if (!m_desktop || pgVaheLehed->currentWidget() != tabManusDok || !headOpen())
        return;
    openAttdLinks();
}

// Reached from both the tab change and a file drop, so it must bear repeated calls: the links are
// reopened if they were closed, but the widgets are built once, with m_manusPage as the mark.
void TfmLDokMDI::openAttdLinks() {
    zq::db::QueryDataSet& links = m_desktop->quAttdDok();
    if (!links.isActive())
        links.open();
    if (m_manusPage)
        return;
    auto* layout = new QVBoxLayout(tabManusDok);
    layout->setContentsMargins(0, 0, 0, 0);
    m_manusPage = new zq::registers::TManusedPage(m_services.window, links, tabManusDok);
    layout->addWidget(m_manusPage, 1);
    btAvaAttd = new QPushButton(_("Ava manus"), tabManusDok);
    btAvaAttd->setObjectName(QStringLiteral("btAvaAttd"));
    layout->addWidget(btAvaAttd, 0, Qt::AlignLeft);
    zq::ui::connectGuarded(btAvaAttd, &QPushButton::clicked, this, &TfmLDokMDI::btAvaAttdClick);
    // The table is looked up by its object name; if the page has none by that name, the button
    // remains the way to open an attachment.
    if (auto* grManusDok = m_manusPage->findChild<QTableView*>(QStringLiteral("dbgManused")))
        zq::ui::connectGuarded(grManusDok, &QTableView::doubleClicked, this, &TfmLDokMDI::btAvaAttdClick);
}

void TfmLDokMDI::btAvaAttdClick() {
    if (!m_desktop || !m_services.window.dmMainData)
        return;
    zq::db::QueryDataSet& links = m_desktop->quAttdDok();
    if (!links.isActive() || links.isEmpty())
        return;
    const int docId = links.value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt();
    // A link with an empty document id reads as 0 and is ignored.
    if (docId < 1)
        return;
    auto* window = new zq::ui::TfmManusDok(*m_services.window.dmMainData, this, 0, false, docId);
    // The window frees itself when closed, so nothing here deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_manusDokWindow = window;
    m_desktop->journal().MarkAttdRead(docId);
    window->AfterConstruction();
    window->show();
}

void TfmLDokMDI::tdtDropManusDropFiles(const QStringList& files) {
    if (!m_desktop || !headOpen())
        return;
    pgVaheLehed->setCurrentWidget(tabManusDok);
    // Qt emits no tab change when the tab is already current, so the links are opened explicitly
    // before the files are attached. If the change has already done it, this call builds nothing
    // twice.
    openAttdLinks();
    m_desktop->AttachFiles(files);
}

} // namespace zq::stockdocs
