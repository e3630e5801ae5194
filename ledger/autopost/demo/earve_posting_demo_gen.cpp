// Writes the demo company's posting of received e-invoices with the stream
// writer:
//   earve_posting_demo_gen --sql FILE
// (schema/demo/company/data/demo_4590_einvoice_posting.sql). Run it again
// after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_earve_posting.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "earve_posting_demo_gen",
                                            &zq::autopost::demo::eArvePostingSql);
}
