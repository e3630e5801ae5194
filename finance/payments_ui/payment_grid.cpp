/*
 * Builds a row-selecting, drop-accepting table view over a dataset and passes its current row on
 * to the model.
 */
#include "finance/payments_ui/payment_grid.h"

#include "core/db/datasetmodel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QString>
#include <QTableView>

namespace zq::payments {

QTableView* makePaymentGrid(QWidget* parent, const char* name, zq::db::DataSet* data,
                            zq::db::DataSetModel*& model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // Parented to the grid, so the caller's model pointer dies with it.
    model = new zq::db::DataSetModel(data, grid);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAcceptDrops(true);
    grid->viewport()->setAcceptDrops(true);
    // Must follow setModel, which gives the view a new selection model. An invalid index, as after
    // a reset, moves nothing.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    return grid;
}

} // namespace zq::payments
