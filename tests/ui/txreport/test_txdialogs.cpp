// The printer setup dialog and the text preview, real widgets offscreen.

#include "tests/support/child_widget.h"
#include "tests/ui/txreport/report_kit.h"

#include "core/txprinter/txprinter.h"
#include "core/util/scripted_user_dialogs.h"
#include "ui/txreport/txpreview.h"
#include "ui/txreport/txprnsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::txreport;
using zq::test::child;
using zq::txprinter::TTXPrinter;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test that needs
// the file to exist must look for some content.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncation makes this usable for clearing a file too: the preview test empties its port file
// this way between two prints.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// One filling of the dialog and its outcome. Line and column counts are texts, since a lone minus
// or an empty field must be typed as a user would.
struct SetupCase {
    const char* name;
    bool port;
    const char* portName;
    const char* printerName;
    const char* lines;
    const char* cols;
    QString refusal; // empty: accepted
};

} // namespace

// A refused OK leaves the dialog open with its message as the last one shown; an accepted OK
// closes it without a message. Lines and columns differ at zero: 0 lines is allowed, 0 columns is
// not.
TEST(TXPrinterSetup, TheChecksOfOK) {
    const SetupCase cases[] = {
        {"characters per line 0", false, "", "Kassa", "0", "0",
         "Characters on page can not have negative or zero values"},
        {"negative lines", false, "", "Kassa", "-2", "40", "Lines on page can not have negative values"},
        {"a minus alone", false, "", "Kassa", "-", "40", "\"-\" ei ole täisarv"},
        {"port method without a port", true, "", "Kassa", "0", "40", "Missing printer port"},
        {"spooler without a printer", false, "/dev/lp0", "", "0", "40", "Missing printer name"},
        {"lines 0 is accepted", false, "", "Kassa", "0", "40", {}},
        {"empty lines count as 0", true, "/dev/lp0", "", "", "40", {}},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        zq::util::ScriptedUserDialogs dialogs;
        // The scope has to be in place before OK is clicked, so that refusals land in the scripted
        // dialogs and can be read back.
        zq::util::UserDialogsScope scope(dialogs);
        // Each case gets its own directory, so no settings file carries over to the next one.
        QTemporaryDir dir;
        TTXTPrnStup dlg(nullptr, dir.filePath("TXRepTrans.ini"));
        TTXPrinter printer({}, {}, dir.filePath("txtprn.ini"));
        dlg.load(printer, {"Kassa"}, {"/dev/lp0"});
        dlg.show();
        // Button 1 is the port method, button 0 the spooler.
        child<QRadioButton>(dlg, c.port ? "RadioGroup1_1" : "RadioGroup1_0")->setChecked(true);
        child<QComboBox>(dlg, "PortBox")->setCurrentText(c.portName);
        // Both names are filled in whatever the method, and only the chosen method's name is
        // required: the port case is refused although the printer is Kassa.
        child<QComboBox>(dlg, "PrinterBox")->setCurrentText(c.printerName);
        child<QLineEdit>(dlg, "LinesEdit")->setText(c.lines);
        child<QLineEdit>(dlg, "ColsEdit")->setText(c.cols);
        child<QPushButton>(dlg, "BitBtn3")->click();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dialogs.Messages(), QStringList());
        } else {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(dlg.isVisible());
            ASSERT_FALSE(dialogs.Messages().isEmpty());
            EXPECT_EQ(dialogs.Messages().last(), c.refusal);
        }
    }
}

// The two controls exclude each other. A fixed page length such as 66 allows the empty page
// option, while 0, the endless page, allows empty lines after the report instead.
TEST(TXPrinterSetup, LinesPerPageChoosesTheEmptyPageOrTheEmptyLines) {
    QTemporaryDir dir;
    TTXTPrnStup dlg(nullptr, dir.filePath("TXRepTrans.ini"));
    auto* lines = child<QLineEdit>(dlg, "LinesEdit");
    lines->setText("0");
    EXPECT_FALSE(child<QCheckBox>(dlg, "EmptyPageBox")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(dlg, "LinesAfterEdit")->isEnabled());
    lines->setText("66");
    EXPECT_TRUE(child<QCheckBox>(dlg, "EmptyPageBox")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dlg, "LinesAfterEdit")->isEnabled());
    // Choosing the port method swaps which name can be edited and also locks the spooler's data
    // type.
    child<QRadioButton>(dlg, "RadioGroup1_1")->setChecked(true);
    EXPECT_TRUE(child<QComboBox>(dlg, "PortBox")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dlg, "PrinterBox")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dlg, "PrinterDataType")->isEnabled());
}

