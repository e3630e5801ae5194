/*
 * Builds read-only table views that select one row, and for a dataset ties the view's current row
 * to the dataset's through a signal connection in each direction.
 */
#include "ui/framework/report_grid.h"

#include "core/db/datasetmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace zq::ui {

QTableView* makeReadOnlyGrid(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    if (model)
        grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

QTableView* makeReportGrid(QWidget* parent, const QString& name, zq::db::DataSetModel*& model) {
    QTableView* grid = makeReadOnlyGrid(parent, name);
    model = new zq::db::DataSetModel(grid);
    model->setReadOnly(true);
    // setModel gives the view a new selection model, so the connection to it must come afterwards.
    grid->setModel(model);
    // model refers to the caller's variable; the lambdas capture this copy of the pointer instead.
    zq::db::DataSetModel* m = model;
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [m](const QModelIndex& current) {
                         if (current.isValid())
                             m->setCurrentRow(current.row());
                     });
    // The dataset moved by itself (a refresh, a locate): the grid follows.
    QObject::connect(model, &zq::db::DataSetModel::currentRowChanged, grid, [grid, m](int row) {
        // Stops the echo: a move begun in the grid comes back with the row it already has.
        if (row < 0 || grid->currentIndex().row() == row)
            return;
        // Keeps the column the user was in, or takes the first when no cell is current.
        const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        grid->setCurrentIndex(m->index(row, column));
    });
    return grid;
}

} // namespace zq::ui
