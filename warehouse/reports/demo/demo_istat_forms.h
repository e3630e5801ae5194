#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's Intrastat report form (print-form class 16), built in code: the
// generator writes it into the central demo script, the tests read it back.
namespace zq::warehouse::demo {

inline constexpr int kDemoIStatFormId = 4200;

// The period above one block per direction and own country, its report
// rows below: transaction kind, delivery terms, countries, CN8 code, net
// weight, supplementary quantity, value.
zq::printforms::PrintForm demoIStatForm();

// The central script: the form in TRYKIVORMID.
QString demoIStatCentralSql();

} // namespace zq::warehouse::demo
