// Writes the demo company's cash-document posting descriptions with the
// stream writer:
//   rdok_contdesc_demo_gen --sql FILE   the demo script (KONTEERINGUD, TEH_LIIK)
// Run it again after a change of the stream writer or the descriptions.

#include "ledger/autopost/demo/demo_blob.h"
#include "warehouse/sales/demo/demo_rdok_contdesc.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "rdok_contdesc_demo_gen",
                                            [] { return zq::sales::demo::demoSql(); });
}
