#include "ui/framework/window_placement.h"

#include "ui/framework/savecomplist.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zq::ui {

namespace {

constexpr char kPlaced[] = "zqFirstPlacementDone";
constexpr char kRestored[] = "zqPlacementRestored";
constexpr char kScrollPart[] = "zqScrollPart";
constexpr char kScrolled[] = "zqContentScrolls";

// Holds a window's content that its room cannot hold: it asks for the
// content's whole size, so that a window with room enough shows it all, and
// in a direction the room cannot hold it gives up the content's minimum,
// which then scrolls.
class TFitScrollArea : public QScrollArea {
public:
    TFitScrollArea(bool scrollsAcross, bool scrollsDown, QWidget* parent)
        : QScrollArea(parent)
        , m_across(scrollsAcross)
        , m_down(scrollsDown) {
        setObjectName(QStringLiteral("zqContentScrollArea"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }
    QSize sizeHint() const override {
        const QWidget* content = widget();
        return content ? content->sizeHint().expandedTo(content->minimumSize()) + bars()
                       : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QWidget* content = widget();
        if (!content)
            return QScrollArea::minimumSizeHint();
        const QSize least = content->minimumSizeHint().expandedTo(content->minimumSize()) + bars();
        const QSize small = QScrollArea::minimumSizeHint();
        return {m_across ? small.width() : least.width(), m_down ? small.height() : least.height()};
    }

private:
    QSize bars() const {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return {m_down ? bar : 0, m_across ? bar : 0};
    }
    bool m_across;
    bool m_down;
};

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

// The client area of the program's main window on the screen: the owner's
// when the owner is a main window, else the first shown main window's; empty
// when no main window shows one.
QRect mainWorkArea(const QWidget* form, const QWidget* owner) {
    QList<QWidget*> windows;
    if (owner && qobject_cast<const QMainWindow*>(owner))
        windows << const_cast<QWidget*>(owner);
    windows << QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w == form || !qobject_cast<QMainWindow*>(w) || !w->isVisible() || w->isMinimized())
            continue;
        for (QMdiArea* area : w->findChildren<QMdiArea*>())
            if (area->window() == w && area->isVisible()) {
                const QWidget* client = area->viewport();
                return {client->mapToGlobal(QPoint(0, 0)), client->size()};
            }
    }
    return {};
}

QSize leastSize(const QWidget* form) {
    return form->minimumSizeHint().expandedTo(form->minimumSize());
}

// Puts the window's scroll part, or all its content, into a scroll area when
// its layout needs more than the room, and lowers a minimum size that the
// room cannot hold.
void scrollWhenTooLarge(QWidget* form, const QSize& room) {
    if (!room.isValid() || form->property(kScrolled).toBool())
        return;
    const QSize least = leastSize(form);
    const bool across = least.width() > room.width();
    const bool down = least.height() > room.height();
    if (!across && !down)
        return;
    // Moving the widgets into the scroll area takes the focus from the one
    // that has it, or is to get it when the window is activated; the
    // user's place in the window stays.
    QPointer<QWidget> focused = form->window()->focusWidget();
    if (focused && !form->isAncestorOf(focused))
        focused = nullptr;
    auto* part = qobject_cast<QWidget*>(form->property(kScrollPart).value<QObject*>());
    QWidget* holder = part ? part->parentWidget() : nullptr;
    if (part && holder && holder->layout() && holder->layout()->indexOf(part) >= 0) {
        auto* scroll = new TFitScrollArea(across, down, holder);
        delete holder->layout()->replaceWidget(part, scroll);
        scroll->setWidget(part);
        // Made while the window shows: it shows at once, not on a later turn of the loop.
        scroll->show();
    } else if (QLayout* layout = form->layout()) {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("zqScrolledContent"));
        // The content takes the layout with the widgets it places.
        content->setLayout(layout);
        auto* scroll = new TFitScrollArea(across, down, form);
        scroll->setWidget(content);
        auto* outer = new QVBoxLayout(form);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        scroll->show();
    } else {
        return;
    }
    form->setProperty(kScrolled, true);
    form->setMinimumSize(form->minimumSize().boundedTo(room));
    invalidateLayouts(form);
    if (focused && form->window()->focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
}

QSize fittedSize(QWidget* form, const QSize& made, const QSize& room) {
    scrollWhenTooLarge(form, room);
    QSize want = made.expandedTo(form->sizeHint()).expandedTo(contentSizeHint(form));
    if (room.isValid())
        want = want.boundedTo(room);
    return want.expandedTo(leastSize(form)).boundedTo(form->maximumSize());
}

void placeMdiChild(QWidget* form, QMdiSubWindow* frame) {
    const QSize decoration = (frame->size() - form->size()).expandedTo(QSize(0, 0));
    QMdiArea* area = frame->mdiArea();
    const QSize room = area ? area->viewport()->size() - decoration : QSize();
    frame->resize(fittedSize(form, form->size(), room) + decoration);
    FitMDIChildIntoClient(frame, true);
}

void keepMdiChildInside(QWidget* form, QMdiSubWindow* frame) {
    const QSize decoration = (frame->size() - form->size()).expandedTo(QSize(0, 0));
    QMdiArea* area = frame->mdiArea();
    if (!area)
        return;
    const QSize room = area->viewport()->size() - decoration;
    scrollWhenTooLarge(form, room);
    frame->resize(form->size().boundedTo(room).expandedTo(leastSize(form)) + decoration);
    FitMDIChildIntoClient(frame, true);
}

QRect keptInside(QRect r, const QRect& bounds) {
    if (!bounds.isValid())
        return r;
    r.moveLeft(std::max(bounds.left(), std::min(r.left(), bounds.right() - r.width() + 1)));
    r.moveTop(std::max(bounds.top(), std::min(r.top(), bounds.bottom() - r.height() + 1)));
    return r;
}

void placeTopLevel(QWidget* form) {
    QWidget* owner = ownerWindowOf(form);
    const QRect screen = screenRoom(form, owner);
    QRect bounds = screen;
    if (const QRect work = mainWorkArea(form, owner); work.isValid())
        bounds = screen.isValid() ? work.intersected(screen) : work;
    // Before its first show the window's own frame is not known: the
    // owner's tells what the window system adds.
    QSize decoration;
    if (owner)
        decoration = (owner->frameGeometry().size() - owner->size()).expandedTo(QSize(0, 0));
    QSize room = bounds.isValid() ? bounds.size() - decoration : QSize();
    // A window nobody sized has Qt's default size, not a size it was made with.
    const QSize made = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
    form->resize(fittedSize(form, made, room));
    const QRect over = owner ? owner->frameGeometry() : bounds;
    QRect r(QPoint(), form->frameGeometry().size().expandedTo(form->size() + decoration));
    r.moveCenter(over.center());
    r = keptInside(keptInside(r, bounds), screen);
    form->move(r.topLeft());
}

// Gives each child window of an area its first size and place when it is
// first shown, and lets the keys its controls take win over the mnemonics
// of the main window's menu bar.
class TMdiChildWatcher : public QObject {
public:
    explicit TMdiChildWatcher(QMdiArea& area)
        : QObject(&area)
        , m_area(&area)
        , m_client(area.viewport()) {
        setObjectName(QStringLiteral("zqMdiChildWatcher"));
        m_client->installEventFilter(this);
        // A child window that becomes active comes wholly into the client area.
        connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
            if (!frame || frame == m_lastActive)
                return;
            m_lastActive = frame;
            FitMDIChildIntoClient(frame, true);
        });
        // Programs change their menu bar with the open company: every bar
        // the main window gets is watched.
        if (QWidget* main = area.window(); main && main != &area) {
            main->installEventFilter(this);
            for (QMenuBar* bar : main->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
                bar->installEventFilter(this);
        }
        // The main window's own shortcuts (its menu items' keys) come to
        // their actions, which the programs make and remake with the
        // company: they are met where every shortcut passes.
        new TShortcutGate(*this);
    }

protected:
    // A mnemonic of the menu bar pressed in a child window goes to the
    // focused control first, as the key press that the mnemonic took; the
    // menu opens only when no control there takes it.
    bool childWindowTakes(QEvent* event) {
        QPointer<QWidget> focus = QApplication::focusWidget();
        if (!focus || !m_area || !m_area->isAncestorOf(focus) || QApplication::activePopupWidget())
            return false;
        const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
        if (keys.count() != 1)
            return false;
        const QKeyCombination key = keys[0];
        // Without its text, so that no edit takes the letter as typed. A key
        // press sent by the program is offered to the shortcuts first: the
        // control's own filter, put first, keeps it from them.
        QKeyEvent probe(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        m_probing = true;
        focus->installEventFilter(this);
        QCoreApplication::sendEvent(focus, &probe);
        if (focus)
            focus->removeEventFilter(this);
        m_probing = false;
        return probe.isAccepted();
    }

    // A shortcut of the main window itself: an action or shortcut object
    // whose widgets are all outside the client area (a child window's own
    // keys are its own business).
    bool ownedByMainWindow(QObject* watched) const {
        if (!m_area)
            return false;
        QWidget* main = m_area->window();
        auto outsideArea = [&](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w)
                return true;
            if (auto* menu = qobject_cast<QMenu*>(w); menu && !menu->isVisible())
                w = menu->parentWidget() ? menu->parentWidget() : w;
            return w->window() == main && w != m_area && !m_area->isAncestorOf(w);
        };
        if (auto* action = qobject_cast<QAction*>(watched)) {
            const QList<QObject*> objects = action->associatedObjects();
            if (objects.isEmpty())
                return outsideArea(action->parent());
            return std::all_of(objects.begin(), objects.end(), outsideArea);
        }
        if (auto* shortcut = qobject_cast<QShortcut*>(watched))
            return outsideArea(shortcut->parent());
        return false;
    }

