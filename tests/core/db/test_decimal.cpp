/*
 * Fixes how Decimal, an integer mantissa with a number of decimal places, reads text, rounds,
 * calculates and converts. Two roundings live side by side: rescaled, fromDouble and divided send
 * a half away from zero, while centsHalfEven and roundedHalfEven send it to the even neighbour, so
 * 0.125 becomes 0.13 by the first and 0.12 by the second. Comparison goes by amount and ignores
 * the places, so the tests look at scale() or the text where the places count. A result beyond 64
 * bits throws or, in parse, yields no value.
 */
#include "core/db/decimal.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::util;

using zq::Decimal;

namespace {

// Mantissa and scale are compared when ok is true; the zeros in the refused cases just fill the
// places.
struct ParseCase {
    const char* text;
    bool ok;
    long long mantissa;
    int scale;
};

class DecimalParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParse, Reads) {
    const ParseCase& c = GetParam();
    auto d = Decimal::parse(QString::fromUtf8(c.text));
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(d->mantissa(), c.mantissa) << c.text;
        EXPECT_EQ(d->scale(), c.scale) << c.text;
    }
}

// Comma and point both mark the decimals, blanks around the text are dropped and a trailing zero
// counts as a place: -0,50 is -50 with scale 2. Twenty nines exceed the 64-bit mantissa and are
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalParse,
                         ::testing::Values(ParseCase{"123", true, 123, 0}, ParseCase{"-0,50", true, -50, 2},
                                           ParseCase{"1.2345", true, 12345, 4}, ParseCase{"+7", true, 7, 0},
                                           ParseCase{" 12.5 ", true, 125, 1}, ParseCase{"", false, 0, 0},
                                           ParseCase{"1.2.3", false, 0, 0}, ParseCase{"12a", false, 0, 0},
                                           ParseCase{"-", false, 0, 0}, ParseCase{".", false, 0, 0},
                                           ParseCase{"99999999999999999999", false, 0, 0}));

TEST(Decimal, RescaleRoundsHalfAwayFromZero) {
    EXPECT_EQ(Decimal(125, 3).rescaled(2), Decimal(13, 2));
    EXPECT_EQ(Decimal(-125, 3).rescaled(2), Decimal(-13, 2));
    EXPECT_EQ(Decimal(124, 3).rescaled(2), Decimal(12, 2));
    // Checked by mantissa, since Decimal(5, 0) and Decimal(50000, 4) compare equal.
    EXPECT_EQ(Decimal(5, 0).rescaled(4).mantissa(), 50000);
}

TEST(Decimal, FromDoubleUsesTheDecimalTextNotTheBinaryValue) {
    // 1.005 is 1.00499999999999989... in binary; accountants expect 1.01.
    EXPECT_EQ(Decimal::fromDouble(1.005, 2), Decimal(101, 2));
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2), Decimal(-268, 2));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 4), Decimal(3000, 4));
}

TEST(Decimal, ArithmeticAndComparison) {
    const Decimal a(1050, 2), b(25, 1); // 10.50 and 2.5
    // A sum takes the larger scale, a product the sum of both: 1050 * 25 is 26250 with 2 + 1
    // places, that is 26.250.
    EXPECT_EQ((a + b).toString(), QStringLiteral("13.00"));
    EXPECT_EQ((a - b).toString(), QStringLiteral("8.00"));
    EXPECT_EQ((a * b).toString(), QStringLiteral("26.250"));
    EXPECT_TRUE(Decimal(150, 2) == Decimal(15, 1));
    EXPECT_TRUE(Decimal(-1, 0) < Decimal(0, 4));
    EXPECT_EQ(Decimal(-5, 3).toString(u','), QStringLiteral("-0,005"));
    // The smallest value has no positive counterpart in 64 bits, so printing it cannot rely on
    // flipping the sign.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min(), 0).toString(),
              QStringLiteral("-9223372036854775808"));
}

TEST(Decimal, DivisionRoundsHalfAwayFromZeroAtTheAskedPlaces) {
    // The kroon's fixed rate: one kroon in euros.
    EXPECT_EQ(Decimal(1, 0).divided(Decimal(156466, 4), 12).toString(), QStringLiteral("0.063911648537"));
    // For 18 places the dividend grows to 10^22 before it is divided by 156466. That is beyond 64
    // bits although the quotient fits.
    EXPECT_EQ(Decimal(1, 0).divided(Decimal(156466, 4), 18).toString(),
              QStringLiteral("0.063911648537062365"));
    EXPECT_EQ(Decimal(2, 0).divided(Decimal(3, 0), 2), Decimal(67, 2));
    EXPECT_EQ(Decimal(-2, 0).divided(Decimal(3, 0), 2), Decimal(-67, 2));
    EXPECT_EQ(Decimal(1, 0).divided(Decimal(-8, 0), 2), Decimal(-13, 2));    // -0.125
    EXPECT_EQ(Decimal(11465, 3).divided(Decimal(5, 1), 1), Decimal(229, 1)); // 22.93 -> 22.9
    // Places of the dividend beyond the asked ones: 0.30 / 0.1 is exactly 3.
    EXPECT_EQ(Decimal(30, 2).divided(Decimal(1, 1), 0), Decimal(3, 0));
    EXPECT_THROW(Decimal(1, 0).divided(Decimal(0, 2), 2), EZQError);
    // Dividing by 0.01 multiplies by 100, and the quotient no longer fits.
    EXPECT_THROW(Decimal(std::numeric_limits<std::int64_t>::max(), 0).divided(Decimal(1, 2), 0), EZQError);
}

