// The text printer's bytes on a port (an existing file or a pseudo-terminal),
// its escape notation and its settings file.

#include "core/txprinter/txescape.h"
#include "core/txprinter/txprinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace zq::txprinter;

namespace {

struct PortFixture {
    QTemporaryDir dir;
    QString port = dir.filePath("lp0");
    QString ini = dir.filePath("txtprn.ini");
    TTXPrinter printer{QStringLiteral("TXPrinter1"), QStringLiteral("fmTest"), ini};

    PortFixture() {
        QFile f(port);
        f.open(QIODevice::WriteOnly);
        printer.SetPortName(port);
    }
    QByteArray printed() const {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeIni(const QByteArray& text) const {
        QFile f(ini);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
};

// Every port write ends with one zero byte.
QByteArray writes(std::initializer_list<QByteArray> parts) {
    QByteArray out;
    for (const QByteArray& p : parts)
        out += p + '\0';
    return out;
}

} // namespace

TEST(TXPrinterBytes, PrintJobsOnAPort) {
    struct Case {
        const char* name;
        int linesPerPage;
        int linesAfter;
        bool emptyPageAfter;
        bool lines; // Print of lines, else of the text "AB\r\n"
        QByteArray expected;
    };
    const Case cases[] = {
        {"text as it is", 0, 5, false, false, writes({"AB\r\n"})},
        {"two lines and one after", 0, 1, false, true, writes({"A\r\n", "B\r\n", "\r\n"})},
        {"empty page of 0 lines", 0, 4, true, true, writes({"A\r\n", "B\r\n"})},
        {"empty page of 2 lines", 2, 4, true, true, writes({"A\r\n", "B\r\n", "\r\n", "\r\n"})},
        {"negative lines after", 0, -3, false, true, writes({"A\r\n", "B\r\n"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortFixture f;
        f.printer.SetLinesPerPage(c.linesPerPage);
        f.printer.SetLinesAfter(c.linesAfter);
        f.printer.SetEmptyPageAfter(c.emptyPageAfter);
        if (c.lines)
            f.printer.Print(QStringList{"A", "B"});
        else
            f.printer.Print(QByteArray("AB\r\n"));
        EXPECT_EQ(f.printed(), c.expected);
    }
}

TEST(TXPrinterBytes, InitialisationGoesOutOncePerTextAndPort) {
    PortFixture f;
    f.printer.SetEscCmdInit("#27#64");
    f.printer.EscCmdAfter = "#29#86#0";
    f.printer.Print(QByteArray("1"));
    f.printer.Print(QByteArray("2"));
    f.printer.SetEscCmdInit("#27#64"); // the same text: not again
    f.printer.Print(QByteArray("3"));
    f.printer.SetEscCmdInit("#27#116");
    f.printer.Print(QByteArray("4"));
    f.printer.SetPortName(f.port); // a port chosen again is initialised again
    f.printer.Print(QByteArray("5"));
    const QByteArray cut("\x1d\x56\x00", 3);
    EXPECT_EQ(f.printed(),
              writes({"\x1b@", "1", cut, "2", cut, "3", cut, "\x1bt", "4", cut, "\x1bt", "5", cut}));
}

TEST(TXPrinterBytes, TransliterationSparesTheControlCodes) {
    PortFixture f;
    f.printer.SetTransLiterate(true);
    f.printer.EscCmdBefore = "#213#240"; // Õ and š as Windows-1257 bytes
    f.printer.Print(QStringList{QStringLiteral("Õš")});
    // ANSI (Windows-1257) codes stay; the text is IBM775.
    EXPECT_EQ(f.printed(), writes({"\xd5\xf0", "\xe5\xd5\r\n"}));
}

TEST(TXPrinterBytes, ABadEscapeStopsTheJobBeforeAnyByte) {
    PortFixture f;
    f.printer.EscCmdAfter = "#27x";
    try {
        f.printer.Print(QByteArray("TEXT"));
        FAIL() << "printed with a bad escape";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains("\"#27x\"")) << e.message().toStdString();
    }
    EXPECT_EQ(f.printed(), QByteArray());
}

TEST(TXPrinterBytes, MissingChannelsAreErrors) {
    struct Case {
        const char* name;
        std::function<void(TTXPrinter&)> act;
        QString message;
    };
    const Case cases[] = {
        {"write without a channel", [](TTXPrinter& p) { p.WriteCmd("x"); }, "Failed to open printer ."},
        {"read without a port",
         [](TTXPrinter& p) {
             QByteArray b(4, 0);
             p.ReadBuff(b);
         },
         "Port is not opened"},
        {"status without a printer", [](TTXPrinter& p) { p.GetPrinterStatus(); }, "Printer is not opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        TTXPrinter printer({}, {}, dir.filePath("txtprn.ini"));
        try {
            c.act(printer);
            FAIL() << "no error";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }
}

TEST(TXPrinterEscape, Notation) {
    struct Case {
        const char* text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"#27#33#0", QByteArray("\x1b\x21\x00", 3)},
        {"", ""},
        {"27#64", "\x1b@"},
        {"##27##", "\x1b"},
        {"#213#240", "\xd5\xf0"}, // Õ and š of Windows-1257 as bytes
        {"#128#255", "\x80\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Unescape(c.text), c.bytes);
    }
    EXPECT_EQ(Escape(QByteArray("\x1b\x40\xff", 3)), "#27#64#255");
    EXPECT_EQ(Unescape(Escape(QByteArray("\x1b\x40\x7f\x80\xff", 5))), QByteArray("\x1b\x40\x7f\x80\xff", 5));
    // Codes are bytes: one above 255 (a character's number, #353 for š)
    // would reach the printer as another byte, so it is refused.
    for (const char* bad : {"#27x", "#70000", "#-1", "#+5", "# 5", "#256", "#353", "#8364", "#27#256#0"})
        EXPECT_THROW(Unescape(bad), zq::util::EZQError) << bad;
}

TEST(TXPrinterSettings, TheIniFile) {
    PortFixture f;
    f.writeIni(
        "[fmTestTXPrinter1]\nColsPerPage=40\nLinesPerPage=DEFAULT\nDirToPort=TRUE\nEmptyPageAfter=true\n"
        "TransLiterate=True\nPrinterName=Kassa\nPortMode=9600,n,8,1\nLinesAfter=3\n");
    f.printer.SetLinesPerPage(12);
    f.printer.ReadSettings();
    EXPECT_EQ(f.printer.ColsPerPage(), 40);
    EXPECT_EQ(f.printer.LinesPerPage(), 12); // "DEFAULT" keeps the value
    EXPECT_FALSE(f.printer.DirToPort());     // only "true" is true
    EXPECT_TRUE(f.printer.EmptyPageAfter());
    EXPECT_FALSE(f.printer.TransLiterate());
    EXPECT_EQ(f.printer.PrinterName(), "Kassa");
    EXPECT_EQ(f.printer.PortName(), f.port); // read as stored, not derived
    EXPECT_EQ(f.printer.PortMode(), "9600,n,8,1");
    EXPECT_EQ(f.printer.LinesAfter(), 3);

    // Written and read back by another printer of the same entry.
    f.printer.SetTransLiterate(true);
    f.printer.WriteIni();
    TTXPrinter again(QStringLiteral("TXPrinter1"), QStringLiteral("fmTest"), f.ini);
    again.ReadIni();
    EXPECT_EQ(again.ColsPerPage(), 40);
    EXPECT_EQ(again.LinesPerPage(), 12);
    EXPECT_TRUE(again.TransLiterate());
    EXPECT_EQ(again.PrinterName(), "Kassa");
    EXPECT_EQ(again.LinesAfter(), 3);

    f.writeIni("[fmTestTXPrinter1]\nColsPerPage=forty\n");
    EXPECT_THROW(f.printer.ReadIni(), zq::util::EZQError);
}

TEST(TXPrinterSettings, OutputMethodClearsTheOtherName) {
    QTemporaryDir dir;
    TTXPrinter p({}, {}, dir.filePath("txtprn.ini"));
    p.SetPortName("/dev/ttyS0");
    EXPECT_TRUE(p.DirToPort());
    p.SetPrinterName("");
    EXPECT_TRUE(p.DirToPort());
    EXPECT_EQ(p.PortName(), "/dev/ttyS0");
    p.SetPrinterName("Kassa");
    EXPECT_FALSE(p.DirToPort());
    EXPECT_EQ(p.PortName(), "");
    p.SetDirToPort(true);
    EXPECT_EQ(p.PrinterName(), "");
    p.CustomIniEntryName.clear();
    EXPECT_EQ(p.GetIniEntryName(), "");
    EXPECT_EQ(TTXPrinter("TXPrinter1", "fmKassa", dir.filePath("x.ini")).GetIniEntryName(),
              "fmKassaTXPrinter1");
}

TEST(TXPrinterSettings, PortNamesAreListedOnce) {
    QStringList ports;
    TTXPrinter::GetPortNamesList(ports);
    EXPECT_EQ(ports.size(), QSet<QString>(ports.begin(), ports.end()).size());
    for (const QString& p : ports)
        EXPECT_TRUE(p.startsWith('/')) << p.toStdString();
}

TEST(TXPrinterPort, APseudoTerminalGetsItsModeAndTheBytes) {
    int master = -1;
    int slave = -1;
    char name[256];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    QTemporaryDir dir;
    TTXPrinter p({}, {}, dir.filePath("txtprn.ini"));
    p.SetPortName(QString::fromLocal8Bit(name));
    p.SetPortMode("19200,n,8,1");
    p.EscCmdBefore = "#27#64";
    p.Print(QStringList{"Tšekk"});
    termios tio{};
    ASSERT_EQ(tcgetattr(slave, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_oflag & OPOST); // the bytes go out untranslated
    // The terminal may hand the bytes over in more than one read when the
    // machine is busy: read until all came or nothing more comes.
    const QByteArray expected = writes({"\x1b@", "T\xf0"
                                                 "ekk\r\n"});
    QByteArray got;
    while (got.size() < expected.size()) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 2000) <= 0)
            break;
        char chunk[64];
        const ssize_t n = read(master, chunk, sizeof chunk);
        if (n <= 0)
            break;
        got.append(chunk, int(n));
    }
    EXPECT_EQ(got, expected);

    // Reading: the printer's answer within the time-outs.
    ASSERT_TRUE(p.Open(false));
    ASSERT_EQ(write(master, "OK", 2), 2);
    QByteArray answer(8, 0);
    EXPECT_EQ(p.ReadBuff(answer), 2);
    EXPECT_EQ(answer, "OK");
    p.Close();

    p.SetPortMode("9600,q,8,1");
    EXPECT_THROW(p.Print(QByteArray("x")), ETXPrinterError);
    close(slave);
    close(master);
}

TEST(TXPrinterPort, APortIsNeverCreatedNorShared) {
    PortFixture f;
    TTXPrinter second({}, {}, f.ini);
    second.SetPortName(f.port);
    ASSERT_TRUE(f.printer.Open(false));
    EXPECT_THROW(second.Print(QByteArray("x")), ETXPrinterError);
    f.printer.Close();
    second.Print(QByteArray("y"));
    EXPECT_EQ(f.printed(), writes({"y"}));

    const QString missing = f.dir.filePath("lp9");
    f.printer.SetPortName(missing);
    EXPECT_THROW(f.printer.Print(QByteArray("x")), ETXPrinterError);
    EXPECT_FALSE(QFile::exists(missing));
}
