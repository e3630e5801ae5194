/*
 * Builds one SQL aggregate by plain concatenation: the four arguments go in verbatim and in order,
 * so each must be finished SQL.
 */
#include "finance/statements/esitussql.h"

namespace zq::statements {

QString EsitusSumSql(const QString& dateExpr, const QString& valColumn, const QString& target,
                     const QString& amountExpr) {
    return QStringLiteral("SUM(ESITUS_SUMD(") + dateExpr + QStringLiteral(", ") + valColumn +
           QStringLiteral(", ") + target + QStringLiteral(", ") + amountExpr + QStringLiteral("))");
}

} // namespace zq::statements
