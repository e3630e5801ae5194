#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The demo's local sales-tax declaration (print-form class 19), built in
// code: the generator writes it into the central demo script, the tests read
// it back.
namespace zq::tax::demo {

inline constexpr int kDemoMyygiMaksuFormId = 3921;

// One page per administrator: the company, the period, the administrator's
// total, non-taxable and taxable turnover and the tax.
zq::printforms::PrintForm demoMyygiMaksuForm();

// The central script: the form in TRYKIVORMID.
QString demoMyygiMaksuCentralSql();

} // namespace zq::tax::demo
