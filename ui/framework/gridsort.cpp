/*
 * Resolves a grid column to the field behind it and hands the sort to the dataset's filter state.
 * Nothing is sorted here: the result is whatever SetDataSetSort returns, and false means no sort
 * was asked for or it gave false.
 */
#include "ui/framework/gridsort.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QAbstractProxyModel>
#include <QTableView>

using namespace zq::util;

namespace zq::ui {

namespace {

// The dataset model behind the grid, through any proxies.
const zq::db::DataSetModel* datasetModelOf(const QAbstractItemModel* model) {
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<const zq::db::DataSetModel*>(model);
}

} // namespace

bool SortGridByColumn(TMySQLDataSetFilters& filters, QTableView* grid, int column, bool descending,
                      bool byNumber, bool toggle) {
    const zq::db::DataSetModel* model = grid ? datasetModelOf(grid->model()) : nullptr;
    auto* ds = model ? qobject_cast<zq::db::QueryDataSet*>(model->dataSet()) : nullptr;
    if (!ds)
        return false;
    // Falls back to the grid's current cell; without one the column stays -1 and the message below
    // is shown.
    if (column < 0)
        column = grid->currentIndex().isValid() ? grid->currentIndex().column() : -1;
    // The grid's column number is used on the dataset model directly, so any proxy in between has
    // to keep the column order.
    const zq::db::Field* field = column >= 0 ? model->fieldAt(column) : nullptr;
    if (!field) {
        getUserDialogs().Info(_("Ühtegi välja pole valitud !"), _("Sorteerimine"));
        return false;
    }
    if (field->isCalculated())
        return false;
    return filters.SetDataSetSort(*ds, field->fieldName(), descending, toggle, byNumber);
}

} // namespace zq::ui
