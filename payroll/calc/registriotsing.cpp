// The search statement and parameters shared by the payroll register lists.

#include "payroll/calc/registriotsing.h"

#include "core/db/querydataset.h"
#include "core/db/search_select.h"

namespace zq::payroll {

using zq::db::withCollate;

// The name becomes part of the statement text itself, so it must be a fixed parameter name and
// never something typed.
QString otsinguParam(const QString& name) {
    return QStringLiteral("CAST(:") + name + QStringLiteral(" AS VARCHAR(8000))");
}

QStringList RegistriOtsing::lines(const QString& kood, const QString& nimi) const {
    QStringList out{select};
    QStringList conditions;
    if (!kood.trimmed().isEmpty())
        conditions << QStringLiteral("UPPER(") + withCollate(koodVeerg, collate) +
                          QStringLiteral(") STARTING WITH ") + otsinguParam(QStringLiteral("KOOD"));
    if (!nimi.trimmed().isEmpty())
        conditions << withCollate(nimiVeerg, collate) + QStringLiteral(" CONTAINING ") +
                          otsinguParam(QStringLiteral("NIMI"));
    // The first condition present gets WHERE, whichever it is, so a name without a code still
    // gives a valid statement.
    for (int i = 0; i < conditions.size(); ++i)
        out << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    out << QStringLiteral("order by ") + koodVeerg;
    return out;
}

// The blank tests must stay the same as in lines, or a parameter would be set that the statement
// lacks, or be left without a value.
void bindRegistriOtsing(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi) {
    query.clearParams();
    // The code is upper-cased to match UPPER on the column; the name needs no such step, because
    // CONTAINING ignores case in Firebird.
    if (const QString k = kood.trimmed(); !k.isEmpty())
        query.setParam(QStringLiteral("KOOD"), k.toUpper());
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        query.setParam(QStringLiteral("NIMI"), n);
}

} // namespace zq::payroll
