// Writes the demo company's vacation-pay provisions' posting description with
// the stream writer:
//   puhktasuerald_demo_gen --sql FILE   the demo script storing the description
// Run it again after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "payroll/calc/demo/puhktasuerald_demo_konteering.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "puhktasuerald_demo_gen",
                                            [] { return zq::payroll::demo::puhkTasuEraldDemoSql(); });
}
