#pragma once

#include <QCalendarWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace zq::db {

class TMonthCalendarFix;
// OnGetMonthInfo: bit n - 1 of boldMask set shows day n of the month in bold.
using TGetMonthInfo = std::function<void(TMonthCalendarFix& sender, std::uint16_t year, std::uint16_t month,
                                         std::uint32_t& boldMask)>;
// Every key reaches the calendar's owner first; true consumes it.
using TCalendarKeyDown = std::function<bool(TMonthCalendarFix& sender, QKeyEvent& event)>;

// A month calendar that shows days in bold as OnGetMonthInfo says. When the
// shown page changes it asks for every month that has days on the page: the
// month shown and the partly shown months before and after it, starting with
// the earliest. The keys (arrows, Tab, Enter) go to OnKeyDown before the
// calendar, so a dialog can take Enter and the page keys.
class TMonthCalendarFix : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TMonthCalendarFix(QWidget* parent = nullptr);

    TGetMonthInfo OnGetMonthInfo;
    TCalendarKeyDown OnKeyDown;

    // Asks for the day states of the shown months again.
    void refreshDayStates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void hookChildren();
    bool handleKey(QKeyEvent* event);

    // The key event the owner was offered last: a key the inner table leaves
    // comes up to the calendar as the same event and is not offered twice.
    const QEvent* m_offered = nullptr;
};

} // namespace zq::db
