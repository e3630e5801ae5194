/*
 * Partner operations that run on a transaction handed in by the caller, plus a company name search
 * in the business register. The reads and the procedure call leave commit and rollback to the
 * caller. The interactive methods depend on hooks and objects set elsewhere, and return a "nothing
 * chosen" result when these are not there. The history list borrows a dataset of the partner
 * module and must give it back on every path.
 */
#include "ui/lookup/otsija.h"

#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/exception_report.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/partners/partnerdata.h"

using namespace zq::util;

namespace zq::lookup {

// The broker's partner operations beside the lookup protocol.

void TdmOtsija::SetPartnerAllkonto(int partId, int akgId, int allkontoNr, zq::db::Transaction& tr) {
    zq::db::Query q(
        tr, QStringLiteral("EXECUTE PROCEDURE LISA_PARANDA_PART_AK_SEOS(:PART_ID, :AKG_ID, :ALLKONTO_NR)"));
    // The three values go to the procedure as bound parameters, and its effect becomes lasting
    // only when the caller commits.
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.setParam(QStringLiteral("AKG_ID"), akgId);
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.execute();
}

QString TdmOtsija::GetArveEpost(int partId, zq::db::Transaction& tr) {
    // Ids start at 1, so zero or less means no partner and no query is run.
    if (partId <= 0)
        return {};
    zq::db::Query q(tr, QStringLiteral("SELECT ARVE_EPOST, E_POST FROM PARTNER WHERE PART_ID = :ID"));
    q.setParam(QStringLiteral("ID"), partId);
    q.open();
    QString list;
    if (q.next()) {
        list = q.value(0).toString().trimmed();
        // The invoice address wins; the general one is used only when it is null or blank.
        if (list.isEmpty())
            list = q.value(1).toString().trimmed();
    }
    q.close();
    return list.isEmpty() ? QString() : NormalizeEmailList(list);
}

// A failing search ends quietly: the typed name stays as typed.
bool TdmOtsija::OtsiAriregistrist(const QString& nimi, QString* valitudNimi, QString* regKood) {
    TCursorScope cursor(CursorShape::HourGlass);
    QString quoted = nimi;
    // Doubled for the caption only, so O'Neil shows as 'O''Neil'; the search itself gets the name
    // as typed.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString caption = _("Äriregistri otsing:") + QStringLiteral(" '") + quoted + QLatin1Char('\'');
    bool chosen = false;
    try {
        if (!AriregNameSearch || !SimplePickList)
            return false;
        std::unique_ptr<zq::db::DataSet> found = AriregNameSearch(nimi);
        if (!found || !found->isActive() || found->isEmpty())
            return false;
        // The request holds a bare pointer to the found rows, so they must live until the pick
        // list returns.
        TSimplePickRequest request;
        request.dataSet = found.get();
        request.caption = caption;
        // The company name serves as the key and the register code as the name, which is why key
        // fills valitudNimi and name fills regKood below.
        request.keyField = QStringLiteral("nimi");
        request.nameField = QStringLiteral("ariregistri_kood");
        request.locateValue = nimi;
        request.doLocate = true;
        QString key, name;
        if (SimplePickList(request, key, name)) {
            if (valitudNimi)
                *valitudNimi = key;
            if (regKood)
                *regKood = name;
            chosen = true;
        }
    } catch (...) {
        // The register or the list failed: nothing is filled.
    }
    return chosen;
}

int TdmOtsija::ShowPartnerAjalugu(int partId, zq::db::Transaction& tr) {
    if (!m_partners || !SimplePickList)
        return 0;
    zq::db::QueryDataSet& hist = m_partners->quPartHist();
    // The dataset is shared and may still be open from an earlier use, so it is closed before it
    // changes transaction.
    hist.close();
    hist.setTransaction(&tr);
    hist.setParam(QStringLiteral("PART_ID"), partId);
    int result = 0;
    try {
        hist.open();
        TSimplePickRequest request;
        request.dataSet = &hist;
        request.caption = QStringLiteral("Partneri ajalugu");
        request.keyField = QStringLiteral("PART_HIST_ID");
        request.saveSection = QStringLiteral("PART_HIST");
        QString key, name;
        // Gives the chosen PART_HIST_ID, or 0 when the list is cancelled.
        if (SimplePickList(request, key, name))
            result = key.toInt();
    } catch (...) {
        // Same hand-back as on the normal path; without it the dataset would keep pointing at the
        // caller's transaction after that one is gone.
        hist.close();
        hist.setTransaction(&m_partners->trBaasAndmed());
        throw;
    }
    hist.close();
    // Back on the module's own transaction, which outlives the caller's.
    hist.setTransaction(&m_partners->trBaasAndmed());
    return result;
}

int TdmOtsija::ShowKandeAjalugu(int kandeNr, zq::db::Transaction& tr, int* versioon) {
    // Here -1 means there is no history window to show, unlike the 0 of ShowPartnerAjalugu.
    return m_kandeAjalugu ? m_kandeAjalugu->KandeAjaluguWindow(kandeNr, tr, versioon) : -1;
}

} // namespace zq::lookup