TEST(TXPrinterSetup, OKStoresTheSettingsAndTheMethodClearsTheOtherName) {
    QTemporaryDir dir;
    // The file translates the title and OK but has no entry for Cancel, so that button must keep
    // its built-in text.
    writeFile(dir.filePath("TXRepTrans.ini"), "[PrinterSetup]\nDialogTitle=Printeri seaded\nOK=Sobib\n");
    TTXTPrnStup dlg(nullptr, dir.filePath("TXRepTrans.ini"));
    EXPECT_EQ(dlg.windowTitle(), "Printeri seaded");
    EXPECT_EQ(child<QPushButton>(dlg, "BitBtn3")->text(), "Sobib");
    EXPECT_EQ(child<QPushButton>(dlg, "BitBtn4")->text(), "Cancel");
    // The second argument is put before the name to form the settings section, which is why
    // [fmTXPrinter1] is looked for below.
    TTXPrinter printer("TXPrinter1", "fm", dir.filePath("txtprn.ini"));
    // The printer starts with a name so that there is something to clear when the port method is
    // stored.
    printer.SetPrinterName("Kassa");
    dlg.load(printer, {"Kassa"}, {"/dev/lp0"});
    EXPECT_EQ(child<QComboBox>(dlg, "PrinterBox")->currentText(), "Kassa");
    child<QRadioButton>(dlg, "RadioGroup1_1")->setChecked(true);
    child<QComboBox>(dlg, "PortBox")->setCurrentText("/dev/lp0");
    child<QLineEdit>(dlg, "PortMode")->setText("9600,n,8,1");
    child<QLineEdit>(dlg, "ColsEdit")->setText("42");
    child<QCheckBox>(dlg, "TransBox")->setChecked(true);
    // Storing is called directly, without a click on OK, and must reach both the printer object
    // and its settings file.
    dlg.store(printer);
    EXPECT_TRUE(printer.DirToPort());
    EXPECT_EQ(printer.PrinterName(), "");
    EXPECT_EQ(printer.PortName(), "/dev/lp0");
    EXPECT_EQ(printer.ColsPerPage(), 42);
    EXPECT_TRUE(printer.TransLiterate());
    const QByteArray ini = readFile(dir.filePath("txtprn.ini"));
    EXPECT_TRUE(ini.contains("[fmTXPrinter1]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("DirToPort=true"));
    EXPECT_TRUE(ini.contains("PortMode=9600,n,8,1"));
}

// The print button has two sources: the report while its lines are shown, and the lines in the
// window once a file has been opened.
TEST(TXPreview, ShowsSavesLoadsAndPrints) {
    zq::test::TxReportKit kit({{"A", "a1", 1}, {"A", "a2", 2}});
    kit.report.SetDetailBand(kit.band("D", {"=NIMI"}));
    kit.report.ReportTitle = "Müük";
    QTemporaryDir dir;
    const QString port = dir.filePath("lp0");
    // An ordinary file plays the printer port, so what was printed can be read back as bytes.
    writeFile(port, {});
    TTXPrinter printer("TXPrinter1", "fm", dir.filePath("txtprn.ini"));
    printer.SetPortName(port);
    kit.report.SetPrinter(&printer);

    TTXTPrevForm form(nullptr, dir.filePath("TXRepTrans.ini"));
    form.showReport(&kit.report);
    EXPECT_EQ(form.windowTitle(), "TXT Preview : Müük");
    EXPECT_FALSE(kit.report.Prepared()); // prepared for the window only
    auto* list = child<QListWidget>(form, "ListBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().trimmed(), "a1");

    // The report is not prepared at this point, so printing has to prepare it again; a1 must still
    // come out just once.
    child<QPushButton>(form, "PrintButton")->click(); // the report itself
    EXPECT_EQ(readFile(port).count("a1"), 1);

    const QString saved = dir.filePath("raport.txt");
    form.saveTo(saved);
    // The saved text is altered so that the opened file and the report differ. From here on a2 can
    // come only from the report, and õ2 only from the file.
    writeFile(saved, readFile(saved).replace("a2", "õ2"));
    form.openFrom(saved);
    EXPECT_FALSE(form.ReportStrings());
    EXPECT_EQ(list->item(1)->text().trimmed(), "õ2");
    // The first print contained a2, which would break the last check if the port file were not
    // emptied.
    writeFile(port, {});
    child<QPushButton>(form, "PrintButton")->click(); // the opened file's lines
    const QByteArray printed = readFile(port);
    // The printer gets õ as the single byte F5, not as its two UTF-8 bytes. The literal is split
    // because a 2 right after the escape would be read as another hex digit.
    EXPECT_TRUE(printed.contains(QByteArray("\xf5"
                                            "2")))
        << printed.toStdString();
    EXPECT_FALSE(printed.contains("a2"));
}
