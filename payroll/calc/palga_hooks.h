#pragma once

// How the dataset rules of the payroll modules hook into their datasets
// without losing what another rule put there first.

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"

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

// The names the payroll module's dataset rules are written in: a file of
// rules takes them with one using-directive instead of a list of its own.
namespace names {
using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::QueryDataSet;
using zq::payroll::hooks::appendTo;
using zq::payroll::hooks::onOpenedField;
using zq::util::_;
} // namespace names

} // namespace zq::payroll::hooks
