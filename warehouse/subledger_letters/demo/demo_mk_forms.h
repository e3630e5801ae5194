#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's reminder-letter form (print-form class 14), built in code: the
// generator writes it into the company demo script, the tests read it back.
namespace zq::warehouse::demo {

inline constexpr int kDemoMeenutuskiriFormId = 4100;

// The partner and the as-of date over one line per open debt: document,
// due date, amount, covered and open; the total below.
zq::printforms::PrintForm demoMeenutuskiriForm();

// The company script: the form in TRYKIVORMID, given to the demo's types.
QString demoMeenutuskiriCompanySql();

} // namespace zq::warehouse::demo
