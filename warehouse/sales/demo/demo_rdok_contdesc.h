#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

namespace zq::sales::demo {

// The demo company's cash-document posting descriptions, built in code: the
// cash receipt (cash against the receivable) and the cash disbursement (the
// payable against cash), both of the document's amount.
std::unique_ptr<zq::autopost::ContDesc> cashReceiptDescription();
std::unique_ptr<zq::autopost::ContDesc> cashDisbursementDescription();
// KONT_ID of the two descriptions in the demo script.
inline constexpr int kReceiptKontId = 1401;
inline constexpr int kDisbursementKontId = 1402;
// VORM_ID of their screen forms: the receipt shows no source cash box, the
// disbursement no target cash box.
inline constexpr int kReceiptFormId = 1401;
inline constexpr int kDisbursementFormId = 1402;
// The demo script: the descriptions and the cash types that use them.
QString demoSql();

// The cash a shop takes to the bank: out of the cash box onto the bank
// account, with no partner, so that the deposit is no supplier payment.
std::unique_ptr<zq::autopost::ContDesc> cashToBankDescription();
inline constexpr int kCashToBankKontId = 5321;
// Its screen form: the cash box the money leaves, no target cash box.
inline constexpr int kCashToBankFormId = 5321;
// The script that adds the transaction type "Sularaha panka" of the cash
// disbursement with its description and form.
QString cashToBankSql();

// The cash receipt that settles its basis invoice: the receivable's row on
// the basis stock document's sub-account and reference (without a basis,
// the partner's sub-account), and the script that gives it to the receipt.
std::unique_ptr<zq::autopost::ContDesc> cashReceiptAgainstInvoiceDescription();
QString cashReceiptAgainstInvoiceSql();

} // namespace zq::sales::demo
