#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {
class QueryDataSet;
}

namespace zq::payroll {

// The search of a payroll register list by a code's beginning (any case) and
// a part of a name. The statement names the typed texts only as the
// parameters :KOOD and :NIMI, so that no typed text can change it.
struct RegistriOtsing {
    QString select;    // the list's own select, without WHERE
    QString koodVeerg; // the code column, also the list's order
    QString nimiVeerg; // the name column
    QString collate;   // the database's collation clause ("COLLATE X") or empty

    // The statement for the typed code and name: a condition only for a
    // text that is not blank.
    QStringList lines(const QString& kood, const QString& nimi) const;
};

// A search parameter in a condition: cast to a long text, so that Firebird
// does not take it as the column's type and refuse a typed text longer than
// the column (which simply finds nothing).
QString otsinguParam(const QString& name);

// Sets the parameters that RegistriOtsing::lines named for the same texts:
// KOOD upper-cased and NIMI, both trimmed. Earlier values are forgotten.
void bindRegistriOtsing(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi);

} // namespace zq::payroll
