#pragma once

namespace zq::db {
class Transaction;
}

namespace zq::registers {

// Marks the company's VAT rate as its country's default, in the given
// transaction (started when inactive; committing is the caller's). The
// database clears the mark of the country's previous default.
void setDefaultKMMaar(zq::db::Transaction& tr, int kmId);

} // namespace zq::registers
