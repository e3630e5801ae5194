#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's tax-notice form (print-form class 9), built in code: the
// generator writes it into the central demo script, the tests read it back.
namespace zq::tax::demo {

inline constexpr int kDemoMaksuteatisFormId = 3900;

// The notice's header, one block per line with its collector, amounts,
// deadline, account and reference, and the tax kinds of the line.
zq::printforms::PrintForm demoMaksuteatisForm();

// The central script: the form in TRYKIVORMID.
QString demoMaksuteatisCentralSql();

} // namespace zq::tax::demo
