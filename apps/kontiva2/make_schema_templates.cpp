// Build step: writes the template files that the first start copies (see
// zq::db::SchemaTemplate) into "schema-templates" beside one program, and
// removes templates of older scripts there.
// Usage: zq_make_schema_templates OUTPUT_FOLDER SCHEMA_FOLDER STAMP_FILE [FROM_FOLDER...]
// A template is taken from a FROM_FOLDER (another program's output of the
// same build) when one holds the file of that name, since the name is the
// hash of its scripts; else the scripts are run into OUTPUT_FOLDER. Nothing
// else counts: neither the templates beside this tool nor the user's cache,
// which would leave the program without a file of its own. When a template
// cannot be written the step fails (exit code 1, no stamp): a program
// shipped without its templates would build them on every fresh machine's
// first start.
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

using namespace zq::util;
using namespace zq::maindata;

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A complete copy or nothing: written under a temporary name, on the disk
// before the rename makes it count.
void copyTemplate(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral(".copying");
    QFile::remove(part);
    bool ok = QFile::copy(from, part);
    if (ok) {
        QFile f(part);
        ok = f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0 && f.size() == QFileInfo(from).size();
    }
    if (!ok || !QFile::rename(part, to)) {
        QFile::remove(part);
        throw EZQError(
            QStringLiteral("Andmebaasi malli '%1' ei saa kopeerida faili '%2'").arg(shown(from), shown(to)));
    }
}

void makeTemplate(const zq::db::SchemaTemplate& tmpl, const QString& out, const QStringList& from) {
    const QString target = out + u'/' + tmpl.fileName();
    if (QFileInfo(target).isFile())
        return;
    for (const QString& folder : from) {
        const QString source = folder + u'/' + tmpl.fileName();
        if (QFileInfo(source).isFile() && QFileInfo(source).size() > 0) {
            copyTemplate(source, target);
            return;
        }
    }
    tmpl.makeIn(out);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SCHEMA_FOLDER STAMP_FILE [FROM_FOLDER...]\n", argv[0]);
        return 2;
    }
    const QString out = QDir::cleanPath(QDir().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    qputenv("ZQ_SCHEMA_DIR", argv[2]);
    QStringList from;
    for (int i = 4; i < argc; ++i) {
        const QString folder = QDir::cleanPath(QDir().absoluteFilePath(QString::fromLocal8Bit(argv[i])));
        if (folder != out)
            from << folder;
    }
    const QString stampFile = QString::fromLocal8Bit(argv[3]);
    // A stamp of an earlier run must not outlive a failed one.
    QFile::remove(stampFile);
    try {
        if (!QDir().mkpath(out) || !QFileInfo(out).isDir() || !QFileInfo(out).isWritable())
            throw EZQError(
                QStringLiteral("Andmebaaside mallide kausta '%1' ei saa kirjutada").arg(shown(out)));
        QStringList keep;
        // Every set of scripts the first start copies: the central database,
        // the demo company and the leasing demo company.
        const zq::db::SchemaTemplate templates[] = {
            {QStringLiteral("central"), demoSchemaRunner(QStringLiteral("central"))},
            {QStringLiteral("company"), demoCompanyRunner(false)},
            {QStringLiteral("company"), demoCompanyRunner(true)},
        };
        for (const zq::db::SchemaTemplate& tmpl : templates) {
            makeTemplate(tmpl, out, from);
            keep << tmpl.fileName();
        }
        QDir dir(out);
        for (const QString& f : dir.entryList({QStringLiteral("*.fdb")}, QDir::Files))
            // A stale one is never copied (its name is another hash): only
            // a warning when it stays.
            if (!keep.contains(f) && !dir.remove(f))
                std::fprintf(stderr, "warning: cannot remove the stale template %s\n",
                             qPrintable(shown(dir.filePath(f))));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: schema templates not made in %s: %s\n", qPrintable(shown(out)),
                     e.what());
        return 1;
    }
    QFile stamp(stampFile);
    if (!stamp.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(shown(stampFile)));
        return 1;
    }
    return 0;
}
