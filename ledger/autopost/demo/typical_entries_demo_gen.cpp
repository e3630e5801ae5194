// Writes the demo company's typical entries with the stream writer:
//   typical_entries_demo_gen --sql FILE
// (schema/demo/company/data/demo_3340_typical_entries.sql). Run it again
// after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_typical_entries.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "typical_entries_demo_gen",
                                            &zq::autopost::demo::typicalEntriesSql);
}
