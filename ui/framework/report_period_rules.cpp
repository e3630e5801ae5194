/*
 * Turns menu item numbers into keyword numbers or calendar dates by plain arithmetic and formats
 * the matching captions, keeping no state.
 */
#include "ui/framework/report_period_rules.h"

namespace zq::ui {

PeriodKeywords periodKeywords(int k) {
    // Item 2 gives 2, 2, 3, 3, while item 11 gives 11, 12, 13, 14.
    const int s = k >= 1 && k <= 4 ? 0 : 1;
    return {k, k + s, k + s + 1, k + 2 * s + 1};
}

namespace {

QDate monthEnd(int year, int month) {
    const QDate first(year, month, 1);
    return QDate(year, month, first.daysInMonth());
}

} // namespace

FixedPeriod yearMenuPeriod(int tag) {
    if (tag < 0) {
        const int year = -tag / 100;
        const int last = -tag % 100;
        // Each year gets its own month end: -202002 runs to 29 February 2020 but compares up to 28
        // February 2019.
        return {QDate(year, 1, 1), monthEnd(year, last), QDate(year - 1, 1, 1), monthEnd(year - 1, last)};
    }
    const int year = tag / 100;
    const int month = tag % 100;
    if (month == 0)
        return {QDate(year, 1, 1), QDate(year, 12, 31), QDate(year - 1, 1, 1), QDate(year - 1, 12, 31)};
    // Stepping back by date crosses the year: 202101 compares with December 2020.
    const QDate prev = QDate(year, month, 1).addMonths(-1);
    return {QDate(year, month, 1), monthEnd(year, month), prev, monthEnd(prev.year(), prev.month())};
}

QString yearMenuMonthCaption(int year, int month) {
    return QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString yearMenuRangeCaption(int year, int lastMonth) {
    return QStringLiteral("%1.01-%1.%2").arg(year).arg(lastMonth, 2, 10, QLatin1Char('0'));
}

} // namespace zq::ui
