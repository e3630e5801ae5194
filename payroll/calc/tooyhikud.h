#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

// The search statement of the work-unit list: all columns, the code by its
// beginning (any case) and the name by a part of it, by code. The typed
// texts are the parameters :KOOD and :NIMI (bindRegistriOtsing sets them);
// collate is the database's collation clause or empty.
QStringList tooYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate);

// The product-unit list's statement, the same way over TOOTE_YHIKUD.
QStringList tooteYhikudSelectLines(const QString& kood, const QString& nimi, const QString& collate);

// A product unit names the work unit it stands for and how many of them:
// both are required of the rows read.
void tooteYhikudNouded(zq::db::DataSet& ds);

// A new work unit is active.
void tooYhikUusRida(zq::db::DataSet& ds);

// Shows only the active work units (TOO_YHIK_AKTIIVNE above 0) or all.
void tooYhikudAinultAktiivsed(zq::db::DataSet& ds, bool ainultAktiivsed);

} // namespace zq::payroll
