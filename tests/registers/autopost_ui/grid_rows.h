#pragma once

// Finding and clicking the rows of the transaction-types window's grids.

#include "core/db/datasetmodel.h"

#include <QTableView>
#include <QTest>

namespace zq::test {

inline void clickRow(QTableView* grid, int row, int column = 0) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Read from the rows themselves: a key the grid does not show still finds its row.
inline int rowOf(QTableView* grid, const QString& field, const QString& value) {
    auto* model = static_cast<zq::db::DataSetModel*>(grid->model());
    zq::db::DataSet* ds = model->dataSet();
    for (int r = 0; r < model->rowCount(); ++r) {
        ds->setRecNo(r + 1);
        if (ds->fieldByName(field).asString().trimmed() == value)
            return r;
    }
    return -1;
}

} // namespace zq::test
