/*
 * Runs three single-row reads in the transaction the caller passes in; none of them commits or
 * rolls it back, so that stays with the caller.
 */
#include "registers/register_queries.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace zq::registers {

std::optional<QString> savedPartnerFullName(zq::db::Transaction& tr, int partId) {
    zq::db::Query q(tr, QStringLiteral("select FULL_NAME from PARTNER where PART_ID = :PART_ID"));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    if (!q.next())
        return std::nullopt;
    // A row whose FULL_NAME is null gives an empty string, not std::nullopt, so the caller can
    // tell it from a missing partner.
    return q.value(0).toString().trimmed();
}

std::optional<int> partnerCustomerAllkonto(zq::db::Transaction& tr, int partId) {
    zq::db::Query q(
        tr, QStringLiteral("select ALLKONTO_NR from PART_AK_VAST where PART_ID = :PART_ID and AKG_ID = 1"));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    // A missing row and a row with a null number count alike as no sub-account.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.value(0).toInt();
}

bool kontoHasAllkonto(zq::db::Transaction& tr, const QString& kontoNr) {
    zq::db::Query q(tr,
                    QStringLiteral("select first 1 ALLKONTO_NR from ALLKONTOD where KONTO_NR = :KONTO_NR"));
    q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
    q.open();
    // Only the existence of a row matters, so the statement stops at the first one and its value
    // is not read.
    return q.next();
}

} // namespace zq::registers
