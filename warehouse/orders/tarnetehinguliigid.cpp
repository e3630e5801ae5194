/*
 * Reads the transaction types that sales deliveries may use, as plain structs and as a dataset for
 * a pick list, both from one statement so that they agree on rows and order. The choice object
 * reads the structs when constructed and builds the dataset on first request.
 */
#include "warehouse/orders/tarnetehinguliigid.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "warehouse/orders/openorderqueries.h"

namespace zq::orders {

namespace {

// The parentheses make AKTIIVNE = 1 apply to both alternatives; without them inactive types with
// option 23 would come through.
QString tarneTehLiigidSql() {
    return QStringLiteral("SELECT TEH_LIIK_KOOD, TEH_LIIK_NIMI, TELL_OPT FROM TEH_LIIK "
                          "WHERE AKTIIVNE = 1 AND (TELL_OPT ") +
           TOpenOrderQueries::deliverySet(TellSuund::Myyk) +
           QStringLiteral(" OR TELL_OPT = 23) ORDER BY TEH_LIIK_KOOD");
}

} // namespace

std::unique_ptr<zq::db::QueryDataSet> makeMyygiTarneTehLiigidDataSet(zq::db::Transaction& tr) {
    return std::make_unique<zq::db::QueryDataSet>(tr, tarneTehLiigidSql());
}

std::vector<TTarneTehLiik> readMyygiTarneTehLiigid(zq::db::Transaction& tr) {
    zq::db::Query q(tr, tarneTehLiigidSql());
    q.open();
    std::vector<TTarneTehLiik> out;
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toInt()});
    return out;
}

// The scope is declared before the list, so the transaction scope exists before the types are read
// and is destroyed after the pick list.
TMyygiTarneTehLiigiValik::TMyygiTarneTehLiigiValik(zq::db::Transaction& tr)
    : m_scope(tr)
    , m_liigid(readMyygiTarneTehLiigid(tr)) {}

// Left without commit, the scope rolls back the reading it started.
TMyygiTarneTehLiigiValik::~TMyygiTarneTehLiigiValik() = default;

zq::db::QueryDataSet& TMyygiTarneTehLiigiValik::PickList() {
    if (!m_list) {
        m_list = makeMyygiTarneTehLiigidDataSet(m_scope.transaction());
        m_list->open();
    }
    return *m_list;
}

int findTellOpt(const std::vector<TTarneTehLiik>& liigid, int tellOpt) {
    for (size_t i = 0; i < liigid.size(); ++i)
        if (liigid[i].tellOpt == tellOpt)
            return int(i);
    return -1;
}

} // namespace zq::orders
