// Mass posting of stock documents: the rows of a search list posted, posted
// again or recalculated one document at a time, each committed before the
// next, with the refusals collected in the engine's problem list under the
// document's type and number.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

using zq::util::EZQError;

namespace zq::stockdocs {

// Readies the list's current row for posting: it checks the state and id, picks the posting
// description and opens the document. True means the document is open, which massPostOpen relies
// on. Each refusal goes to the problem list under the type and number, or to ShowWarning when
// listWarning does not take it.
bool TdmLDokDesktop::loadMassRecord(zq::db::DataSet& list) {
    const QString dokTyyp = list.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
    const QString tehLiik = list.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    const int id = list.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    const QString label =
        dokTyyp + QLatin1Char(' ') + list.value(QStringLiteral("DOK_NR")).toString().trimmed();
    const auto refuse = [this, &label](const QString& text) {
        if (!listWarning(text, label))
            ShowWarning(text);
        return false;
    };
    if (list.value(QStringLiteral("STATE")).toInt() != int(zq::docengine::DokState::Kehtiv))
        return refuse(QStringLiteral("VIGA: Ei ole kehtiv dokument"));
    // A null id also reads as 0, so such a row is passed over without a message.
    if (id <= 0)
        return false;
    try {
        posting::LDokFullDesc* desc = m_descSets ? m_descSets->findStock(dokTyyp, tehLiik) : nullptr;
        if (!desc)
            return refuse(QStringLiteral("Puudub tehinguliigi '%1' kirjeldus").arg(tehLiik));
        SelectTehLiik(*desc);
        // Recalculation may go on without a posting description; m_konteeriKohe is then false.
        if (!m_contDesc && !MassOptions.recalculate)
            return refuse(QStringLiteral("Konteering puudub"));
        // A document that has no entry gets one when it is posted.
        m_konteeriKohe = m_contDesc != nullptr;
        if (OpenDok(id) != 0)
            return refuse(QStringLiteral("VIGA: Ei õnnestunud laodokumenti avada"));
        return true;
    } catch (const EZQError& e) {
        return refuse(e.message());
    } catch (...) {
        // An unforeseen exception is reported and costs only this row; the caller's loop goes on.
        zq::util::reportCurrentException();
        return false;
    }
}

// Edits the open document and posts the edited version; any failure falls through to the
// cancelling below.
bool TdmLDokDesktop::massPostOpen() {
    try {
        CheckDocPeriodLock();
        // The two results read differently: EditDok succeeds with a positive number, PostDok with
        // 0.
        const int edited = EditDok(false, false);
        if (edited <= 0) {
            ShowWarning(ResultMessage(edited));
            return false;
        }
        const int posted = PostDok(LDokAfterPost::KeepOpen);
        if (posted == 0)
            return true;
        ShowWarning(ResultMessage(posted));
    } catch (const EZQError& e) {
        ShowWarning(e.message());
    }
    // The refused version goes; the document stays as it was before the run.
    if (zq::docengine::editableState(GetState())) {
        try {
            const int r = CancelEdit();
            // NoPrevious is an accepted outcome here and gives no warning.
            if (r != 0 && r != int(LDokResult::NoPrevious))
                ShowWarning(QStringLiteral("Muudatusi ei saanud tühistada (%1)").arg(r));
        } catch (const EZQError& again) {
            ShowWarning(again.message());
        }
    }
    return false;
}

// Returns how many documents were posted; refused and unwanted ones are not counted.
int TdmLDokDesktop::MassKonteeri(zq::db::DataSet& list, bool fromFirst, bool onlyCurrent,
                                 const std::function<bool()>& step) {
    if (!list.isActive() || list.isEmpty())
        return 0;
    if (fromFirst && !onlyCurrent)
        list.first();
    const bool wasMass = MassPosting;
    // Puts the flag back on every way out, an exception included, to the value it had before the
    // call.
    struct MassScope {
        bool& flag;
        bool was;
        ~MassScope() { flag = was; }
    } massScope{MassPosting, wasMass};
    MassPosting = true;
    int done = 0;
    while (!list.eof()) {
        // Asked before each row; false ends the run and keeps the count reached so far.
        if (step && !step())
            break;
        if (loadMassRecord(list)) {
            const int kandeId = m_quLDokHead->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
            // A stored entry id is not enough: if the entry itself is not found, the document
            // counts as unposted and follows postUnposted.
            const bool posted = kandeId > 0 && findKandeHeadById(kandeId, true) > 0;
            const bool wanted = posted ? MassOptions.repostPosted || MassOptions.recalculate
                                       : MassOptions.postUnposted || MassOptions.recalculate;
            if (wanted && massPostOpen())
                ++done;
            // Closed even when nothing was posted, so the next row starts without an open
            // document.
            CloseDok();
        }
        // Leaves before next(), so the list stays on the row the user chose.
        if (onlyCurrent)
            break;
        list.next();
    }
    return done;
}

} // namespace zq::stockdocs
