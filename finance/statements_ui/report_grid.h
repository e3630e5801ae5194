#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QTableView;
class QWidget;

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::statements {

// A read-only grid over a dataset that selects whole rows and keeps the
// dataset's current row and its own in step.
QTableView* makeReportGrid(QWidget* parent, const QString& name, zq::db::DataSetModel*& model);

// Shows only the named columns, in the given order; a non-empty title
// replaces the field's label.
void showGridColumns(QTableView& grid, zq::db::DataSet& dataSet,
                     const QList<QPair<QString, QString>>& columns);

} // namespace zq::statements
