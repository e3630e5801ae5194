/*
 * Holds the rounding functions to exact decimal results in three ways: hand-written tables, a
 * sweep over half cents, and pseudo-random values compared with Reference, which redoes the
 * rounding on decimal digits with integers. Comparisons use plain equality without a tolerance, so
 * a result one binary step off fails. RoundToStep takes a second argument and therefore has its
 * own case type and table. RoundCentHalfEven and Cut1 are checked by the first table alone, so a
 * change to either needs its rows there.
 */
#include "core/util/rounding.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace zq::util;

namespace {

struct RoundCase {
    // Used only in the failure message. It is written separately from the pointer below, so a new
    // row must name the same function twice.
    const char* function;
    double (*round)(double);
    double value;
    double expected;
};

// Each expected value is the double literal of the decimal result, so
// EXPECT_EQ checks that the result is the double nearest to that decimal.
const RoundCase kRoundCases[] = {
    // Half to even at cents, after rounding to 4 decimals.
    {"RoundBank", RoundBank, 0.125, 0.12},
    {"RoundBank", RoundBank, 0.135, 0.14},
    {"RoundBank", RoundBank, -0.125, -0.12},
    {"RoundBank", RoundBank, -0.135, -0.14},
    {"RoundBank", RoundBank, 10.005, 10.00},
    {"RoundBank", RoundBank, 10.015, 10.02},
    {"RoundBank", RoundBank, 100.005, 100.00},
    {"RoundBank", RoundBank, 2.675, 2.68}, // stored as 2.67499999...
    {"RoundBank", RoundBank, 1.005, 1.00},
    {"RoundBank", RoundBank, 0.12501, 0.12}, // 4 decimals first: 0.1250 is a half
    {"RoundBank", RoundBank, 0.12505, 0.13}, // 0.1251
    {"RoundBank", RoundBank, 0.1 + 0.2, 0.30},
    {"RoundBank", RoundBank, 1234567.895, 1234567.90},
    {"RoundBank", RoundBank, -0.004, 0.0},
    // Half to even at cents in one step: only an exact half is a half.
    {"RoundCentHalfEven", RoundCentHalfEven, 73.0149728, 73.01}, // RoundBank: 73.02
    {"RoundCentHalfEven", RoundCentHalfEven, -73.0149728, -73.01},
    {"RoundCentHalfEven", RoundCentHalfEven, 0.12501, 0.13},
    {"RoundCentHalfEven", RoundCentHalfEven, 0.125, 0.12},
    {"RoundCentHalfEven", RoundCentHalfEven, 0.135, 0.14},
    {"RoundCentHalfEven", RoundCentHalfEven, 926.75 * 0.22, 203.88}, // 203.885 exactly
    {"RoundCentHalfEven", RoundCentHalfEven, 2.675, 2.68},           // stored as 2.67499999...
    {"RoundCentHalfEven", RoundCentHalfEven, 1234567.895, 1234567.90},
    {"RoundCentHalfEven", RoundCentHalfEven, -0.004, 0.0},
    // Half away from zero.
    {"RoundCent", RoundCent, 1.005, 1.01},
    {"RoundCent", RoundCent, 0.285, 0.29}, // 0.285 × 100 is 28.4999... in binary
    {"RoundCent", RoundCent, -0.285, -0.29},
    {"RoundCent", RoundCent, 2.675, 2.68},
    {"RoundCent", RoundCent, 0.284999, 0.28},
    {"RoundCent", RoundCent, 19.99 * 3, 59.97},
    {"Round1", Round1, 0.5, 1.0},
    {"Round1", Round1, -0.5, -1.0},
    {"Round1", Round1, 2.5, 3.0},
    {"Round1", Round1, 1.4999, 1.0},
    {"Round1", Round1, 0.285 * 100, 29.0},
    {"Round1000", Round1000, 1500.0, 2000.0},
    {"Round1000", Round1000, 1499.99, 1000.0},
    {"Round1000", Round1000, -1500.0, -2000.0},
    {"Round1000", Round1000, 499.0, 0.0},
    // Truncation toward zero.
    {"CutCent", CutCent, 1.239, 1.23},
    {"CutCent", CutCent, -1.239, -1.23},
    {"CutCent", CutCent, 0.29, 0.29}, // stored as 0.28999999...
    {"CutCent", CutCent, 0.57 * 100 / 100, 0.57},
    {"Cut1", Cut1, 1.999, 1.0},
    {"Cut1", Cut1, -1.999, -1.0},
    {"Cut1000", Cut1000, 2999.0, 2000.0},
    {"Cut1000", Cut1000, -2500.0, -2000.0},
};

class RoundingTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTable, GivesTheDecimalResult) {
    const RoundCase& c = GetParam();
    // Equality treats -0.0 and 0.0 as the same, so the rows expecting 0.0 say nothing about the
    // sign; the signbit checks further down do.
    EXPECT_EQ(c.round(c.value), c.expected) << c.function << "(" << c.value << ")";
}

