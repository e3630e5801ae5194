// The act window's posting and its attached documents: chosen from the
// asset documents' list, dropped on the window, opened and removed.
#include "assets/act_ui/fmpvaktbaas.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktidlist.h"
#include "assets/data/pvaktkanne.h"
#include "core/maindata/attd_dok.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/attachments/fmmanusdokpv.h"
#include "ui/framework/slot_guard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace zq::assets {

using zq::ui::TLDokState;
using zq::util::_;

// --- posting ---------------------------------------------------------------------------

void TfmPvAktBaas::btKonteeriClick() {
    // Posting goes ahead only from the Saved state; in any other state the click does nothing, so
    // an act with edits under way is not posted.
    if (FState != TLDokState::Saved)
        return;
    QString error;
    const bool posted = m_kanne->KonteeriAkt(akt(), &error);
    if (!posted) {
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error, error.isEmpty() ? _("Akti ei konteeritud") : error, windowTitle());
        return;
    }
    // The act is opened again by its own id before showHead(), so that the head is not drawn from
    // what was loaded before the posting.
    akt().Open(akt().AktId());
    notifyChanged(false);
    showHead();
}

// --- attachments -------------------------------------------------------------------------

void TfmPvAktBaas::btLisaAttdClick() {
    // A link needs the act's id, which an act not yet saved does not have.
    if (akt().AktId() <= 0)
        return;
    zq::ui::TfmManusDokListPv list(m_alus.services, this, 1, &m_alus.pohiVarad.trPohiVarad());
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted || list.ResultKey.toInt() <= 0)
        return;
    // The test above has already turned away a cancelled list and a key that is no number, since
    // toInt() gives 0 for both empty and unreadable text.
    const int docId = list.ResultKey.toInt();
    LisaPvAktiManusLink(m_alus.pohiVarad, akt().AktId(), docId);
    zq::maindata::TdmAttdDok store(m_alus.zqMainData, nullptr, false, false, 0);
    store.MarkManusTutvunud(docId);
    store.saveChanges();
    showAttachments();
}

void TfmPvAktBaas::btKustutaAttdDokClick() {
    const int r = dgManused->currentRow();
    if (r < 0 || !dgManused->item(r, 0))
        return;
    // The link is removed by the number kept in the cell's UserRole data, while btAvaAttdClick()
    // reads the document's number from the cell's text.
    EemaldaPvAktiManusLink(m_alus.pohiVarad, akt().AktId(),
                           dgManused->item(r, 0)->data(Qt::UserRole).toInt());
    showAttachments();
}

void TfmPvAktBaas::btAvaAttdClick() {
    const int r = dgManused->currentRow();
    if (r < 0 || !dgManused->item(r, 0))
        return;
    const int docId = dgManused->item(r, 0)->text().toInt();
    if (docId <= 0)
        return;
    // The window is modeless and no pointer to it is kept: WA_DeleteOnClose frees it when the user
    // closes it, or its parent does so earlier. The Qt::Window flag makes it a window of its own
    // although it has a parent.
    auto* w = new zq::ui::TfmManusDokPvAk(m_alus.zqMainData, this, 0, false, docId);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::Window);
    w->show();
    zq::maindata::TdmAttdDok store(m_alus.zqMainData, nullptr, false, false, 0);
    store.MarkManusTutvunud(docId);
    store.saveChanges();
}

void TfmPvAktBaas::tdtDropManusDropFiles(const QStringList& files) {
    // The page is switched before the id is tested, so a refused drop leads there as well.
    pcRead->setCurrentIndex(2);
    if (akt().AktId() <= 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Salvestamata aktile ei saa manust lisada"), windowTitle());
        return;
    }
    pvAktLisaManused(m_alus.zqMainData, akt().AktId(), files, false);
    showAttachments();
}

void TfmPvAktBaas::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted here. Any URL is enough at this point;
    // dropEvent() sorts out which ones are files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfmPvAktBaas::dropEvent(QDropEvent* event) {
    QStringList files;
    // A file URL becomes its local path, while a web address dragged from a browser is left out.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    zq::ui::runGuarded([&] { tdtDropManusDropFiles(files); });
}

} // namespace zq::assets
