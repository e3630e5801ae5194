/*
 * Gathers holiday dates from a source function, turns them into a bit mask for one month, and
 * works out where a calendar key moves a date. monthBoldMask loads the year through loadYear
 * before it scans Dates, so its caller needs no loading step of its own; calendarMoveDate uses
 * none of that state.
 */
#include "ui/framework/holidayyears.h"

#include <utility>

namespace zq::ui {

THolidayYears::THolidayYears(THolidaySource source)
    : m_source(std::move(source)) {}

void THolidayYears::loadYear(int year) {
    if (MaxYear != 0 && year >= MinYear && year <= MaxYear)
        return;
    // An empty source adds no dates, yet the year still widens the span below.
    if (m_source)
        Dates += m_source(QDate(year, 1, 1), QDate(year, 12, 31));
    if (MinYear == 0 || MinYear > year)
        MinYear = std::uint16_t(year);
    if (MaxYear < year)
        MaxYear = std::uint16_t(year);
}

std::uint32_t THolidayYears::monthBoldMask(int year, int month) {
    loadYear(year);
    std::uint32_t mask = 0;
    // Dates can hold several years, so year and month are both compared; day 31 sets bit 30.
    for (const QDate& d : std::as_const(Dates))
        if (d.year() == year && d.month() == month)
            mask |= std::uint32_t(1) << (d.day() - 1);
    return mask;
}

namespace {

QDate sameDayInMonth(const QDate& date, int months) {
    // Stepping from the first keeps the month exact: 29 February 2024 plus 12 gives 1 February
    // 2025, then min(29, 28) = 28.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    return QDate(first.year(), first.month(), qMin(date.day(), first.daysInMonth()));
}

} // namespace

QDate calendarMoveDate(const QDate& date, TCalendarMove move) {
    if (!date.isValid())
        return {};
    switch (move) {
    case TCalendarMove::DayBack:
        return date.addDays(-1);
    case TCalendarMove::DayForward:
        return date.addDays(1);
    case TCalendarMove::WeekBack:
        return date.addDays(-7);
    case TCalendarMove::WeekForward:
        return date.addDays(7);
    case TCalendarMove::MonthBack:
        return sameDayInMonth(date, -1);
    case TCalendarMove::MonthForward:
        return sameDayInMonth(date, 1);
    case TCalendarMove::YearBack:
        return sameDayInMonth(date, -12);
    case TCalendarMove::YearForward:
        return sameDayInMonth(date, 12);
    }
    return date;
}

} // namespace zq::ui
