#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::payroll::demo {

// The demo company's posting description of payroll orders, built in code:
// the amount the order pays out as the payable to the employee settled from
// the bank, dated at the payment.
std::unique_ptr<zq::autopost::ContDesc> palgaOrderiKonteering();
// KONT_ID of the description and the transaction type that uses it.
inline constexpr int kPalgaOrderiKontId = 2730;
inline constexpr const char* kPalgaOrderiTehLiik = "PALGAORD";
// The demo script that gives the stored description its present stream
// (the description, its transaction type and setup parameter are made by an
// earlier script).
QString palgaOrderiDemoSql();

} // namespace zq::payroll::demo
