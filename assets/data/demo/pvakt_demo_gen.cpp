// Writes the demo company's revaluation and write-off posting descriptions
// and acts with the stream writer:
//   pvakt_demo_gen --sql FILE   the demo script
// Run it again after a change of the stream writer or the descriptions.

#include "assets/data/demo/pvakt_demo_konteering.h"
#include "ledger/autopost/demo/demo_blob.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "pvakt_demo_gen",
                                            [] { return zq::assets::demo::aktiDemoSql(); });
}
