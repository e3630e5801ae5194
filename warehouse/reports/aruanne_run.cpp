// Binding a read description to one run, and the names its sum formulas may
// use while a row is calculated.

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/dmlarudata.h"

#include <optional>

using zq::util::EZQError;

namespace zq::reports {

namespace {

// Day numbers as the evaluator counts dates: day 0 is 30.12.1899, and an
// empty date is 0.
double dayNumber(const QDate& date) {
    // The first of January 1900 gives 2. Formulas can therefore subtract two dates to get days.
    return date.isValid() ? double(QDate(1899, 12, 30).daysTo(date)) : 0.0;
}

double fieldNumber(const zq::db::Field& f) {
    if (f.isNull())
        return 0;
    if (const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(f.value()))
        return d->toDouble();
    return f.value().toDouble();
}

} // namespace

// The comparison is exact, including case. The first group with the name wins, and -1 means none.
int AruanneCore::FindGroupByName(const QString& name) const {
    for (int i = 0; i < GroupCount(); ++i)
        if (GroupAt(i)->Name == name)
            return i;
    return -1;
}

// Resolves a formula name in three steps: the two period dates, then "group:field" on the named
// group, then a bare field on CurrentGroup. The value comes from that query's current row.
double AruanneCore::EvalVariable(const QString& name) {
    if (name == QLatin1String("ALGUSKUUPAEV"))
        return dayNumber(StartDate);
    if (name == QLatin1String("LOPUKUUPAEV"))
        return dayNumber(EndDate);
    const QStringList parts = name.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    int group = CurrentGroup;
    QString field = name;
    if (parts.size() == 2) {
        group = FindGroupByName(parts.at(0));
        if (group < 0)
            throw EZQError(QStringLiteral("Tundmatu grupp: ") + parts.at(0));
        field = parts.at(1);
    } else if (parts.size() != 1) {
        // An empty name and one with more than two parts both end here.
        throw EZQError(QStringLiteral("Ootamatu muutujanimi: ") + parts.value(0));
    }
    // A group can exist in the description and still have no query, because preparation stops at
    // the first unused group.
    if (group < 0 || group >= Queries.size())
        throw EZQError(QStringLiteral("Tundmatu andmeallikas: ") + name);
    return fieldNumber(Queries[group]->fieldByName(field));
}

// Stores the run's settings before the statements are built, since building reads them, and then
// opens the chain.
void AruanneCore::Prepare(std::unique_ptr<TdmLaruData> dataModule, const QDate& startDate,
                          const QDate& endDate, AruParamList& params, const QString& presentationCurrency) {
    StartDate = startDate;
    EndDate = endDate;
    StartDateText = zq::util::DateToSqlText(startDate);
    EndDateText = zq::util::DateToSqlText(endDate);
    PresentationCurrency = presentationCurrency;
    Params.Clear();
    // The parameters are moved over in their order, and the caller's list is left empty.
    while (params.Count() > 0)
        Params.Add(params.Remove(0));
    prepareGroupQueries(std::move(dataModule));
    openGroupChain();
}

} // namespace zq::reports