INSTANTIATE_TEST_SUITE_P(Rounding, RoundingTable, ::testing::ValuesIn(kRoundCases));

// Every half cent from 0.005 to 999.995, read from its nearest double.
TEST(Rounding, EveryHalfCentGoesTheRightWay) {
    for (int k = 0; k < 100000; ++k) {
        // Numerator and divisor are both exact doubles, so the one division gives the double
        // nearest to the decimal half cent: k = 267 gives 2675 / 1000 = 2.675. Adding up steps of
        // 0.01 would drift away from it.
        const double half = (10.0 * k + 5.0) / 1000.0;
        ASSERT_EQ(RoundCent(half), (k + 1) / 100.0) << half;
        ASSERT_EQ(RoundCent(-half), -(k + 1) / 100.0) << half;
        // The even neighbour of the half: k = 267 lies between 267 and 268 cents and goes to 268,
        // while k = 100 (1.005) stays at 100. The negation below works on the int, so k = 0
        // expects a plain 0.0.
        const int even = k % 2 == 0 ? k : k + 1;
        ASSERT_EQ(RoundBank(half), even / 100.0) << half;
        ASSERT_EQ(RoundBank(-half), -even / 100.0) << half;
    }
}

TEST(Rounding, NoNegativeZeroAndSpecialValuesPass) {
    // Equality can't tell -0.0 from 0.0, hence signbit. A small negative amount that rounds away
    // must not keep its minus sign.
    EXPECT_FALSE(std::signbit(RoundCent(-0.001)));
    EXPECT_FALSE(std::signbit(RoundBank(-0.001)));
    EXPECT_FALSE(std::signbit(CutCent(-0.009)));
    // NaN compares unequal to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(RoundBank(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundCent(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    // Beyond the digits a double holds there is nothing left to round.
    EXPECT_EQ(RoundCent(1e20), 1e20);
    EXPECT_EQ(RoundBank(-3e17), -3e17);
}

// An independent reading of the rule: the value's 15-significant-digit
// decimal, rounded with integer arithmetic on its digits.
double Reference(double value, int decimals, bool truncate, bool bank) {
    // Fifteen significant digits hide the binary error: 2.675 prints as 2.67500000000000e+00. The
    // sign is dropped here and put back at the end.
    const QString e = QString::number(std::fabs(value), 'e', 14); // "d.dddddddddddddde+XX"
    // The first 16 characters are one digit, the point and 14 decimals; without the point 2.675
    // becomes the integer 267500000000000.
    qint64 mantissa = e.left(16).remove(QLatin1Char('.')).toLongLong();
    // Text from position 17 is the signed exponent after the 'e'. The shift is the power of ten
    // that turns the mantissa into units of the wanted decimal: 2.675 at 2 decimals gives 0 - 14 +
    // 2 = -12. The bank rule first goes to 4 decimals, giving -10.
    int shift = e.mid(17).toInt() - 14 + (bank ? 4 : decimals);
    auto drop = [](qint64 m, int digits, bool down) {
        qint64 unit = 1;
        for (int i = 0; i < digits; ++i)
            unit *= 10;
        // Half goes up in magnitude unless truncating: dropping 12 digits of 267500000000000
        // leaves 267 with a remainder of exactly half a unit, so 268, or 267 when truncating.
        return m / unit + (!down && m % unit >= unit / 2 ? 1 : 0);
    };
    // Past 18 dropped digits a 15-digit mantissa is zero anyway, and the power of ten in drop
    // would no longer fit in 64 bits. The values tested stay around 1e9 at most, so the shift is
    // negative even with the bank rule's 4 decimals.
    if (shift < 0)
        mantissa = shift < -18 ? 0 : drop(mantissa, -shift, truncate);
    else
        for (int i = 0; i < shift; ++i)
            mantissa *= 10;
    if (bank) {
        // The mantissa counts ten-thousandths here, so a rest of 50 is an exact half cent: 26750
        // gives 267 and 50, and the odd 267 moves to 268; 1250 stays at 12.
        const qint64 cents = mantissa / 100, rest = mantissa % 100;
        mantissa = cents + (rest > 50 || (rest == 50 && cents % 2 != 0) ? 1 : 0);
        decimals = 2;
    }
    if (mantissa == 0)
        return 0.0;
    double r = static_cast<double>(mantissa);
    // Negative decimals multiply by a whole power of ten, because 0.001 has no exact double: 2 at
    // -3 decimals is 2 * 1000 = 2000.
    r = decimals >= 0 ? r / std::pow(10.0, decimals) : r * std::pow(10.0, -decimals);
    return value < 0 ? -r : r;
}

