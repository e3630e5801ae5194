#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::stockdocs::demo {

// The demo company's stock-document posting descriptions, built in code:
// the sales invoice (receivable against sales and VAT) and the purchase
// invoice (goods and input VAT against the payable), both over the head
// totals of the document.
std::unique_ptr<zq::autopost::ContDesc> stockSalesDescription();
std::unique_ptr<zq::autopost::ContDesc> stockPurchaseDescription();
// KONT_ID of the two descriptions in the demo script.
inline constexpr int kSalesKontId = 1001;
inline constexpr int kPurchaseKontId = 1002;
// The demo script: the descriptions and the stock types that use them.
QString demoSql();

} // namespace zq::stockdocs::demo
