#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace zq::db {
class DataSet;
}

namespace zq::registers {

// Shows only the named fields of an open dataset in its grid, in the
// dataset's order, with the captions given (an empty caption keeps the
// field's own), and tells the grid's model.
void showGridColumns(zq::db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> columns);

} // namespace zq::registers
