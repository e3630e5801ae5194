// The life cycle of one entry: open, close, new, edit, cancel, copy, reverse,
// delete, restore, next and previous. Posting and the totals are in
// kanne_posting.cpp.

#include "ledger/journal/kanne.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"

#include <typeinfo>

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

const QString kHeadIdParam = QStringLiteral("HEAD_ID");

// Only DbError is told apart by its real type; anything else derived from std::exception is
// reported as EZQError. The name becomes the prefix of m_lastErrorText.
QString exceptionClassName(const std::exception& e) {
    if (dynamic_cast<const DbError*>(&e))
        return QStringLiteral("DbError");
    return QStringLiteral("EZQError");
}

} // namespace

// m_quValuuta and m_headId are left as they are. A caller that is finished with the entry has to
// close the one and reset the other itself, as DiscardKanne does.
void TdmKanne::closeDataSets() {
    m_quKandeRead->close();
    m_quKandeHead->close();
    m_quDokTyyp->close();
}

int TdmKanne::OpenKanne(int headId) {
    return openKanne(headId, false);
}

// With justMade the rows dataset is opened empty instead of being queried, because a head that was
// just created has no rows to fetch. The head itself is read in both cases. Callers take 0 as
// success, and m_headId changes only once both datasets are open.
int TdmKanne::openKanne(int headId, bool justMade) {
    try {
        m_trKanne->ensureStarted();
        m_quKandeRead->close();
        m_quKandeHead->close();
        if (m_form)
            detachUpdateSql();
        // Opening always resets this flag, so code that wants it true, such as CopyKanneEx, must
        // set it after the open.
        DokKuupFollows = false;
        m_quKandeHead->setParam(kHeadIdParam, headId);
        m_quKandeHead->open();
        if (m_quKandeHead->isEmpty()) {
            m_quKandeHead->close();
            // In a batch the transaction also holds the earlier work of the batch, and a rollback
            // here would throw that away too. The decision is left to EndBatch.
            if (!m_batch)
                m_trKanne->rollback();
            return int(KanneResult::NotFound);
        }
        if (m_form) {
            if (!m_quDokTyyp->isActive())
                m_quDokTyyp->open();
            if (!m_quValuuta->isActive())
                m_quValuuta->open();
        }
        // The controls stay disabled while the rows load and must be enabled again on both ways
        // out. The inner catch does that on failure and rethrows, so that the outer handler still
        // records the error.
        m_quKandeRead->disableControls();
        try {
            m_quKandeRead->setParam(kHeadIdParam, headId);
            if (justMade)
                m_quKandeRead->openEmpty();
            else
                m_quKandeRead->open();
        } catch (...) {
            m_quKandeRead->enableControls();
            throw;
        }
        m_quKandeRead->enableControls();
        m_headId = headId;
        const int state = GetState();
        const bool editable = editableState(state);
        // The totals are skipped only for an entry that can't be edited and is opened without a
        // form.
        if (m_form || editable)
            m_sums->CalcSums();
        m_dokTyypAtOpen = m_quKandeHead->value(QStringLiteral("DOK_TYYP")).toString();
        m_dokNrAtOpen = m_quKandeHead->value(QStringLiteral("DOK_NR")).toInt();
        if (editable)
            attachUpdateSql();
        else
            detachUpdateSql();
        return int(KanneResult::Ok);
    } catch (const zq::util::EZQError& e) {
        m_lastErrorText = exceptionClassName(e) + QStringLiteral(": ") + e.message();
        // The cleanup may fail as well, for example when the connection is gone. Its own try block
        // keeps such a second error from leaving the function or replacing the stored text.
        try {
            closeDataSets();
            if (m_trKanne->isActive() && !m_batch)
                m_trKanne->rollback();
        } catch (const zq::util::EZQError&) {
            // The first error is the one the caller is told about.
        }
        return int(KanneResult::OpenFailed);
    }
}

// Pending edits are posted even when commit is false; they then remain in the transaction for
// whoever ends it. m_headId is cleared only after everything has succeeded, so a failed close
// leaves the entry current, which the callers rely on when they return early. With no entry open
// the result is 0 and nothing is committed.
int TdmKanne::CloseKanne(bool commit) {
    if (m_headId == 0)
        return 0;
    try {
        DokKuupFollows = false;
        if (m_quKandeRead->isEditing())
            m_quKandeRead->post();
        if (m_quKandeHead->isEditing())
            m_quKandeHead->post();
        m_quKandeRead->close();
        m_quKandeHead->close();
        m_quDokTyyp->close();
        m_quValuuta->close();
        if (commit && m_trKanne->isActive())
            commitKanne(false);
    } catch (const zq::util::EZQError& e) {
        m_lastErrorText = exceptionClassName(e) + QStringLiteral(": ") + e.message();
        return int(KanneResult::CloseFailed);
    }
    m_headId = 0;
    return 0;
}

