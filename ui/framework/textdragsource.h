#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QEvent;
class QMimeData;
class QWidget;

namespace zq::ui {

// How a drag out of a window ended.
enum class DragResult { Dropped, Cancelled };

struct TDragOutcome {
    DragResult result = DragResult::Cancelled;
    Qt::DropAction effect = Qt::IgnoreAction; // what the receiver did
};

// Drags data from source to any window or program that takes one of its
// formats, until the user drops or cancels (Escape). Takes the data; each
// receiver reads its own copy of the bytes.
TDragOutcome DoDragDropData(QWidget* source, QMimeData* data, Qt::DropActions allowedEffects);
// One format with its bytes.
TDragOutcome DoDragDropMedium(QWidget* source, const QString& format, const QByteArray& bytes,
                              Qt::DropActions allowedEffects);
// Text, offered as text/plain only.
QMimeData* textDragData(const QString& text);
TDragOutcome DoDragDropText(QWidget* source, const QString& text, Qt::DropActions allowedEffects);

// Starts a text drag from a widget: the left mouse button pressed on it and
// moved the desktop's drag distance drags the text the provider gives then
// (nothing when it gives none), with copy and move allowed.
class TTextDragSource : public QObject {
    Q_OBJECT
public:
    using TextProvider = std::function<QString()>;
    TTextDragSource(QWidget* widget, TextProvider provider);

    // The outcome of the last drag started here.
    const TDragOutcome& lastOutcome() const { return m_last; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    TextProvider m_provider;
    QPoint m_pressAt;
    bool m_pressed = false;
    TDragOutcome m_last;
};

} // namespace zq::ui
