#pragma once

// The date helpers the depreciation computation's files share (private to
// assets/data).

#include <QDate>
#include <QString>

namespace zq::assets::amordi {

inline QDate monthStart(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
inline QDate monthEnd(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}
// The short date of the run's messages.
inline QString shortDate(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace zq::assets::amordi
