#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq::txprinter {
class TTXPrinter;
}

namespace zq::txreport {

// "TXT Printer setup": the output method, the printer or port and the page
// settings of a text printer. Its captions can be replaced from section
// "PrinterSetup" of the caption file.
class TTXTPrnStup : public QDialog {
public:
    explicit TTXTPrnStup(QWidget* parent = nullptr, const QString& captionFile = defaultCaptionFile());

    // "TXRepTrans.ini" in the current working folder.
    static QString defaultCaptionFile();

    // Fills the lists and shows the printer's settings.
    void load(const txprinter::TTXPrinter& printer, const QStringList& printers, const QStringList& ports);
    // Stores the shown settings into the printer and writes its ini.
    void store(txprinter::TTXPrinter& printer) const;

    // The checks of "OK"; each failure raises its message and the dialog stays.
    void BitBtn3Click();

private:
    void RadioGroup1Click();
    void LinesEditChange();

    QGroupBox* RadioGroup1;
    QRadioButton* rbSpooler;
    QRadioButton* rbPort;
    QComboBox* PrinterBox;
    QLabel* Label2;
    QComboBox* PrinterDataType;
    QLabel* lblPrinterDataType;
    QComboBox* PortBox;
    QLabel* Label1;
    QLineEdit* PortMode;
    QLabel* lblPortMode;
    QCheckBox* TransBox;
    QLineEdit* LinesEdit;
    QLabel* Label3;
    QLineEdit* ColsEdit;
    QLabel* Label4;
    QCheckBox* EmptyPageBox;
    QLineEdit* LinesAfterEdit;
    QLabel* Label5;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
};

// The setup dialog over the printer: true (the settings stored and written
// to its ini) when the user confirmed; a non-empty sCaption replaces the
// window caption.
bool Setup(txprinter::TTXPrinter& printer, const QString& sCaption = {}, QWidget* parent = nullptr);

// The number of an edit as the platform converts it: empty is 0, anything
// else that is no whole number raises an error naming it.
int editNumber(const QString& text);

} // namespace zq::txreport
