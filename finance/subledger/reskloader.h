#pragma once

#include "finance/subledger/settlement.h"

namespace zq::db {
class Transaction;
}

namespace zq::subledger {

// Which side of the sub-ledger a partner is settled on: the debt option of
// RES_VOLAD and the receipt option of RES_LAEK that pay it.
struct ReskPool {
    int volgOpt = 2; // receivables: what the partner owes us
    int laekOpt = 4; // and what the partner has paid us
};

// Fills the requested rows (the partner's debts, by due date; a debt without
// one is due on its document date) and the paid rows (its receipts, by date)
// of the currency (empty: the base currency) from the sub-ledger tables.
void LoadPartnerMovements(zq::db::Transaction& tr, int partId, const ReskPool& pool, const QString& valKood,
                          SettlementInput& input);

} // namespace zq::subledger
