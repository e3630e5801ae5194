#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {
class QueryDataSet;
}

namespace zq::payroll {

// The search statements of the payroll classifier lists: pay types with
// their general kind under the pay law, contract-suspension kinds and the
// contract-termination kinds of the company's regulating country. Typed
// texts and the codes a caller passes are bound parameters (:KOOD, :NIMI,
// :LISA_KOOD, :RIIGI_KOOD), never part of the statement.

// The pay-type list's extra condition: a condition on the vacation-pay flag
// of the general kind ("TTLPS.SISALDUB_PUHKUSES=1"), or a pay-type code
// whose vacation-pay, compensation or sick-benefit types are listed.
QStringList tooTasuLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate,
                                     const QString& lisaTingimus);
void bindTooTasuLiigid(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi,
                       const QString& lisaTingimus);

QStringList tlPeatumLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate);
// The schedule descriptions by the id (a whole number, bound) and a part
// of the name; bindTooGraafikuKirjeldused binds them and refuses an id text
// that is no whole number.
QStringList tooGraafikuKirjeldusedSelectLines(const QString& id, const QString& nimi, const QString& collate);
void bindTooGraafikuKirjeldused(zq::db::QueryDataSet& query, const QString& id, const QString& nimi);
// The vacation kinds by the code's beginning and a part of the name.
QStringList puhkuseLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate);

QStringList tlLopetamLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate);
void bindTLLopetamLiigid(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi,
                         const QString& riigiKood);

} // namespace zq::payroll
