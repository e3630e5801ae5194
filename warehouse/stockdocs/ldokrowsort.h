#pragma once

#include <QString>

namespace zq::db {
class QueryDataSet;
}

namespace zq::stockdocs {

// Orders the rows of an open stock document by one field: the rows query's
// last line that holds "ORDER BY" becomes "ORDER BY <field> <ASC|DESC> ,
// L_DOK_READ_ID", a row being edited is posted and the rows are read again.
// The field must be a column of the rows; any other name is refused.
void sortLDokRows(zq::db::QueryDataSet& rows, const QString& field, bool descending);

} // namespace zq::stockdocs
