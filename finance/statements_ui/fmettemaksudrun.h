#pragma once

#include <QStringList>

namespace zq::statements {

struct TReportRunContext;
class TfmEttemaksud;

// The report "Ettemaksud": its filter (again while a value is refused), then
// the window under the link name "ETTEMAKSUD". Null when the user cancelled
// or the report was empty.
TfmEttemaksud* RunEttemaksud(TReportRunContext& context, const QStringList* params = nullptr);

} // namespace zq::statements
