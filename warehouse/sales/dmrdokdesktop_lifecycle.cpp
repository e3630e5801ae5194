// The life cycle of a cash document: open, close, create, edit as a new
// version, confirm with its entry, cancel and delete, each state change
// through the company's procedures.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "ledger/journal/kanne_reskanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/sales/dmrdokdesktop.h"

using zq::db::Query;
using zq::util::EZQError;

namespace zq::sales {

namespace {

// The one spelling of the key parameter's name, shared by OpenDok, EditDok and PostDok, so the
// queries they bind by document id cannot drift apart.
const QString kId = QStringLiteral("R_DOK_HEAD_ID");

} // namespace

void TdmRDokDesktop::applyPending() {
    // The edit-state test makes this a no-op when nothing is pending, so PostDok can call it
    // unconditionally before its procedure runs.
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->post();
}

void TdmRDokDesktop::dropPending() {
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->cancel();
    // The commit follows the cancel, so the dropped row is never part of it. commitRetaining()
    // keeps the transaction usable afterwards.
    if (journal().CommitAfterEachRow(3) && trKanne().isActive())
        trKanne().commitRetaining();
}

void TdmRDokDesktop::closeDocumentDatasets() {
    m_quRDok->close();
    EndEdit();
}

// Answers 0 when the document is open, otherwise a nonzero code: NotFound, the code of
// openLinkedEntry(), or whatever openFailed() returns. Callers test for nonzero only.
int TdmRDokDesktop::OpenDok(int id) {
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    // The record is closed before the new id is bound, so an earlier document cannot stay on
    // screen or in edit mode when the load fails.
    closeDocumentDatasets();
    try {
        m_quRDok->setParam(kId, id);
        m_quRDok->open();
        if (m_quRDok->isEmpty()) {
            closeDocumentDatasets();
            tr.rollback();
            // With no row found the remembered id is cleared too, since PostDok and EditDok take
            // the document to work on from m_openId.
            m_openId = 0;
            return int(RDokResult::NotFound);
        }
        m_openId = id;
        const int state = GetState();
        if (zq::docengine::editableState(state)) {
            // The earlier version is looked up only for an editable document above version 1 whose
            // m_prevId is still unknown. For version 3 the query gets the number, the type and 3,
            // and its first column becomes m_prevId; no row leaves 0. A nonzero m_prevId is
            // trusted, so code that moves to another document has to zero it first.
            if (GetVersioon() > 1 && m_prevId == 0) {
                m_quPrev->close();
                m_quPrev->setParam(QStringLiteral("DOK_NR"), m_quRDok->value(QStringLiteral("DOK_NR")));
                m_quPrev->setParam(QStringLiteral("DOK_TYYP_KOOD"),
                                   m_quRDok->value(QStringLiteral("DOK_TYYP_KOOD")));
                m_quPrev->setParam(QStringLiteral("VERSIOON"), GetVersioon());
                m_quPrev->open();
                m_prevId = m_quPrev->next() ? m_quPrev->value(0).toInt() : 0;
                m_quPrev->close();
            }
            BeginEdit();
        }
        const int kandeId = m_quRDok->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
        if (kandeId != 0) {
            const int opened = openLinkedEntry(kandeId, state);
            // A nonzero answer ends the opening here and reaches the caller unchanged, before the
            // document form is recalculated.
            if (opened != 0)
                return opened;
        } else if (!m_entryOpen) {
            m_entryDiffers = false;
        }
        if (journal().DocForm())
            journal().RecalcDocForm();
        return 0;
    } catch (...) {
        // Called inside the handler, so the current exception is still available to openFailed().
        return openFailed();
    }
}

// Answers the new document's id, or CreateFailed at whichever step stopped. The document open
// before must close first; if it refuses, nothing is created.
int TdmRDokDesktop::CreateDok(int perekondId) {
    if (CloseDok() != 0)
        return int(RDokResult::CreateFailed);
    // Both leftovers of the previous document go before OpenDok runs, because it skips its own
    // look-up when m_prevId is already set.
    m_prevId = 0;
    m_entryDiffers = false;
    zq::db::Transaction& tr = trKanne();
    const Created created = createThroughProcedure(*m_quUus, perekondId, true);
    if (!created.ok)
        return int(RDokResult::CreateFailed);
    const int id = created.id;
    const bool own = created.own;
    // The row made by the procedure is loaded through OpenDok, so the values below are set on the
    // stored record and not on a new one.
    if (id <= 0 || OpenDok(id) != 0)
        return int(RDokResult::CreateFailed);
    BeginEdit();
    zq::db::QueryDataSet& ds = *m_quRDok;
    ds.edit();
    ds.setValue(QStringLiteral("SULARAHA"), m_sularaha ? 1 : 0);
    ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), m_dokTyypKood);
    ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), m_tehLiikKood);
    m_entryOpen = false;
    if (m_contDesc && m_konteeriKohe) {
        const int kanne = journal().NewKanne(0);
        // Only a positive id is linked. With 0 or a negative answer the document goes on without
        // an entry and m_entryOpen stays false, so PostDok will not try to post one.
        if (kanne > 0) {
            ds.setValue(QStringLiteral("KANDE_HEAD_ID"), kanne);
            m_entryOpen = true;
        }
    }
    ds.post();
    // When own is false the commit is left to the surrounding work, and the new document stays in
    // the running transaction.
    if (own)
        tr.commitRetaining();
    if (journal().DocForm())
        journal().RecalcDocForm();
    return id;
}

