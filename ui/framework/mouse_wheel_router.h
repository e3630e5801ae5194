#pragma once

#include <QObject>

class QWheelEvent;

namespace zq::ui {

// A window that handles the wheel in its own way sets this property (true)
// on itself; the router then leaves every wheel turn over it alone.
inline constexpr char kOwnMouseWheelProperty[] = "zqOwnMouseWheel";

// Gives each kind of control a wheel action of its own. Qt already sends the
// wheel to the widget under the pointer; this adds what users of the old
// desktop programs expect there:
//   - a scroll bar scrolls one line; the vertical bar of a grid that does not
//     have the focus pages it instead;
//   - a grid over an editable dataset moves the dataset one row (never past
//     its last row, so no new row is appended); a read-only grid gets the
//     arrow keys;
//   - a memo that does not have the focus scrolls one line (a focused one is
//     left to itself);
//   - a tab widget shows the next or previous visible page;
//   - a calendar moves its date by one day;
//   - any other control gets the arrow keys; a key nobody takes leaves the
//     wheel to Qt.
// Returns whether the turn was used ("handled"); the receiver is the widget
// Qt delivers the event to.
bool RouteMouseWheel(QObject* receiver, QWheelEvent& event);

// The application-wide filter over RouteMouseWheel: made by a program's
// start-up, it installs itself on the application and stops when destroyed.
class TMouseWheelRouter : public QObject {
public:
    explicit TMouseWheelRouter(QObject* application);
    ~TMouseWheelRouter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_application;
    // The turn the router declined: Qt passes it on to the parents, which
    // should then get Qt's own handling, not a second try.
    const QEvent* m_declined = nullptr;
    quint64 m_declinedAt = 0;
};

} // namespace zq::ui
