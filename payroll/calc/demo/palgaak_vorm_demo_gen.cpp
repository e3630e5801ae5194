// Writes the print form of the demo's calculation cards with the print-form
// stream writer:
//   palgaak_vorm_demo_gen --sql FILE   the central demo script (TRYKIVORMID)
// Run it again after a change of the stream writer or the form.

#include "payroll/calc/demo/palgaak_demo_vorm.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: palgaak_vorm_demo_gen --sql FAIL\n");
        return 2;
    }
    QFile file(args[2]);
    const QByteArray bytes = zq::payroll::demo::demoPalgaAkVormSql().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Faili \"%s\" ei saa kirjutada: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
