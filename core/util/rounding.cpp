#include "core/util/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zq::util {

namespace {

enum class Rule { HalfAwayFromZero, HalfToEven, TowardZero };

constexpr int kDigits = 15; // significant decimal digits a double always keeps

// |value| = mantissa × 10^exponent with mantissa < 10^15.
struct DecimalForm {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL};
constexpr int kMaxPow = 18;

// Powers of ten up to 10^22 are exact doubles, so dividing an exact integer
// by one of them gives the double nearest to the decimal quotient.
double exactPow10(int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= 10.0;
    return r;
}

std::optional<DecimalForm> readDecimal(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    DecimalForm d;
    d.negative = std::signbit(value);
    if (value == 0.0)
        return d;
    char buf[64];
    // "d.ddddddddddddddde±XX": 15 significant digits, correctly rounded.
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kDigits - 1);
    int exp10 = 0;
    for (char* p = buf; p < res.ptr; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        } else if (*p == 'e') {
            std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exp10);
            break;
        }
    }
    d.exponent = exp10 - (kDigits - 1);
    return d;
}

// mantissa / 10^drop brought to an integer by the rule.
std::uint64_t dropDigits(std::uint64_t mantissa, int drop, Rule rule) {
    if (drop > kMaxPow)
        return 0; // mantissa < 10^15 is below half of 10^drop
    const std::uint64_t unit = kPow10[drop];
    std::uint64_t q = mantissa / unit;
    const std::uint64_t r = mantissa % unit;
    const std::uint64_t half = unit / 2;
    switch (rule) {
    case Rule::TowardZero:
        break;
    case Rule::HalfAwayFromZero:
        if (r >= half)
            ++q;
        break;
    case Rule::HalfToEven:
        if (r > half || (r == half && (q & 1U)))
            ++q;
        break;
    }
    return q;
}

// The count of 10^-decimals units, as a signed double result.
double fromUnits(std::uint64_t units, int decimals, bool negative) {
    if (units == 0)
        return 0.0;
    double r = static_cast<double>(units);
    r = decimals >= 0 ? r / exactPow10(decimals) : r * exactPow10(-decimals);
    return negative ? -r : r;
}

// The fast path. y = |value| × 10^decimals differs from the 15-digit decimal
// of |value| times 10^decimals by less than 5.2e-15 × y (half a unit in the
// 15th digit, plus the rounding of the product), which is below 0.006 while
// y < 1e12. So when y is more than 0.01 away from the point where the rule
// changes its answer (a half for rounding, a whole number for truncation),
// y itself gives the same whole number as the exact decimal.
constexpr double kFastLimit = 1e12;
constexpr double kMargin = 0.01;

std::optional<std::uint64_t> fastUnits(double absScaled, Rule rule) {
    if (!(absScaled < kFastLimit))
        return std::nullopt; // also NaN
    const double whole = std::floor(absScaled);
    const double fraction = absScaled - whole;
    const auto units = static_cast<std::uint64_t>(whole);
    if (rule == Rule::TowardZero) {
        if (fraction < kMargin || fraction > 1.0 - kMargin)
            return std::nullopt;
        return units;
    }
    if (std::fabs(fraction - 0.5) <= kMargin)
        return std::nullopt;
    return fraction > 0.5 ? units + 1 : units;
}

double roundToDecimals(double value, int decimals, Rule rule) {
    if (decimals >= -3 && decimals <= 4) {
        // Multiplying by 10^d or dividing by 10^-d: both are one correctly
        // rounded operation, which the bound allows for.
        const double scaled = decimals >= 0 ? std::fabs(value) * exactPow10(decimals)
                                            : std::fabs(value) / exactPow10(-decimals);
        if (const auto units = fastUnits(scaled, rule))
            return fromUnits(*units, decimals, std::signbit(value));
    }
    const auto d = readDecimal(value);
    if (!d)
        return value;
    if (d->mantissa == 0)
        return 0.0;
    const int shift = d->exponent + decimals; // |value| × 10^decimals = mantissa × 10^shift
    if (shift >= 0)
        return value; // no digit below the unit: nothing to round
    return fromUnits(dropDigits(d->mantissa, -shift, rule), decimals, d->negative);
}

// The shortest decimal that reads back as the value (0.05 -> 5 × 10^-2).
std::optional<DecimalForm> readShortest(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    DecimalForm d;
    int digits = 0, exp10 = 0;
    for (char* p = buf; p < res.ptr; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++digits;
        } else if (*p == 'e') {
            std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exp10);
            break;
        }
    }
    if (digits > kMaxPow)
        return std::nullopt;
    d.exponent = exp10 - (digits - 1);
    return d;
}

} // namespace

double RoundBank(double value) {
    if (const auto units = fastUnits(std::fabs(value) * 10000.0, Rule::HalfAwayFromZero))
        return fromUnits(dropDigits(*units, 2, Rule::HalfToEven), 2, std::signbit(value));
    const auto d = readDecimal(value);
    if (!d)
        return value;
    // Step 1: to 4 decimals, half away from zero, as a count of 10^-4 units.
    const int shift = d->exponent + 4;
    std::uint64_t units;
    if (shift >= 0) {
        if (shift > 4)
            return value; // at this size a double has no cents left to round
        units = d->mantissa * kPow10[shift];
    } else {
        units = dropDigits(d->mantissa, -shift, Rule::HalfAwayFromZero);
    }
    // Step 2: to cents, an exact half going to the even cent.
    return fromUnits(dropDigits(units, 2, Rule::HalfToEven), 2, d->negative);
}

double RoundCentHalfEven(double value) {
    return roundToDecimals(value, 2, Rule::HalfToEven);
}

double RoundCent(double value) {
    return roundToDecimals(value, 2, Rule::HalfAwayFromZero);
}
double Round1(double value) {
    return roundToDecimals(value, 0, Rule::HalfAwayFromZero);
}
double Round1000(double value) {
    return roundToDecimals(value, -3, Rule::HalfAwayFromZero);
}
double CutCent(double value) {
    return roundToDecimals(value, 2, Rule::TowardZero);
}
double Cut1(double value) {
    return roundToDecimals(value, 0, Rule::TowardZero);
}
double Cut1000(double value) {
    return roundToDecimals(value, -3, Rule::TowardZero);
}

double RoundToStep(double value, double step) {
    if (step == 0.0 || !std::isfinite(value) || !std::isfinite(step))
        return value;
    const double count = Round1(value / step);
    if (count == 0.0)
        return 0.0;
    // count × step as an exact decimal product where it fits, so that
    // 29 × 0.01 gives the double nearest to 0.29.
    const auto s = readShortest(step);
    const double absCount = std::fabs(count);
    if (s && absCount < 9.0e15 && s->mantissa != 0 &&
        static_cast<std::uint64_t>(absCount) <= (1ULL << 53) / s->mantissa && s->exponent >= -22 &&
        s->exponent <= 22) {
        double r = absCount * static_cast<double>(s->mantissa); // exact: below 2^53
        r = s->exponent >= 0 ? r * exactPow10(s->exponent) : r / exactPow10(-s->exponent);
        return (count < 0) != (step < 0) ? -r : r;
    }
    return count * step;
}

} // namespace zq::util
