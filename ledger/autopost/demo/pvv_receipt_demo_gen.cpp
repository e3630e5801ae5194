// Writes the demo company's posting of staged customer receipts with the
// stream writer:
//   pvv_receipt_demo_gen --sql FILE
// (schema/demo/company/data/demo_5341_statement_receipt_posting.sql). Run it
// again after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_pvv_posting.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "pvv_receipt_demo_gen",
                                            &zq::autopost::demo::pvvReceiptSql);
}
