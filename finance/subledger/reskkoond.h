#pragma once

#include "finance/subledger/settlement.h"

#include <optional>
#include <vector>

namespace zq::subledger {

// One row of a head row's totals over all its accounts.
struct KoondRida {
    int REA_LIIK = 0; // 5 prepayments, 4 debts, 7 late interest, 6 an interval
    int PAEVI_ALATES = 0;
    int PAEVI_KUNI = 0;
    std::optional<zq::Decimal> SALDO;
    QString SELGITUS;
};

// The totals the credit control shows: prepayments, net debts, late
// interest and the unpaid amount per ageing interval, summed account by
// account as each one is settled.
class ReskKoond {
public:
    // New rows for the intervals: 5, 4 and 7 first, then one 6 per interval.
    void Rebuild(const VaheVoladMass& intervals);
    // Every SALDO empty; the rows stay.
    void ClearSaldod();
    // Adds one settled account: its interest when above 0, its net debt when
    // not 0, its prepayments when above 0, and each interval's non-zero sum.
    void Add(const SettlementTotals& totals, const VaheVoladMass& intervals);
    const std::vector<KoondRida>& rows() const { return m_rows; }

private:
    KoondRida* find(int reaLiik, int from = 0, int to = 0);
    std::vector<KoondRida> m_rows;
};

} // namespace zq::subledger
