#pragma once

// Adding behaviour to a dataset's events without losing what another module
// put there first.

#include "core/db/dataset.h"

#include <functional>
#include <utility>

namespace zq::db {

// The handler already in the slot runs first, then the added one.
inline void appendTo(DataSet::Handler& slot, DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](DataSet& d) {
        if (previous)
            previous(d);
        added(d);
    };
}

// The added handler runs before the one already in the slot (a check before
// the commit that follows a post).
inline void prependTo(DataSet::Handler& slot, DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](DataSet& d) {
        added(d);
        if (previous)
            previous(d);
    };
}

// The open events: the earlier handler runs, then the added one.
inline void chainBeforeOpen(DataSet& ds, std::function<void(DataSet&)> setup) {
    auto previous = std::move(ds.beforeOpen);
    ds.beforeOpen = [previous = std::move(previous), setup = std::move(setup)](DataSet& d) {
        if (previous)
            previous(d);
        setup(d);
    };
}

inline void chainAfterOpen(DataSet& ds, std::function<void(DataSet&)> setup) {
    auto previous = std::move(ds.afterOpen);
    ds.afterOpen = [previous = std::move(previous), setup = std::move(setup)](DataSet& d) {
        if (previous)
            previous(d);
        setup(d);
    };
}

} // namespace zq::db
