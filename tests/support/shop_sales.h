#pragma once

// A shop's sales as its tills and sellers make them, for the many-user load
// test and the sellers' benchmark: five items (LOAD1 ... LOAD5) received once
// into warehouse 1, and sales of three of them each, made and confirmed as
// the stock engine does it.

#include "core/db/conflict_retry.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace zq::test {

constexpr int kShopItems = 5;

// The stock engine's transaction: read committed, waiting up to ten
// seconds for a row another user holds.
constexpr zq::db::TransactionOptions kShopConfirm{
    .isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10};

// The statements (as the database's owner) that add the warehouse, the
// items and one confirmed receipt of the quantity of each.
inline QStringList shopItemsReceived(int quantity) {
    QStringList sql{
        QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Põhiladu')"),
        QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                       "DOK_KUUP, SIHT_LADU, MUUDAB_LADU) VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), 1, 'LKS', "
                       "1, 5, CURRENT_DATE, 1, 1)")};
    for (int i = 1; i <= kShopItems; ++i)
        sql << QStringLiteral(
                   "INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('LOAD%1', 'Kaup %1', 1)")
                   .arg(i)
            << QStringLiteral(
                   "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, STATE) "
                   "VALUES (GEN_ID(L_DOK_READ_ID, 1), GEN_ID(L_DOK_HEAD_ID_GEN, 0), %1, 'LOAD%1', %2, 5)")
                   .arg(i)
                   .arg(quantity);
    sql << QStringLiteral("EXECUTE PROCEDURE POST_L_DOK(GEN_ID(L_DOK_HEAD_ID_GEN, 0))");
    return sql;
}

// What a seller's sale of a round sells: three of the five items (1 to 5),
// in an order of its own, one to four of each.
inline std::array<std::pair<int, int>, 3> shopSaleRows(int seller, int round) {
    std::array<std::pair<int, int>, 3> rows;
    for (int k = 0; k < 3; ++k)
        rows[size_t(k)] = {(seller + round + 2 * k) % kShopItems + 1, 1 + (seller * 7 + round * 3 + k) % 4};
    if ((seller + round) % 2)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// Makes the sale in the transaction (a stock document of type LK out of
// warehouse 1 with the rows), calls filling (the user filling it in) and
// confirms it as the stock engine does: the confirm's procedure made again
// from its savepoint when it met another user's commit. Throws EZQError
// when the confirm is refused; commits nothing.
inline void makeShopSale(zq::db::Transaction& tr, const std::array<std::pair<int, int>, 3>& rows,
                         const std::function<void()>& filling = {}) {
    const auto value = [&tr](const QString& sql) {
        zq::db::Query q(tr, sql);
        q.open();
        return q.next() ? q.value(0) : QVariant();
    };
    const int id = value(QStringLiteral("SELECT HEAD_ID FROM UUS_L_DOK(0, 'LK', NULL, NULL)")).toInt();
    zq::db::Query(
        tr, QStringLiteral("UPDATE L_DOK_HEAD SET MUUDAB_LADU = 1, LAHTE_LADU = 1 WHERE L_DOK_HEAD_ID = %1")
                .arg(id))
        .execute();
    for (size_t k = 0; k < rows.size(); ++k)
        zq::db::Query(
            tr, QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                               "HIND_VAL, KOKKU_VAL, STATE) VALUES (GEN_ID(L_DOK_READ_ID, 1), %1, %2, "
                               "'LOAD%3', %4, 1, %4, 5)")
                    .arg(id)
                    .arg(k + 1)
                    .arg(rows[k].first)
                    .arg(rows[k].second))
            .execute();
    if (filling)
        filling();
    int result = 0;
    zq::db::runRetryingConflicts(
        tr, [&] { result = value(QStringLiteral("SELECT RESULT FROM POST_L_DOK(%1)").arg(id)).toInt(); });
    if (result != 0)
        throw zq::util::EZQError(QStringLiteral("Andmebaasi viga: POST_L_DOK %1").arg(result));
}

} // namespace zq::test
