#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::payroll::demo {

// The demo company's posting description of payroll orders, built in code:
// every pay row of the order as the payable to the employee settled from the
// bank, dated at the payment.
std::unique_ptr<zq::autopost::ContDesc> palgaOrderiKonteering();
// KONT_ID of the description and the transaction type that uses it.
inline constexpr int kPalgaOrderiKontId = 2730;
inline constexpr const char* kPalgaOrderiTehLiik = "PALGAORD";
// The demo script: the description, the order transaction type and the
// setup parameter naming it.
QString demoSql();

} // namespace zq::payroll::demo
