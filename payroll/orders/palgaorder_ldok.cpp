/*
 * Answers the document window's calls by passing them to the payroll order this object owns. The
 * window's own part is small: opening and editing record an order id through jataMeelde, and two
 * lookups read in the order's own transaction. The order pointer is used without a check
 * throughout, so a non-null order must be passed in at construction.
 */
#include "payroll/orders/palgaorder_ldok.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "payroll/orders/palgaorder.h"

namespace zq::payroll {

TdmPalgaOrderDok::TdmPalgaOrderDok(std::unique_ptr<TdmPalgaOrder> order, QObject* owner)
    : TdmPalgaDokLBaas(owner)
    , m_order(std::move(order)) {
    setObjectName(QStringLiteral("dmPalgaOrderDok"));
}

// Defined here because the header only forward-declares TdmPalgaOrder, and destroying the
// unique_ptr needs the complete type.
TdmPalgaOrderDok::~TdmPalgaOrderDok() = default;

zq::ui::TLDokState TdmPalgaOrderDok::GetState() {
    return zq::ui::TLDokState(m_order->GetState());
}

void TdmPalgaOrderDok::meenuta() {
    jataMeelde(m_order->Head().palgaorderiHeadId);
}

int TdmPalgaOrderDok::PalgaAkHeadId(int palgaAkNr) {
    // Numbers below 1 mean no card and give 0 without a query.
    if (palgaAkNr <= 0)
        return 0;
    zq::db::Transaction& tr = m_order->trTrans();
    return zq::db::selectValue(tr,
                               QStringLiteral("SELECT FIRST 1 PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE "
                                              "PALGA_AK_NR = :NR ORDER BY VERSIOON DESC"),
                               {{QStringLiteral("NR"), palgaAkNr}})
        .toInt();
}

std::vector<TIsikuKinnipidamine> TdmPalgaOrderDok::IsikuKinnipidamised() {
    std::vector<TIsikuKinnipidamine> out;
    zq::db::Transaction& tr = m_order->trTrans();
    zq::db::Query q(tr, QStringLiteral("SELECT KINNIPIDAMISED_ID, KP_KIRJELDUS, KP_SAAJA_I_K_ID, "
                                       "KP_SAAJA_PART_ID FROM KINNIPIDAMISED WHERE I_K_ID = :I ORDER BY "
                                       "KP_ALATES, KINNIPIDAMISED_ID"));
    // The person is taken from the order's current head, so the list follows whichever order is
    // loaded at the time of the call.
    q.setParam(QStringLiteral("I"), m_order->Head().iKId);
    for (q.open(); q.next();)
        out.push_back(
            {q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toInt()});
    q.close();
    return out;
}

bool TdmPalgaOrderDok::Open(bool isNew) {
    m_order->Open(isNew);
    meenuta();
    return true;
}

bool TdmPalgaOrderDok::New() {
    m_order->New();
    return true;
}

bool TdmPalgaOrderDok::StartEdit() {
    // The id is read before the edit starts, because afterwards the head may already be that of a
    // new version.
    const int enne = m_order->Head().palgaorderiHeadId;
    const bool ok = m_order->StartEdit();
    jataMeelde(enne);
    return ok;
}

bool TdmPalgaOrderDok::Save() {
    return m_order->Save();
}

bool TdmPalgaOrderDok::Cancel() {
    return m_order->Cancel();
}

bool TdmPalgaOrderDok::DeleteRestore(bool restore) {
    return m_order->Delete(restore);
}

} // namespace zq::payroll
