#pragma once

#include "core/txprinter/txprinter.h"

#include <QString>

namespace zq::cardterminal {

// The till's receipt printer in text mode, for the receipts of card
// payments. It prints through its own text printer, whose printer or port,
// data type and page settings are the entry "fmKassaMainTXPrinter1" of the
// text printers' "txtprn.ini"; the escapes around each printout are
// "PRINTER_INIT", "PRINTER_BEFORE" and "PRINTER_AFTER" in section "Main" of
// the program ini, in the escape notation ("#27#64").
class TdmTshekiPrinterLadu {
public:
    // txtPrnIniFile empty: "txtprn.ini" beside the program ini, in the
    // program folder where the program ini is.
    explicit TdmTshekiPrinterLadu(QString mainIniFile, QString txtPrnIniFile = {});

    // Reads the printer's settings and the escapes again (the preferences
    // call it after saving the card-terminal settings). A changed
    // initialisation escape is sent once before the next printout.
    void LoadSettings();
    // The merchant's receipt first, then the customer's, each a print job of
    // its own; blank texts are left out, a customer text equal to the
    // merchant's is printed once. Printer errors reach the caller unchanged.
    void PrintReceipts(const QString& customer, const QString& merchant, bool payment);

    txprinter::TTXPrinter& TXPrinter1() { return m_printer; }

private:
    QString m_mainIniFile;
    txprinter::TTXPrinter m_printer;
    QString m_escAfter;
};

} // namespace zq::cardterminal
