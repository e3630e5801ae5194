#pragma once

#include <QByteArray>
#include <QString>

namespace zq::cardterminal {

// The till's receipt printer in text mode, for the receipts of card
// payments. Where it prints (a printer port or a file) is the entry
// "fmKassaMainTXPrinter1" of the program ini ("Port"); the escapes around
// each printout are "PRINTER_INIT", "PRINTER_BEFORE" and "PRINTER_AFTER" in
// section "Main".
class TdmTshekiPrinterLadu {
public:
    explicit TdmTshekiPrinterLadu(QString iniFile);

    // Reads the port and the escapes again (the preferences call it after
    // saving the card-terminal settings). A changed initialisation escape is
    // sent once before the next printout.
    void LoadSettings();
    // The merchant's receipt first, then the customer's, each a print job of
    // its own; blank texts are left out, a customer text equal to the
    // merchant's is printed once. Throws EZQError when the printer cannot be
    // written.
    void PrintReceipts(const QString& customer, const QString& merchant, bool payment);

    const QString& port() const { return m_port; }

private:
    void print(const QString& text);

    QString m_iniFile;
    QString m_port;
    QByteArray m_escInit;
    QByteArray m_escBefore;
    QByteArray m_escAfter;
    bool m_initDue = false;
};

} // namespace zq::cardterminal
