#pragma once

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll {

// The public holidays of the company's regulating country, by date, for the
// payroll clerk to look at (the schedules and the vacation days read them
// themselves). Read-only, on the caller's transaction.
std::unique_ptr<zq::db::QueryDataSet> LooRiigiPyhad(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr);

} // namespace zq::payroll
