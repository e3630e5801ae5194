/*
 * A dialog edits the settings of a text printer and changes the printer only after confirmation.
 * Setup drives it in a fixed order: load copies the settings into the fields, exec lets
 * BitBtn3Click check them before accepting, and store writes them back and calls WriteIni. Two
 * handlers keep the enabled fields in step with the choices: one follows the radio buttons for
 * spooler or port, the other the lines per page. Numeric fields are read through editNumber, where
 * blank means 0.
 */
#include "ui/txreport/txprnsetup.h"

#include "core/txprinter/txprinter.h"
#include "core/util/error.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::txreport {

namespace {

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox* sortedCombo(const char* name) {
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    // The policy places only entries the user types in; addItems keeps the order it is given,
    // which is why load sorts its lists first.
    box->setInsertPolicy(QComboBox::InsertAlphabetically);
    return box;
}

} // namespace

// Blank text is 0 and outer spaces are ignored: " 66 " gives 66 and "-5" gives -5. Text such as
// "6a", or a number too large for int, throws. The sign is left to the callers, whose limits
// differ.
int editNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok)
        throw util::EZQError(QStringLiteral("\"%1\" ei ole täisarv").arg(text));
    return value;
}

QString TTXTPrnStup::defaultCaptionFile() {
    // The path is built from the working directory at the time of the call, not from the program's
    // folder.
    return QDir::current().filePath(QStringLiteral("TXRepTrans.ini"));
}

