#include "ui/framework/window_placement.h"

#include "ui/framework/savecomplist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zq::ui {

namespace {

constexpr char kPlaced[] = "zqFirstPlacementDone";
constexpr char kRestored[] = "zqPlacementRestored";

QMdiSubWindow* mdiFrameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// The window a dialog belongs over: its owner's window, else the program's
// visible main window.
QWidget* ownerWindowOf(QWidget* form) {
    if (QWidget* owner = form->parentWidget(); owner && owner->window()->isVisible())
        return owner->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form && qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// Layouts cache the hints of their items: every one between the grids and
// the window must ask again.
void invalidateLayouts(QWidget* form) {
    for (QWidget* w : form->findChildren<QWidget*>())
        w->updateGeometry();
    for (QLayout* layout : form->findChildren<QLayout*>())
        layout->invalidate();
    if (QLayout* layout = form->layout())
        layout->invalidate();
}

// The layout's size hint with the grids asking for all their columns and
// rows instead of a scroll area's fixed guess.
QSize contentSizeHint(QWidget* form) {
    std::vector<QAbstractItemView*> grids;
    for (QAbstractItemView* grid : form->findChildren<QAbstractItemView*>())
        if (grid->sizeAdjustPolicy() == QAbstractScrollArea::AdjustIgnored) {
            grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
            grids.push_back(grid);
        }
    invalidateLayouts(form);
    const QSize hint = form->sizeHint();
    for (QAbstractItemView* grid : grids)
        grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    invalidateLayouts(form);
    return hint;
}

QRect screenRoom(const QWidget* form, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize fittedSize(QWidget* form, const QSize& made, const QSize& room) {
    QSize want = made.expandedTo(form->sizeHint()).expandedTo(contentSizeHint(form));
    if (room.isValid())
        want = want.boundedTo(room);
    const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
    return want.expandedTo(least).boundedTo(form->maximumSize());
}

void placeMdiChild(QWidget* form, QMdiSubWindow* frame) {
    const QSize decoration = (frame->size() - form->size()).expandedTo(QSize(0, 0));
    QMdiArea* area = frame->mdiArea();
    const QSize room = area ? area->viewport()->size() - decoration : QSize();
    frame->resize(fittedSize(form, form->size(), room) + decoration);
    FitMDIChildIntoClient(frame, true);
}

void placeTopLevel(QWidget* form) {
    QWidget* owner = ownerWindowOf(form);
    const QRect screen = screenRoom(form, owner);
    QSize room = screen.size();
    if (owner)
        room = room.boundedTo(owner->size());
    // A window nobody sized has Qt's default size, not a size it was made with.
    const QSize made = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
    form->resize(fittedSize(form, made, room));
    const QRect over = owner ? owner->frameGeometry() : screen;
    QRect r(QPoint(), form->frameGeometry().size().expandedTo(form->size()));
    r.moveCenter(over.center());
    if (screen.isValid()) {
        r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() - r.width() + 1)));
        r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() - r.height() + 1)));
    }
    form->move(r.topLeft());
}

} // namespace

void PlaceNewWindow(QWidget* form) {
    if (!form || form->property(kPlaced).toBool())
        return;
    form->setProperty(kPlaced, true);
    if (form->property(kRestored).toBool())
        return;
    QMdiSubWindow* frame = mdiFrameOf(form);
    QWidget* window = frame ? static_cast<QWidget*>(frame) : form;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (frame)
        placeMdiChild(form, frame);
    else if (form->isWindow())
        placeTopLevel(form);
}

void MarkPlacementRestored(QWidget* form) {
    if (form)
        form->setProperty(kRestored, true);
}

} // namespace zq::ui
