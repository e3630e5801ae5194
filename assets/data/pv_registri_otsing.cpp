#include "assets/data/pv_registri_otsing.h"

#include "core/db/querydataset.h"

namespace zq::assets {

namespace {

// A long text, so that Firebird does not take the parameter as the column's
// type and refuse a typed text longer than the column (which finds nothing).
QString param(const QString& name) {
    return QStringLiteral("CAST(:") + name + QStringLiteral(" AS VARCHAR(8000))");
}

} // namespace

QStringList TPvRegistriOtsing::lines(const QString& kood, const QString& nimi) const {
    QStringList out{select};
    QStringList conditions;
    if (!kood.trimmed().isEmpty())
        conditions << koodVeerg + QStringLiteral(" = ") + param(QStringLiteral("KOOD"));
    if (!nimi.trimmed().isEmpty())
        conditions << nimiVeerg + (collate.isEmpty() ? QString() : u' ' + collate) +
                          QStringLiteral(" CONTAINING ") + param(QStringLiteral("NIMI"));
    for (int i = 0; i < conditions.size(); ++i)
        out << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    out << QStringLiteral("order by ") + koodVeerg;
    return out;
}

void TPvRegistriOtsing::bind(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi) {
    query.clearParams();
    if (const QString k = kood.trimmed(); !k.isEmpty())
        query.setParam(QStringLiteral("KOOD"), k);
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        query.setParam(QStringLiteral("NIMI"), n);
}

} // namespace zq::assets
