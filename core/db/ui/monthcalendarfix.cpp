#include "core/db/ui/monthcalendarfix.h"

#include "core/util/date_text.h"
#include "core/util/exception_report.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTextCharFormat>

namespace zq::db {

TMonthCalendarFix::TMonthCalendarFix(QWidget* parent)
    : QCalendarWidget(parent) {
    // The month and day names of the header are Estonian on any system.
    setLocale(zq::util::EstonianLocale());
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { refreshDayStates(); });
    hookChildren();
}

void TMonthCalendarFix::hookChildren() {
    // The focus sits on the calendar's inner table; its keys pass here first.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        view->installEventFilter(this);
        view->setTabKeyNavigation(false);
    }
}

void TMonthCalendarFix::refreshDayStates() {
    // The day states of every month with days on the page are cleared, then
    // filled from the handler: the page shows up to six weeks, so the month
    // before and the month after may have days on it.
    const QDate shown(yearShown(), monthShown(), 1);
    const QDate first = shown.addMonths(-1);
    setDateTextFormat(QDate(), QTextCharFormat());
    if (!OnGetMonthInfo)
        return;
    try {
        for (int m = 0; m < 3; ++m) {
            const QDate month = first.addMonths(m);
            std::uint32_t mask = 0;
            OnGetMonthInfo(*this, std::uint16_t(month.year()), std::uint16_t(month.month()), mask);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            for (int day = 1; day <= month.daysInMonth() && day <= 32; ++day)
                if (mask & (std::uint32_t(1) << (day - 1)))
                    setDateTextFormat(QDate(month.year(), month.month(), day), bold);
        }
    } catch (...) {
        zq::util::reportCurrentException();
    }
}

bool TMonthCalendarFix::handleKey(QKeyEvent* event) {
    if (!OnKeyDown)
        return false;
    try {
        return OnKeyDown(*this, *event);
    } catch (...) {
        zq::util::reportCurrentException();
        return true;
    }
}

bool TMonthCalendarFix::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Enter and Tab belong to the calendar, not to a default button
            // or the focus chain.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab)
                event->accept();
        } else {
            m_offered = event;
            if (handleKey(key))
                return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        m_offered = nullptr;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

bool TMonthCalendarFix::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (event == m_offered) {
            m_offered = nullptr; // came up from the inner table, already offered
        } else if (handleKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QCalendarWidget::event(event);
}

} // namespace zq::db
