#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's balance-confirmation letter (print-form class 15), built in
// code: the generator writes it into the central demo script, the tests
// read it back.
namespace zq::printdata::demo {

inline constexpr int kDemoSaldoTeatisFormId = 3770;

// One letter per partner: the company and the partner, both sides' debts
// per currency on the reckoning date, the return date, the auditor and the
// reply form the partner signs.
zq::printforms::PrintForm demoSaldoTeatisForm();
// The central script of the form in TRYKIVORMID.
QString demoSaldoTeatisSql();

} // namespace zq::printdata::demo
