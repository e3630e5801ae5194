#pragma once

// The buttons and read-only grids the attachment windows are built from.

#include <QString>

class QPushButton;
class QTableView;
class QWidget;

namespace zq::db {
class DataSet;
}

namespace zq::ui {

// A push button named for the tests and the saved layout; it never becomes
// the dialog's default, so Enter in a grid or an edit does not press it.
QPushButton* attdButton(QWidget* parent, const char* name, const QString& caption);

// A grid that selects one whole row at a time and edits nothing; with a
// dataset it shows it through a read-only model.
QTableView* attdGrid(QWidget* parent, const char* name, zq::db::DataSet* dataSet = nullptr);

} // namespace zq::ui
