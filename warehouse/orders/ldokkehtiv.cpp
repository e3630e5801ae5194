#include "warehouse/orders/ldokkehtiv.h"

#include "core/db/query.h"

namespace zq::orders {

bool isLDokKehtiv(zq::db::Transaction& tr, int headId) {
    if (headId <= 0)
        return false;
    const QVariant state =
        zq::db::selectValue(tr, QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                            {{QStringLiteral("ID"), headId}});
    return state.isValid() && !state.isNull() && state.toInt() == 0;
}

} // namespace zq::orders
