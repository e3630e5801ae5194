#pragma once

#include <QString>

namespace zq::statements {

// The presentation sum of an amount column: SUM(ESITUS_SUMD(rate date,
// currency column, presentation currency, amount)), without the cent
// rounding, as the statement query sums it.
QString EsitusSumSql(const QString& dateExpr, const QString& valColumn, const QString& target,
                     const QString& amountExpr);

} // namespace zq::statements
