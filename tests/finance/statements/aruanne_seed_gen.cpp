// Writes the fuzz seeds of the statement-description reader:
//   aruanne_seed_gen DIR
// the sample description in the hand-made layout of every stream version
// (1 to 9) and an empty description as the writer writes it. Run it again
// after a change of the stream layout.

#include "core/util/error.h"
#include "finance/statements/aruanne.h"
#include "tests/finance/statements/aru_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw zq::util::EZQError(QStringLiteral("Faili \"%1\" ei saa kirjutada").arg(path),
                                 file.errorString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: aruanne_seed_gen DIR\n");
        return 2;
    }
    try {
        const QDir dir(args[1]);
        QDir().mkpath(dir.path());
        const zq::test::AruFixture sample = zq::test::sampleAruanne();
        for (qint32 version = 1; version <= zq::statements::kAruVersion; ++version)
            writeFile(dir.filePath(QStringLiteral("bilanss_v%1.zqa").arg(version)), sample.bytes(version));
        zq::statements::TAruanne empty;
        writeFile(dir.filePath(QStringLiteral("empty_v9.zqa")), zq::test::saveBytes(empty));
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
