// The attached documents of the open entry: the links the entry window
// shows, linking a chosen document, removing a link and making documents of
// dropped files. The links run in the entry's transaction, so that a new
// entry not yet saved can be linked; each saved link is committed with the
// entry as far as it is (the engine's rule for its links).
#include "posting/desktop/dmkannedesktop.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "ledger/maindata/zqmaindata.h"

#include <QFileInfo>

namespace zq::posting {

namespace {

const QString kHeadId = QStringLiteral("HEAD_ID");
const QString kDocId = QStringLiteral("ATTD_DOCUMENT_ID");

} // namespace

void TdmKanneDesktop::OpenAttdLinks(zq::journal::TdmKanne& kanne) {
    zq::db::QueryDataSet& links = kanne.quAttdKanne();
    // The head shown: while an entry opens its head is there before the
    // module takes its id.
    zq::db::QueryDataSet& head = kanne.quKandeHead();
    const int headId = head.isActive() && !head.isEmpty() ? head.value(kHeadId).toInt() : 0;
    if (headId <= 0) {
        links.close();
        return;
    }
    if (links.isActive() && links.param(kHeadId).toInt() == headId)
        return;
    links.close();
    links.setParam(kHeadId, headId);
    kanne.trKanne().ensureStarted();
    links.open();
}

void TdmKanneDesktop::AppendAttdLink(zq::journal::TdmKanne& kanne, int docId, const QString& documentName) {
    OpenAttdLinks(kanne);
    zq::db::QueryDataSet& links = kanne.quAttdKanne();
    links.append();
    links.setValue(kDocId, docId);
    links.setValue(kHeadId, links.param(kHeadId));
    links.setValue(QStringLiteral("DOCUMENT_NAME"), documentName);
    links.post();
}

bool TdmKanneDesktop::LinkAttdDokument(int docId, const QString& documentName) {
    if (docId <= 0 || HeadId() <= 0)
        return false;
    OpenAttdLinks();
    zq::db::QueryDataSet& links = quAttdKanne();
    if (links.locate(kDocId, docId))
        return false;
    zq::maindata::TdmAttdDok store(dmZQMainData(), nullptr, false, false, 0, &trKanne());
    store.MarkManusTutvunud(docId);
    AppendAttdLink(*this, docId, documentName);
    return true;
}

bool TdmKanneDesktop::UnlinkCurrentAttd() {
    zq::db::QueryDataSet& links = quAttdKanne();
    if (!links.isActive() || links.isEmpty())
        return false;
    links.deleteRecord();
    return true;
}

QList<int> TdmKanneDesktop::AttachFiles(const QStringList& files) {
    QList<int> made;
    if (HeadId() <= 0)
        return made;
    OpenAttdLinks();
    zq::maindata::TdmAttdDok store(dmZQMainData(), nullptr, false, false, 0, &trKanne());
    zq::db::QueryDataSet& links = quAttdKanne();
    for (const QString& file : files) {
        if (!zq::maindata::IsAllowedAttachmentFile(file))
            continue;
        const int docId = store.AddNewAttdDocumentWithFile(file);
        if (docId <= 0)
            continue;
        try {
            store.MarkManusTutvunud(docId);
            AppendAttdLink(*this, docId, QFileInfo(file).fileName());
        } catch (...) {
            // A document no entry links to is not left behind by a failed link.
            if (links.isEditing())
                links.cancel();
            store.deleteDocument(docId);
            throw;
        }
        made << docId;
    }
    return made;
}

// In a transaction of its own: opening a document commits nothing of an
// entry being edited.
void TdmKanneDesktop::MarkAttdRead(int docId) {
    zq::maindata::TdmAttdDok store(dmZQMainData(), nullptr, false, false, 0);
    store.MarkManusTutvunud(docId);
}

} // namespace zq::posting
