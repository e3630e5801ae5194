#pragma once

#include <QString>
#include <QStringList>

namespace zq::statements {

struct TReportRunContext;
class TfmKMAruanne;
class TfmKMAruFil;
class TdmKMAruanne;

// The breakdown report of a code ("KM_ARUANNE", "LEPINGU_ARUANNE" ...): its
// filter (again while a value is refused), the report computed, and its
// window. A code not among the eleven raises "Tundmatu aruandetüüp %s"
// before anything is made; an empty report says "Tühi aruanne" and makes no
// window. Null when cancelled or empty.
TfmKMAruanne* RunKMAruanne(TReportRunContext& context, const QString& code,
                           const QStringList* params = nullptr);

// The filter's values into the module's parameters; a box for rows without
// a dimension passes "NULL" for that dimension. A typed date or number that
// does not convert raises EZQError.
void FillKMAruanneParams(const TfmKMAruFil& filter, TdmKMAruanne& data, bool stateAccounting);

} // namespace zq::statements
