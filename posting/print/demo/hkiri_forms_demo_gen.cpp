// Writes the demo's price-list and special-price forms with the print-form
// stream writer:
//   hkiri_forms_demo_gen --sql FILE   the company demo script that stores the forms
//                                     (demo_5111_price_list_forms_layout.sql)
// Run it again after a change of the stream writer or the form.
// The script that first inserted the row is applied in existing demo
// databases and stays as it was; a later layout goes into a new script.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "posting/print/demo/demo_hkiri_forms.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: hkiri_forms_demo_gen --sql FAIL\n");
        return 2;
    }
    try {
        zq::util::writeFileAtomically(args[2], zq::posting::print::demo::demoHinnakiriCompanySql().toUtf8());
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
