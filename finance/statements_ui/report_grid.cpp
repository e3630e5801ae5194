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

QTableView* makeReportGrid(QWidget* parent, const QString& name, zq::db::DataSetModel*& model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    model = new zq::db::DataSetModel(grid);
    model->setReadOnly(true);
    grid->setModel(model);
    zq::db::DataSetModel* m = model;
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [m](const QModelIndex& current) {
                         if (current.isValid())
                             m->setCurrentRow(current.row());
                     });
    // The dataset moved by itself (a refresh, a locate): the grid follows.
    QObject::connect(model, &zq::db::DataSetModel::currentRowChanged, grid, [grid, m](int row) {
        if (row < 0 || grid->currentIndex().row() == row)
            return;
        const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        grid->setCurrentIndex(m->index(row, column));
    });
    return grid;
}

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
        grid.setColumnHidden(c, !shown);
    }
    QHeaderView* header = grid.horizontalHeader();
    int visual = 0;
    for (const auto& [name, title] : columns) {
        zq::db::Field* f = dataSet.findField(name);
        const int c = f ? model->columnOf(f) : -1;
        if (c < 0)
            continue;
        if (!title.isEmpty())
            f->setDisplayLabel(title);
        header->moveSection(header->visualIndex(c), visual++);
    }
}

QAction* addOpenEntryAction(QWidget& window, QMenu& menu, QTableView& grid, const QString& name,
                            std::function<void()> open) {
    auto* action = new QAction(zq::util::_("Ava kanne"), &window);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(Qt::Key_F3));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window.addAction(action);
    menu.addAction(action);
    zq::ui::connectGuarded(action, &QAction::triggered, &window, [open] { open(); });
    zq::ui::connectGuarded(&grid, &QTableView::doubleClicked, &window, [open] { open(); });
    return action;
}

} // namespace zq::statements
