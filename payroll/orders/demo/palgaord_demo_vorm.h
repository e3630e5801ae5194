#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's print form of payroll orders, built in code: the generator
// writes it into the company demo script, and the orders' transaction type
// prints with it.
namespace zq::payroll::demo {

// VORM_ID of the form in the company's store.
inline constexpr int kDemoPalgaOrdVormId = 4620;

zq::printforms::PrintForm demoPalgaOrdVorm();

// The company script: the form in TRYKIVORMID, given to the type PALGAORD.
QString demoPalgaOrdVormSql();

} // namespace zq::payroll::demo
