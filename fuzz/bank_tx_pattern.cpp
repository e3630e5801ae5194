// The patterns of the company's bank-statement import rules, read from the
// rule rows (IMP_TEHINGUD.SYS_NIMI) and matched against the codes of each
// statement line (posting/payments/pvvkoodid).
//
// Input: the pattern, then the line's proprietary code, domain, family,
// sub-family and direction, separated by newlines (UTF-8).
// Checks: blanks in a pattern change nothing; an empty pattern matches
// every line; a proprietary pattern matches exactly the equal code; a
// pattern matching a line still matches with the lenient "!" too; the
// direction-only flags are never both set and only for the two exact
// patterns.

#include "fuzz/fuzz_support.h"
#include "posting/payments/pvvkoodid.h"

using namespace zq::posting;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    QString part[6];
    for (QString& p : part)
        p = QString::fromUtf8(input.takeUntil('\n'));
    const QString& pattern = part[0];
    const auto match = [&](const QString& p, bool lenient) {
        return MatchBankTxCode(p, part[1], part[2], part[3], part[4], part[5], lenient);
    };
    const bool strict = match(pattern, false);
    if (!IsProprietaryPattern(pattern)) {
        QString squeezed = pattern;
        squeezed.remove(u' ');
        if (!IsProprietaryPattern(squeezed))
            zqfuzz::check(match(squeezed, false) == strict, "blanks change what a pattern matches", pattern);
        zqfuzz::check(!strict || match(pattern, true), "the lenient match refuses a strict match", pattern);
    } else {
        zqfuzz::check(strict == (pattern == part[1]), "a proprietary pattern matches another code", pattern);
    }
    zqfuzz::check(match(QString(), false), "an empty pattern refuses a line", pattern);
    bool debit = false, credit = false;
    const bool directionOnly = IsDirectionOnlyPattern(pattern, debit, credit);
    zqfuzz::check(!(debit && credit), "a rule for both sides claims one side", pattern);
    zqfuzz::check(!debit || (directionOnly && pattern == QStringLiteral("!/!/!/D")),
                  "a debit rule of another form", pattern);
    zqfuzz::check(!credit || (directionOnly && pattern == QStringLiteral("!/!/!/C")),
                  "a credit rule of another form", pattern);
    return 0;
}
