#pragma once

// How the dataset rules of the payroll modules hook into their datasets
// without losing what another rule put there first.

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

#include <functional>
#include <utility>

namespace zq::payroll::hooks {

// The slot hooks are the datasets' own (core/db/dataset_hooks.h).
using zq::db::appendTo;
using zq::db::prependTo;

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
