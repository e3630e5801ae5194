// Writes the demo company's calculation cards' posting description with the
// stream writer:
//   palgaarvestkaart_demo_gen --sql FILE   the demo script updating the stored description
// Run it again after a change of the stream writer or the description.

#include "ledger/autopost/demo/demo_blob.h"
#include "payroll/calc/demo/palgaarvestkaart_demo_konteering.h"

int main(int argc, char** argv) {
    return zq::autopost::demo::writeDemoSql(argc, argv, "palgaarvestkaart_demo_gen",
                                            [] { return zq::payroll::demo::palgaKaardiDemoSql(); });
}
