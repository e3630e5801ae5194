#pragma once

#include "core/db/querydataset.h"

#include <QString>

namespace zq::ui {

// A list window over a module's shared dataset gives the dataset back the
// statement it came with when the window goes, still open when it was, so
// that the module's other users read what they expect.
inline void restoreSharedStatement(zq::db::QueryDataSet& ds, const QString& initialSql) {
    if (initialSql.isEmpty() || ds.sql() == initialSql)
        return;
    const bool active = ds.isActive();
    if (active)
        ds.close();
    ds.setSql(initialSql);
    if (active)
        ds.open();
}

} // namespace zq::ui
