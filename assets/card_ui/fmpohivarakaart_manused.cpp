// The card's attached documents: the links of the asset, files dropped on
// the card made into documents, a document chosen from the list, a link
// removed (the document stays) and a document opened.
#include "assets/card_ui/fmpohivarakaart.h"

#include "assets/card_ui/pv_kaardi_manused.h"
#include "assets/data/dmpohivarakaart.h"
#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdokpv.h"

#include <QTabWidget>
#include <QTableWidget>

namespace zq::assets {

// Made on first use and kept for the card's lifetime. The card owns the object; callers get a bare
// pointer that must not outlive the card.
zq::ui::TPvAttdActions* TfmPohiVaraKaart::manusTegevused() {
    if (!m_manusTegevused)
        m_manusTegevused = std::make_unique<TPvKaardiManused>(m_teenused);
    return m_manusTegevused.get();
}

// Column 0 carries two keys: its text is the document id, which opening reads, and its UserRole is
// the link id, which removing reads. Swapping them would remove or open the wrong record.
void TfmPohiVaraKaart::openManused() {
    const std::vector<TPvManusLink> links = Kaart().ManusLingid();
    dgManused->setRowCount(int(links.size()));
    for (int r = 0; r < int(links.size()); ++r) {
        const TPvManusLink& l = links[size_t(r)];
        auto* id = new QTableWidgetItem(QString::number(l.documentId));
        id->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        id->setData(Qt::UserRole, l.id);
        auto* name = new QTableWidgetItem(l.documentName);
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        dgManused->setItem(r, 0, id);
        dgManused->setItem(r, 1, name);
    }
    // Any earlier selection is replaced by the last row. With no links there is no row to choose,
    // and the open and remove buttons then return early.
    if (!links.empty())
        dgManused->setCurrentCell(int(links.size()) - 1, 0);
}

// Returns how many links were made, not how many files came in: three files of which one is
// refused and one yields no document id give 1. An empty drop or a closed card returns 0 before
// the page is switched.
int TfmPohiVaraKaart::tdtDropManusDropFiles(const QStringList& files) {
    if (files.isEmpty() || Kaart().GetState() == TPvAktState::Closed)
        return 0;
    pgPvKomplekt->setCurrentWidget(tsManused);
    // The list makes the documents; it is never shown.
    zq::ui::TfmManusDokListPv list(Services(), this, 0, nullptr, manusTegevused());
    list.AfterConstruction();
    int made = 0;
    for (const QString& file : files) {
        // Kinds the store refuses are left out without a word.
        if (!zq::maindata::IsAllowedAttachmentFile(file))
            continue;
        const int docId = list.AddNewDocumentFromFile(file);
        if (docId <= 0)
            continue;
        Kaart().LisaManusLink(docId);
        list.Store().MarkManusTutvunud(docId);
        ++made;
    }
    // One refill after the loop shows all the new links, and it runs even when none was made.
    openManused();
    return made;
}

void TfmPohiVaraKaart::btLisaAttdClick() {
    if (Kaart().GetState() == TPvAktState::Closed)
        return;
    // Unlike a drop, the list is run as a modal dialog here; cancelling it, or a ResultKey that is
    // not a positive number, leaves the card unchanged.
    zq::ui::TfmManusDokListPv list(Services(), this, 0, nullptr, manusTegevused());
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted)
        return;
    const int docId = list.ResultKey.toInt();
    if (docId <= 0)
        return;
    Kaart().LisaManusLink(docId);
    list.Store().MarkManusTutvunud(docId);
    openManused();
}

void TfmPohiVaraKaart::btKustutaAttdDokClick() {
    const int r = dgManused->currentRow();
    if (r < 0 || !dgManused->item(r, 0))
        return;
    // Passes the link id from UserRole, not the document id shown in the cell.
    Kaart().EemaldaManusLink(dgManused->item(r, 0)->data(Qt::UserRole).toInt());
    openManused();
}

void TfmPohiVaraKaart::btAvaAttdClick() {
    const int r = dgManused->currentRow();
    zq::maindata::TdmMainData* main = Services().dmMainData;
    if (r < 0 || !dgManused->item(r, 0) || !main)
        return;
    const int docId = dgManused->item(r, 0)->text().toInt();
    if (docId <= 0)
        return;
    auto* fm = new zq::ui::TfmManusDokPv(*main, this, 0, false, docId, manusTegevused());
    // The window is not modal and frees itself when closed, so no pointer to it is kept here.
    // show() returns at once, which is why fm can still be used on the line after it.
    fm->setAttribute(Qt::WA_DeleteOnClose);
    fm->show();
    fm->Store().MarkManusTutvunud(docId);
}

} // namespace zq::assets
