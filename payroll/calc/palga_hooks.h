#pragma once

// How the dataset rules of the payroll modules hook into their datasets
// without losing what another rule put there first. Header-only, so the
// person-card rules use it without linking the payroll data modules.

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

#include <functional>
#include <utility>

namespace zq::payroll::hooks {

// The handler already in the slot runs first, then the added one.
inline void appendTo(zq::db::DataSet::Handler& slot, zq::db::DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        added(d);
    };
}

// The added handler runs before the one already in the slot (a check before
// the commit that follows a post).
inline void prependTo(zq::db::DataSet::Handler& slot, zq::db::DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](zq::db::DataSet& d) {
        added(d);
        if (previous)
            previous(d);
    };
}

// Sets up the named field each time the dataset opens; a dataset without the
// field is left alone.
inline void onOpenedField(zq::db::QueryDataSet& ds, const char* name,
                          std::function<void(zq::db::Field&)> setup) {
    const QString fieldName = QString::fromLatin1(name);
    zq::db::chainAfterOpen(ds, [fieldName, setup = std::move(setup)](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(fieldName))
            setup(*f);
    });
}

} // namespace zq::payroll::hooks
