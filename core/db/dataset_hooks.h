#pragma once

// Adding behaviour to a dataset's open events without losing what another
// module put there first: the earlier handler runs, then the added one.

#include "core/db/dataset.h"

#include <functional>
#include <utility>

namespace zq::db {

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
