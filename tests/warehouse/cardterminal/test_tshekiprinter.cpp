// Card receipts on the till's receipt printer, here a file.

#include "warehouse/cardterminal/tshekiprinterladu.h"

#include "core/util/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::cardterminal;

namespace {

void writeIni(const QString& path, const QString& port, const QString& init) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[Main]\nPRINTER_INIT=%1\nPRINTER_BEFORE=<B>\nPRINTER_AFTER=<CUT>\n"
                           "[fmKassaMainTXPrinter1]\nPort=%2\n")
                .arg(init, port)
                .toUtf8());
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TshekiPrinter, ReceiptsAsPrintJobs) {
    struct Case {
        const char* name;
        const char* customer;
        const char* merchant;
        QByteArray printed;
    };
    const Case cases[] = {
        {"merchant only", "", "KAUPMEES", "<B>KAUPMEES<CUT>"},
        {"both the same", "SAMA", "SAMA", "<B>SAMA<CUT>"},
        {"both, merchant first", "KLIENT", "KAUPMEES", "<B>KAUPMEES<CUT><B>KLIENT<CUT>"},
        {"blanks are absent", "   ", " \t", ""},
        {"customer only, untrimmed", " KLIENT ", "", "<B> KLIENT <CUT>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeIni(dir.filePath("zqini.ini"), dir.filePath("printer.out"), "");
        TdmTshekiPrinterLadu printer(dir.filePath("zqini.ini"));
        printer.PrintReceipts(c.customer, c.merchant, true);
        EXPECT_EQ(readAll(dir.filePath("printer.out")), c.printed);
    }
}

TEST(TshekiPrinter, AChangedInitialisationIsSentOnceBeforeTheNextPrintout) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zqini.ini");
    const QString out = dir.filePath("printer.out");
    writeIni(ini, out, "<I1>");
    TdmTshekiPrinterLadu printer(ini);
    printer.PrintReceipts("", "A", true);
    printer.PrintReceipts("", "B", true);
    printer.LoadSettings(); // unchanged: not sent again
    printer.PrintReceipts("", "C", true);
    writeIni(ini, out, "<I2>");
    printer.LoadSettings();
    printer.PrintReceipts("", "Õ", true);
    EXPECT_EQ(readAll(out), QByteArray("<I1><B>A<CUT><B>B<CUT><B>C<CUT><I2><B>") + char(0xD5) + "<CUT>");
}

TEST(TshekiPrinter, AnUnwritablePrinterIsAnError) {
    QTemporaryDir dir;
    writeIni(dir.filePath("zqini.ini"), dir.filePath("no/such/folder/printer.out"), "");
    TdmTshekiPrinterLadu printer(dir.filePath("zqini.ini"));
    EXPECT_THROW(printer.PrintReceipts("K", "", true), zq::util::EZQError);
    // Nothing to print is no error.
    printer.PrintReceipts("", "", true);
}
