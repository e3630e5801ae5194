#include "warehouse/cardterminal/tshekiprinterladu.h"

#include "core/txprinter/txescape.h"
#include "core/util/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace zq::cardterminal {

namespace {

QString besideMainIni(const QString& mainIniFile, const QString& txtPrnIniFile) {
    return txtPrnIniFile.isEmpty() ? QFileInfo(mainIniFile).dir().filePath(QStringLiteral("txtprn.ini"))
                                   : txtPrnIniFile;
}

// The escapes reach the printer as 8-bit text of the ANSI code page.
QString asAnsiText(const QString& text) {
    return QString::fromLatin1(txprinter::toAnsi(text));
}

} // namespace

TdmTshekiPrinterLadu::TdmTshekiPrinterLadu(QString mainIniFile, QString txtPrnIniFile)
    : m_mainIniFile(std::move(mainIniFile))
    , m_printer(QStringLiteral("TXPrinter1"), QStringLiteral("dmTshekiPrinterLadu"),
                besideMainIni(m_mainIniFile, txtPrnIniFile)) {
    m_printer.CustomIniEntryName = QStringLiteral("fmKassaMainTXPrinter1");
    m_printer.PrinterDataType = QStringLiteral("TEXT");
    LoadSettings();
}

void TdmTshekiPrinterLadu::LoadSettings() {
    m_printer.ReadSettings();
    const util::TUTF8MemIniFile ini(m_mainIniFile);
    const QString main = QStringLiteral("Main");
    m_printer.SetEscCmdInit(asAnsiText(ini.ReadString(main, QStringLiteral("PRINTER_INIT"), {})));
    m_printer.EscCmdBefore = asAnsiText(ini.ReadString(main, QStringLiteral("PRINTER_BEFORE"), {}));
    m_escAfter = asAnsiText(ini.ReadString(main, QStringLiteral("PRINTER_AFTER"), {}));
    m_printer.EscCmdAfter = m_escAfter;
}

void TdmTshekiPrinterLadu::PrintReceipts(const QString& customer, const QString& merchant, bool) {
    const bool hasMerchant = !merchant.trimmed().isEmpty();
    bool hasCustomer = !customer.trimmed().isEmpty();
    if (!hasMerchant && !hasCustomer)
        return;
    if (hasCustomer && hasMerchant && customer == merchant)
        hasCustomer = false;
    m_printer.EscCmdAfter = m_escAfter;
    if (hasMerchant)
        m_printer.Print(txprinter::toAnsi(merchant));
    if (hasCustomer)
        m_printer.Print(txprinter::toAnsi(customer));
}

} // namespace zq::cardterminal
