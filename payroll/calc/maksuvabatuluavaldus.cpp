/*
 * Finds the application in force in a date's month, the latest begun winning when several are,
 * through a query the caller prepares and may run again.
 */
#include "payroll/calc/maksuvabatuluavaldus.h"

#include "core/db/decimal.h"
#include "core/db/query.h"

#include <optional>

namespace zq::payroll {

QString maksuvabaTuluAvaldusSql() {
    return QStringLiteral(
        "SELECT FIRST 1 MAX_MV_TULU FROM ISIKU_MV_TULU WHERE I_K_ID = :I AND ALATES_KUUP <= :L "
        "AND (KUNI_KUUP IS NULL OR KUNI_KUUP >= :A) ORDER BY ALATES_KUUP DESC");
}

bool loeMaksuvabaTuluAvaldus(zq::db::Query& q, int iKId, const QDate& date, double* maksimum) {
    const QDate algus(date.year(), date.month(), 1);
    q.setParam(QStringLiteral("I"), iKId);
    q.setParam(QStringLiteral("A"), algus);
    // 15 February 2024 gives 1 and 29 February as the bounds.
    q.setParam(QStringLiteral("L"), algus.addMonths(1).addDays(-1));
    q.open();
    const bool on = q.next();
    // Without an application *maksimum keeps its old value, so read it only after a true result.
    if (on && maksimum) {
        const auto v = q.isNull(0) ? std::nullopt : zq::Decimal::fromVariant(q.value(0));
        *maksimum = v ? v->toDouble() : -1.0;
    }
    q.close();
    return on;
}

} // namespace zq::payroll
