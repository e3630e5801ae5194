/*
 * Shows the menus of the current MDI child in the main window's menu bar, in place of one marked
 * top-level action. MarkMenuMergePlace sets the mark, and MergeChildMenus attaches a merger to the
 * area that reacts to each change of the active subwindow. A merge first undoes the previous one,
 * then lends the child's actions to the main bar. The merger holds widgets and actions through
 * QPointer, since a child window may be destroyed while its menus are merged.
 */
#include "ui/framework/mdi_menu_merge.h"

#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace zq::ui {

namespace {

constexpr const char* kMergePlace = "zqMenuMergePlace";

class TChildMenuMerger : public QObject {
public:
    explicit TChildMenuMerger(QMdiArea& area)
        : QObject(&area)
        , m_area(&area) {
        setObjectName(QStringLiteral("zqChildMenuMerger"));
        // The area reports no active window while the program is not the
        // active one (a dialog is up); its current window still owns the menu.
        connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
            if (m_area)
                merge(m_area->currentSubWindow());
        });
    }

private:
    static QAction* placeOf(const QMenuBar& bar) {
        for (QAction* a : bar.actions())
            if (a->property(kMergePlace).toBool())
                return a;
        return nullptr;
    }

    void merge(QMdiSubWindow* frame) {
        QWidget* form = frame ? frame->widget() : nullptr;
        QMenuBar* own = form ? form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        // The same child is already merged into the same bar, so a repeated activation changes
        // nothing.
        if (own && own == m_ownBar && m_bar && m_bar == mainBar())
            return;
        // Must run before the search for the place: a merged bar no longer contains the marked
        // action, so placeOf would not find it.
        unmerge();
        QMenuBar* bar = mainBar();
        QAction* place = bar ? placeOf(*bar) : nullptr;
        if (!own || !place)
            return;
        QList<QAction*> tops;
        for (QAction* a : own->actions())
            if (a->menu() && a->isVisible())
                tops << a;
        // A child with no visible menus leaves the marked action standing.
        if (tops.isEmpty())
            return;
        const QList<QAction*> now = bar->actions();
        const qsizetype at = now.indexOf(place);
        // Remembers the right-hand neighbour for the way back: in File, Place, Help it is Help;
        // null means the place was last.
        m_next = at + 1 < now.size() ? now.at(at + 1) : nullptr;
        // The place is the anchor of the insertion, so it can be removed only afterwards.
        bar->insertActions(place, tops);
        bar->removeAction(place);
        own->hide();
        m_bar = bar;
        m_place = place;
        m_ownBar = own;
        m_taken.clear();
        for (QAction* a : tops)
            m_taken << a;
    }

    void unmerge() {
        if (m_bar && m_place && !m_bar->actions().contains(m_place.data())) {
            // If the neighbour has gone, the null position makes insertAction append the place at
            // the end.
            QAction* before = m_next && m_bar->actions().contains(m_next.data()) ? m_next.data() : nullptr;
            m_bar->insertAction(before, m_place);
        }
        if (m_bar)
            for (const QPointer<QAction>& a : std::as_const(m_taken))
                if (a)
                    m_bar->removeAction(a);
        m_taken.clear();
        m_bar = nullptr;
        m_place = nullptr;
        m_next = nullptr;
        m_ownBar = nullptr;
    }

    QMenuBar* mainBar() const {
        auto* main = m_area ? qobject_cast<QMainWindow*>(m_area->window()) : nullptr;
        return main ? main->menuBar() : nullptr;
    }

    QPointer<QMdiArea> m_area;
    QPointer<QMenuBar> m_bar, m_ownBar;
    QPointer<QAction> m_place, m_next;
    QList<QPointer<QAction>> m_taken;
};

} // namespace

void MarkMenuMergePlace(QAction* top) {
    if (top)
        top->setProperty(kMergePlace, true);
}

// A second call for the same area does nothing; the merger is the area's child and is deleted with
// it.
void MergeChildMenus(QMdiArea& area) {
    // By name: the merger has no meta-object of its own to be found by.
    if (!area.findChild<QObject*>(QStringLiteral("zqChildMenuMerger"), Qt::FindDirectChildrenOnly))
        new TChildMenuMerger(area);
}

} // namespace zq::ui
