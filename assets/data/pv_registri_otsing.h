#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {
class QueryDataSet;
}

namespace zq::assets {

// The search of a fixed-assets register list: the exact trimmed code and a
// part of the name in the database's collation. The statement names the
// typed texts only as the parameters :KOOD and :NIMI, so nothing typed can
// change it.
struct TPvRegistriOtsing {
    QString select;    // the list's own select, without WHERE
    QString koodVeerg; // the code column, also the list's order
    QString nimiVeerg; // the name column
    QString collate;   // the database's collation clause ("COLLATE X") or empty

    // A condition only for a text that is not blank.
    QStringList lines(const QString& kood, const QString& nimi) const;
    // Sets the parameters lines named for the same texts, both trimmed.
    static void bind(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi);
};

// The depreciation principles (AMORDI_POHIMOTE by AP_KOOD and AP_NIMI) and
// the resource units (PV_RESURSI_YHIKUD by RESURSI_YHIK and its name).
TPvRegistriOtsing amordiPohimOtsing(const QString& collate);
TPvRegistriOtsing pvResursiYhikudOtsing(const QString& collate);

} // namespace zq::assets
