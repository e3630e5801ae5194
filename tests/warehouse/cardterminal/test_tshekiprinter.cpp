// Card receipts on the till's receipt printer, here a file as its port.

#include "warehouse/cardterminal/tshekiprinterladu.h"

#include "core/txprinter/txescape.h"
#include "core/util/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::cardterminal;
using zq::txprinter::Escape;

namespace {

// A till in a temporary folder: two ini files and a plain file that stands in for the printer
// port. The folder is declared first because the paths below are built from it during
// initialisation.
struct Till {
    QTemporaryDir dir;
    QString mainIni = dir.filePath("zqini.ini");
    QString txtPrnIni = dir.filePath("txtprn.ini");
    QString port = dir.filePath("printer.out");

    Till() {
        // The port file has to exist before anything is printed, because the printer opens it but
        // never creates it.
        QFile out(port);
        out.open(QIODevice::WriteOnly);
        writeMain("");
        QFile f(txtPrnIni);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("[fmKassaMainTXPrinter1]\nDirToPort=true\nPortName=%1\n").arg(port).toUtf8());
    }
    // Replaces the whole file, so a test can change the initialisation while a printer exists; the
    // printer takes the change over with LoadSettings. Escape puts the printer codes into the form
    // kept in the ini file.
    void writeMain(const QByteArray& init) {
        QFile f(mainIni);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("[Main]\nPRINTER_INIT=%1\nPRINTER_BEFORE=%2\nPRINTER_AFTER=%3\n")
                    .arg(Escape(init), Escape("<B>"), Escape("<CUT>"))
                    .toUtf8());
    }
    QByteArray printed() const {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Every write to a port ends with a zero byte.
QByteArray writes(std::initializer_list<QByteArray> parts) {
    QByteArray out;
    for (const QByteArray& p : parts)
        out += p + '\0';
    return out;
}

} // namespace

TEST(TshekiPrinter, ReceiptsAsPrintJobs) {
    struct Case {
        const char* name;
        const char* customer;
        const char* merchant;
        QByteArray printed;
    };
    // The merchant's receipt comes first, and each receipt is a job with its own begin and cut
    // codes. Equal texts are printed once. A text of blanks alone counts as absent, but one with
    // content keeps its outer blanks.
    const Case cases[] = {
        {"merchant only", "", "KAUPMEES", writes({"<B>", "KAUPMEES", "<CUT>"})},
        {"both the same", "SAMA", "SAMA", writes({"<B>", "SAMA", "<CUT>"})},
        {"both, merchant first", "KLIENT", "KAUPMEES",
         writes({"<B>", "KAUPMEES", "<CUT>", "<B>", "KLIENT", "<CUT>"})},
        {"blanks are absent", "   ", " \t", ""},
        {"customer only, untrimmed", " KLIENT ", "", writes({"<B>", " KLIENT ", "<CUT>"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Till till;
        TdmTshekiPrinterLadu printer(till.mainIni, till.txtPrnIni);
        printer.PrintReceipts(c.customer, c.merchant, true);
        EXPECT_EQ(till.printed(), c.printed);
    }
}

TEST(TshekiPrinter, AChangedInitialisationIsSentOnceBeforeTheNextPrintout) {
    Till till;
    till.writeMain("<I1>");
    TdmTshekiPrinterLadu printer(till.mainIni, till.txtPrnIni);
    // The initialisation <I1> goes out here, ahead of the first begin code. B and C must follow
    // without it, although the settings are read again between them.
    printer.PrintReceipts("", "A", true);
    printer.PrintReceipts("", "B", true);
    printer.LoadSettings(); // unchanged: not sent again
    printer.PrintReceipts("", "C", true);
    till.writeMain("<I2>");
    printer.LoadSettings();
    printer.PrintReceipts("", "Õ", true);
    // <I2> appears once, before the first job after the change. The letter Õ reaches the port as
    // the single byte 0xD5, not as its two UTF-8 bytes.
    EXPECT_EQ(till.printed(), writes({"<I1>", "<B>", "A", "<CUT>", "<B>", "B", "<CUT>", "<B>", "C", "<CUT>",
                                      "<I2>", "<B>", QByteArray(1, char(0xD5)), "<CUT>"}));
}

TEST(TshekiPrinter, PrinterFailuresReachTheCaller) {
    Till till;
    QFile::remove(till.port); // a port is never created
    TdmTshekiPrinterLadu printer(till.mainIni, till.txtPrnIni);
    try {
        printer.PrintReceipts("K", "", true);
        FAIL() << "printed to a missing port";
    } catch (const zq::util::EZQError& e) {
        // Only the start of the message is fixed, up to the port name and the full stop; the rest
        // may differ between systems.
        EXPECT_TRUE(e.message().startsWith("Failed to open " + till.port + ". "))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(till.port));
    // Nothing to print is no error.
    printer.PrintReceipts("", "", true);
}

TEST(TshekiPrinter, TheTextPrintersOwnEntryChoosesThePrinter) {
    Till till;
    TdmTshekiPrinterLadu printer(till.mainIni, till.txtPrnIni);
    // The section written by the till bears the same name as the printer's ini entry,
    // fmKassaMainTXPrinter1, and that is how its port and direct mode are found.
    EXPECT_TRUE(printer.TXPrinter1().DirToPort());
    EXPECT_EQ(printer.TXPrinter1().PortName(), till.port);
    EXPECT_EQ(printer.TXPrinter1().GetIniEntryName(), "fmKassaMainTXPrinter1");
    EXPECT_EQ(printer.TXPrinter1().PrinterDataType, "TEXT");
}
