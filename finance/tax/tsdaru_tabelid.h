#pragma once

#include "finance/tax/tsdaru.h"

#include <QDate>

#include <memory>
#include <optional>

namespace zq::db {
class MemDataSet;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::tax {

// One of the module's tables as a memory dataset for its review list, with
// the fields named and labelled as the declaration names them.
std::unique_ptr<zq::db::MemDataSet> tsdTabel(const TdmTsdAru& dm, TsdTable table);

// Whether a report type is in use at a date.
enum class TsdTyypKehtivus { Kehtiv, EiKehti, EiLeia };

// The report type's validity at the date (its use from KASUTUSEL_ALATES to
// KASUTUSEL_KUNI, an empty end meaning none), read from the main data
// module's report-type dataset.
TsdTyypKehtivus tsdTyypKehtivus(zq::maindata::TdmMainData& dm, int tyypId, const QDate& date);
// The first report type of the list in use at the date.
std::optional<int> esimeneKehtivTsdTyyp(zq::maindata::TdmMainData& dm, const QDate& date);
// The check of the parameter dialog: true for a type in use at the date;
// otherwise, with messages, the reason is shown.
bool CheckTsdReportType(zq::maindata::TdmMainData& dm, const QDate& date, int tyypId, bool showMessages);

} // namespace zq::tax
