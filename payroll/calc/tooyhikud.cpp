// The work units as their register list searches and shows them.

#include "payroll/calc/tooyhikud.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/filter_sql.h"

namespace zq::payroll {

namespace {

QString withCollate(const QString& column, const QString& collate) {
    return collate.trimmed().isEmpty() ? column : column + u' ' + collate.trimmed();
}

QStringList registriLaused(const QString& select, const QString& koodVeerg, const QString& nimiVeerg,
                           const QString& kood, const QString& nimi, const QString& collate) {
    QStringList lines{select};
    QStringList conditions;
    if (const QString k = kood.trimmed(); !k.isEmpty())
        conditions << QStringLiteral("UPPER(") + withCollate(koodVeerg, collate) +
                          QStringLiteral(") STARTING WITH ") + zq::util::sqlQuoteText(k.toUpper());
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        conditions << withCollate(nimiVeerg, collate) + QStringLiteral(" CONTAINING ") +
                          zq::util::sqlQuoteText(n);
    for (int i = 0; i < conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    lines << QStringLiteral("order by ") + koodVeerg;
    return lines;
}

} // namespace

QStringList tooYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return registriLaused(QStringLiteral("select * from TOO_YHIKUD"), QStringLiteral("TOO_YHIK_KOOD"),
                          QStringLiteral("TOO_YHIK_NIMI"), kood, nimi, collate);
}

QStringList tooteYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return registriLaused(QStringLiteral("select * from TOOTE_YHIKUD"), QStringLiteral("TOOTE_YHIK_KOOD"),
                          QStringLiteral("TOOTE_YHIK_NIMI"), kood, nimi, collate);
}

void tooteYhikudNouded(zq::db::DataSet& ds) {
    for (const char* name : {"TOO_YHIK_KOOD", "TOO_YHIKU_KOGUS"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

void tooYhikUusRida(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("TOO_YHIK_AKTIIVNE"), 1);
}

void tooYhikudAinultAktiivsed(zq::db::DataSet& ds, bool ainultAktiivsed) {
    if (!ds.onFilterRecord)
        ds.onFilterRecord = [](zq::db::DataSet& d, bool& accept) {
            accept = d.value(QStringLiteral("TOO_YHIK_AKTIIVNE")).toInt() > 0;
        };
    if (ds.isFiltered() != ainultAktiivsed)
        ds.setFiltered(ainultAktiivsed);
}

} // namespace zq::payroll
