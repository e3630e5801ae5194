#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::payroll::demo {

// The demo company's posting description of calculation cards, built in
// code: every paying row of the card as labour cost against the payable to
// the employee, every withholding row from that payable to the tax
// liabilities, dated at the end of the card's period.
std::unique_ptr<zq::autopost::ContDesc> palgaKaardiKonteering();
// KONT_ID of the description and the transaction type that uses it.
inline constexpr int kPalgaKaardiKontId = 1311;
inline constexpr const char* kPalgaKaardiTehLiik = "PALGAAK";
// The demo script that gives the stored description its present stream
// (the description, its transaction type and setup parameter are made by an
// earlier script).
QString palgaKaardiDemoSql();

} // namespace zq::payroll::demo
