#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace zq::db {

class DataSet;

// One row's values by field position; an unassigned (invalid) QVariant marks
// a field that was empty.
using VariantRow = QList<QVariant>;

// When the dataset is open and editing, posts (post = true) or cancels the
// pending row, then closes it. A closed dataset is left alone.
void PostOrCancelAndClose(DataSet& ds, bool post);

// Copies every field of the current row. More fields than capacity fails
// with "Field count exeeds MAX_ROW_LEN_TO_COPY <capacity>".
VariantRow CopyRowToVariants(DataSet& ds, int capacity);
// Sets the data fields of the current row (calculated and lookup fields are
// not data) from the slot of the same position, except the fields named in
// skip (case-insensitive). The dataset must be editing.
void PasteRowFromVariants(DataSet& ds, const VariantRow& values, const QStringList& skip, int capacity);
// Opens the dataset and copies each row the filter accepts (every row
// without a filter), from the first.
QList<VariantRow> CopyDataSetRows(DataSet& ds, int capacity,
                                  const std::function<bool(DataSet&)>& accept = {});
// Opens the dataset and inserts, fills and posts one row per entry, in
// order. A failing row is cancelled and the error passes on; the rows posted
// before it stay. Returns the number of entries.
int PasteDataSetRows(DataSet& ds, const QList<VariantRow>& rows, const QStringList& skip, int capacity);

} // namespace zq::db
