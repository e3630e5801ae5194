// Build step: runs the schema scripts once into the template files that the
// first start copies (see zq::db::SchemaTemplate), into "schema-templates"
// beside the program, and removes templates of older scripts there.
// Usage: zq_make_schema_templates OUTPUT_FOLDER SCHEMA_FOLDER STAMP_FILE
// A failure is only a warning: the program then makes the templates on its
// first need.
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace zq::util;
using namespace zq::maindata;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SCHEMA_FOLDER STAMP_FILE\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    qputenv("ZQ_SCHEMA_DIR", argv[2]);
    qputenv("ZQ_TEMPLATE_DIR", argv[1]);
    try {
        QStringList keep;
        // Every set of scripts the first start copies: the central database,
        // the demo company and the leasing demo company.
        const zq::db::SchemaTemplate templates[] = {
            {QStringLiteral("central"), demoSchemaRunner(QStringLiteral("central"))},
            {QStringLiteral("company"), demoCompanyRunner(false)},
            {QStringLiteral("company"), demoCompanyRunner(true)},
        };
        for (const zq::db::SchemaTemplate& tmpl : templates) {
            if (tmpl.ensure().isEmpty())
                throw EZQError(QStringLiteral("cannot write ") + out);
            keep << tmpl.fileName();
        }
        QDir dir(out);
        for (const QString& f : dir.entryList({QStringLiteral("*.fdb")}, QDir::Files))
            if (!keep.contains(f))
                dir.remove(f);
    } catch (const EZQError& e) {
        std::fprintf(stderr,
                     "warning: schema templates not made (the program makes them on first need): %s\n",
                     e.what());
    }
    QFile stamp(QString::fromLocal8Bit(argv[3]));
    if (!stamp.open(QIODevice::WriteOnly))
        return 1;
    return 0;
}
