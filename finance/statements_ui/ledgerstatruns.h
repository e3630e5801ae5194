#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::statements {

struct TReportRunContext;
class TfmKandeStat;
class TfmRiikideAruAllkontoti;
class TfmTehtudKandeidRidu;

// "Statistika": the conditions (again while a value is refused), then the
// counts per user. A user without role "2" (roll2 false) counts only the
// entries made under their own name (userName). Null when cancelled.
TfmKandeStat* RunKandeStatistika(TReportRunContext& context, bool roll2, const QString& userName);

// "Loenda perioodi kanded / read": the period (the calendar month before
// today's proposed), then the counts of the entries and rows made in it.
// Null when cancelled.
TfmTehtudKandeidRidu* RunTehtudKandeidRidu(TReportRunContext& context, const QDate& today);

// "Riikide aruanne allkontoti": the parameters (from the list when given),
// then the report. mainData names the countries (may be null). Null when
// cancelled.
TfmRiikideAruAllkontoti* RunRiikideAruAllk(TReportRunContext& context, zq::ledger::TdmZQMainData* mainData,
                                           const QStringList* params = nullptr);

} // namespace zq::statements