// During a batch this does nothing, so the methods here can call it freely while their work
// gathers until EndBatch. A plain commit ends the transaction and is used when the datasets are
// closed; the retaining form keeps the transaction going for datasets that are still open.
void TdmKanne::commitKanne(bool retaining) {
    if (m_batch || !m_trKanne->isActive())
        return;
    if (retaining)
        m_trKanne->commitRetaining();
    else
        m_trKanne->commit();
}

void TdmKanne::BeginBatch() {
    m_batch = true;
}

// Edits are cancelled before the datasets close, so nothing is posted. The transaction is not
// touched; EndBatch rolls it back afterwards.
void TdmKanne::DiscardKanne() {
    if (m_quKandeRead->isEditing())
        m_quKandeRead->cancel();
    if (m_quKandeHead->isEditing())
        m_quKandeHead->cancel();
    closeDataSets();
    m_quValuuta->close();
    m_headId = 0;
}

int TdmKanne::EndBatch(bool commit) {
    // The flag must fall first, because commitKanne returns without committing as long as it is
    // set.
    m_batch = false;
    if (!commit) {
        DiscardKanne();
        if (m_trKanne->isActive())
            m_trKanne->rollback();
        return 0;
    }
    const int closed = CloseKanne(true);
    // CloseKanne returns 0 at once when no entry is open, and then the work of the batch is still
    // uncommitted. This commit covers that case.
    if (closed == 0 && m_trKanne->isActive())
        m_trKanne->commit();
    return closed;
}

// Reads one number from the first row and closes the query again. No row and a NULL value both
// give 0, so a caller can't tell them apart.
int TdmKanne::runIdQuery(Query& q, int headId, const QString& resultField) {
    q.close();
    q.setParam(kHeadIdParam, headId);
    q.open();
    const int id = !q.next() ? 0 : q.value(resultField).toInt();
    q.close();
    return id;
}

// Returns the new head's id, or NewFailed. The entry that was open is closed and committed first,
// and when that fails no new head is made.
int TdmKanne::NewKanne(int kandeNr) {
    if (CloseKanne(true) != 0)
        return int(KanneResult::NewFailed);
    // This has to be noted before ensureStarted makes the transaction active. Only a transaction
    // started here is committed below; one that was already running keeps the new head
    // uncommitted.
    const bool started = !m_trKanne->isActive();
    m_trKanne->ensureStarted();
    Query& q = *m_quUusKanneID;
    q.close();
    q.setParam(QStringLiteral("KANDE_NR"), kandeNr);
    q.open();
    if (!q.next()) {
        q.close();
        return int(KanneResult::NewFailed);
    }
    const int headId = q.value(QStringLiteral("HEAD_ID")).toInt();
    q.close();
    if (started)
        commitKanne(false);
    if (openKanne(headId, true) != 0)
        return int(KanneResult::NewFailed);
    attachUpdateSql();
    return headId;
}

int TdmKanne::RunEditProc(Query& query) {
    // CloseKanne sets m_headId to 0, so the id must be saved before it.
    const int oldId = m_headId;
    if (CloseKanne(true) != 0)
        return int(KanneResult::EditOpenFailed);
    DokKuupFollows = false;
    m_trKanne->ensureStarted();
    const int newId = runIdQuery(query, oldId, QStringLiteral("NEW_HEAD_ID"));
    commitKanne(false);
    // A negative number is the procedure's own refusal code: the old entry is opened again and the
    // code handed on. With old id 40, a result of 41 opens 41, while -3 reopens 40 and returns -3.
    // A 0 becomes EditOpenFailed.
    if (newId < 0) {
        OpenKanne(oldId);
        return newId;
    }
    if (newId == 0 || OpenKanne(newId) != 0)
        return int(KanneResult::EditOpenFailed);
    attachUpdateSql();
    return newId;
}

int TdmKanne::EditKanne() {
    int paritolu = 0;
    // The value must be read before RunEditProc, which closes the head dataset.
    if (m_quKandeHead->isActive()) {
        const int p = m_quKandeHead->value(QStringLiteral("PARITOLU")).toInt();
        // Balance and rounding entries of currency accounting stay what they are.
        if (p == 6 || p == 7)
            paritolu = p;
    }
    const int result = RunEditProc(*m_quEditKanneID);
    // If the old version had 6 and the new one came back with 0, the head is put into edit and 6
    // is written again. It is not posted here; CloseKanne posts it later.
    if (result > 0 && paritolu != 0 && m_quKandeHead->value(QStringLiteral("PARITOLU")).toInt() != paritolu) {
        m_quKandeHead->edit();
        m_quKandeHead->setValue(QStringLiteral("PARITOLU"), paritolu);
    }
    return result;
}

