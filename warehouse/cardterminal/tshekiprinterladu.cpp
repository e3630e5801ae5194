#include "warehouse/cardterminal/tshekiprinterladu.h"

#include "core/util/error.h"
#include "core/util/inifile.h"

#include <QFile>
#include <QStringConverter>

namespace zq::cardterminal {

namespace {

// The printer takes 8-bit text in the Baltic code page of the tills.
QByteArray toPrinterBytes(const QString& text) {
    QStringEncoder encoder("windows-1257");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

} // namespace

TdmTshekiPrinterLadu::TdmTshekiPrinterLadu(QString iniFile)
    : m_iniFile(std::move(iniFile)) {
    LoadSettings();
}

void TdmTshekiPrinterLadu::LoadSettings() {
    const util::TUTF8MemIniFile ini(m_iniFile);
    m_port = ini.ReadString(QStringLiteral("fmKassaMainTXPrinter1"), QStringLiteral("Port"), QString());
    const QByteArray init =
        toPrinterBytes(ini.ReadString(QStringLiteral("Main"), QStringLiteral("PRINTER_INIT"), {}));
    if (init != m_escInit) {
        m_initDue = !init.isEmpty();
        m_escInit = init;
    }
    m_escBefore =
        toPrinterBytes(ini.ReadString(QStringLiteral("Main"), QStringLiteral("PRINTER_BEFORE"), {}));
    m_escAfter = toPrinterBytes(ini.ReadString(QStringLiteral("Main"), QStringLiteral("PRINTER_AFTER"), {}));
}

void TdmTshekiPrinterLadu::print(const QString& text) {
    if (m_port.isEmpty())
        throw util::EZQError(QStringLiteral("Tšekiprinteri porti pole seadistatud"));
    QFile out(m_port);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        throw util::EZQError(
            QStringLiteral("Tšekiprinterisse \"%1\" ei saa kirjutada: %2").arg(m_port, out.errorString()));
    QByteArray job;
    if (m_initDue)
        job += m_escInit;
    job += m_escBefore + toPrinterBytes(text) + m_escAfter;
    if (out.write(job) != job.size())
        throw util::EZQError(
            QStringLiteral("Tšekiprinterisse \"%1\" ei saa kirjutada: %2").arg(m_port, out.errorString()));
    m_initDue = false;
}

void TdmTshekiPrinterLadu::PrintReceipts(const QString& customer, const QString& merchant, bool) {
    const bool hasMerchant = !merchant.trimmed().isEmpty();
    bool hasCustomer = !customer.trimmed().isEmpty();
    if (hasCustomer && hasMerchant && customer == merchant)
        hasCustomer = false;
    if (hasMerchant)
        print(merchant);
    if (hasCustomer)
        print(customer);
}

} // namespace zq::cardterminal
