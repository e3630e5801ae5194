#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QEvent;
class QMimeData;

namespace zq::ui {

// The keys and mouse buttons held while a drag moves over a target.
struct TDropShift {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
};

// Makes one widget a drop target of the desktop's drag and drop and turns
// the drag events it receives into the four calls below. The widget stays
// the caller's; when it goes, the target is simply unbound. Widgets with a
// viewport (lists, grids, memos) receive drags on the viewport, so that is
// watched too.
class TGenericVCLDropTarget : public QObject {
    Q_OBJECT
public:
    explicit TGenericVCLDropTarget(QObject* parent = nullptr);
    ~TGenericVCLDropTarget() override;

    QWidget* TargetControl() const { return m_target; }
    bool Registered() const { return m_registered; }
    // Binds the target to control (nullptr: to nothing), releasing the one
    // bound before. Binding the bound control again changes nothing.
    void SetDropTarget(QWidget* control);

protected:
    // The calls of one drag: DragEnter, any number of DragOver, then Drop or
    // DragLeave. effect comes in as the action the source proposes; a call
    // that refuses sets it to Qt::IgnoreAction. The point is on the screen.
    // false: the drag (or drop) is not taken.
    virtual bool DragEnter(const QMimeData* data, TDropShift shift, QPoint point, Qt::DropAction& effect) = 0;
    virtual bool DragOver(TDropShift shift, QPoint point, Qt::DropAction& effect) = 0;
    virtual void DragLeave() = 0;
    virtual bool Drop(const QMimeData* data, TDropShift shift, QPoint point, Qt::DropAction& effect) = 0;

    // The widgets whose drag events belong to control.
    virtual QList<QWidget*> dropWidgets(QWidget* control) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    struct Watched {
        QPointer<QWidget> widget;
        bool acceptedDrops = false; // what the widget said before it was bound
    };
    QPointer<QWidget> m_target;
    QList<Watched> m_watched;
    QMetaObject::Connection m_targetGone;
    bool m_registered = false;
};

} // namespace zq::ui
