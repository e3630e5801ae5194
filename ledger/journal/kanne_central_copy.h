#pragma once

#include <QString>

namespace zq::db {
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
} // namespace zq::ledger

namespace zq::journal {

// Copies the VAT rate of the code (compared upper-cased) from the central
// rates into the company in tr, asking the question first when one is given.
// The copied rate's KM_ID, 0 when nothing was copied.
int AddKmMaarFromCentral(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr, const QString& kmKood,
                         const QString& question);

} // namespace zq::journal
