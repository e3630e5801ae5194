#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {

// The lookup broker's partner picker for a customer sub-account that has no
// partner linked yet, as the main data module asks it when its search is
// interactive: the partner id linked in tr, 0 when none was chosen.
class TAllkontoPartnerPicker {
public:
    virtual ~TAllkontoPartnerPicker() = default;
    virtual int PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr) = 0;
};

} // namespace zq::ledger
