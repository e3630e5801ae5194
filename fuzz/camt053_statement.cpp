// The bank statements the statement import plug-in reads (camt.053.001.02,
// posting/payments_camt/camt053_reader).
//
// Input: the bytes of a statement file.
// Checks: a refused file gives a message and no transaction; every
// transaction of a read file has a valid booking date, an amount the
// program's decimal reading takes, "D" or "C" and its own account; texts fit
// the staging columns.

#include "fuzz/fuzz_support.h"
#include "posting/payments_camt/camt053_reader.h"

#include <QDate>

using namespace zq::posting::camt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    const CamtReadResult read = readCamt053(bytes);
    const QString head = QString::fromUtf8(bytes.left(200));
    if (!read.ok()) {
        zqfuzz::check(read.transactions.empty(), "a refused statement gave transactions", head);
        return 0;
    }
    for (const CamtValues& t : read.transactions) {
        zqfuzz::check(QDate::fromString(t.value(QStringLiteral("TEHINGU_KUUP")), Qt::ISODate).isValid(),
                      "a transaction without a valid booking date", head);
        zqfuzz::check(!camtAmountText(t.value(QStringLiteral("SUMMA"))).isEmpty(),
                      "a transaction without a decimal amount", head);
        const QString mark = t.value(QStringLiteral("DEB_KRE"));
        zqfuzz::check(mark == QLatin1String("D") || mark == QLatin1String("C"),
                      "a transaction without D or C", head);
        zqfuzz::check(!t.value(QStringLiteral("OMA_PANGAKONTO")).isEmpty(),
                      "a transaction without its account", head);
        zqfuzz::check(t.value(QStringLiteral("SELGITUS")).size() <= 1000 &&
                          t.value(QStringLiteral("PANGA_VIIDE")).size() <= 35 &&
                          t.value(QStringLiteral("KLIENDI_VIIDE")).size() <= 30 &&
                          t.value(QStringLiteral("PARTNER")).size() <= 100,
                      "a text longer than its column", head);
    }
    return 0;
}
