#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

// The demo company's posting of staged bank statement lines: the staging
// view's "Tee &kanded" posts each line by its transaction type, and the
// line's columns are the description's variables.

namespace zq::autopost::demo {

// A supplier pay-out seen on the bank statement: the line's amount to the
// trade payables 2000 in debit and to the bank account 1020 in credit, on
// the line's transaction date, explained by the payee and the payment's
// explanation.
std::unique_ptr<ContDesc> pvvValjamakseDescription();

// The demo script: the description's KONTEERINGUD row (KONT_ID 3831), its
// transaction type PVVMAKSE of the bank statement document type, and that
// type set on the staged pay-out of the December payment order (line 3830).
QString pvvPostingSql();

// A customer's payment seen on the bank statement: the line's amount to the
// bank account 1020 in debit and to the receivables 1200 in credit, on the
// sub-account and the invoice reference the line's payer and reference
// number lead to ("$ALLK_PVV", "$ARVE_PVV"), on the line's transaction date.
std::unique_ptr<ContDesc> pvvLaekumineDescription();

// The demo script: the description's KONTEERINGUD row (KONT_ID 5341), its
// transaction type PVVLAEK of the bank statement document type, and the
// demo's statement import definition giving that type to the customers'
// credit transfers (the other receipts stay without a type).
QString pvvReceiptSql();

} // namespace zq::autopost::demo
