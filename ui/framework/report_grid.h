#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace zq::db {
class DataSetModel;
}

namespace zq::ui {

// A read-only grid that selects one whole row at a time, its rows as high as
// the text needs; the model may be set later.
QTableView* makeReadOnlyGrid(QWidget* parent, const QString& name, QAbstractItemModel* model = nullptr);

// A read-only grid over a new dataset model that keeps the dataset's current
// row and its own in step, whichever side moves.
QTableView* makeReportGrid(QWidget* parent, const QString& name, zq::db::DataSetModel*& model);

} // namespace zq::ui
