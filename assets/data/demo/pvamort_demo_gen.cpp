// Writes the demo company's depreciation acts' posting description with the
// stream writer:
//   pvamort_demo_gen --sql FILE   the demo script (KONTEERINGUD, TEH_LIIK)
// Run it again after a change of the stream writer or the description.

#include "assets/data/demo/pvamort_demo_konteering.h"
#include "ledger/autopost/demo/demo_blob.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "pvamort_demo_gen",
                                            [] { return zq::assets::demo::demoSql(); });
}
