// The day list of a stored schedule description row (tgPaevaNumbrid,
// payroll/calc/tooaja_jaotus).
//
// Input: the bytes of the list as UTF-8 text.
// Checks: every number is above 0 and comes once; each stands in the text
// as one of its items.

#include "fuzz/fuzz_support.h"
#include "payroll/calc/tooaja_jaotus.h"

#include <QRegularExpression>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QString text = QString::fromUtf8(input.rest());
    const std::vector<int> days = zq::payroll::tgPaevaNumbrid(text);
    const QStringList items = text.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    QSet<int> seen;
    for (int d : days) {
        zqfuzz::check(d > 0, "a day number not above 0", text.left(200));
        zqfuzz::check(!seen.contains(d), "a day number twice", text.left(200));
        seen.insert(d);
        bool found = false;
        for (const QString& item : items)
            found = found || item.toInt() == d;
        zqfuzz::check(found, "a day number not in the text", text.left(200));
    }
    return 0;
}
