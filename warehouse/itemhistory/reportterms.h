#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace zq::warehouse {

// A warehouse, group, supplier or partner id typed by the user: empty gives
// none, a whole number its value; any other text raises the conversion
// message, so that such a text never reaches a statement.
std::optional<int> wholeNumberId(const QString& text);

// The batch choice of the stock history reports: 0 all rows, 1 rows with a
// batch, 2 one batch (bound as :PARTII, with its expiry as :PARTII_KOLBLIK
// when given), 3 rows without a batch. Empty or " and (...)".
QString batchCondition(int choice, const QDate& expiry);

// The cost of a stock row in the presentation currency bound as :ESITUS_VAL.
QString presentationCost(const QString& table, const QString& column);

// The warehouse test of a column: any warehouse (">=0", so rows without one
// drop out) or the one bound as :LADU.
QString warehouseTest(const QString& column, bool oneWarehouse);

// The document number column: the document's own number text, or its
// number when the text is null (or, with emptyToo, blank).
QString dokTegNrShown(const QVariant& tegNr, const QVariant& dokNr, bool emptyToo);

// ", alates d", ", kuni d" or ", a - b" for the captions; "" without dates.
QString periodCaption(const QDate& from, const QDate& to);

} // namespace zq::warehouse
