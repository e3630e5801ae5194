#pragma once

// Adding a handler to a dataset event without losing the one another rule
// put there first. Header-only, so the person-card rules use it without
// linking the payroll data modules.

#include "core/db/dataset.h"

#include <utility>

namespace zq::payroll {

// The handler already there runs first, then the added one.
inline void chainHandler(zq::db::DataSet::Handler& slot, zq::db::DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        added(d);
    };
}

// The added handler runs before the one already there (a check before the
// commit that follows a post).
inline void chainHandlerFirst(zq::db::DataSet::Handler& slot, zq::db::DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](zq::db::DataSet& d) {
        added(d);
        if (previous)
            previous(d);
    };
}

} // namespace zq::payroll
