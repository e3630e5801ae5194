#pragma once

#include "core/db/transaction.h"

namespace zq::subledger {

// Runs a write in the module's transaction: committed retaining when it
// went through, rolled back retaining and raised again when it did not.
template <typename F> void writeRetaining(zq::db::Transaction& tr, F&& write) {
    if (!tr.isActive())
        tr.start();
    tr.commitRetaining();
    try {
        write();
        tr.commitRetaining();
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
}

} // namespace zq::subledger
