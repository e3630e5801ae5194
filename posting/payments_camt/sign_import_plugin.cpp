// The publisher's signing step for an import plug-in library: writes
// LIBRARY.sig, the signature the finance program checks before it loads the
// library from its folder (over the library's file name and bytes, so it
// is accepted for that library only).
//
//   zq_sign_import_plugin KEY.pem LIBRARY [--name=NAME]
//
// NAME is the file name the library is installed under (default: its own).
// The build signs the statement plug-in with it for the demo installation.

#include "core/maindata/signature.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "posting/desktop/kanneimport_run.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

bool readAll(const QString& path, QByteArray& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString name;
    for (qsizetype i = args.size() - 1; i >= 0; --i)
        if (args[i].startsWith(QLatin1String("--name="))) {
            name = args[i].mid(7);
            args.removeAt(i);
        }
    if (args.size() != 2) {
        std::fprintf(stderr, "kasutus: zq_sign_import_plugin VÕTI.pem TEEK [--name=NIMI]\n");
        return 1;
    }
    QByteArray key, library;
    if (!readAll(args[0], key) || !readAll(args[1], library)) {
        std::fprintf(stderr, "Võtme või teegi faili ei saa lugeda\n");
        return 1;
    }
    if (name.isEmpty())
        name = QFileInfo(args[1]).fileName();
    try {
        const QByteArray signature =
            zq::maindata::signContent(zq::posting::importPluginSignedMessage(name, library), key);
        zq::util::writeFileAtomically(args[1] + QStringLiteral(".sig"),
                                      zq::maindata::detachedSignatureText(signature));
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 4;
    }
    return 0;
}
