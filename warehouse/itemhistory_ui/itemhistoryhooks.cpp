/*
 * Gives the report windows two shared helpers: a row menu on the right button, done with an event
 * filter on the grid's viewport, and a table-driven way to label, format and hide query fields.
 */
#include "warehouse/itemhistory_ui/itemhistoryhooks.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

namespace zq::warehouse {

namespace {

// The grid is the parent and deletes the filter with itself; the menu is only pointed to and stays
// its creator's.
class RowPopupFilter : public QObject {
public:
    RowPopupFilter(QTableView* grid, QMenu* menu)
        : QObject(grid)
        , m_grid(grid)
        , m_menu(menu) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex at = m_grid->indexAt(me->position().toPoint());
        // On a release buttons() holds what is still pressed, so a left button held down at the
        // same time refuses the menu.
        if (me->button() != Qt::RightButton || me->modifiers() != Qt::NoModifier ||
            (me->buttons() & ~Qt::RightButton) != Qt::NoButton || !at.isValid())
            return false;
        // Comes before the popup because the menu's commands read the current record.
        m_grid->setCurrentIndex(at);
        m_menu->popup(me->globalPosition().toPoint());
        return true;
    }

private:
    QTableView* m_grid;
    QMenu* m_menu;
};

} // namespace

void attachRowPopup(QTableView* grid, QMenu* menu) {
    // The viewport is watched because indexAt expects viewport coordinates.
    grid->viewport()->installEventFilter(new RowPopupFilter(grid, menu));
}

void applyFieldLabels(zq::db::DataSet& ds, std::initializer_list<TFieldLabel> labels) {
    for (const TFieldLabel& l : labels)
        if (zq::db::Field* f = ds.findField(QLatin1String(l.name))) {
            // An empty label or a null format keeps what the field has, while visibility is always
            // set.
            if (*l.label)
                f->setDisplayLabel(zq::util::_(l.label));
            if (l.format)
                f->setDisplayFormat(QLatin1String(l.format));
            f->setVisible(l.visible);
        }
}

} // namespace zq::warehouse
