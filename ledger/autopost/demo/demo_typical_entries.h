#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

// The typical entries of the demo company "Demo OÜ": transaction types whose
// description asks its values in the variable dialog ("Kanded" →
// "Tüüplausendid").

namespace zq::autopost::demo {

// A payroll accrual as a memorial order: the amount to personnel expenses
// 5200 in debit and to payables to employees 2100 in credit. Its amount has
// a mandatory check (not above 0) and a warning (above 5000); the period is
// asked as a text.
std::unique_ptr<ContDesc> palgakuluDescription();

// The demo script: the description's KONTEERINGUD row (KONT_ID 3340), its
// transaction type PALK marked for typical entries, and the sales invoice
// type MYYK24 marked as the second typical entry.
QString typicalEntriesSql();

} // namespace zq::autopost::demo
