#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's item label form (print-form class 22), built in code: the
// generator writes it into the company demo script, the tests read it back.
namespace zq::posting::print::demo {

inline constexpr int kDemoLabelFormId = 3630;

// One label per row of DOKUMENDI_READ: the item's name, its price with VAT
// and an EAN-13 of its JOON_KOOD.
zq::printforms::PrintForm demoLabelForm();

// The company script: the form in TRYKIVORMID, a barcode for the marker and
// a label job of three marker labels.
QString demoLabelCompanySql();

} // namespace zq::posting::print::demo
