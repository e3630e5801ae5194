#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"

namespace zq::stockdocs {

// A whole-number field of a dataset; 0 where the field is missing or null.
inline int intOf(const zq::db::DataSet& ds, const char* name) {
    const zq::db::Field* f = ds.findField(QLatin1String(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace zq::stockdocs
