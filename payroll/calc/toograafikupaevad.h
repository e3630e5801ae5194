#pragma once

#include <QList>
#include <QStringList>

namespace zq::payroll {

// The day-number texts of a schedule description's rows (items separated by
// ";" or blanks) checked together: an item met again anywhere in the
// description refuses the row where it comes back. Items are compared as
// text, so "1" and "01" differ and "1..5" is one item; an empty item between
// two separators, before a leading one or after the last counts as an item,
// which refuses doubled and leading separators. Returns the indexes of the
// refused rows, none when the description is valid.
QList<int> korduvadPaevadeNumbrid(const QStringList& readPaevad);

} // namespace zq::payroll
