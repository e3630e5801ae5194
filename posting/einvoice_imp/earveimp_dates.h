#pragma once

#include <QDate>
#include <QString>

namespace zq::einvoice_imp {

// An invoice's date text (yyyy-MM-dd, maybe followed by a time): year, month
// and day at their places; empty or no date: none.
inline QDate dateOf(const QString& text) {
    return text.size() >= 10 ? QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

} // namespace zq::einvoice_imp
