/*
 * Turns criteria typed by the user into SQL condition text for the column the caller names.
 * Sub-account and invoice criteria share one whole-number path through FilterExprToSql, while
 * account lists become either a filter expression or an IN list of quoted literals. Blank input
 * gives an empty condition.
 */
#include "finance/subledger/reskfilters.h"

#include "core/util/filter_sql.h"

#include <algorithm>

namespace zq::subledger {

namespace {

QString integerFilter(const QString& typed, const QString& column) {
    if (typed.trimmed().isEmpty())
        return {};
    const QString cond = zq::util::FilterExprToSql(typed, column, zq::util::fvkInteger);
    // The brackets keep an OR inside the criterion from regrouping with conditions joined around
    // it.
    return cond.isEmpty() ? QString() : QStringLiteral("(") + cond + QStringLiteral(")");
}

} // namespace

QString AllkontoFilter(const QString& typed, const QString& column) {
    return integerFilter(typed, column);
}

QString ArveFilter(const QString& typed, const QString& column) {
    return integerFilter(typed, column);
}

QString BuildKontoListFilter(const QStringList& kontod, const QString& column) {
    QStringList quoted;
    for (const QString& konto : kontod) {
        const QString trimmed = konto.trimmed();
        if (!trimmed.isEmpty())
            quoted << zq::util::sqlQuoteText(trimmed);
    }
    // Input such as " ; " leaves no accounts, and "IN ()" would not be valid SQL.
    if (quoted.isEmpty())
        return {};
    return column + QStringLiteral(" IN (") + quoted.join(QLatin1Char(',')) + QStringLiteral(")");
}

QString BuildKontoListFilter(const QString& text, const QString& column) {
    static const QString ops = QStringLiteral("<>=^");
    // "4000..4999" is a criterion, "1210; 1220" a list giving IN ('1210','1220').
    const bool criterion = text.contains(QStringLiteral("..")) ||
                           std::any_of(ops.begin(), ops.end(), [&text](QChar c) { return text.contains(c); });
    if (criterion)
        return QStringLiteral("(") + zq::util::FilterExprToSql(text, column, true) + QStringLiteral(")");
    return BuildKontoListFilter(text.split(QLatin1Char(';'), Qt::SkipEmptyParts), column);
}

} // namespace zq::subledger
