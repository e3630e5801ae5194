#include "warehouse/orders/ldokkehtiv.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"

namespace zq::orders {

bool isLDokKehtiv(zq::db::Transaction& tr, int headId) {
    if (headId <= 0)
        return false;
    // A read of its own when the caller has no transaction open.
    const QVariant state = zq::db::inTransaction(tr, [&] {
        return zq::db::selectValue(tr,
                                   QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                   {{QStringLiteral("ID"), headId}});
    });
    return state.isValid() && !state.isNull() && state.toInt() == 0;
}

} // namespace zq::orders
