#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Display and edit formats as the data modules write them (the Delphi
// pattern language), with the separators of getFormatSettings().
namespace zq::db {

// Number patterns: up to three sections "positive;negative;zero"; "0" a
// required digit, "#" an optional one, "." the decimal separator, "," anywhere
// in the integer part groups thousands, quoted text and other characters are
// copied. Rounds half away from zero to the pattern's decimals, exactly.
// "#,##0.00" gives "1 234,50"; an empty pattern gives the plain number.
QString formatNumber(const QString& pattern, const Decimal& value);
QString formatNumber(const QString& pattern, double value);

// Date and time patterns: d dd ddd dddd, m mm mmm mmmm (minutes after h;
// mmm the short month name of the format settings, mmmm the Estonian name),
// yy yyyy, h hh, n nn, s ss, z zzz, "/" the date separator, ":" the time
// separator, quoted text copied.
QString formatDateTime(const QString& pattern, const QDateTime& value);

// The plain texts of numbers without a pattern: no grouping, the decimal
// separator of the settings, trailing zeros of the fraction dropped.
QString plainNumberText(const Decimal& value);
QString plainNumberText(double value);

} // namespace zq::db
