#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

namespace zq::payroll {

// Working-time arithmetic holds a date and time as a count of days with the
// time of day as the fraction (the Julian day number plus the part of the
// day), so that lengths are differences and the day of a value is its whole
// part, free of time zones and daylight saving.
double paevadeks(const QDateTime& value);
double paevadeks(const QDate& date, const QTime& time = QTime(0, 0));
double paevaOsaks(const QTime& time);
QDateTime ajaks(double days);
qint64 paevNr(double days);
QDate paevKuupaevaks(qint64 day);

// Splits the part of one schedule day from algus to lopp (times of day,
// 0 to 1) by the time-of-day boundaries of the jurisdiction code: before
// the night end it is night time, then day time up to the evening start,
// evening time up to the night start and night time again to the end.
struct TPaevaJaotus {
    double oo = 0;
    double paev = 0;
    double ohtu = 0;
};
TPaevaJaotus jaotaPaevaOsa(double algus, double lopp, int jurKood);

// The day numbers of a schedule description row: ";" and blanks separate,
// an item twice in one row counts once, anything but a whole number above
// 0 is passed over. In the order they are written.
std::vector<int> tgPaevaNumbrid(const QString& text);

} // namespace zq::payroll
