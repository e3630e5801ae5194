#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}

namespace zq::persons {

// The person sub-account group of the chart.
inline constexpr int kIsikuteAkg = 7;

// The person card a sub-account of a group is linked to.
struct TAllkontoIsik {
    int iKId = 0; // 0 when no card is linked
    int versioon = 0;
    int state = 0;
    QString nimi; // first name, a blank and last name
};

// The person card linked to the sub-account in the group: a valid or
// corrected version before a deleted one.
TAllkontoIsik FindIsikByAllkonto(int allkontoNr, int akgId, zq::db::Transaction& tr);
// Links the person card to the sub-account in the group (replacing its
// link there; 0 removes it); committing is the caller's.
void SetIsikAllkonto(int iKId, int akgId, zq::db::Transaction& tr, int allkontoNr);

} // namespace zq::persons
