#pragma once

#include "core/db/transaction_scope.h"

#include <memory>
#include <optional>

namespace zq::db {
class Database;
class DataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

// The reading of a one-query report window: a read-only read-committed
// transaction of its own on the company database. The report's query reads
// in it; the reading starts when that query first opens and ends when the
// window closes.
class TdmLihtAruanne {
public:
    explicit TdmLihtAruanne(zq::db::Database& company);
    ~TdmLihtAruanne();
    TdmLihtAruanne(const TdmLihtAruanne&) = delete;
    TdmLihtAruanne& operator=(const TdmLihtAruanne&) = delete;

    zq::db::Transaction& transaction() { return *m_tr; }
    // Before the query opens: a query that reads in this transaction starts
    // the reading when the transaction is not active yet.
    void beginReading(const zq::db::DataSet& query);
    // The window closes: the reading started here is committed.
    void endReading();

private:
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::optional<zq::db::TransactionScope> m_reading;
};

} // namespace zq::ui
