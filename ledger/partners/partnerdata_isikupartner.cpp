// The partners a person is a contact of, chosen from a pick list.
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_loan.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::partners {

// Both out parameters are optional: partId also brings the open button's caption, and all the
// button for every row. A false result leaves them untouched.
bool TdmPartnerData::ChooseIsikuPartner(zq::db::DataSet& dataSet, int* partId, bool* all) {
    if (!dataSet.isActive() || dataSet.isEmpty() || !m_host)
        return false;
    // In m_quKontIsikud the person's id is ISIK_ID; in another dataset the row itself is taken as
    // the person, under PART_ID.
    const bool isikud = &dataSet == m_quKontIsikud.get();
    const int isikId = dataSet.value(isikud ? QStringLiteral("ISIK_ID") : QStringLiteral("PART_ID")).toInt();
    zq::db::QueryDataSet& list = quKontPart();
    list.close();
    // Read in the transaction of the caller's rows for this pick only.
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&dataSet);
    const zq::db::TransactionLoan loan(list, q ? q->transaction() : list.transaction());
    // Declared after loan and so destroyed before it: the list is closed while it still has the
    // lent transaction, also when an exception is thrown.
    struct Closer {
        zq::db::QueryDataSet& q;
        ~Closer() { q.close(); }
    } closer{list};
    list.setParam(QStringLiteral("ISIK_ID"), isikId);
    list.open();

    TPickListRequest request;
    request.dataSet = &list;
    request.caption = _("Isikuga seotud partnerid");
    request.keyField = QStringLiteral("PART_ID");
    request.nameField = QStringLiteral("PART_NIMI");
    if (partId)
        request.okCaption = QStringLiteral("Ava");
    if (all)
        request.allCaption = QStringLiteral("Ava kõik");
    QString key;
    switch (m_host->PickList(request, key)) {
    case TPickListAnswer::One:
        if (partId)
            *partId = key.trimmed().toInt();
        if (all)
            *all = false;
        return true;
    case TPickListAnswer::All:
        if (!all)
            return false;
        // For all partners, partId receives the person's id, not a partner's, so callers must look
        // at *all first.
        if (partId)
            *partId = isikId;
        *all = true;
        return true;
    case TPickListAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace zq::partners
