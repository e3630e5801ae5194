#pragma once

class QTableView;
class QWidget;

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::payments {

// A grid of the payment windows over a dataset: whole rows selected, rows
// dropped on it accepted, and the dataset's current row following the
// grid's. model is set to the grid's model, which the grid owns.
QTableView* makePaymentGrid(QWidget* parent, const char* name, zq::db::DataSet* data,
                            zq::db::DataSetModel*& model);

} // namespace zq::payments
