#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's print form of calculation cards, built in code: the generator
// writes it into the central demo script, and the demo's payroll
// transaction type prints with it.
namespace zq::payroll::demo {

// VORM_ID of the form in the central store.
inline constexpr int kDemoPalgaAkVormId = 842;

zq::printforms::PrintForm demoPalgaAkVorm();

// The central script: the form in TRYKIVORMID.
QString demoPalgaAkVormSql();

} // namespace zq::payroll::demo
