/*
 * Lets the user pick one date in a modal calendar and hands it back through a pointer or as an
 * optional value. Both constructors call build() first, then select the start date and refresh the
 * bold days. Keys from the calendar and from the dialog itself meet in FormKeyDown, which
 * confirms, rejects or moves the selection. Confirming by key, button or activation ends in
 * bOkClick, which writes the target before it closes the dialog.
 */
#include "ui/framework/dlgcalendar.h"

#include "core/db/ui/monthcalendarfix.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zq::ui {

TdlgCalendar::TdlgCalendar(QWidget* owner, THolidaySource holidays)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , m_holidays(std::move(holidays)) {
    build();
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    MonthCalendar1->refreshDayStates();
}

// The target is kept as a plain pointer and written on OK, so it must outlive the dialog. After a
// cancel it keeps its old value.
TdlgCalendar::TdlgCalendar(QWidget* owner, QDate* target, THolidaySource holidays)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , m_holidays(std::move(holidays))
    , Target(target) {
    build();
    const QDate start = target && target->isValid() ? *target : QDate::currentDate();
    MonthCalendar1->setSelectedDate(start);
    MonthCalendar1->refreshDayStates();
}

void TdlgCalendar::build() {
    setObjectName(QStringLiteral("dlgCalendar"));
    setWindowTitle(QStringLiteral("Kalender"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(330, 186);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MonthCalendar1 = new zq::db::TMonthCalendarFix(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    MonthCalendar1->setGridVisible(false);
    // The calendar asks for the bold days of a month through this callback; the mask comes from
    // m_holidays, which the constructors fill before they call build().
    MonthCalendar1->OnGetMonthInfo = [this](zq::db::TMonthCalendarFix&, std::uint16_t year,
                                            std::uint16_t month, std::uint32_t& mask) {
        mask = m_holidays.monthBoldMask(year, month);
    };
    // The calendar has the focus, so it passes its keys to the same handler that keyPressEvent
    // uses.
    MonthCalendar1->OnKeyDown = [this](zq::db::TMonthCalendarFix&, QKeyEvent& e) { return FormKeyDown(e); };
    connectGuarded(MonthCalendar1, &QCalendarWidget::activated, this, &TdlgCalendar::bOkClick);
    layout->addWidget(MonthCalendar1, 1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(26);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(4, 1, 4, 1);
    buttons->addStretch(1);
    bOK = new QPushButton(QStringLiteral("&OK"), Panel1);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel = new QPushButton(zq::util::_("&Cancel"), Panel1);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter is
    // left to FormKeyDown.
    bOK->setAutoDefault(false);
    bCancel->setAutoDefault(false);
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    layout->addWidget(Panel1);
    connectGuarded(bOK, &QPushButton::clicked, this, &TdlgCalendar::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    MonthCalendar1->setFocus();
}

QDate TdlgCalendar::date() const {
    return MonthCalendar1->selectedDate();
}

std::optional<QDate> TdlgCalendar::pickDate(QWidget* owner, const QDateTime& start, THolidaySource holidays) {
    // The local date is both the start value and the target. An invalid start becomes a null date,
    // for which the constructor selects today.
    QDate chosen = start.isValid() ? start.date() : QDate();
    TdlgCalendar dlg(owner, &chosen, std::move(holidays));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

void TdlgCalendar::bOkClick() {
    if (Target)
        *Target = MonthCalendar1->selectedDate();
    accept();
}

bool TdlgCalendar::FormKeyDown(QKeyEvent& event) {
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    std::optional<TCalendarMove> move;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A key event does not come through connectGuarded, so the guard is put around the call
        // here.
        runGuarded([this] { bOkClick(); });
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Down:
        move = TCalendarMove::WeekForward;
        break;
    case Qt::Key_Up:
        move = TCalendarMove::WeekBack;
        break;
    case Qt::Key_Right:
        move = TCalendarMove::DayForward;
        break;
    case Qt::Key_Left:
        move = TCalendarMove::DayBack;
        break;
    case Qt::Key_PageUp:
        // Ctrl turns the month step into a year step; the arrow keys ignore it.
        move = ctrl ? TCalendarMove::YearBack : TCalendarMove::MonthBack;
        break;
    case Qt::Key_PageDown:
        move = ctrl ? TCalendarMove::YearForward : TCalendarMove::MonthForward;
        break;
    default:
        return false;
    }
    // The default branch has returned already, so move holds a value here. An invalid result
    // leaves the selection where it was, yet the key still counts as handled.
    const QDate next = calendarMoveDate(MonthCalendar1->selectedDate(), *move);
    if (next.isValid())
        MonthCalendar1->setSelectedDate(next);
    return true;
}

void TdlgCalendar::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(*event))
        QDialog::keyPressEvent(event);
}

} // namespace zq::ui
