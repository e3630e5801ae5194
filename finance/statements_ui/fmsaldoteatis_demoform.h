#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's balance-confirmation form (print-form class 15), built in code:
// the generator writes it into the company demo script, the tests read it
// back.
namespace zq::statements::demo {

inline constexpr int kDemoSaldoteatisFormId = 3791;

// One page per partner: the partner's name and address, the balances of
// both sides per currency at the reckoning date, and the return date.
zq::printforms::PrintForm demoSaldoteatisForm();

// The company script: the form in TRYKIVORMID.
QString demoSaldoteatisCompanySql();

} // namespace zq::statements::demo