TEST(Rounding, AgreesWithTheDecimalReadingEverywhere) {
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        // The fixed seed and the defined wrap-around of unsigned arithmetic repeat the same
        // sequence on each run. The shift below leaves 53 bits, which a double holds exactly.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0; // [0, 1)
    };
    for (int i = 0; i < 200000; ++i) {
        double v;
        // Even rounds spread over the magnitudes; odd rounds aim at the hard spots. With i % 4 ==
        // 1 the value sits within 5e-8 of n + 0.5, otherwise that close to n, before it is divided
        // by 1 to 10000.
        if (i % 2 == 0) // anywhere from 0.001 to 1e9
            v = std::pow(10.0, -3.0 + 12.0 * next());
        else // close to a half or a whole of some unit
            v = (std::floor(next() * 1e6) + 0.5 * (i % 4 == 1) + (next() - 0.5) * 1e-7) /
                std::pow(10.0, i % 5);
        // The moduli 3, 4 and 5 share no factor, so both signs meet each combination of half or
        // whole and divisor.
        if (i % 3 == 0)
            v = -v;
        ASSERT_EQ(RoundBank(v), Reference(v, 2, false, true)) << v;
        ASSERT_EQ(RoundCent(v), Reference(v, 2, false, false)) << v;
        ASSERT_EQ(Round1(v), Reference(v, 0, false, false)) << v;
        ASSERT_EQ(Round1000(v), Reference(v, -3, false, false)) << v;
        ASSERT_EQ(CutCent(v), Reference(v, 2, true, false)) << v;
        ASSERT_EQ(Cut1000(v), Reference(v, -3, true, false)) << v;
    }
}

struct StepCase {
    double value, step, expected;
};

// A step of 0 returns the value unchanged and a negative step counts by its size: 7.5 with -5
// gives 10. For 1.23 with 0.05 the quotient is 24.6, so 25 steps, 1.25.
const StepCase kStepCases[] = {
    {1234.4, 1000, 1000}, {1234.4, 1, 1234}, {0.285, 0.01, 0.29},   {7.5, 5, 10},          {-7.5, 5, -10},
    {1.23, 0.05, 1.25},   {1.22, 0.05, 1.2}, {3.3, 0, 3.3},         {7.5, -5, 10},         {0.04, 0.05, 0.05},
    {0.02, 0.05, 0.0},    {2.5, 1, 3},       {123.456, 0.1, 123.5}, {-0.015, 0.01, -0.02},
};

class RoundToStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(RoundToStepTable, NearestMultipleHalfAwayFromZero) {
    const StepCase& c = GetParam();
    EXPECT_EQ(RoundToStep(c.value, c.step), c.expected) << c.value << " step " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Rounding, RoundToStepTable, ::testing::ValuesIn(kStepCases));

} // namespace
