#pragma once

// The values the payroll documents bind and read: empty texts, missing ids
// and invalid dates as NULL, amounts as decimals of four places.

#include "core/db/decimal.h"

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

} // namespace zq::payroll::dokvaartus
