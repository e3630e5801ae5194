#pragma once

namespace zq::db {
class Transaction;
}

namespace zq::orders {

// Whether the stock-document version is stored and valid (confirmed): what
// a document shown for confirmation became once its window closed.
bool isLDokKehtiv(zq::db::Transaction& tr, int headId);

} // namespace zq::orders
