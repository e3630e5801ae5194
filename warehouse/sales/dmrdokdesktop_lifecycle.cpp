// The life cycle of a cash document: open, close, create, edit as a new
// version, confirm with its entry, cancel and delete, each state change
// through the company's procedures.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/sales/dmrdokdesktop.h"

using zq::db::Query;
using zq::util::EZQError;

namespace zq::sales {

namespace {

const QString kId = QStringLiteral("R_DOK_HEAD_ID");

bool editable(int state) {
    return state == int(RDokState::Redigeerimisel) || state == int(RDokState::Uus);
}

} // namespace

int TdmRDokDesktop::runProc(Query& query, const QString& param, int id, const QString& result) {
    query.close();
    query.setParam(param, id);
    query.open();
    const int value = query.next() ? query.value(result).toInt() : -5;
    query.close();
    return value;
}

int TdmRDokDesktop::findKandeHeadById(int headId, bool validOnly) {
    m_quKandeVersioon->close();
    m_quKandeVersioon->setParam(QStringLiteral("HEAD_ID"), headId);
    m_quKandeVersioon->setParam(QStringLiteral("MAX_STATE"), validOnly ? 0 : 10);
    m_quKandeVersioon->open();
    const int found = m_quKandeVersioon->next() ? m_quKandeVersioon->value(0).toInt() : 0;
    m_quKandeVersioon->close();
    return found;
}

void TdmRDokDesktop::applyPending() {
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->post();
}

void TdmRDokDesktop::dropPending() {
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->cancel();
    if (AutoCommitRowPreference && AutoCommitRowPreference(3) && trKanne().isActive())
        trKanne().commitRetaining();
}

void TdmRDokDesktop::closeRecord() {
    m_quRDok->close();
    EndEdit();
}

int TdmRDokDesktop::OpenDok(int id) {
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    closeRecord();
    try {
        m_quRDok->setParam(kId, id);
        m_quRDok->open();
        if (m_quRDok->isEmpty()) {
            closeRecord();
            tr.rollback();
            m_openId = 0;
            return int(RDokResult::NotFound);
        }
        m_openId = id;
        const int state = GetState();
        if (editable(state)) {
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
            const int found = findKandeHeadById(kandeId, state == int(RDokState::Kehtiv));
            if (found > 0) {
                m_entryDiffers = found != kandeId;
                const int opened = OpenKanne(found);
                if (opened != 0) {
                    ReportProblem(QStringLiteral("Ei saanud kannet avada"), 0);
                    closeRecord();
                    if (tr.isActive())
                        tr.rollback();
                    m_openId = 0;
                    m_entryOpen = false;
                    return opened;
                }
                m_entryOpen = true;
            } else {
                if (editable(state))
                    ReportProblem(QStringLiteral("Seotud kanne puudu"), 0);
                m_entryOpen = false;
                m_entryDiffers = false;
            }
        } else if (!m_entryOpen) {
            m_entryDiffers = false;
        }
        if (DocForm())
            RecalcDocForm();
        return 0;
    } catch (...) {
        zq::util::reportCurrentException();
        closeRecord();
        if (tr.isActive())
            tr.rollback();
        m_openId = 0;
        return int(RDokResult::OpenFailed);
    }
}

int TdmRDokDesktop::CloseDok() {
    if (m_openId != 0) {
        try {
            applyPending();
            closeRecord();
            if (trKanne().isActive())
                trKanne().commit();
        } catch (...) {
            zq::util::reportCurrentException();
            return int(RDokResult::CloseFailed);
        }
        m_openId = 0;
    }
    const bool entry = m_entryOpen;
    m_entryOpen = false;
    return entry || HeadId() != 0 ? CloseKanne(true) : 0;
}

int TdmRDokDesktop::CreateDok(int perekondId) {
    if (CloseDok() != 0)
        return int(RDokResult::CreateFailed);
    m_prevId = 0;
    m_entryDiffers = false;
    zq::db::Transaction& tr = trKanne();
    const bool own = !tr.isActive();
    tr.ensureStarted();
    int id = 0;
    try {
        m_quUus->close();
        m_quUus->setParam(QStringLiteral("DOK_NR"), 0);
        m_quUus->setParam(QStringLiteral("DOK_TYYP_KOOD"), m_dokTyypKood);
        m_quUus->setParam(QStringLiteral("DOK_PEREKOND_ID"),
                          perekondId > 0 ? QVariant(perekondId) : QVariant());
        m_quUus->setParam(QStringLiteral("TEH_LIIK_KOOD"), m_tehLiikKood);
        m_quUus->open();
        id = m_quUus->next() ? m_quUus->value(0).toInt() : 0;
        m_quUus->close();
        if (own)
            tr.commitRetaining();
    } catch (...) {
        // A reader has no right to the procedure: the database refuses.
        zq::util::reportCurrentException();
        if (tr.isActive())
            tr.rollback();
        return int(RDokResult::CreateFailed);
    }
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
        const int kanne = NewKanne(0);
        if (kanne > 0) {
            ds.setValue(QStringLiteral("KANDE_HEAD_ID"), kanne);
            m_entryOpen = true;
        }
    }
    ds.post();
    if (own)
        tr.commitRetaining();
    if (DocForm())
        RecalcDocForm();
    return id;
}

