// Writes the demo company's depreciation acts' posting description with the
// stream writer:
//   pvamort_demo_gen --sql FILE   the demo script (KONTEERINGUD, TEH_LIIK)
// Run it again after a change of the stream writer or the description.

#include "assets/data/demo/pvamort_demo_konteering.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: pvamort_demo_gen --sql FAIL\n");
        return 2;
    }
    QFile file(args[2]);
    const QByteArray bytes = zq::assets::demo::demoSql().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Faili \"%s\" ei saa kirjutada: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
