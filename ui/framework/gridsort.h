#pragma once

class QTableView;

namespace zq::ui {

class TMySQLDataSetFilters;

// A click on a grid's column title sorts its query dataset by that column
// (column -1: the grid's current column) through the dataset's filter state.
// Without a column, "Ühtegi välja pole valitud !" is shown; calculated
// columns and grids over other datasets give false.
bool SortGridByColumn(TMySQLDataSetFilters& filters, QTableView* grid, int column, bool descending,
                      bool byNumber, bool toggle);

} // namespace zq::ui
