/*
 * Writes a money amount in Estonian or English words, followed by the currency and the cents in
 * digits. Both public functions call split(), which separates the sign, the whole part and the
 * rounded cents, and hands each non-zero group of three digits, largest scale first, to the append
 * function of the language. The public function then adds the currency and the cents. Every word
 * piece ends with a space, so the pieces join without separators and the currency can follow
 * directly.
 */
#include "core/util/summa_sonadega.h"

#include <array>
#include <cmath>

namespace zq::util {

namespace {

// The digit is the index. Place 0 is empty because a zero digit is skipped, not spoken.
constexpr std::array<const char*, 10> kEeUnits = {"",     "üks",  "kaks",   "kolm",    "neli",
                                                  "viis", "kuus", "seitse", "kaheksa", "üheksa"};
constexpr std::array<const char*, 20> kEnSmall = {"",        "one",     "two",       "three",    "four",
                                                  "five",    "six",     "seven",     "eight",    "nine",
                                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Only places 2 to 9 are read, since values below 20 come from kEnSmall; the first two keep the
// tens digit usable as the index.
constexpr std::array<const char*, 10> kEnTens = {"",      "",      "twenty",  "thirty", "forty",
                                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

// One group of three digits: power is the power of ten by which the group is multiplied.
struct Scale {
    int power;
    const char* ee;
    const char* en;
};
// The order must run from the largest scale down, because split() takes each group off the amount
// before it looks at the next.
constexpr std::array<Scale, 6> kScales = {{{15, "triljard", "quadrillion"},
                                           {12, "triljon", "trillion"},
                                           {9, "miljard", "billion"},
                                           {6, "miljon", "million"},
                                           {3, "tuhat", "thousand"},
                                           {0, "", ""}}};

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Expects a group from 1 to 999, as a larger one would index past the word table. 234 with "tuhat"
// appends "kakssada ", "kolmkümmend ", "neli " and "tuhat ".
void appendEeGroup(QString& out, int group, const Scale& scale) {
    const int h = group / 100;
    const int r = group % 100;
    const int t = r / 10;
    const int u = r % 10;
    if (h > 0)
        out += u8(kEeUnits[size_t(h)]) + QStringLiteral("sada ");
    // The teens are built from the units: 15 gives "viisteist " and 10 gives "kümme ".
    if (t == 1)
        out += u > 0 ? u8(kEeUnits[size_t(u)]) + QStringLiteral("teist ") : QStringLiteral("kümme ");
    else if (t >= 2) {
        out += u8(kEeUnits[size_t(t)]) + QStringLiteral("kümmend ");
        if (u > 0)
            out += u8(kEeUnits[size_t(u)]) + u' ';
    } else if (u > 0)
        out += u8(kEeUnits[size_t(u)]) + u' ';
    // From a million up the scale word takes "it" unless the group's last two digits are 01: "kaks
    // miljonit", but "üks miljon" and "ükssada üks miljon". "tuhat" does not change.
    if (scale.power >= 3)
        out += u8(scale.ee) + (scale.power >= 6 && r != 1 ? QStringLiteral("it ") : QStringLiteral(" "));
}

void appendEnGroup(QString& out, int group, const Scale& scale) {
    const int h = group / 100;
    const int r = group % 100;
    const int t = r / 10;
    const int u = r % 10;
    if (h > 0)
        out += u8(kEnSmall[size_t(h)]) + QStringLiteral(" hundred ");
    // "and" appears only after hundreds of the same group: 105 is "one hundred and five", while
    // 1005 is "one thousand five".
    if (r >= 10) {
        if (h > 0)
            out += QStringLiteral("and ");
        if (r >= 20) {
            out += u8(kEnTens[size_t(t)]);
            out += u > 0 ? QStringLiteral("- ") + u8(kEnSmall[size_t(u)]) + u' ' : QStringLiteral(" ");
        } else
            out += u8(kEnSmall[size_t(r)]) + u' ';
    } else if (r >= 1) {
        if (h > 0)
            out += QStringLiteral("and ");
        out += u8(kEnSmall[size_t(r)]) + u' ';
    }
    if (scale.power >= 3)
        out += u8(scale.en) + u' ';
}

// The pieces both languages share: sign, the whole part in words, the
// cents, and whether the currency word is singular.
struct Split {
    QString words;
    long long cents = 0;
    bool singular = false;
};

Split split(double amount, bool english) {
    Split s;
    if (!std::isfinite(amount))
        amount = 0;
    // The sign becomes a word here, so that everything below works on the magnitude. Infinity and
    // NaN have already become 0.
    if (amount < 0) {
        s.words = english ? QStringLiteral("minus ") : QStringLiteral("miinus ");
        amount = -amount;
    }
    double whole = std::floor(amount);
    // The singular word follows the amount's own floor, not the whole part
    // after the cents carried over (0.999 reads "üks eurot").
    s.singular = whole == 1.0;
    s.cents = static_cast<long long>((amount - whole) * 100 + 0.5);
    // Rounding can reach a full unit: 12.999 has 99.9 cents, which become 100, so the whole part
    // rises to 13 and the cents drop to 0.
    if (s.cents == 100) {
        whole += 1;
        s.cents = 0;
    }
    // Six groups reach below 10^18; larger amounts keep their lowest
    // eighteen digits rather than reading outside the word tables.
    unsigned long long w = whole >= 1e18 ? static_cast<unsigned long long>(std::fmod(whole, 1e18))
                                         : static_cast<unsigned long long>(whole);
    // The loop below adds nothing for zero, so without this word 0.50 would start with the
    // currency.
    if (w == 0) {
        s.words += QStringLiteral("null ");
        return s;
    }
    for (const Scale& scale : kScales) {
        unsigned long long unit = 1;
        for (int i = 0; i < scale.power; ++i)
            unit *= 10;
        // For 1234 the group at power 3 is 1, which leaves 234 for power 0.
        const unsigned long long g = w / unit;
        // An empty group is skipped together with its scale word, so 1000005 has no word for
        // thousands.
        if (g == 0)
            continue;
        w -= g * unit;
        if (english)
            appendEnGroup(s.words, int(g), scale);
        else
            appendEeGroup(s.words, int(g), scale);
    }
    return s;
}

} // namespace

QString SummaSonadegaEe(double amount, const QString& currency) {
    Split s = split(amount, false);
    QString out = s.words;
    const QString cents =
        s.cents == 1 ? QStringLiteral("%1 sent").arg(s.cents) : QStringLiteral("%1 senti").arg(s.cents);
    // The codes are compared with letter case, so "eur" takes the last branch. There the cents
    // have two digits: 5 cents print as "05", but as "5 senti" after a known currency.
    if (currency == QLatin1String("EEK"))
        out += (s.singular ? QStringLiteral("kroon") : QStringLiteral("krooni")) + QStringLiteral(" ja ") +
               cents;
    else if (currency == QLatin1String("EUR"))
        out +=
            (s.singular ? QStringLiteral("euro") : QStringLiteral("eurot")) + QStringLiteral(" ja ") + cents;
    else
        out += currency + QStringLiteral(" ja ") + QStringLiteral("%1").arg(s.cents, 2, 10, QLatin1Char('0'));
    return out;
}

QString SummaSonadegaEn(double amount, const QString& currency) {
    Split s = split(amount, true);
    QString out = s.words;
    const QString cents =
        s.cents == 1 ? QStringLiteral("%1 cent").arg(s.cents) : QStringLiteral("%1 cents").arg(s.cents);
    // Other currencies get the cents as two digits after a point: 5 cents in USD end in "USD and
    // .05".
    if (currency == QLatin1String("EEK"))
        out += QStringLiteral("kroons and ") + cents;
    else if (currency == QLatin1String("EUR"))
        out +=
            (s.singular ? QStringLiteral("euro") : QStringLiteral("euros")) + QStringLiteral(" and ") + cents;
    else
        out +=
            currency + QStringLiteral(" and .") + QStringLiteral("%1").arg(s.cents, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace zq::util
