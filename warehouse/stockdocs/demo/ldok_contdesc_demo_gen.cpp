// Writes the demo company's stock-document posting descriptions with the
// stream writer:
//   ldok_contdesc_demo_gen --update-sql FILE   the descriptions of today over the stored ones
//   ldok_contdesc_demo_gen --eu-form-sql FILE  the EU sale type's screen form
// The first script of the descriptions (KONTEERINGUD and the TEH_LIIK links)
// is applied in every demo company and is never written again; a change of
// the stream writer or the descriptions goes into a new update script.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "warehouse/stockdocs/demo/demo_ldok_contdesc.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool update = args.size() == 3 && args[1] == QLatin1String("--update-sql");
    const bool euForm = args.size() == 3 && args[1] == QLatin1String("--eu-form-sql");
    if (!update && !euForm) {
        std::fprintf(stderr, "kasutus: ldok_contdesc_demo_gen --update-sql FAIL | --eu-form-sql FAIL\n");
        return 2;
    }
    try {
        const QString sql =
            update ? zq::stockdocs::demo::demoUpdateSql() : zq::stockdocs::demo::euSaleFormSql();
        zq::util::writeFileAtomically(args[2], sql.toUtf8());
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
