// Writes the demo company's stock-document posting descriptions with the
// stream writer:
//   ldok_contdesc_demo_gen --sql FILE   the demo script (KONTEERINGUD, TEH_LIIK)
// Run it again after a change of the stream writer or the descriptions.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: ldok_contdesc_demo_gen --sql FAIL\n");
        return 2;
    }
    try {
        zq::util::writeFileAtomically(args[2], zq::stockdocs::demo::demoSql().toUtf8());
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
