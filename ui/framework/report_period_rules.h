#pragma once

#include <QDate>
#include <QString>

namespace zq::ui {

// The keywords a period menu item gives a date pair and its comparison pair:
// start k, end k + s, comparison start k + s + 1, comparison end k + 2s + 1,
// where s is 0 for the day items (k from 1 to 4) and 1 for the others. So
// "kuu" (11) gives KUU_ALGUS / KUU_LOPP and EELM_KUU_ALGUS / EELM_KUU_LOPP.
struct PeriodKeywords {
    int start = 0;
    int end = 0;
    int compareStart = 0;
    int compareEnd = 0;
};
PeriodKeywords periodKeywords(int itemTag);

// The fixed period of a year menu item: a negative tag -(year * 100 + m) is
// January to the end of month m, compared with the same months a year
// earlier; year * 100 is the whole year, compared with the year before;
// year * 100 + m one month, compared with the month before.
struct FixedPeriod {
    QDate start, end, compareStart, compareEnd;
};
FixedPeriod yearMenuPeriod(int tag);

// Captions of the year menu items: the year, "2021.03" for a month, and
// "2021.01-2021.03" for the range to March.
QString yearMenuMonthCaption(int year, int month);
QString yearMenuRangeCaption(int year, int lastMonth);

} // namespace zq::ui
