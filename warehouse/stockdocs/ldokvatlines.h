#pragma once

#include <QString>

namespace zq::db {
class Query;
class QueryDataSet;
} // namespace zq::db
namespace zq::ui {
class LDokForm;
}

namespace zq::stockdocs {

// Whether a document confirmed now gets its VAT lines from its rows: its
// layout has them typed by hand, it has none, and they can be written.
bool vatLinesWanted(const zq::ui::LDokForm* form, zq::db::QueryDataSet& lines, bool kmStaticInUse);
// The rows' VAT groups of the document :L_DOK_HEAD_ID (rate, special code,
// bases and taxes in cents), for the fill's prepared statement.
QString vatLinesFromRowsSql();
// Appends one VAT line per group the statement reads for the document.
void fillVatLinesFromRows(zq::db::QueryDataSet& lines, zq::db::Query& groups, int headId);

} // namespace zq::stockdocs
