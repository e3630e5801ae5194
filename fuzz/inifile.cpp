// The UTF-8 ini reader (core/util/inifile): program and company ini files,
// possibly written by older programs in Windows-1257 or by hand.
//
// Input: the file's bytes.
// Checks: the memory file reads back what it read after UpdateFile
// rewrote it as UTF-8; a key written into the file reads back and leaves
// every other section as it was. A file that cannot be written back as it
// reads (EIniFileException from UpdateFile or WriteString) keeps its bytes.

#include "core/util/inifile.h"
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>

using namespace zq::util;

namespace {

using Content = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

// UTF-8 cannot hold a lone surrogate of a UTF-16 file: it becomes U+FFFD.
// (QString::fromUtf8 would drop a leading U+FEFF; the text keeps it.)
QString asUtf8(const QString& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(text.toUtf8());
}

Content contentOf(const TCustomUtf8IniFile& ini, const QString& skipSection = {}) {
    Content content;
    for (const QString& section : ini.ReadSections()) {
        if (!skipSection.isEmpty() && section.compare(skipSection, Qt::CaseInsensitive) == 0)
            continue;
        QList<std::pair<QString, QString>> pairs = ini.readSectionPairs(section);
        for (const auto& [key, value] : pairs) {
            // The first of two equal keys wins.
            for (const auto& [otherKey, otherValue] : pairs) {
                if (otherKey.compare(key, Qt::CaseInsensitive) == 0) {
                    zqfuzz::check(ini.ReadString(section, key, QStringLiteral("\x01")) == otherValue,
                                  "ReadString does not give the first value of the key",
                                  section + u'/' + key);
                    break;
                }
            }
        }
        content.append({section, pairs});
    }
    return content;
}

Content normalized(Content content) {
    for (auto& [section, pairs] : content) {
        section = asUtf8(section);
        for (auto& [key, value] : pairs) {
            key = asUtf8(key);
            value = asUtf8(value);
        }
    }
    return content;
}

// Every character outside printable ASCII as \uXXXX, so that a difference shows.
QString escaped(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.unicode() >= 32 && c.unicode() < 127
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    return out;
}

QString describe(const Content& content) {
    QString out;
    for (const auto& [section, pairs] : content) {
        out += u'[' + escaped(section) + u"]\n";
        for (const auto& [key, value] : pairs)
            out += escaped(key) + u'=' + escaped(value) + u'\n';
    }
    return out;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        zqfuzz::fail("cannot read the fuzz ini file", path);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        zqfuzz::fail("cannot write the fuzz ini file", path);
}

const QString& scratchFile() {
    // In memory where there is such a folder: every write syncs the file.
    static const std::unique_ptr<QTemporaryDir> dir =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zq-fuzz-ini-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
    static const QString path = dir->filePath(QStringLiteral("fuzz.ini"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = scratchFile();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    writeFile(path, bytes);
    {
        TUTF8MemIniFile mem(path);
        const Content read = contentOf(mem);
        bool refused = false;
        try {
            mem.UpdateFile();
        } catch (const EIniFileException&) {
            refused = true;
        }
        if (refused) {
            zqfuzz::check(readFile(path) == bytes, "a refused UpdateFile changed the file");
        } else {
            TUTF8MemIniFile again(path);
            const Content reread = contentOf(again);
            zqfuzz::check(reread == normalized(read), "the rewritten memory ini reads differently",
                          describe(read) + QStringLiteral("---\n") + describe(reread));
        }
    }

    writeFile(path, bytes);
    TUTF8IniFile file(path);
    const QString section = QStringLiteral("ZQFUZZ");
    const Content others = contentOf(file, section);
    const QString value = QStringLiteral(" väärtus \"x\" ");
    try {
        file.WriteString(section, QStringLiteral("Võti"), value);
    } catch (const EIniFileException&) {
        zqfuzz::check(readFile(path) == bytes, "a refused WriteString changed the file");
        return 0;
    }
    zqfuzz::check(file.ReadString(section, QStringLiteral("VÕTI"), {}) == value,
                  "a written value does not read back");
    zqfuzz::check(contentOf(file, section) == others, "writing one key changed other sections");
    return 0;
}
