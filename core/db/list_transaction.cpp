/*
 * Starts, commits or rolls back a list's transaction by its active state and the ownership that
 * take returned.
 */
#include "core/db/list_transaction.h"

#include "core/db/transaction.h"

namespace zq::db::listtransaction {

bool take(Transaction* tr) {
    if (!tr || tr->isActive())
        return false;
    tr->start();
    return true;
}

void keepChanges(Transaction* tr) {
    if (tr && tr->isActive())
        tr->commitRetaining();
}

void accept(Transaction* tr, bool owns) {
    // An own transaction that has already ended is inactive here, so nothing is committed.
    if (!tr || !tr->isActive())
        return;
    if (owns)
        tr->commit();
    else
        tr->commitRetaining();
}

void cancel(Transaction* tr, bool owns) {
    if (tr && owns && tr->isActive())
        tr->rollback();
}

} // namespace zq::db::listtransaction
