#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// The search statement of the payroll-constant list: the list's own select,
// the code by its beginning (any case) and the description by a part of it,
// then the list's order. The typed texts are the parameters :KOOD and :NIMI
// (bindRegistriOtsing sets them); collate is the database's collation
// clause ("COLLATE X") or empty.
QStringList palgaKonstandidSelectLines(const QString& kood, const QString& nimi, const QString& collate);

// A new constant row gets the base currency of today.
void palgaKonstUusRida(TdmTooPalkFirma& palk, zq::db::DataSet& ds);

// A new value of the current row's constant: a row appended with its code,
// value and description, its date left for the user to fill (the currency
// is the new row's own). False, and nothing appended, on an empty list.
bool kehtestaUusPalgaKonst(TdmTooPalkFirma& palk, zq::db::DataSet& ds);

} // namespace zq::payroll
