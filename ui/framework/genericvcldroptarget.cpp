/*
 * Binds one widget at a time as a drop target by filtering the events of that widget and its
 * viewport. Binding saves each widget's accept-drops setting and turns it on; release() puts the
 * settings back, on rebinding as well as on destruction. While bound, drag events are turned into
 * the virtual calls with screen coordinates, and the result of each call is passed back to the
 * drag source through the event.
 */
#include "ui/framework/genericvcldroptarget.h"

#include "ui/framework/slot_guard.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

#include <algorithm>

namespace zq::ui {

TGenericVCLDropTarget::TGenericVCLDropTarget(QObject* parent)
    : QObject(parent) {}

TGenericVCLDropTarget::~TGenericVCLDropTarget() {
    release();
}

QList<QWidget*> TGenericVCLDropTarget::dropWidgets(QWidget* control) const {
    QList<QWidget*> widgets{control};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control); area && area->viewport())
        widgets << area->viewport();
    return widgets;
}

void TGenericVCLDropTarget::release() {
    for (const Watched& w : std::as_const(m_watched)) {
        // The pointer is null once the widget has been deleted, for example a viewport replaced
        // during the binding.
        if (!w.widget)
            continue;
        w.widget->removeEventFilter(this);
        w.widget->setAcceptDrops(w.acceptedDrops);
    }
    m_watched.clear();
    // Otherwise the later destruction of a released control would clear the binding of its
    // successor.
    QObject::disconnect(m_targetGone);
    m_registered = false;
}

void TGenericVCLDropTarget::SetDropTarget(QWidget* control) {
    if (m_registered && m_target && m_target == control)
        return;
    if (m_registered)
        release();
    m_target = control;
    if (!control)
        return;
    const QList<QWidget*> widgets = dropWidgets(control);
    for (QWidget* widget : widgets) {
        // The old setting has to be read before the next line overwrites it, or release() could
        // not restore it.
        m_watched.append({widget, widget->acceptDrops()});
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
    // A control that goes leaves the target unbound.
    m_targetGone = connect(control, &QObject::destroyed, this, [this] {
        // Only the bookkeeping is dropped: destroyed comes from the QObject destructor, when the
        // control is no longer a usable widget.
        m_watched.clear();
        m_registered = false;
    });
    m_registered = true;
}

namespace {

TDropShift shiftOf(const QDropEvent* e) {
    return {e->modifiers(), e->buttons()};
}

QPoint screenPoint(QObject* watched, const QDropEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const QPoint local = e->position().toPoint();
    return widget ? widget->mapToGlobal(local) : local;
}

// The answer to the source: the action it proposed, or a refusal.
void answer(QDropEvent* e, bool taken, Qt::DropAction effect) {
    if (taken && effect != Qt::IgnoreAction) {
        // The action may differ from the proposed one, so it is set explicitly;
        // acceptProposedAction() would put the source's proposal back.
        e->setDropAction(effect);
        e->accept();
    } else {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    }
}

} // namespace

bool TGenericVCLDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = std::any_of(m_watched.cbegin(), m_watched.cend(),
                                  [watched](const Watched& w) { return w.widget == watched; });
    if (!ours)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        Qt::DropAction effect = e->proposedAction();
        // Starts as a refusal, so the drag is accepted only if the call returns true. Returning
        // true from the filter then keeps the widget's own drag handling from seeing the event.
        bool taken = false;
        runGuarded([&] { taken = DragEnter(e->mimeData(), shiftOf(e), screenPoint(watched, e), effect); });
        answer(e, taken, effect);
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        Qt::DropAction effect = e->proposedAction();
        bool taken = false;
        runGuarded([&] { taken = DragOver(shiftOf(e), screenPoint(watched, e), effect); });
        answer(e, taken, effect);
        return true;
    }
    case QEvent::DragLeave:
        runGuarded([&] { DragLeave(); });
        event->accept();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        Qt::DropAction effect = e->proposedAction();
        bool taken = false;
        runGuarded([&] { taken = Drop(e->mimeData(), shiftOf(e), screenPoint(watched, e), effect); });
        answer(e, taken, effect);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace zq::ui
