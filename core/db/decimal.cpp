/*
 * Does exact decimal arithmetic on an integer mantissa and a count of decimal places. Text and
 * doubles become a mantissa through parse() and fromDouble(), and fromVariant() sends each kind of
 * value to one of them. Addition, subtraction and comparison first bring both operands to the
 * larger scale; multiplication and division work on the mantissas directly. These steps run in
 * 128-bit integers and narrow to 64 bits at the end, so they rely on scales staying within 0..18.
 * Nothing here keeps state between calls.
 */
#include "core/db/decimal.h"

#include "core/util/error.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace zq::util;

namespace zq {
namespace {

constexpr std::int64_t kPow10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000LL,
                                   100000000000LL,
                                   1000000000000LL,
                                   10000000000000LL,
                                   100000000000000LL,
                                   1000000000000000LL,
                                   10000000000000000LL,
                                   100000000000000000LL,
                                   1000000000000000000LL};

[[noreturn]] void overflow() {
    throw EZQError(QStringLiteral("Arvu ületäitumine: väärtus on liiga suur"));
}

// The range is tested before the cast, because narrowing keeps only the low 64 bits and would
// silently give a different number.
std::int64_t checkedFromWide(__int128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        overflow();
    return static_cast<std::int64_t>(v);
}

// Divides by 10^places rounding half away from zero.
__int128 divRound(__int128 v, int places) {
    if (places <= 0)
        return v;
    __int128 d = 1;
    for (int i = 0; i < places; ++i)
        d *= 10;
    __int128 q = v / d;
    __int128 r = v % d;
    if (r < 0)
        r = -r;
    // The sign comes from v because q may be 0: -5 over one place gives q = 0 and r = 5, and 2 * 5
    // >= 10 moves the result to -1. Likewise 125 over one place gives 13.
    if (2 * r >= d)
        q += (v < 0) ? -1 : 1;
    return q;
}

// Makes no overflow test of its own. A 64-bit mantissa moved by at most 18 places stays below
// 9.3e36, and __int128 reaches about 1.7e38.
__int128 mulPow10(__int128 v, int places) {
    for (int i = 0; i < places; ++i)
        v *= 10;
    return v;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    // Digits run into one integer while scale counts those behind the separator: "-0,50" ends with
    // value 50 and scale 2, and the sign is applied last.
    __int128 value = 0;
    int scale = 0;
    bool seenSeparator = false;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (seenSeparator) {
            if (scale == MaxScale)
                continue; // extra places beyond 18 are dropped
            ++scale;
        }
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so value can't outgrow 128 bits however long the text is.
        if (value > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        ++digits;
    }
    // Catches texts such as "+" or "." that pass the loop without a digit; ".5" and "5." are
    // accepted.
    if (digits == 0)
        return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -value : value), scale);
}

Decimal Decimal::fromString(QStringView text) {
    if (auto d = parse(text))
        return *d;
    throw EZQError(QStringLiteral("Sobimatu arv: ") + text.toString());
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (!std::isfinite(v))
        throw EZQError(QStringLiteral("Sobimatu arv: ") + QString::number(v));
    scale = std::clamp(scale, 0, MaxScale);
    // The 'g' form switches to an exponent below 0.0001 and from 1e15 up. parse() does not read
    // exponents, so those magnitudes take the branch below.
    const QString text = QString::number(v, 'g', 15);
    if (text.contains(u'e')) {
        // Very large or very small magnitudes: go through the integer path.
        const double scaled = std::round(v * std::pow(10.0, scale));
        // The bound lies just under 2^63 (about 9.22e18); casting a double outside the 64-bit
        // range is undefined behaviour.
        if (std::fabs(scaled) >= 9.2e18)
            overflow();
        return Decimal(static_cast<std::int64_t>(scaled), scale);
    }
    auto parsed = parse(text);
    if (!parsed)
        overflow();
    return parsed->rescaled(scale);
}

Decimal Decimal::roundedHalfEven(int places) const {
    places = std::clamp(places, 0, MaxScale);
    if (m_scale <= places)
        return rescaled(places);
    // 12.345 at two places: divisor 10, q = 1234, r = 5. It is a tie and q is even, so 12.34
    // stays; 12.355 has the odd q = 1235 and goes to 12.36.
    const std::int64_t divisor = kPow10[m_scale - places];
    std::int64_t q = m_value / divisor;
    const std::int64_t r = m_value % divisor;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // q % 2 is -1 for a negative odd q, hence the test against 0 and not 1.
    if (twice > divisor || (twice == divisor && q % 2 != 0))
        q += m_value < 0 ? -1 : 1;
    return Decimal(q, places);
}

