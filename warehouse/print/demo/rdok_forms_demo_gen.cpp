// Writes the print forms of the demo's cash documents with the
// print-form stream writer:
//   rdok_forms_demo_gen --sql FILE   the central demo script (TRYKIVORMID)
// Run it again after a change of the stream writer or the forms.

#include "warehouse/print/demo/demo_rdok_forms.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: rdok_forms_demo_gen --sql FAIL\n");
        return 2;
    }
    QFile file(args[2]);
    const QByteArray bytes = zq::printdata::demo::demoRDokCentralSql().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Faili \"%s\" ei saa kirjutada: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
