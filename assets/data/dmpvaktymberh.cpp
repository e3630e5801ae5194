/*
 * Fills, shows and cleans up the rows of a revaluation act. Each row holds two maps keyed by
 * column name: current, the figures read from the database without this act, and values, what the
 * act sets. Adding a component fills both, loading refills current, and saving removes from values
 * what equals current, so a missing entry in values reads as unchanged in the text and the mark.
 */
#include "assets/data/dmpvaktymberh.h"

#include "assets/data/dmpohivarad.h"
#include "core/db/displayformat.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::assets {

using zq::util::_;
using zq::util::EZQError;

namespace {

// The money values show two decimals; the others as stored.
// Money in cents; the resources, rates and lifetimes as the act's grid shows
// its other amounts (at least two decimals, up to four), all with the
// Estonian separators.
QString displayFormat(const QString& column) {
    static const QStringList money = {QStringLiteral("JAAKVAARTUS"), QStringLiteral("TURUVAARTUS"),
                                      QStringLiteral("EELDATAV_JAAK_VAARTUS")};
    return money.contains(column) ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.00##");
}

std::optional<zq::Decimal> decimalOf(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return zq::Decimal::fromVariant(v);
}

} // namespace

const QStringList& TdmPvAktYmberH::revaluedColumns() {
    return writtenColumns(PvAktiLiik::Umberhindlus);
}

QVariantMap TdmPvAktYmberH::currentValues(int pvKompId, const QDate& asAt) const {
    QVariantMap values;
    zq::db::Transaction& tr = trTrans();
    zq::db::inTransaction(tr, [&] {
        // The select list is built from the same column list as the reading loop below, so
        // position i belongs to column i and the two depreciation sums follow at n and n + 1.
        zq::db::Query q(tr, QStringLiteral("SELECT PVKS.%1, PVKS.ARV_AMORT_RAHA, PVKS.ARV_AMORT_RESURSS FROM "
                                           "PV_KOMP_SUMMAD(:K, :KUUP, :AKT, NULL) PVKS")
                                .arg(revaluedColumns().join(QStringLiteral(", PVKS."))));
        q.setParam(QStringLiteral("K"), pvKompId);
        q.setParam(QStringLiteral("KUUP"), asAt.isValid() ? QVariant(asAt) : QVariant());
        // An act without a positive id is passed as null, since it has nothing of its own to leave
        // out yet.
        q.setParam(QStringLiteral("AKT"), AktId() > 0 ? QVariant(AktId()) : QVariant());
        q.open();
        if (!q.next())
            return;
        const int n = int(revaluedColumns().size());
        for (int i = 0; i < n; ++i)
            values.insert(revaluedColumns()[i], q.value(i));
        values.insert(QStringLiteral("AMORT"), q.value(n));
        values.insert(QStringLiteral("AMORT_RESURSIS"), q.value(n + 1));
    });
    return values;
}

TPvAktRida& TdmPvAktYmberH::AddKomponent(int pvKompId) {
    for (const TPvAktRida& row : rows())
        if (row.pvKompId == pvKompId && !row.deleted.isValid())
            throw EZQError(_("Komponent on juba aktil!"));
    // The figures are read before the row is added, so a failing query leaves no half-filled row
    // behind.
    QVariantMap current = currentValues(pvKompId, head().dokKuup);
    TPvAktRida& row = addRow();
    row.pvKompId = pvKompId;
    row.current = current;
    for (const QString& c : revaluedColumns())
        if (!current.value(c).isNull())
            row.values.insert(c, current.value(c));
    return row;
}

QString TdmPvAktYmberH::DisplayText(const TPvAktRida& row, const QString& column) {
    std::optional<zq::Decimal> v = decimalOf(row.values.value(column));
    if (!v)
        v = decimalOf(row.current.value(column));
    if (!v)
        return {};
    return zq::db::formatNumber(displayFormat(column), *v);
}

// A value set where the current one is missing also counts as a change: with no current figure 50
// is marked, with a current 50 it is not.
QString TdmPvAktYmberH::Mark(const TPvAktRida& row, const QString& column) {
    const std::optional<zq::Decimal> v = decimalOf(row.values.value(column));
    if (!v)
        return {};
    const std::optional<zq::Decimal> now = decimalOf(row.current.value(column));
    return now && *now == *v ? QString() : QStringLiteral("!");
}

// With a current 100 a typed 100 is removed and a typed 120 stays.
void TdmPvAktYmberH::ClearUnchanged(TPvAktRida& row) {
    for (const QString& c : revaluedColumns()) {
        const std::optional<zq::Decimal> v = decimalOf(row.values.value(c));
        if (!v) {
            row.values.remove(c);
            continue;
        }
        const std::optional<zq::Decimal> now = decimalOf(row.current.value(c));
        if (now && *now == *v)
            row.values.remove(c);
    }
}

void TdmPvAktYmberH::afterLoad() {
    for (TPvAktRida& row : rows())
        if (row.pvKompId > 0)
            row.current = currentValues(row.pvKompId, {});
}

// The check and the clearing share one loop, so rows ahead of a refused one are already cleared
// when the error is thrown.
void TdmPvAktYmberH::beforeSave() {
    for (TPvAktRida& row : rows()) {
        if (row.pvKompId == 0)
            throw EZQError(_("Akti real puudub põhivara komponent"));
        ClearUnchanged(row);
    }
}

} // namespace zq::assets
