/*
 * Runs drags out of a widget and reports how they ended. The functions for text and for a single
 * format wrap their content as mime data and hand it to DoDragDropData, which runs the drag. The
 * event filter follows the left button on one widget and starts a text drag through the same path.
 */
#include "ui/framework/textdragsource.h"

#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace zq::ui {

TDragOutcome DoDragDropData(QWidget* source, QMimeData* data, Qt::DropActions allowedEffects) {
    // The drag owns the data; Qt frees the drag when it is over.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    TDragOutcome outcome;
    // exec returns only when the drag is over. A release where nothing takes the data also gives
    // IgnoreAction and so counts as Cancelled.
    outcome.effect = drag->exec(allowedEffects);
    outcome.result = outcome.effect == Qt::IgnoreAction ? DragResult::Cancelled : DragResult::Dropped;
    return outcome;
}

TDragOutcome DoDragDropMedium(QWidget* source, const QString& format, const QByteArray& bytes,
                              Qt::DropActions allowedEffects) {
    auto* data = new QMimeData;
    data->setData(format, bytes);
    return DoDragDropData(source, data, allowedEffects);
}

QMimeData* textDragData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

TDragOutcome DoDragDropText(QWidget* source, const QString& text, Qt::DropActions allowedEffects) {
    return DoDragDropData(source, textDragData(text), allowedEffects);
}

TTextDragSource::TTextDragSource(QWidget* widget, TextProvider provider)
    : QObject(widget)
    , m_widget(widget)
    , m_provider(std::move(provider)) {
    widget->installEventFilter(this);
}

bool TTextDragSource::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press of another button clears the flag, so it also calls off a drag that was about to
        // start.
        m_pressed = e->button() == Qt::LeftButton;
        m_pressAt = e->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a drag distance of 10, a move of 6 right and
        // 4 down starts the drag, 5 and 4 does not.
        if (!m_pressed || !(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            break;
        // Cleared before the drag, which handles events of its own and may swallow the button
        // release; a flag left set would let a later move start a second drag.
        m_pressed = false;
        runGuarded([&] {
            const QString text = m_provider ? m_provider() : QString();
            if (!text.isEmpty())
                m_last = DoDragDropText(m_widget, text, Qt::CopyAction | Qt::MoveAction);
        });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zq::ui