    // Meets every shortcut of the application on its way to its action.
    class TShortcutGate : public QObject {
    public:
        explicit TShortcutGate(TMdiChildWatcher& watcher)
            : QObject(&watcher)
            , m_watcher(watcher) {
            if (QCoreApplication* app = QCoreApplication::instance())
                app->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Shortcut || qobject_cast<QMenuBar*>(watched) ||
                !m_watcher.ownedByMainWindow(watched))
                return false;
            // A text field's editing keys have already kept theirs from the
            // shortcuts; the rest of its keys (Ctrl+U clearing the line
            // where the platform says so) leave the menu's.
            if (isTextEntry(QApplication::focusWidget()))
                return m_watcher.m_probing;
            return m_watcher.m_probing || m_watcher.childWindowTakes(event);
        }
        static bool isTextEntry(const QWidget* w) {
            if (const auto* combo = qobject_cast<const QComboBox*>(w))
                return combo->isEditable();
            return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
                   qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
        }

    private:
        TMdiChildWatcher& m_watcher;
    };

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_probing && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Shortcut && qobject_cast<QMenuBar*>(watched))
            return m_probing || childWindowTakes(event) || QObject::eventFilter(watched, event);
        if (watched != m_client && event->type() == QEvent::ChildPolished) {
            if (auto* bar = qobject_cast<QMenuBar*>(static_cast<QChildEvent*>(event)->child())) {
                bar->removeEventFilter(this);
                bar->installEventFilter(this);
            }
        } else if (watched == m_client && event->type() == QEvent::ChildPolished) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                frame->installEventFilter(this);
        } else if (event->type() == QEvent::Show) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(watched)) {
                frame->removeEventFilter(this);
                // The opener fills the window right after showing it: its
                // first size waits for that content.
                QPointer<QMdiSubWindow> shown(frame);
                QTimer::singleShot(0, frame, [shown] {
                    if (shown && shown->widget())
                        PlaceNewWindow(shown->widget());
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMdiArea> m_area;
    QWidget* m_client;
    QPointer<QMdiSubWindow> m_lastActive;
    bool m_probing = false;
};

// Places each top-level dialog of the application on its first show, after
// the dialog has handled that show itself: the show is handed to the dialog
// here, then placed, and goes no further.
class TDialogWatcher : public QObject {
public:
    TDialogWatcher() { setObjectName(QStringLiteral("zqDialogWatcher")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->property(kPlaced).toBool() ||
            m_showing.contains(dialog))
            return false;
        QPointer<QDialog> shown(dialog);
        m_showing.append(dialog);
        QShowEvent own;
        QCoreApplication::sendEvent(dialog, &own);
        m_showing.removeAll(dialog);
        if (shown)
            PlaceNewWindow(shown);
        return true;
    }

private:
    QList<QObject*> m_showing;
};

} // namespace

TDialogPlacementScope::TDialogPlacementScope() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        m_watcher = new TDialogWatcher;
        app->installEventFilter(m_watcher);
    }
}

TDialogPlacementScope::~TDialogPlacementScope() {
    delete m_watcher;
}

void PlaceNewWindow(QWidget* form) {
    if (!form || form->property(kPlaced).toBool())
        return;
    form->setProperty(kPlaced, true);
    QMdiSubWindow* frame = mdiFrameOf(form);
    QWidget* window = frame ? static_cast<QWidget*>(frame) : form;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (form->property(kRestored).toBool()) {
        // A place kept from a larger client area still comes wholly into this one.
        if (frame)
            keepMdiChildInside(form, frame);
        return;
    }
    if (frame)
        placeMdiChild(form, frame);
    else if (form->isWindow())
        placeTopLevel(form);
}

void MarkPlacementRestored(QWidget* form) {
    if (form)
        form->setProperty(kRestored, true);
}

void SetScrollPart(QWidget* form, QWidget* part) {
    if (form)
        form->setProperty(kScrollPart, QVariant::fromValue<QObject*>(part));
}

void WatchMdiChildren(QMdiArea& area) {
    if (!area.findChild<QObject*>(QStringLiteral("zqMdiChildWatcher"), Qt::FindDirectChildrenOnly))
        new TMdiChildWatcher(area);
}

} // namespace zq::ui