int TdmRDokDesktop::EditDok(bool refresh) {
    zq::db::QueryDataSet& ds = *m_quRDok;
    if (refresh)
        ds.refresh();
    const int oldId = m_openId;
    m_prevId = oldId;
    // The entry is looked up before the procedure makes the new version, so found refers to the
    // entry of the version being edited.
    const int found = entryToEdit(ds.value(QStringLiteral("KANDE_HEAD_ID")).toInt());
    const int newId = editThroughProcedure(oldId, *m_quEdit, {{kId, oldId}});
    if (newId <= 0)
        return newId;
    if (found > 0) {
        const int entryCopy = editLinkedEntry(found);
        // The entry's copy is committed, and the commit closes the record on
        // the same transaction.
        if (!ds.isActive()) {
            trKanne().ensureStarted();
            ds.open();
        }
        BeginEdit();
        // A failed copy of the entry does not fail the edit: the link is written only for a
        // positive id, and the new version's id is returned either way.
        if (entryCopy > 0)
            writeEntryLink(entryCopy);
        return newId;
    }
    linkEntryAtOnce();
    return newId;
}

// The order matters: pending row, procedure, entry, first commit, reload, sub-ledger, second
// commit. The reload comes before WriteResData so that it works with the record as the procedure
// left it.
int TdmRDokDesktop::PostDok() {
    m_lastPostError.clear();
    applyPending();
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    m_quPost->close();
    m_quPost->setParam(kId, m_openId);
    m_quPost->execute();
    if (m_entryOpen) {
        if (m_entryDiffers)
            ReportProblem(QStringLiteral("Seotud kande versioon erines"), 0);
        if (!postEntry()) {
            ShowWarning(QStringLiteral("Viga: ") + m_lastPostError);
            ReportProblem(m_lastPostError + QStringLiteral("(dokumendi konteerimisel)"), 0);
            // The document is confirmed without its entry, whose failure is
            // told above; an entry that cannot be cancelled either is
            // recorded beside it.
            if (const int r = journal().CancelKanne(false); !zq::journal::cancelDone(r))
                ReportProblem(
                    QStringLiteral("Seotud kannet ei saanud tühistada: ") + journal().FailureText(r), 0);
            m_entryOpen = false;
        }
    }
    tr.commitRetaining();
    if (!m_quRDok->isActive()) {
        tr.ensureStarted();
        m_quRDok->open();
    } else {
        m_quRDok->refresh();
    }
    // The document's debt or receipt goes to the sub-ledger.
    journal().Resk().WriteResData(false);
    tr.commitRetaining();
    EndEdit();
    return 0;
}

int TdmRDokDesktop::CancelEdit() {
    const Cancelled cancelled = cancelThroughProcedure(*m_quCancel);
    // A failure code means the cancel did not go through. NoPrevious is different: the cancel
    // succeeded but there is no earlier version to show, and MassKonteeri does not report it as a
    // problem.
    if (cancelled.failure != 0)
        return cancelled.failure;
    if (cancelled.prevId <= 0)
        return int(RDokResult::NoPrevious);
    m_prevId = 0;
    // The cancel is committed: an earlier version that cannot be opened has
    // been shown by the opening, and the answer stays that of the cancel.
    OpenDok(cancelled.prevId);
    EndEdit();
    return 0;
}

int TdmRDokDesktop::DeleteDok() {
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->cancel();
    // The entry id is read after the pending row is dropped, so an unsaved link is not handed to
    // the delete.
    return deleteThroughProcedure(*m_quKustuta, m_quRDok->value(QStringLiteral("KANDE_HEAD_ID")).toInt());
}

} // namespace zq::sales
