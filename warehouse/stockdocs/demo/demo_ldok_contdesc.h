#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::stockdocs::demo {

// The demo company's stock-document posting descriptions, built in code:
// the sales invoice (the receivable on the buyer's sub-account against the
// rows' revenue and VAT, each with its rate's code) and the purchase invoice
// (goods and the rows' input VAT by rate against the payable on the
// supplier's sub-account).
std::unique_ptr<zq::autopost::ContDesc> stockSalesDescription();
std::unique_ptr<zq::autopost::ContDesc> stockPurchaseDescription();
// The sale from stock to another member state: as the sales invoice, its
// zero-rated rows on the EU revenue account.
std::unique_ptr<zq::autopost::ContDesc> stockEuSalesDescription();
// KONT_ID of the three descriptions in the demo company.
inline constexpr int kSalesKontId = 1001;
inline constexpr int kPurchaseKontId = 1002;
inline constexpr int kEuSalesKontId = 5201;
// The script that gives a demo company the three descriptions of today over
// the stored ones (each applied script keeps the text it was written with;
// a change of the descriptions goes into a new script).
QString demoUpdateSql();

// The EU sale type's screen form: the built-in sales layout whose delivery
// term starts as the intra-Community supply, so that a new "Müük EL-i"
// document is zero-rated without the user picking the term.
inline constexpr int kEuSaleFormId = 5320;
// TARNE_T_ID of the demo's "Ühendusesisene tarne".
inline constexpr int kIntraCommunitySupplyTerm = 3;
QString euSaleFormSql();

} // namespace zq::stockdocs::demo
