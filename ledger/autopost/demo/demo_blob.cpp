#include "ledger/autopost/demo/demo_blob.h"

#include "ledger/autopost/contdesc.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace zq::autopost::demo {

QByteArray contDescBytes(ContDesc& desc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return bytes;
}

QString contDescHex(ContDesc& desc) {
    return QString::fromLatin1(contDescBytes(desc).toHex().toUpper());
}

int writeDemoSql(int argc, char** argv, const char* program, const std::function<QString()>& sql) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: %s --sql FAIL\n", program);
        return 2;
    }
    QFile file(args[2]);
    const QByteArray bytes = sql().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Faili \"%s\" ei saa kirjutada: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

} // namespace zq::autopost::demo
