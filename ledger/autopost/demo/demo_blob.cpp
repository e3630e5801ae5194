/*
 * Turns a posting description into bytes and hex text, quotes text for SQL, and runs the command
 * line of a demo generator.
 */
#include "ledger/autopost/demo/demo_blob.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "ledger/autopost/contdesc.h"

#include <QBuffer>
#include <QCoreApplication>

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

QString sqlQuoted(const QString& text) {
    // replace changes a string in place, so it works on a copy of text: it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

int writeDemoSql(int argc, char** argv, const char* program, const std::function<QString()>& sql) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, hence 3.
    if (args.size() != 3 || args[1] != QLatin1String("--sql")) {
        std::fprintf(stderr, "kasutus: %s --sql FAIL\n", program);
        return 2;
    }
    try {
        // sql runs inside the try, so an EZQError while the script is being built also returns 1.
        zq::util::writeFileAtomically(args[2], sql().toUtf8());
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace zq::autopost::demo
