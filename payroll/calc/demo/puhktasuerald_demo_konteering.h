#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::payroll::demo {

// The demo company's posting description of vacation-pay provisions, built
// in code: every row's provision accrued in the period as labour cost
// against the payable to the employees, dated at the end of the period.
std::unique_ptr<zq::autopost::ContDesc> puhkTasuEraldKonteering();
// KONT_ID of the description and the transaction type that uses it.
inline constexpr int kPuhkTasuEraldKontId = 4440;
inline constexpr const char* kPuhkTasuEraldTehLiik = "PUHKERALD";
// The demo script of the description, its transaction type and the payroll
// setting naming it.
QString puhkTasuEraldDemoSql();

} // namespace zq::payroll::demo
