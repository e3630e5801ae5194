// Writes the demo company's cash-document posting descriptions with the
// stream writer:
//   rdok_contdesc_demo_gen --sql FILE        the demo script (KONTEERINGUD, TEH_LIIK)
//   rdok_contdesc_demo_gen --bank-sql FILE   the cash-to-bank type, its description and form
//   rdok_contdesc_demo_gen --receipt-sql FILE the cash receipt that settles its basis invoice
// Run it again after a change of the stream writer or the descriptions. The
// first script is applied in every demo company and is never written again;
// a new type or a changed description goes into a script of its own.

#include "ledger/autopost/demo/demo_blob.h"
#include "warehouse/sales/demo/demo_rdok_contdesc.h"

#include <cstring>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bank-sql") == 0) {
        char sqlFlag[] = "--sql";
        char* args[] = {argv[0], sqlFlag, argv[2], nullptr};
        return zq::autopost::demo::writeDemoSql(3, args, "rdok_contdesc_demo_gen",
                                                [] { return zq::sales::demo::cashToBankSql(); });
    }
    if (argc == 3 && std::strcmp(argv[1], "--receipt-sql") == 0) {
        char sqlFlag[] = "--sql";
        char* args[] = {argv[0], sqlFlag, argv[2], nullptr};
        return zq::autopost::demo::writeDemoSql(3, args, "rdok_contdesc_demo_gen", [] {
            return zq::sales::demo::cashReceiptAgainstInvoiceSql();
        });
    }
    return zq::autopost::demo::writeDemoSql(argc, argv, "rdok_contdesc_demo_gen",
                                            [] { return zq::sales::demo::demoSql(); });
}
