// The VAT-rate pick list the item card and the terms module's extra-cost
// kinds share while any of them is open, and the text of a cached rate.
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::QueryDataSet;

// Builds the same layout as LIST_FIELD in createKMLookupDataset: code "A1 ", name "Tavaline" and
// country "EE" give "A1 - Tavaline - EE", and a blank country drops the last part.
QString TdmLaduMainData::KMLookupText(int kmId) {
    const TKMInfo* km = FindKMInfo(kmId);
    if (!km)
        return {};
    QString text = km->KOOD.trimmed() + QStringLiteral(" - ") + km->NIMI.trimmed();
    if (!km->RIIGI_KOOD.trimmed().isEmpty())
        text += QStringLiteral(" - ") + km->RIIGI_KOOD.trimmed();
    return text;
}

// The count is the new total, not a step: going from 1 to 2 leaves the open list alone, and 0
// closes it.
void TdmLaduMainData::SetKMLookupUsers(int count) {
    KMLookupUsers = count;
    QueryDataSet& lookup = *m_quKMLookup;
    if (count != 0 && !lookup.isActive())
        lookup.open();
    else if (count == 0 && lookup.isActive())
        lookup.close();
}

void TdmLaduMainData::createKMLookupDataset() {
    QueryDataSet& km = newDataSet(
        m_quKMLookup,
        QStringLiteral(
            "SELECT KM_ID, TRIM(KOOD) || ' - ' || TRIM(KM_NIMI) || CASE WHEN TRIM(RIIGI_KOOD) <> '' "
            "THEN ' - ' || TRIM(RIIGI_KOOD) ELSE '' END AS LIST_FIELD FROM KM_MAARAD "
            "WHERE :KOIK_RIIGID = 1 OR RIIGI_KOOD = :VAIKIMISI_RIIK ORDER BY KM_LIIK, MAAR DESC, KM_ID"));
    km.setObjectName(QStringLiteral("quKMLookup"));
    // The parameters are bound at opening, so a list that stays open keeps the country it was
    // opened with. KOIK_RIIGID = 0 switches off the first half of the WHERE, which leaves the
    // rates of the company's own country.
    km.beforeOpen = [this](DataSet& d) {
        auto& q = static_cast<QueryDataSet&>(d);
        q.setParam(QStringLiteral("VAIKIMISI_RIIK"), m_dm.GetFirRiigiKood().trimmed());
        q.setParam(QStringLiteral("KOIK_RIIGID"), 0);
    };
}

} // namespace zq::ledger
