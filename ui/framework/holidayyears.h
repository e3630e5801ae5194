#pragma once

#include <QDate>
#include <QList>

#include <cstdint>
#include <functional>

namespace zq::ui {

// The public holidays of the company's country between two days (both
// included); the main data module's GetPyhad answers it.
using THolidaySource = std::function<QList<QDate>(const QDate& from, const QDate& to)>;

// The holidays a calendar shows in bold, loaded one year at a time as the
// calendar pages through the years. MinYear and MaxYear bound the years
// loaded (0 while none is); a year inside them is not asked again.
class THolidayYears {
public:
    explicit THolidayYears(THolidaySource source = {});

    // Appends the year's holidays unless the year lies within the loaded span.
    void loadYear(int year);
    // Bit n - 1 set for day n of the month that is a holiday (the year is
    // loaded first).
    std::uint32_t monthBoldMask(int year, int month);

    std::uint16_t MinYear = 0;
    std::uint16_t MaxYear = 0;
    QList<QDate> Dates;

private:
    THolidaySource m_source;
};

// How the calendar keys move the chosen date.
enum class TCalendarMove {
    DayBack,
    DayForward,
    WeekBack,
    WeekForward,
    MonthBack,
    MonthForward,
    YearBack,
    YearForward
};

// The date a calendar key leads to. Days and weeks step by 1 and 7 days;
// months and years keep the day of the month, lowered until the date exists
// (31 March a month back is the last day of February). A null date stays null.
QDate calendarMoveDate(const QDate& date, TCalendarMove move);

} // namespace zq::ui
