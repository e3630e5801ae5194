#pragma once

#include <QDate>
#include <QStringList>

class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
struct TReportRunContext;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::tax {

class TdmOSS_iOSS_Aru;
class TfmMaksuTeatisedAru;

// "Maksuteatised" (also the link "MAKSUTEATIS"): the notice-kind lists of
// the company's regulating country, the kept dialog under "MAKSUTEATIS"
// (a link's list in place of the stored values), then the report window
// with the dialog's values, run and shown. Null when cancelled.
TfmMaksuTeatisedAru* RunMaksuteatised(zq::statements::TReportRunContext& context,
                                      zq::ledger::TdmZQMainData& dm, const QStringList* params = nullptr);

// The quarter before the one of today: its year and number.
void OssDefaultPeriod(const QDate& today, int& aasta, int& kvartal);

// "OSS": the year and quarter asked (the previous quarter proposed), the
// union-scheme return computed and shown in a pick list "OSS yyyy/q"; on
// OK the file is saved. 1 when a file was written.
int RunOssCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                  const QDate& today = QDate::currentDate());

} // namespace zq::tax
