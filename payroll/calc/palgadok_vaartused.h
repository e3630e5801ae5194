#pragma once

// The values the payroll documents bind and read: empty texts, missing ids
// and invalid dates as NULL, amounts as decimals of four places.

#include "core/db/decimal.h"
#include "core/db/query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace zq::payroll::dokvaartus {

// The text without its surrounding blanks; NULL when nothing is left.
inline QVariant textOrNull(const QString& s) {
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}
inline QVariant idOrNull(int id) {
    return id > 0 ? QVariant(id) : QVariant();
}
inline QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}
inline QVariant decOrNull(const std::optional<zq::Decimal>& d) {
    return d ? d->toVariant() : QVariant();
}
// A stored amount; 0 (four places) for NULL.
inline zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal(0, 4));
}
inline std::optional<zq::Decimal> decOpt(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return zq::Decimal::fromVariant(v);
}

// A stored number for a formula: 0 for NULL, a decimal exactly as it is.
inline double asNumber(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (auto d = zq::Decimal::fromVariant(v))
        return d->toDouble();
    return v.toDouble();
}

// The dimensions of a row (its object classes, project and contract) on
// the statement's :O1, :O2, :O3, :P and :L.
template <class TRida> void bindDimensions(zq::db::Query& q, const TRida& r) {
    q.setParam(QStringLiteral("O1"), textOrNull(r.objKl));
    q.setParam(QStringLiteral("O2"), textOrNull(r.objKl2));
    q.setParam(QStringLiteral("O3"), textOrNull(r.objKl3));
    q.setParam(QStringLiteral("P"), idOrNull(r.projektId));
    q.setParam(QStringLiteral("L"), idOrNull(r.lepingId));
}

} // namespace zq::payroll::dokvaartus
