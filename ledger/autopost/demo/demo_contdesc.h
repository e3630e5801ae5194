#pragma once

#include "ledger/autopost/contdesc.h"

#include <QString>

#include <memory>
#include <vector>

// The posting descriptions of the demo company "Demo OÜ", built in code so
// that the bytes in its database come from the writer and a test can check
// that they read back to the same content.

namespace zq::autopost::demo {

struct DemoTransactionType {
    QString dokTyypKood; // DOK_TYYP of the entries (a demo document type)
    QString tehLiikKood;
    QString tehLiikNimi;
    qint32 kontId; // the description's KONTEERINGUD row in the company database
    qint32 resOpt; // sub-ledger option
};

// A sales invoice at 24 % VAT: the receivable (contra account 1200) in debit,
// the net to sales revenue 4000 and the VAT split to 2260 in credit.
std::unique_ptr<ContDesc> salesDescription();
// A purchase invoice at 24 % VAT: the net to 5000 and the input VAT to 1260
// in debit, the payable (contra account 2000) in credit.
std::unique_ptr<ContDesc> purchaseDescription();

// The two transaction types, in the order of the descriptions above.
std::vector<DemoTransactionType> demoTransactionTypes();

// The demo script: the KONTEERINGUD rows with their streams as hex literals
// and the TEH_LIIK rows that point to them.
QString demoSql();

} // namespace zq::autopost::demo