int TdmKanne::EditKanneEmpty() {
    return RunEditProc(*m_quEditKanneEmptyID);
}

int TdmKanne::CancelKanne(bool commit) {
    // Cancelling first leaves CloseKanne with no edits to post.
    if (m_quKandeRead->isEditing())
        m_quKandeRead->cancel();
    if (m_quKandeHead->isEditing())
        m_quKandeHead->cancel();
    m_trKanne->ensureStarted();
    // The previous version has to be asked for while m_headId still names the cancelled one; the
    // close clears it.
    const int prevId = runIdQuery(*m_quCancelKanneID, m_headId, QStringLiteral("PREV_HEAD_ID"));
    // A revaluation entry's log line learns the user's decision.
    m_valKorr->CloseKorrLog(_("Kasutaja tühistas kande"));
    // A cancelled version that cannot be closed stays current; opening the
    // previous one over it would hide that nothing was saved.
    if (const int closed = CloseKanne(commit); closed != 0)
        return closed;
    DokKuupFollows = false;
    if (prevId <= 0)
        return int(KanneResult::NothingToReturn);
    if (const int opened = OpenKanne(prevId); opened != 0)
        return opened;
    // openKanne attaches the update SQL when the state is editable. After a cancel the previous
    // version is only shown, so it is detached again.
    detachUpdateSql();
    return 0;
}

// Returns 0 on success, not the new id, which is then in m_headId. A copy that could not be made
// is thrown as EZQError before the open entry is closed, while failures to close or open come back
// as codes.
int TdmKanne::CopyKanneEx(int sourceHeadId, bool storno, bool copyLinks) {
    const QString sql = QStringLiteral("SELECT NEW_HEAD_ID FROM %1(:HEAD_ID)")
                            .arg(storno ? QStringLiteral("STORNO_KOOPIA") : QStringLiteral("UUS_KOOPIA"));
    Query& q = *m_quUusKoopiaID;
    q.close();
    if (q.sql() != sql)
        q.setSql(sql);
    m_trKanne->ensureStarted();
    const int newId = runIdQuery(q, sourceHeadId, QStringLiteral("NEW_HEAD_ID"));
    if (newId <= 0)
        throw zq::util::EZQError(_("Kannet ei saanud kopeerida: %1").arg(GetResultText(newId)));
    // Closing commits the copy with the entry that was open; when that fails
    // the copy is not committed and the old entry stays current.
    if (const int closed = CloseKanne(true); closed != 0)
        return closed;
    // With no entry open, CloseKanne returned without committing, and the copy is still waiting
    // for its commit.
    if (m_trKanne->isActive())
        commitKanne(false);
    if (const int opened = OpenKanne(newId); opened != 0)
        return opened;
    attachUpdateSql();
    DokKuupFollows = true;
    IsPosting = false;
    // The links are inserted for m_headId, so this works only after OpenKanne has made the copy
    // the current entry.
    if (copyLinks && CopyKanneAttachments(sourceHeadId) > 0) {
        // The links belong to the copy, which is already committed.
        commitKanne(true);
        if (m_form && m_quAttdKanne->isActive())
            m_quAttdKanne->requery();
    }
    return 0;
}

int TdmKanne::CopyKanneAttachments(int sourceHeadId) {
    Query& q = *m_sqlKandeManusToKanne;
    m_trKanne->ensureStarted();
    q.setParam(QStringLiteral("NEW_HEAD_ID"), m_headId);
    q.setParam(QStringLiteral("SRC_HEAD_ID"), sourceHeadId);
    q.execute();
    return int(q.rowsAffected());
}

int TdmKanne::CopyCurrent(bool copyLinks) {
    return CopyKanne(m_headId, copyLinks);
}

int TdmKanne::CopyKanne(int sourceHeadId, bool copyLinks) {
    return CopyKanneEx(sourceHeadId, false, copyLinks);
}

int TdmKanne::StornoKanne(int sourceHeadId, bool copyLinks) {
    return CopyKanneEx(sourceHeadId, true, copyLinks);
}

