// Writes the general print forms of the demo's stock documents with the
// print-form stream writer:
//   ldok_forms_demo_gen --sql FILE               the central demo script that stores the
//                                                three forms (demo_5730_invoice_bank_accounts_at_foot.sql;
//                                                demo_5100_stock_print_forms_layout.sql before it)
//   ldok_forms_demo_gen --cover-sheet-sql FILE   the central script that stores the cover
//                                                sheet (demo_5101_cover_sheet_form_layout.sql)
// Run it again after a change of the stream writer or the forms.
// The script that first inserted the row is applied in existing demo
// databases and stays as it was; a later layout goes into a new script.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "posting/print/demo/demo_ldok_forms.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool coverSheet = args.size() == 3 && args[1] == QLatin1String("--cover-sheet-sql");
    if (args.size() != 3 || (args[1] != QLatin1String("--sql") && !coverSheet)) {
        std::fprintf(stderr, "kasutus: ldok_forms_demo_gen --sql FAIL | --cover-sheet-sql FAIL\n");
        return 2;
    }
    try {
        const QString sql = coverSheet ? zq::posting::print::demo::demoCoverSheetSql()
                                       : zq::posting::print::demo::demoCentralSql();
        zq::util::writeFileAtomically(args[2], sql.toUtf8());
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
