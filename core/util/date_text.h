#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zq::util {

// Dates written out for the user. The numbers follow the short date format
// of the format settings and the month and day names are Estonian, whatever
// locale the operating system runs in (a C or English system locale would
// otherwise write "1 Nov 2026").

// The locale whose names every date text and calendar of the programs uses.
const QLocale& EstonianLocale();

// The Estonian name of the month 1 to 12 ("jaanuar" … "detsember"); empty
// for any other number.
QString MonthName(int month);

// The date in Qt's format letters with Estonian names for "MMM", "MMMM",
// "ddd" and "dddd"; empty for a null date.
QString FormatDateText(const QDate& date, const QString& format);

// The date in the short date format ("01.11.2026"); empty for a null date.
QString DateText(const QDate& date);

// The date in the short date format and the time as hours, minutes and
// seconds ("01.11.2026 14:05:09"); empty for a null value.
QString DateTimeText(const QDateTime& value);

} // namespace zq::util