Decimal Decimal::rescaled(int scale) const {
    scale = std::clamp(scale, 0, MaxScale);
    if (scale == m_scale)
        return *this;
    // Only adding places can overflow; dropping them makes the mantissa at least ten times
    // smaller, so the last return needs no check.
    if (scale > m_scale)
        return Decimal(checkedFromWide(mulPow10(m_value, scale - m_scale)), scale);
    return Decimal(static_cast<std::int64_t>(divRound(m_value, m_scale - scale)), scale);
}

double Decimal::toDouble() const {
    // Dividing by the power of ten (instead of multiplying by its inverse)
    // gives the double nearest to the decimal value.
    return static_cast<double>(m_value) / static_cast<double>(kPow10[m_scale]);
}

QString Decimal::toString() const {
    return toString(u'.');
}

QString Decimal::toString(QChar decimalSeparator) const {
    const bool negative = m_value < 0;
    // unsigned magnitude: INT64_MIN has no positive counterpart
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_value) : static_cast<unsigned long long>(m_value);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Zeros are added until one digit stands before the separator: mantissa 5 at scale 2
        // becomes "005" and then "0.05".
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - m_scale, decimalSeparator);
    }
    return negative ? u'-' + digits : digits;
}

Decimal Decimal::operator-() const {
    // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
    if (m_value == std::numeric_limits<std::int64_t>::min())
        overflow();
    return Decimal(-m_value, m_scale);
}

Decimal Decimal::operator+(const Decimal& o) const {
    // 1.5 + 0.25 is worked out at scale 2 as 150 + 25 = 175, which is 1.75.
    const int s = std::max(m_scale, o.m_scale);
    const __int128 a = mulPow10(m_value, s - m_scale);
    const __int128 b = mulPow10(o.m_value, s - o.m_scale);
    return Decimal(checkedFromWide(a + b), s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    const __int128 a = mulPow10(m_value, s - m_scale);
    const __int128 b = mulPow10(o.m_value, s - o.m_scale);
    return Decimal(checkedFromWide(a - b), s);
}

Decimal Decimal::operator*(const Decimal& o) const {
    __int128 p = static_cast<__int128>(m_value) * o.m_value;
    int s = m_scale + o.m_scale;
    // Scales 10 and 12 add up to 22, so four places are rounded off. This is done on the wide
    // product, before the range check, because a product too large for 64 bits may fit afterwards.
    if (s > MaxScale) {
        p = divRound(p, s - MaxScale);
        s = MaxScale;
    }
    return Decimal(checkedFromWide(p), s);
}

// m / 10^s1 divided by d / 10^s2, at scale places: m * 10^(scale + s2 - s1) / d.
Decimal Decimal::divided(const Decimal& divisor, int scale) const {
    if (divisor.m_value == 0)
        throw EZQError(QStringLiteral("Nulliga jagamine"));
    scale = std::clamp(scale, 0, MaxScale);
    __int128 num = m_value;
    __int128 den = divisor.m_value;
    // 2 / 3 at two places: shift is 2, 200 / 3 gives q = 66 and r = 2, and 2 * 2 >= 3 rounds up to
    // 0.67.
    const int shift = scale + divisor.m_scale - m_scale;
    constexpr __int128 limit = static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) * kPow10[18];
    for (int i = 0; i < shift; ++i) {
        // Past this limit one more factor of ten would give a quotient of about 1e19 even with the
        // largest divisor, so it could not fit 64 bits anyway.
        if (num > limit || num < -limit)
            overflow();
        num *= 10;
    }
    // A dividend with more places than the result needs enlarges the divisor instead: 1.2345 / 2
    // at one place is 12345 / 2000, giving 0.6.
    for (int i = 0; i < -shift; ++i)
        den *= 10;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    const __int128 absDen = den < 0 ? -den : den;
    // The sign is taken from the operands since q may be 0, as in -1 / 2 at no places, which
    // rounds to -1.
    if (2 * r >= absDen)
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Decimal(checkedFromWide(q), scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    // The widened mantissas fit 128 bits, so comparing needs no range check and does not throw.
    const __int128 a = mulPow10(m_value, s - m_scale);
    const __int128 b = mulPow10(o.m_value, s - o.m_scale);
    if (a < b)
        return std::strong_ordering::less;
    if (a > b)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& v, int scaleForDouble) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Tested ahead of the switch because the id of a custom type is assigned at run time and can't
    // be a case label.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return Decimal(v.toLongLong(), 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble(), scaleForDouble);
    case QMetaType::QString:
        return parse(v.toString());
    default:
        return std::nullopt;
    }
}

} // namespace zq
