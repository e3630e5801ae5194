#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>

// The demo company's posting of received e-invoices: "Konteeri" in the
// received e-invoices window of the finance program posts each invoice by
// this description, its variables named by paths into the invoice.

namespace zq::autopost::demo {

// A purchase from a received e-invoice: each item entry's sum to the
// expense account of the matching import rule in debit, the invoice's VAT
// sum to the input VAT 1260 (VAT code 24) in debit and its total to the
// seller's sub-account of the trade payables 2000 in credit, as a new
// invoice reference, on the invoice date, in the seller's name.
std::unique_ptr<ContDesc> eArvePurchaseDescription();

// The demo script: the description's KONTEERINGUD row (KONT_ID 4590), its
// transaction type EARVEOST of the purchase invoice document type, named by
// E_ARVE_XML_KONT_TEH_LIIK, and an import rule that sends Kontoriabi's
// invoices to the goods, materials and services account 5000.
QString eArvePostingSql();
// The later demo script that stores the description with the debt on the
// seller's sub-account and invoice reference over the first one.
QString eArvePayableSql();

} // namespace zq::autopost::demo
