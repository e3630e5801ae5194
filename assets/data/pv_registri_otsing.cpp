/*
 * Builds the parameterised search statement of a register list and fills its parameters. Factory
 * functions supply the select and column names; lines() then gives the statement as separate
 * lines, and bind() sets values for the conditions lines() wrote. Both skip a blank text by the
 * same trimmed test, so they must be given the same code and name.
 */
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
    // The keyword depends on the position, not on the field: with only a name given, the name
    // condition comes first and takes WHERE.
    for (int i = 0; i < conditions.size(); ++i)
        out << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    out << QStringLiteral("order by ") + koodVeerg;
    return out;
}

TPvRegistriOtsing amordiPohimOtsing(const QString& collate) {
    return {QStringLiteral("select * from AMORDI_POHIMOTE"), QStringLiteral("AP_KOOD"),
            QStringLiteral("AP_NIMI"), collate};
}

TPvRegistriOtsing pvResursiYhikudOtsing(const QString& collate) {
    return {QStringLiteral("SELECT RESURSI_YHIK, RESURSI_YHIK_NIMI FROM PV_RESURSI_YHIKUD"),
            QStringLiteral("RESURSI_YHIK"), QStringLiteral("RESURSI_YHIK_NIMI"), collate};
}

void TPvRegistriOtsing::bind(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi) {
    // Values from an earlier search are dropped first, since a text that is now blank sets nothing
    // below.
    query.clearParams();
    if (const QString k = kood.trimmed(); !k.isEmpty())
        query.setParam(QStringLiteral("KOOD"), k);
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        query.setParam(QStringLiteral("NIMI"), n);
}

} // namespace zq::assets
