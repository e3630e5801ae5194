#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The text forms of dates, times and numbers in XML documents, read and
// written the same whatever the user's regional settings: "yyyy-MM-dd",
// "yyyy-MM-ddThh:mm:ss" and numbers with a full stop as decimal separator.
// Texts are trimmed first; an empty text reads as the null value. A text
// with non-digits where digits belong, or digits that are no date or time
// (month 13, hour 25), raises EZQError naming the text.
namespace zq::ui {

// The year from characters 1-4, the month from 6-7, the day from 9-10; the
// separators between them are not read ("2024/05/31" is 31.05.2024).
QDate XmlStrToDate(const QString& text);
// Hours from characters 1-2, minutes from 4-5, seconds from 7-8.
QTime XmlStrToTime(const QString& text);
// The date of the first 10 characters; when there are more, the time of the
// 10 from the 12th ("T" or a blank before it is not read, nor anything after
// the seconds such as a fraction or a time zone). A date alone is midnight.
// The value is the local wall clock; a time the clock skips at the spring
// change becomes the same time an hour later, as QDateTime keeps it.
QDateTime XmlStrToDateTime(const QString& text);
// Empty for the null date and for day 0 (30.12.1899), else "yyyy-MM-dd".
QString DateToXmlStr(const QDate& date);
// Empty when the date part is null or day 0, else "yyyy-MM-ddThh:mm:ss"
// (24-hour clock, no fraction, no zone).
QString DateTimeToXmlStr(const QDateTime& value);

// A number with "." as decimal separator; commas (thousands separators) are
// dropped. Empty gives 0.
double XmlStrToFloat(const QString& text);
// The number rounded half away from zero to decimals places and written with
// "." and no thousands separators: with fixed exactly that many places,
// otherwise without trailing zeros (and without the "." when none is left).
QString FloatToXmlStr(double value, int decimals, bool fixed);

// The same for amounts, exactly.
zq::Decimal XmlStrToDecimal(const QString& text);
QString DecimalToXmlStr(const zq::Decimal& value, int decimals, bool fixed);

} // namespace zq::ui
