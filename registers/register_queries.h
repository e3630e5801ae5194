#pragma once

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
}

namespace zq::registers {

// The small reads of the register lists, each in the caller's transaction
// with its values bound.

// The partner's FULL_NAME as the database computes it: the row's own column
// is not read back when the row is posted. std::nullopt: no such partner.
std::optional<QString> savedPartnerFullName(zq::db::Transaction& tr, int partId);

// The number of the partner's customer sub-account (group 1);
// std::nullopt when the partner has none.
std::optional<int> partnerCustomerAllkonto(zq::db::Transaction& tr, int partId);

// The account has at least one sub-account.
bool kontoHasAllkonto(zq::db::Transaction& tr, const QString& kontoNr);

} // namespace zq::registers
