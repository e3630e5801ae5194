#pragma once

#include "ui/framework/holidayyears.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QKeyEvent;
class QPushButton;

namespace zq::db {
class TMonthCalendarFix;
}

namespace zq::ui {

// Picks a date on a month calendar with week numbers that shows the public
// holidays in bold. Enter is OK and Esc Cancel; the arrows move a day or a
// week, Page Up / Page Down a month (with Ctrl a year). OK and a double click
// give the chosen day (no time of day) to the target.
class TdlgCalendar : public QDialog {
    Q_OBJECT
public:
    // target may be null; a null or invalid target date shows today.
    TdlgCalendar(QWidget* owner, QDate* target, THolidaySource holidays = {});
    explicit TdlgCalendar(QWidget* owner, THolidaySource holidays = {});

    // Shows the dialog modally for a start date (a date-time's day counts);
    // the chosen date after OK, nullopt otherwise.
    static std::optional<QDate> pickDate(QWidget* owner, const QDateTime& start,
                                         THolidaySource holidays = {});

    THolidayYears& holidays() { return m_holidays; }
    QDate date() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    zq::db::TMonthCalendarFix* MonthCalendar1 = nullptr;

    QWidget* Panel1 = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

    void build();
    void bOkClick();
    bool FormKeyDown(QKeyEvent& event);

    THolidayYears m_holidays;
    QDate* Target = nullptr;
};

} // namespace zq::ui
