// The text printer's settings and control codes (core/txprinter): the
// section of "txtprn.ini", edited by hand at the tills, and the escape texts
// of the program ini.
//
// Input: the file's bytes; the same bytes as text are also an escape text.
// Checks: reading either gives a value or a clear EZQError, never anything
// else; what ReadIni took is written by WriteIni and read back the same; an
// escape text that Unescape accepts gives one byte per code and comes back
// from Escape as the same codes.

#include "core/txprinter/txescape.h"
#include "core/txprinter/txprinter.h"
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace zq::txprinter;

namespace {

const QString& scratchFile() {
    static const std::unique_ptr<QTemporaryDir> dir =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zq-fuzz-txprn-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
    static const QString path = dir->filePath(QStringLiteral("txtprn.ini"));
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        zqfuzz::fail("cannot write the scratch file");
}

QString describe(const TTXPrinter& p) {
    return QStringLiteral("%1 %2 %3 %4 %5 [%6] [%7] [%8] [%9] %10 %11")
        .arg(p.ColsPerPage())
        .arg(p.LinesPerPage())
        .arg(p.EmptyPageAfter())
        .arg(p.DirToPort())
        .arg(p.TransLiterate())
        .arg(p.PrinterName(), p.PrinterDataType, p.PortName(), p.PortMode())
        .arg(p.LinesAfter());
}

void checkEscape(const QString& text) {
    QByteArray bytes;
    try {
        bytes = Unescape(text);
    } catch (const zq::util::EZQError& e) {
        zqfuzz::check(e.message().contains(text), "the escape error does not name the text", e.message());
        return;
    }
    const QStringList codes = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    zqfuzz::check(bytes.size() == codes.size(), "not one byte per code", text);
    for (const QString& code : codes)
        zqfuzz::check(code.toUInt() <= 255, "a code above 255 accepted", text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        zqfuzz::check(uchar(bytes[i]) == codes[i].toUInt(), "a code is not its byte", text);
    zqfuzz::check(Unescape(Escape(bytes)) == bytes, "Escape does not come back", text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zqfuzz::startCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkEscape(QString::fromUtf8(bytes));

    const QString& path = scratchFile();
    writeFile(path, bytes);
    TTXPrinter printer(QStringLiteral("TXPrinter1"), QStringLiteral("fmKassa"), path);
    try {
        printer.ReadIni();
    } catch (const zq::util::EZQError&) {
        return 0; // a number that is none: a clear message
    }
    try {
        printer.WriteIni();
    } catch (const zq::util::EZQError&) {
        return 0; // a file that cannot be written back as it reads
    }
    TTXPrinter again(QStringLiteral("TXPrinter1"), QStringLiteral("fmKassa"), path);
    again.ReadIni();
    zqfuzz::check(describe(again) == describe(printer), "the settings read back differently",
                  describe(printer) + QStringLiteral("\n") + describe(again));
    return 0;
}