TEST(Decimal, OverflowThrowsInsteadOfWrapping) {
    const Decimal big(std::numeric_limits<std::int64_t>::max(), 0);
    EXPECT_THROW(big + Decimal(1, 0), EZQError);
    EXPECT_THROW(big * Decimal(2, 0), EZQError);
    // 10^15 with four more places needs a mantissa of 10^19, above the limit of about 9.22 *
    // 10^18.
    EXPECT_THROW(Decimal(1000000000000000LL, 0).rescaled(4), EZQError);
    EXPECT_THROW(-Decimal(std::numeric_limits<std::int64_t>::min(), 0), EZQError);
}

TEST(Decimal, RidesInQVariant) {
    QVariant v = Decimal(12345, 4).toVariant();
    EXPECT_EQ(Decimal::fromVariant(v), Decimal(12345, 4));
    EXPECT_EQ(Decimal::fromVariant(QVariant(3)), Decimal(3, 0));
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("2,5"))), Decimal(25, 1));
    // An empty variant gives no value, not zero.
    EXPECT_FALSE(Decimal::fromVariant(QVariant()).has_value());
}

// Half to even at the cent, worked out by hand: only an exact half goes to
// the even cent, either sign; anything past the half goes up.
TEST(Decimal, CentsHalfEvenRoundsOnlyAnExactHalfToTheEvenCent) {
    const struct {
        const char* value;
        const char* cents;
    } cases[] = {
        {"12.345", "12.34"}, {"12.355", "12.36"}, {"12.3451", "12.35"}, {"-0.125", "-0.12"},
        {"-0.135", "-0.14"}, {"0.005", "0.00"},   {"0.015", "0.02"},    {"2.00499", "2.00"},
        {"1.5", "1.50"},     {"7", "7.00"},       {"-7.995", "-8.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Read from text, so that 12.345 is an exact half; as a double it would lie beside it.
        const Decimal rounded = Decimal::fromString(QString::fromLatin1(c.value)).centsHalfEven();
        EXPECT_EQ(rounded.scale(), 2);
        EXPECT_EQ(rounded.toString(), QString::fromLatin1(c.cents));
    }
}

// Half to even at any number of places, worked out by hand: an exact half
// goes to the even neighbour, anything past it away from zero, either sign;
// a value already as exact as asked keeps its amount and takes the places.
TEST(Decimal, RoundedHalfEvenRoundsOnlyAnExactHalfToTheEvenNeighbour) {
    // 9.876549 must be rounded in one step: taken to five places first it would become 9.87655 and
    // then 9.8766 instead of 9.8765. -0.4999 gives 0 without a sign, as an integer mantissa has no
    // negative zero.
    const struct {
        const char* value;
        int places;
        const char* rounded;
    } cases[] = {
        {"0.5", 0, "0"},
        {"1.5", 0, "2"},
        {"2.5", 0, "2"},
        {"-2.5", 0, "-2"},
        {"-3.5", 0, "-4"},
        {"2.5001", 0, "3"},
        {"-0.4999", 0, "0"},
        {"7", 0, "7"},
        {"12.345", 2, "12.34"},
        {"-12.375", 2, "-12.38"},
        {"1.10", 2, "1.10"},
        {"3", 2, "3.00"},
        {"0.00005", 4, "0.0000"},
        {"0.00015", 4, "0.0002"},
        {"-1.23445", 4, "-1.2344"},
        {"-1.23455", 4, "-1.2346"},
        {"9.876549", 4, "9.8765"},
        {"9.87655", 4, "9.8766"},
        {"1.2", 4, "1.2000"},
        {"1.2345", 4, "1.2345"},
        {"123456789.123456785", 8, "123456789.12345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.places));
        const Decimal rounded = Decimal::fromString(QString::fromLatin1(c.value)).roundedHalfEven(c.places);
        EXPECT_EQ(rounded.scale(), c.places);
        EXPECT_EQ(rounded.toString(), QString::fromLatin1(c.rounded));
    }
}

} // namespace
