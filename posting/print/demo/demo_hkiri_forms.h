#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's price-list form (print-form class 3) and special-price form
// (class 6), built in code: the generator writes them into the company demo
// script, the tests read them back.
namespace zq::posting::print::demo {

inline constexpr int kDemoHinnakiriFormId = 3670;
inline constexpr int kDemoEriHinnadFormId = 3671;

// The list's name over one line per item: code, name, unit and price.
zq::printforms::PrintForm demoHinnakiriForm();
// The partner's name over one line per price: item, price or discount and
// the delivery terms it holds for.
zq::printforms::PrintForm demoEriHinnadForm();

// The company script: both forms in TRYKIVORMID.
QString demoHinnakiriCompanySql();

} // namespace zq::posting::print::demo