// Moves by number among heads with STATE 0 and skips gaps: with 5, 7 and 9 present, next from 7 is
// 9 and previous is 5. Without an open head the search starts from 0, so next finds the lowest
// positive number. The search runs before the close, so when nothing is found the current entry
// stays open.
int TdmKanne::openNextPrev(bool next) {
    const int kandeNr =
        m_quKandeHead->isActive() ? m_quKandeHead->value(QStringLiteral("KANDE_NR")).toInt() : 0;
    const QString sql =
        next ? QStringLiteral("SELECT KH1.HEAD_ID FROM KANDE_HEAD KH1 WHERE KH1.STATE = 0 AND KH1.KANDE_NR = "
                              "(SELECT MIN(KH2.KANDE_NR) FROM KANDE_HEAD KH2 WHERE KH2.KANDE_NR > :KANDE_NR "
                              "AND KH2.STATE = 0)")
             : QStringLiteral("SELECT KH1.HEAD_ID FROM KANDE_HEAD KH1 WHERE KH1.STATE = 0 AND KH1.KANDE_NR = "
                              "(SELECT MAX(KH2.KANDE_NR) FROM KANDE_HEAD KH2 WHERE KH2.KANDE_NR < :KANDE_NR "
                              "AND KH2.STATE = 0)");
    Query& q = *m_quNextPrev;
    q.close();
    if (q.sql() != sql)
        q.setSql(sql);
    m_trKanne->ensureStarted();
    q.setParam(QStringLiteral("KANDE_NR"), kandeNr);
    q.open();
    if (!q.next()) {
        q.close();
        ShowError(next ? _("Ei leidnud järgmist kannet") : _("Ei leidnud eelmist kannet"));
        return int(KanneResult::NoNextPrev);
    }
    const int id = q.value(0).toInt();
    q.close();
    // An entry that cannot be closed stays current, and the next one is not
    // opened over it; either failure is the answer, with LastErrorText.
    if (const int closed = CloseKanne(true); closed != 0)
        return closed;
    return OpenKanne(id);
}

int TdmKanne::NextKanne() {
    return openNextPrev(true);
}

int TdmKanne::PrevKanne() {
    return openNextPrev(false);
}

int TdmKanne::DeleteKanne() {
    m_trKanne->ensureStarted();
    // Any result other than 0 is handed to the caller unchanged, and the entry is not closed.
    const int result = runIdQuery(*m_quKustutaKanne, m_headId, QStringLiteral("DELETE_RESULT"));
    if (result != 0)
        return result;
    // The deletion is committed by the close; when that fails it is not, and
    // the entry stays open as it was.
    return CloseKanne(true);
}

int TdmKanne::RestoreKanne() {
    // The id is kept because the close, which commits the restore, clears m_headId before the
    // entry is opened again.
    const int headId = m_headId;
    m_trKanne->ensureStarted();
    const int result = runIdQuery(*m_quTaastaKanne, headId, QStringLiteral("TAASTA_RESULT"));
    if (result == 0) {
        if (CloseKanne(true) != 0)
            return int(KanneResult::NotFound);
        DokKuupFollows = false;
        OpenKanne(headId);
    }
    return result;
}

int TdmKanne::DeleteCurrentRow() {
    if (!m_quKandeRead->isActive() || m_quKandeRead->isEmpty())
        return 0;
    // While a row is being edited the call only discards the unposted changes; a stored record is
    // deleted only when no edit is pending.
    if (m_quKandeRead->isEditing())
        m_quKandeRead->cancel();
    else
        m_quKandeRead->deleteRecord();
    return 0;
}

// The head must be open, since its HEAD_ID is the target. The rows are written by SQL behind the
// datasets, so unposted edits are dropped first, and afterwards the head is refreshed and the rows
// are read again.
void TdmKanne::CopyRowsFrom(int sourceHeadId) {
    if (m_quKandeRead->isEditing())
        m_quKandeRead->cancel();
    if (m_quKandeHead->isEditing())
        m_quKandeHead->cancel();
    m_quKandeRead->close();
    m_trKanne->ensureStarted();
    Query& q = *m_spKopeeri;
    q.setParam(QStringLiteral("SRC_HEAD_ID"), sourceHeadId);
    q.setParam(QStringLiteral("DST_HEAD_ID"), m_quKandeHead->value(kHeadIdParam));
    q.execute();
    m_quKandeHead->refresh();
    m_quKandeRead->setParam(kHeadIdParam, m_headId);
    m_quKandeRead->open();
    DokKuupFollows = true;
    if (editableState(GetState()))
        m_sums->CalcSums();
}

int TdmKanne::MakeDokNr(const QString& dokTyyp) {
    Query& q = *m_quDokNr;
    m_trKanne->ensureStarted();
    q.close();
    q.setParam(QStringLiteral("DOK_TYYP"), dokTyyp.trimmed());
    q.open();
    const int id = !q.next() ? 0 : q.value(0).toInt();
    q.close();
    return id;
}

void TdmKanne::AutoCommitRow(int kind) {
    if (kind < 1 || kind > 3 || !m_trKanne->isActive())
        return;
    if (CommitAfterEachRow(kind)) {
        // What is committed of a run is a new entry, never a valid one.
        dropRowsAfterPost();
        // This goes to the transaction directly, not through commitKanne, so a running batch does
        // not hold it back. Retaining keeps the datasets usable for the next row.
        m_trKanne->commitRetaining();
    }
}

} // namespace zq::journal
