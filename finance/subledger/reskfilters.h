#pragma once

#include <QString>
#include <QStringList>

namespace zq::subledger {

// Conditions the sub-ledger's head query adds from what the user typed.
// Typed criteria go through the system's filter-to-SQL guard as whole
// numbers, so a text such as "1)OR(1=1" is refused with the guard's message
// instead of reaching the statement. An empty criterion gives "".

// The sub-account numbers criterion on the column (e.g. "P.ALLKONTO_NR").
QString AllkontoFilter(const QString& typed, const QString& column);
// The invoice ids criterion on the column.
QString ArveFilter(const QString& typed, const QString& column);
// "column IN ('a','b')" of the account numbers, each a quoted literal with
// its quotes doubled; an empty list gives "".
QString BuildKontoListFilter(const QStringList& kontod, const QString& column);
// A typed account list: with any of "<>=^" or ".." a bracketed criterion of
// quoted values, else the ";"-separated accounts as "column IN ('a','b')".
QString BuildKontoListFilter(const QString& text, const QString& column);

} // namespace zq::subledger
