#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::orders {

// A transaction type that delivers sales orders.
struct TTarneTehLiik {
    QString kood, nimi;
    int tellOpt = 0;
};

// The active transaction types the invoices from open sales orders may be
// made with: the sales deliveries (order options 2 and 5) and option 23.
std::vector<TTarneTehLiik> readMyygiTarneTehLiigid(zq::db::Transaction& tr);
// The same types as a dataset for a pick list (TEH_LIIK_KOOD, TEH_LIIK_NIMI, TELL_OPT).
std::unique_ptr<zq::db::QueryDataSet> makeMyygiTarneTehLiigidDataSet(zq::db::Transaction& tr);

// The first type of the list with the order option (-1 when none has it).
int findTellOpt(const std::vector<TTarneTehLiik>& liigid, int tellOpt);

} // namespace zq::orders