TTXTPrnStup::TTXTPrnStup(QWidget* parent, const QString& captionFile)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TXTPrnStup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString section = QStringLiteral("PrinterSetup");
    const auto caption = [&](const char* key, const char* design) {
        return txprinter::LoadFromIniFile(QString::fromLatin1(design), captionFile, section,
                                          QString::fromLatin1(key));
    };
    setWindowTitle(caption("DialogTitle", "TXT Printer setup"));

    RadioGroup1 = named(new QGroupBox(caption("PrintMethod", " Print method ")), "RadioGroup1");
    rbSpooler = named(new QRadioButton(caption("WriteToPrintSpooler", "Write to Windows print spooler")),
                      "RadioGroup1_0");
    rbPort =
        named(new QRadioButton(caption("WriteDrectlyToPort", "Write directly to port")), "RadioGroup1_1");
    // Both radio buttons become children of the group box through this layout. Radio buttons with
    // the same parent exclude each other, so checking one clears the other.
    auto* methods = new QVBoxLayout(RadioGroup1);
    methods->addWidget(rbSpooler);
    methods->addWidget(rbPort);

    PrinterBox = sortedCombo("PrinterBox");
    Label2 = named(new QLabel(caption("Printer", "Printer:")), "Label2");
    PrinterDataType = named(new QComboBox, "PrinterDataType");
    PrinterDataType->setEditable(true);
    PrinterDataType->addItems({QStringLiteral("RAW"), QStringLiteral("TEXT")});
    lblPrinterDataType = named(new QLabel(QStringLiteral("Data type:")), "lblPrinterDataType");
    PortBox = sortedCombo("PortBox");
    Label1 = named(new QLabel(caption("Port", "Port:")), "Label1");
    PortMode = named(new QLineEdit, "PortMode");
    lblPortMode = named(new QLabel(caption("PortMode", "Mode:")), "lblPortMode");
    TransBox = named(new QCheckBox(caption("Transliterate", "Transliterate")), "TransBox");
    LinesEdit = named(new QLineEdit, "LinesEdit");
    Label3 = named(new QLabel(caption("LinesPerPage", "Lines per page:")), "Label3");
    ColsEdit = named(new QLineEdit, "ColsEdit");
    Label4 = named(new QLabel(caption("CharactersPerLine", "Characters per line:")), "Label4");
    EmptyPageBox =
        named(new QCheckBox(caption("EmptyPageAfterReport", "Empty page after report")), "EmptyPageBox");
    LinesAfterEdit = named(new QLineEdit, "LinesAfterEdit");
    Label5 = named(new QLabel(caption("EmptyLinesAfterReport", "Empty lines after report:")), "Label5");
    BitBtn3 = named(new QPushButton(caption("OK", "OK")), "BitBtn3");
    BitBtn3->setDefault(true);
    BitBtn4 = named(new QPushButton(caption("Cancel", "Cancel")), "BitBtn4");

    auto* grid = new QGridLayout;
    int row = 0;
    // Each label shares a row with its field, so the row number advances only after the field is
    // placed.
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{Label2, PrinterBox},
                                {lblPrinterDataType, PrinterDataType},
                                {Label1, PortBox},
                                {lblPortMode, PortMode}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(TransBox, row++, 1);
    for (auto [label, field] :
         {std::pair<QLabel*, QWidget*>{Label3, LinesEdit}, {Label4, ColsEdit}, {Label5, LinesAfterEdit}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(EmptyPageBox, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window always takes the size its layout asks for, so longer captions from the caption
    // file widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // One button's signal is enough: in an exclusive pair, each change of choice toggles the
    // spooler button too.
    ui::connectGuarded(rbSpooler, &QRadioButton::toggled, this, &TTXTPrnStup::RadioGroup1Click);
    ui::connectGuarded(LinesEdit, &QLineEdit::textChanged, this, &TTXTPrnStup::LinesEditChange);
    ui::connectGuarded(BitBtn3, &QPushButton::clicked, this, &TTXTPrnStup::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    rbSpooler->setChecked(true);
    RadioGroup1Click();
}

void TTXTPrnStup::RadioGroup1Click() {
    // Only the fields of the chosen way are enabled. The others keep their contents, and store
    // writes them as well, so the settings of both ways survive a switch.
    const bool port = rbPort->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(PortBox), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(PortMode), static_cast<QWidget*>(lblPortMode)})
        w->setEnabled(port);
    for (QWidget* w : {static_cast<QWidget*>(PrinterBox), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(PrinterDataType), static_cast<QWidget*>(lblPrinterDataType)})
        w->setEnabled(!port);
}

void TTXTPrnStup::LinesEditChange() {
    // This runs on each change of the text, so a half-typed "-" throws. That happens before the
    // enabling below, which then keeps its last state.
    const int lines = editNumber(LinesEdit->text());
    if (lines < 0)
        throw util::EZQError(QStringLiteral("Lines on page can not have negative values"));
    // With 66 lines the empty page can be chosen and the count of lines after the report is
    // disabled. With 0 or a blank field there are no pages to fill, so it is the other way round.
    EmptyPageBox->setEnabled(lines > 0);
    LinesAfterEdit->setEnabled(lines == 0);
    Label5->setEnabled(lines == 0);
}

void TTXTPrnStup::BitBtn3Click() {
    // Each check throws before accept is reached, so the dialog is accepted only when all of them
    // pass. Zero lines are allowed and mean one endless page.
    if (editNumber(LinesEdit->text()) < 0)
        throw util::EZQError(QStringLiteral("Lines on page can not have negative values"));
    // Unlike lines per page, zero is refused here, and so is a blank field, which reads as 0.
    if (editNumber(ColsEdit->text()) <= 0)
        throw util::EZQError(QStringLiteral("Characters on page can not have negative or zero values"));
    // Only the target of the chosen way is required; the name for the other way may stay blank.
    if (rbPort->isChecked() && PortBox->currentText().trimmed().isEmpty())
        throw util::EZQError(QStringLiteral("Missing printer port"));
    if (rbSpooler->isChecked() && PrinterBox->currentText().trimmed().isEmpty())
        throw util::EZQError(QStringLiteral("Missing printer name"));
    accept();
}

void TTXTPrnStup::load(const txprinter::TTXPrinter& printer, const QStringList& printers,
                       const QStringList& ports) {
    // Sorted copies leave the caller's lists as they are. Ignoring case puts "alpha" before
    // "Beta", where a plain sort would put the capital first.
    QStringList sortedPrinters = printers;
    sortedPrinters.sort(Qt::CaseInsensitive);
    QStringList sortedPorts = ports;
    sortedPorts.sort(Qt::CaseInsensitive);
    PrinterBox->addItems(sortedPrinters);
    PortBox->addItems(sortedPorts);
    (printer.DirToPort() ? rbPort : rbSpooler)->setChecked(true);
    // Called directly because the constructor has already checked the spooler button: checking it
    // again sends no signal.
    RadioGroup1Click();
    // The names are set after the lists are filled, since adding to an empty combo box selects its
    // first entry. As the boxes are editable, a name that is not in the list still shows.
    PortBox->setCurrentText(printer.PortName());
    PortMode->setText(printer.PortMode());
    PrinterBox->setCurrentText(printer.PrinterName());
    PrinterDataType->setCurrentText(printer.PrinterDataType);
    // Setting this text also runs LinesEditChange, which enables the empty page box or the lines
    // after the report to match the loaded number.
    LinesEdit->setText(QString::number(printer.LinesPerPage()));
    ColsEdit->setText(QString::number(printer.ColsPerPage()));
    LinesAfterEdit->setText(QString::number(printer.LinesAfter()));
    EmptyPageBox->setChecked(printer.EmptyPageAfter());
    TransBox->setChecked(printer.TransLiterate());
}

void TTXTPrnStup::store(txprinter::TTXPrinter& printer) const {
    // The numbers first: a text that is no number changes nothing.
    const int lines = editNumber(LinesEdit->text());
    const int cols = editNumber(ColsEdit->text());
    const int after = editNumber(LinesAfterEdit->text());
    printer.SetTransLiterate(TransBox->isChecked());
    printer.storePortName(PortBox->currentText());
    printer.storePrinterName(PrinterBox->currentText());
    printer.SetPortMode(PortMode->text());
    printer.PrinterDataType = PrinterDataType->currentText();
    printer.SetDirToPort(rbPort->isChecked());
    printer.SetLinesPerPage(lines);
    printer.SetColsPerPage(cols);
    printer.SetLinesAfter(after);
    printer.SetEmptyPageAfter(EmptyPageBox->isChecked());
    // Comes last, when the printer already holds every value from the dialog.
    printer.WriteIni();
}

bool Setup(txprinter::TTXPrinter& printer, const QString& sCaption, QWidget* parent) {
    TTXTPrnStup dialog(parent);
    // An empty caption keeps the title the dialog took from its caption file.
    if (!sCaption.isEmpty())
        dialog.setWindowTitle(sCaption);
    QStringList printers;
    QStringList ports;
    txprinter::TTXPrinter::GetPrinterNamesList(printers);
    txprinter::TTXPrinter::GetPortNamesList(ports);
    dialog.load(printer, printers, ports);
    // Cancelling or closing the window returns false with the printer unchanged, as load only
    // reads from it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog is closed by now, but its fields live until this function returns, so store can
    // still read them.
    dialog.store(printer);
    return true;
}

} // namespace zq::txreport
