#pragma once

#include "core/db/transaction_scope.h"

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

// One choice of a sales delivery type: the types read and, while the choice
// lasts, their pick list, in the reading transaction. The choice starts that
// transaction when none is open and ends it (it only reads) when it ends; a
// caller's open transaction stays as it is.
class TMyygiTarneTehLiigiValik {
public:
    explicit TMyygiTarneTehLiigiValik(zq::db::Transaction& tr);
    ~TMyygiTarneTehLiigiValik();
    TMyygiTarneTehLiigiValik(const TMyygiTarneTehLiigiValik&) = delete;
    TMyygiTarneTehLiigiValik& operator=(const TMyygiTarneTehLiigiValik&) = delete;

    const std::vector<TTarneTehLiik>& Liigid() const { return m_liigid; }
    // The types as an opened dataset for a pick list, owned by the choice.
    zq::db::QueryDataSet& PickList();

private:
    zq::db::TransactionScope m_scope;
    std::vector<TTarneTehLiik> m_liigid;
    std::unique_ptr<zq::db::QueryDataSet> m_list;
};

// The first type of the list with the order option (-1 when none has it).
int findTellOpt(const std::vector<TTarneTehLiik>& liigid, int tellOpt);

} // namespace zq::orders
