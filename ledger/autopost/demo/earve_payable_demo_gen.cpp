// Writes the demo company's later posting of received e-invoices, the debt
// on the seller's sub-account, with the stream writer:
//   earve_payable_demo_gen --sql FILE
// (schema/demo/company/data/demo_5291_einvoice_payable_subaccount.sql). Run it
// again after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_earve_posting.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "earve_payable_demo_gen",
                                            &zq::autopost::demo::eArvePayableSql);
}
