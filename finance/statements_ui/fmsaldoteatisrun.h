#pragma once

#include <QStringList>

namespace zq::statements {

struct TReportRunContext;
class TfmSaldoTeatis;

// The command "Saldoteatised": the conditions (from a link's list when
// given, else the remembered ones), the request built and opened, and the
// window over it; an empty request shows "Antud päringule vastab tühi
// aruanne" and no window. Null when cancelled or empty.
TfmSaldoTeatis* RunSaldoteatised(TReportRunContext& context, const QStringList* params = nullptr);

} // namespace zq::statements
