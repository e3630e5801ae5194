/*
 * Turns each wheel event into one step of the control under the pointer. The application-wide
 * event filter passes the event to RouteMouseWheel, which reads the direction, resolves the
 * receiving widget to a whole control and picks a route. Scroll bars and grids come first, then
 * the window's opt-out property, then memos, tab widgets and calendars, with arrow keys as the
 * last resort. True consumes the event. False leaves it to Qt, and the filter remembers that event
 * so as not to route it a second time.
 */
#include "ui/framework/mouse_wheel_router.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"

#include <QAbstractProxyModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QWheelEvent>

namespace zq::ui {

namespace {

// The wheel turned towards the user, as the old programs read it: a delta
// of 0 or less.
bool isDown(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    // The vertical part decides unless it is 0: (0, -120) is down, (120, 0) falls back to x and is
    // up, (0, 0) counts as down.
    return (delta.y() != 0 ? delta.y() : delta.x()) <= 0;
}

// The result comes from the press alone, but the release follows even a refused press so that the
// target sees a complete key stroke. QApplication offers an ignored key to the parent widgets, so
// true can also mean that a parent took it.
bool sendKey(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    const bool taken = QApplication::sendEvent(target, &press) && press.isAccepted();
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return taken;
}

// Follows a chain of proxies, such as a sort proxy, down to its source; a chain that ends in
// another kind of model gives null.
zq::db::DataSetModel* dataSetModelOf(QAbstractItemModel* model) {
    while (model) {
        if (auto* m = qobject_cast<zq::db::DataSetModel*>(model))
            return m;
        auto* proxy = qobject_cast<QAbstractProxyModel*>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}

// A grid is a table view over a dataset.
zq::db::DataSetModel* gridModel(QWidget* w) {
    auto* view = qobject_cast<QTableView*>(w);
    return view ? dataSetModelOf(view->model()) : nullptr;
}

// The control the pointer is over, as the user sees it: a scroll area's
// viewport stands for its area, the parts of a calendar or a tab widget for
// the whole.
QWidget* controlOf(QWidget* w) {
    // The calendar's inner view and buttons are nested, so all ancestors are searched, and before
    // the viewport test, which would stop at the inner view.
    for (QWidget* up = w; up; up = up->parentWidget())
        if (auto* calendar = qobject_cast<QCalendarWidget*>(up))
            return calendar;
    // Only the tab widget's own bar stands for it; a wheel turn over a page's contents does not
    // change the page.
    if (auto* bar = qobject_cast<QTabBar*>(w))
        if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget()))
            return tabs;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w ? w->parentWidget() : nullptr))
        if (area->viewport() == w)
            return area;
    return w;
}

// Focus on a child counts too, such as an open cell editor inside a grid.
bool hasFocus(QWidget* w) {
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == w || w->isAncestorOf(focused));
}

// The scroll bar sits in a helper widget inside the scroll area, so the owner is searched upwards
// and not taken from the direct parent.
bool routeScrollBar(QScrollBar* bar, bool down) {
    QWidget* owner = bar->parentWidget();
    while (owner && !qobject_cast<QAbstractScrollArea*>(owner))
        owner = owner->parentWidget();
    if (owner && gridModel(owner) && bar->orientation() == Qt::Vertical && !hasFocus(owner)) {
        sendKey(owner, down ? Qt::Key_PageDown : Qt::Key_PageUp);
        return true;
    }
    bar->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
}

bool routeGrid(QTableView* grid, zq::db::DataSetModel& model, bool down) {
    zq::db::DataSet* ds = model.dataSet();
    // Without open data the wheel is left to Qt.
    if (!ds || !ds->isActive())
        return false;
    const bool editable =
        !model.isReadOnly() && grid->editTriggers() != QAbstractItemView::NoEditTriggers && ds->canModify();
    // True is returned even when the key changes nothing, for example on the last row, so Qt does
    // not scroll the view as well.
    if (!editable) {
        sendKey(grid, down ? Qt::Key_Down : Qt::Key_Up);
        return true;
    }
    // The dataset moves, not the view: an arrow key past the last row of an
    // editable grid would start a new row.
    if (down && !ds->eof())
        ds->next();
    else if (!down && !ds->bof())
        ds->prior();
    // recNo counts from 1 and model rows from 0: record 5 is row 4, and a recNo of 0 gives -1,
    // which is skipped. The current column is kept; without a current cell it is -1 and becomes 0.
    const int row = ds->recNo() - 1;
    if (row >= 0 && row < model.rowCount() && grid->currentIndex().row() != row)
        grid->setCurrentIndex(model.index(row, std::max(0, grid->currentIndex().column())));
    return true;
}

bool selectNextTab(QTabWidget* tabs, bool down) {
    const int step = down ? 1 : -1;
    // Hidden pages are stepped over and the ends do not wrap. With page 1 of 0 to 2 hidden, a turn
    // down on page 0 selects page 2, and another one changes nothing.
    for (int i = tabs->currentIndex() + step; i >= 0 && i < tabs->count(); i += step)
        if (tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            break;
        }
    return true;
}

bool scrollMemo(QAbstractScrollArea* memo, bool down) {
    if (hasFocus(memo))
        return false;
    memo->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
    return true;
}

} // namespace

bool RouteMouseWheel(QObject* receiver, QWheelEvent& event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    const bool down = isDown(event);
    if (auto* bar = qobject_cast<QScrollBar*>(widget))
        return routeScrollBar(bar, down);
    QWidget* control = controlOf(widget);
    if (zq::db::DataSetModel* model = gridModel(control))
        return routeGrid(static_cast<QTableView*>(control), *model, down);
    QWidget* form = control->window();
    // Scroll bars and grids have been routed by now, so the property affects only the kinds of
    // control below.
    if (form && form->property(kOwnMouseWheelProperty).toBool())
        return false;
    if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control))
        return scrollMemo(static_cast<QAbstractScrollArea*>(control), down);
    if (auto* tabs = qobject_cast<QTabWidget*>(control))
        return selectNextTab(tabs, down);
    if (auto* calendar = qobject_cast<QCalendarWidget*>(control)) {
        const QDate date = calendar->selectedDate().addDays(down ? 1 : -1);
        // A day outside the calendar's range is dropped, yet the turn still counts as used.
        if (date >= calendar->minimumDate() && date <= calendar->maximumDate())
            calendar->setSelectedDate(date);
        return true;
    }
    return sendKey(control, down ? Qt::Key_Down : Qt::Key_Up);
}

TMouseWheelRouter::TMouseWheelRouter(QObject* application)
    : m_application(application) {
    if (m_application)
        m_application->installEventFilter(this);
}

TMouseWheelRouter::~TMouseWheelRouter() {
    if (m_application)
        m_application->removeEventFilter(this);
}

bool TMouseWheelRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Both values must match, since a new event can be created at the address of one already
    // destroyed.
    if (event == m_declined && wheel->timestamp() == m_declinedAt)
        return false;
    if (RouteMouseWheel(watched, *wheel))
        return true;
    // The pointer is only compared and never followed, so it may outlive its event.
    m_declined = event;
    m_declinedAt = wheel->timestamp();
    return false;
}

} // namespace zq::ui
