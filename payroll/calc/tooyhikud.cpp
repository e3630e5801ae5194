// The work units as their register list searches and shows them.

#include "payroll/calc/tooyhikud.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "payroll/calc/registriotsing.h"

namespace zq::payroll {

// Builds the search statements of the work-unit and product-unit lists and prepares their
// datasets: required fields, the value of a new row, and the filter for active units. Both
// statements come from RegistriOtsing and differ only in table and column names.
QStringList tooYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return RegistriOtsing{QStringLiteral("select * from TOO_YHIKUD"), QStringLiteral("TOO_YHIK_KOOD"),
                          QStringLiteral("TOO_YHIK_NIMI"), collate}
        .lines(kood, nimi);
}

QStringList tooteYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return RegistriOtsing{QStringLiteral("select * from TOOTE_YHIKUD"), QStringLiteral("TOOTE_YHIK_KOOD"),
                          QStringLiteral("TOOTE_YHIK_NIMI"), collate}
        .lines(kood, nimi);
}

void tooteYhikudNouded(zq::db::DataSet& ds) {
    // A field the dataset does not have is passed over, so a select without these columns causes
    // no failure here.
    for (const char* name : {"TOO_YHIK_KOOD", "TOO_YHIKU_KOGUS"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

void tooYhikUusRida(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("TOO_YHIK_AKTIIVNE"), 1);
}

void tooYhikudAinultAktiivsed(zq::db::DataSet& ds, bool ainultAktiivsed) {
    // The handler is put in only when there is none, so repeated calls do not replace it and one
    // set elsewhere stays in force.
    if (!ds.onFilterRecord)
        ds.onFilterRecord = [](zq::db::DataSet& d, bool& accept) {
            accept = d.value(QStringLiteral("TOO_YHIK_AKTIIVNE")).toInt() > 0;
        };
    // The filter is switched only when its state really changes; a repeated call with the same
    // value leaves the dataset alone.
    if (ds.isFiltered() != ainultAktiivsed)
        ds.setFiltered(ainultAktiivsed);
}

} // namespace zq::payroll
