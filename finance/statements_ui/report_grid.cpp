/*
 * Helpers for the grids of report windows. One list of field names and titles drives which columns
 * show, their labels and their order, and currencyLineGridColumns supplies such a list; a separate
 * helper ties one command to a key, a menu and a double click.
 */
#include "finance/statements_ui/report_grid.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

namespace zq::statements {

// A grid whose model is not a DataSetModel is left as it is.
void showGridColumns(QTableView& grid, zq::db::DataSet& dataSet,
                     const QList<QPair<QString, QString>>& columns) {
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid.model());
    if (!model)
        return;
    QStringList names; // the columns named are shown, keys among them
    for (const auto& [name, title] : columns)
        names << name;
    model->setRequestedFields(names);
    for (int c = 0; c < model->columnCount(); ++c) {
        const zq::db::Field* f = model->fieldAt(c);
        bool shown = false;
        for (const auto& [name, title] : columns)
            shown = shown || (f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0);
        // A column without a field is hidden too; names match regardless of case.
        grid.setColumnHidden(c, !shown);
    }
    QHeaderView* header = grid.horizontalHeader();
    int visual = 0;
    for (const auto& [name, title] : columns) {
        // A name without a field or column is skipped and uses up no position, so the following
        // columns close the gap.
        zq::db::Field* f = dataSet.findField(name);
        const int c = f ? model->columnOf(f) : -1;
        if (c < 0)
            continue;
        if (!title.isEmpty())
            f->setDisplayLabel(title);
        // moveSection takes visual positions, hence the lookup. From A, B, C with C and A named, C
        // moves from 2 to 0, giving C, A, B; A is then already at 1.
        header->moveSection(header->visualIndex(c), visual++);
    }
}

QAction* addOpenEntryAction(QWidget& window, QMenu& menu, QTableView& grid, const QString& name,
                            std::function<void()> open) {
    auto* action = new QAction(zq::util::_("Ava kanne"), &window);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works while the focus is in this window or a child of it, so several open report windows
    // do not compete for the key.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window.addAction(action);
    menu.addAction(action);
    zq::ui::connectGuarded(action, &QAction::triggered, &window, [open] { open(); });
    // The clicked index is not passed on, so open has to find the row itself.
    zq::ui::connectGuarded(&grid, &QTableView::doubleClicked, &window, [open] { open(); });
    return action;
}

// The empty titles make showGridColumns leave the labels alone.
QList<QPair<QString, QString>> currencyLineGridColumns() {
    QList<QPair<QString, QString>> columns;
    for (const char* name : {"VAL_KOOD", "ALGSALDO", "D_SUM", "K_SUM", "PER_SALDO", "LOPPSALDO",
                             "ALGSALDO_VAL", "D_SUM_VAL", "K_SUM_VAL", "PER_SALDO_VAL", "LOPPSALDO_VAL"})
        columns.append({QString::fromLatin1(name), QString()});
    return columns;
}

} // namespace zq::statements