int TdmRDokDesktop::EditDok(bool refresh) {
    zq::db::QueryDataSet& ds = *m_quRDok;
    if (refresh)
        ds.refresh();
    const int oldId = m_openId;
    m_prevId = oldId;
    const int kandeId = ds.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    int found = 0;
    m_entryDiffers = false;
    if (kandeId >= 1) {
        found = findKandeHeadById(kandeId, true);
        if (found > 0)
            m_entryDiffers = found != kandeId;
        else
            ReportProblem(QStringLiteral("Seotud kanne puudu / vales seisus"), 0);
    }
    if (CloseDok() != 0)
        return int(RDokResult::EditOpenFailed);
    trKanne().ensureStarted();
    const int newId = runProc(*m_quEdit, kId, oldId, QStringLiteral("NEW_ID"));
    trKanne().commit();
    if (newId < 0) {
        OpenDok(oldId);
        return newId;
    }
    if (OpenDok(newId) != 0)
        return int(RDokResult::EditOpenFailed);
    BeginEdit();
    if (found > 0) {
        if (HeadId() != found && OpenKanne(found) != 0)
            return newId;
        m_entryOpen = true;
        const int entryCopy = EditKanneEmpty();
        // The entry's copy is committed, and the commit closes the record on
        // the same transaction.
        if (!ds.isActive()) {
            trKanne().ensureStarted();
            ds.open();
        }
        BeginEdit();
        if (entryCopy > 0) {
            ds.edit();
            ds.setValue(QStringLiteral("KANDE_HEAD_ID"), entryCopy);
            ds.post();
        }
        return newId;
    }
    if (m_contDesc && m_konteeriKohe) {
        const int kanne = NewKanne(0);
        if (kanne > 0) {
            ds.edit();
            ds.setValue(QStringLiteral("KANDE_HEAD_ID"), kanne);
            ds.post();
            m_entryOpen = true;
        }
    } else {
        m_entryOpen = false;
    }
    return newId;
}

// The entry of the document from its posting description, posted without a
// commit of its own; false with the reason in LastPostError.
bool TdmRDokDesktop::postEntry() {
    try {
        Konteeri(false);
        const int result = PostKanne(false);
        if (result != 0) {
            m_lastPostError = GetCheckErrorText(result);
            return false;
        }
        return true;
    } catch (const EZQError& e) {
        m_lastPostError = e.message();
    } catch (const std::exception& e) {
        m_lastPostError = QString::fromUtf8(e.what());
    } catch (...) {
        m_lastPostError = QStringLiteral("Tundmatu viga");
    }
    return false;
}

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
            CancelKanne(false);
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
    WriteResKanne();
    tr.commitRetaining();
    EndEdit();
    return 0;
}

int TdmRDokDesktop::CancelEdit() {
    dropPending();
    trKanne().ensureStarted();
    const int prevId = runProc(*m_quCancel, kId, m_openId, QStringLiteral("PREV_ID"));
    if (m_entryOpen) {
        CancelKanne(false);
        m_entryOpen = false;
    }
    CloseDok();
    if (prevId <= 0)
        return int(RDokResult::NoPrevious);
    m_prevId = 0;
    OpenDok(prevId);
    EndEdit();
    return 0;
}

int TdmRDokDesktop::DeleteDok() {
    if (m_quRDok->isActive() && m_quRDok->isEditing())
        m_quRDok->cancel();
    const int kandeId = m_quRDok->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    trKanne().ensureStarted();
    // The document's debt or receipt leaves the sub-ledger first.
    DeleteResKanne();
    const int result =
        runProc(*m_quKustuta, QStringLiteral("HEAD_ID"), m_openId, QStringLiteral("DELETE_RESULT"));
    if (result != 0)
        return result;
    if (kandeId != 0) {
        const int current = findKandeHeadById(kandeId, false);
        if (current > 0 && (HeadId() == current || OpenKanne(current) == 0))
            DeleteKanne();
    }
    m_entryOpen = false;
    CloseDok();
    return 0;
}

} // namespace zq::sales
