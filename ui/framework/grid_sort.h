#pragma once

#include <QString>

class QTableView;

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

// The title-click sort of grids over a query dataset: the designed
// statement keeps its conditions, and its ORDER BY (outside parentheses) is
// replaced by the chosen column. The dataset remembers its designed
// statement and its current sort, so repeated clicks can alternate.
namespace zq::ui {

// Whether the statement text holds a UNION: upper-cased, with line breaks
// and tabs as blanks, it contains " UNION ". The columns of a union sort by
// number only.
bool statementHasUnion(const QString& sql);
// The same for a dataset's statement; false for a dataset without one.
bool isUnionSelect(const zq::db::DataSet* dataSet);

// The statement with everything from its last ORDER BY outside parentheses,
// quotes and comments cut off, and "ORDER BY " + orderBy appended on a line
// of its own (nothing appended for an empty orderBy).
QString replaceOrderBy(const QString& sql, const QString& orderBy);

// Sorts a query dataset by the field (by its column number with byNumber)
// and reopens it. With toggle, the same field again reverses the direction.
// False for another kind of dataset and for calculated and lookup fields.
// When the database refuses the statement, the dataset goes back to the
// statement it had and the error passes on.
bool sortQueryByField(zq::db::DataSet& dataSet, const zq::db::Field& field, bool descending, bool toggle,
                      bool byNumber);

// The same for a grid: the field of the column, or the grid's selected
// field when column is -1.
bool sortGridByColumn(QTableView* grid, int column, bool descending, bool byNumber, bool toggle);

} // namespace zq::ui
