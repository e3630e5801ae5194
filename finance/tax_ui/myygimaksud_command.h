#pragma once

#include <QStringList>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
struct TReportRunContext;
}

namespace zq::tax {

class TfmMyygiMaksudAru;

// "Müügimaksud": the period dialog under the entry "MYYGIMAKSUD" (its values
// from the link's list, else the stored ones), then the report window with
// the dialog's period and currency, run and shown. Null when the user
// cancelled.
TfmMyygiMaksudAru* RunMyygiMaksud(zq::statements::TReportRunContext& context, zq::ledger::TdmZQMainData& dm,
                                  const QStringList* params = nullptr);

} // namespace zq::tax
