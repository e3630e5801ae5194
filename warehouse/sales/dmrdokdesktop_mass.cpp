// Mass posting of cash documents: the rows of a search list posted, posted
// again or recalculated one document at a time, each committed before the
// next, with the problems collected in the engine's problem list.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "warehouse/sales/dmrdokdesktop.h"

using zq::util::EZQError;

namespace zq::sales {

// True means the row's document is open and the caller has to close it; false means the row is
// skipped, with a warning or report in every case except an id of 0 or less.
bool TdmRDokDesktop::LoadSourceRecord(zq::db::DataSet& list, zq::posting::RDokDescSet& descs) {
    if (list.value(QStringLiteral("STATE")).toInt() != int(zq::docengine::DokState::Kehtiv)) {
        ShowWarning(QStringLiteral("VIGA: Ei ole kehtiv dokument"));
        return false;
    }
    const int id = list.value(QStringLiteral("R_DOK_HEAD_ID")).toInt();
    const QString dokTyyp = list.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
    const QString tehLiik = list.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    if (id <= 0)
        return false;
    try {
        zq::posting::RDokFullDesc* desc = descs.Find({dokTyyp, tehLiik, 1});
        if (desc) {
            SelectTehLiik(*desc);
        } else {
            // Without a matching description the codes are still set, and the description in both
            // this module and the journal is cleared, so the previous row's posting rules cannot
            // carry over to this document.
            SetCodes(dokTyyp, tehLiik, true);
            m_contDesc = nullptr;
            journal().ForgetContDesc();
            m_autYlearvKeelatud = false;
        }
        // A document with no posting description is let through only for recalculation.
        if (!m_contDesc && !MassOptions.recalculate) {
            ShowWarning(QStringLiteral("Konteering puudub"));
            return false;
        }
        // A document that has no entry gets one when it is posted.
        m_konteeriKohe = m_contDesc != nullptr;
        m_prevId = 0;
        if (OpenDok(id) != 0) {
            ShowWarning(QStringLiteral("VIGA: Ei õnnestunud rahadokumenti avada"));
            return false;
        }
        return true;
    } catch (...) {
        zq::util::reportCurrentException();
        return false;
    }
}

// A stored link alone is not enough: the entry must also be found by its id, so a link leading
// nowhere counts as not posted.
bool TdmRDokDesktop::postedEntryExists() {
    const int kandeId = m_quRDok->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    return kandeId > 0 && findKandeHeadById(kandeId, true) > 0;
}

// Answers how many documents were saved. Skipped rows and failed ones are not counted.
int TdmRDokDesktop::MassKonteeri(zq::db::DataSet& list, zq::posting::RDokDescSet& descs, bool fromFirst,
                                 bool onlyCurrent, const std::function<bool()>& step) {
    if (!list.isActive() || list.isEmpty())
        return 0;
    if (fromFirst && !onlyCurrent)
        list.first();
    int done = 0;
    // Holds a reference to the pointer member itself, so m_massRow is reset on every way out,
    // including an exception that leaves the loop.
    struct RowScope {
        zq::db::DataSet*& row;
        ~RowScope() { row = nullptr; }
    } rowScope{m_massRow};
    m_massRow = &list;
    while (!list.eof()) {
        // Asked before each row; a false answer stops the run, and documents already saved stay
        // saved and counted.
        if (step && !step())
            break;
        if (LoadSourceRecord(list, descs)) {
            const bool posted = postedEntryExists();
            // Recalculation alone selects both kinds of document. With only postUnposted set, an
            // unposted document is taken and a posted one is left.
            bool wanted = posted ? MassOptions.repostPosted || MassOptions.recalculate
                                 : MassOptions.postUnposted || MassOptions.recalculate;
            // Takes back the choice for a posted document when m_autYlearvKeelatud is set and
            // recalculation is the only reason to touch it. With repostPosted also on, the
            // document is processed.
            if (wanted && posted && m_autYlearvKeelatud && MassOptions.recalculate &&
                !MassOptions.repostPosted)
                wanted = false;
            if (wanted) {
                try {
                    // Inside the try, so an EZQError from the period check is shown for this
                    // document and the loop moves on to the next row.
                    CheckDocPeriodLock();
                    const int result = StartEdit();
                    if (result > 0) {
                        Save();
                        ++done;
                    } else {
                        const QString text = EditResultText(result);
                        ShowWarning(text.isEmpty() ? QStringLiteral("VIGA %1").arg(result) : text);
                    }
                } catch (const EZQError& e) {
                    ShowWarning(e.message());
                    // The error is this document's report; a cancel that
                    // fails as well is listed beside it.
                    if (zq::docengine::editableState(GetState())) {
                        try {
                            const int r = CancelEdit();
                            if (r != 0 && r != int(RDokResult::NoPrevious))
                                ShowWarning(QStringLiteral("Muudatusi ei saanud tühistada (%1)").arg(r));
                        } catch (const EZQError& again) {
                            ShowWarning(again.message());
                        }
                    }
                }
            }
            // Reached for every document that was opened, wanted or not, so the next row starts
            // with none open.
            CloseDok();
        }
        if (onlyCurrent)
            break;
        list.next();
    }
    return done;
}

} // namespace zq::sales
