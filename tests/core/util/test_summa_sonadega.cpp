// Amounts in words in Estonian and English.
#include "core/util/summa_sonadega.h"

#include <gtest/gtest.h>

using zq::util::SummaSonadegaEe;
using zq::util::SummaSonadegaEn;

namespace {

// One amount with its expected text in both languages. The strings are UTF-8 and compared byte for
// byte, so spacing counts too: "twenty- one" and the double space after an empty currency are part
// of the expected result.
struct WordsCase {
    double amount;
    const char* currency;
    const char* estonian;
    const char* english;
};

class AmountInWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWords, ReadsInBothLanguages) {
    const WordsCase& c = GetParam();
    // The result goes back to UTF-8 so that it can be compared with the literal.
    EXPECT_EQ(SummaSonadegaEe(c.amount, QString::fromUtf8(c.currency)).toStdString(), c.estonian);
    EXPECT_EQ(SummaSonadegaEn(c.amount, QString::fromUtf8(c.currency)).toStdString(), c.english);
}

// EUR and EEK are spelled out with their cents in words; other codes are printed as given, with
// two cent digits, so 0.05 GBP ends in "05", or ".05" in English. The singular "euro" needs a
// whole part of exactly 1: 21 and 1001 take "eurot". The Estonian millions follow another pattern:
// 101 takes "miljon", 21 takes "miljonit". In the 0.999 row the cents round up to 1.00, giving
// "one", while the floor is still 0 and selects "euros".
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInWords,
    ::testing::Values(
        WordsCase{0, "EUR", "null eurot ja 0 senti", "null euros and 0 cents"},
        WordsCase{1, "EUR", "üks euro ja 0 senti", "one euro and 0 cents"},
        WordsCase{1.01, "EUR", "üks euro ja 1 sent", "one euro and 1 cent"},
        WordsCase{11, "EUR", "üksteist eurot ja 0 senti", "eleven euros and 0 cents"},
        WordsCase{21, "EUR", "kakskümmend üks eurot ja 0 senti", "twenty- one euros and 0 cents"},
        WordsCase{100, "EUR", "ükssada eurot ja 0 senti", "one hundred euros and 0 cents"},
        WordsCase{10, "EUR", "kümme eurot ja 0 senti", "ten euros and 0 cents"},
        WordsCase{115.07, "EUR", "ükssada viisteist eurot ja 7 senti",
                  "one hundred and fifteen euros and 7 cents"},
        WordsCase{1001, "EUR", "üks tuhat üks eurot ja 0 senti", "one thousand one euros and 0 cents"},
        WordsCase{1234.5, "EUR", "üks tuhat kakssada kolmkümmend neli eurot ja 50 senti",
                  "one thousand two hundred and thirty- four euros and 50 cents"},
        WordsCase{2001.50, "EEK", "kaks tuhat üks krooni ja 50 senti",
                  "two thousand one kroons and 50 cents"},
        WordsCase{1, "EEK", "üks kroon ja 0 senti", "one kroons and 0 cents"},
        WordsCase{1000000, "EUR", "üks miljon eurot ja 0 senti", "one million euros and 0 cents"},
        WordsCase{2000000, "EUR", "kaks miljonit eurot ja 0 senti", "two million euros and 0 cents"},
        WordsCase{21000000, "EUR", "kakskümmend üks miljonit eurot ja 0 senti",
                  "twenty- one million euros and 0 cents"},
        WordsCase{101000000, "EUR", "ükssada üks miljon eurot ja 0 senti",
                  "one hundred and one million euros and 0 cents"},
        WordsCase{3e9, "EUR", "kolm miljardit eurot ja 0 senti", "three billion euros and 0 cents"},
        WordsCase{2e15, "EUR", "kaks triljardit eurot ja 0 senti", "two quadrillion euros and 0 cents"},
        WordsCase{-5, "EUR", "miinus viis eurot ja 0 senti", "minus five euros and 0 cents"},
        // The cents carry into the whole part, the currency word follows the
        // amount's own floor.
        WordsCase{0.999, "EUR", "üks eurot ja 0 senti", "one euros and 0 cents"},
        WordsCase{12.5, "USD", "kaksteist USD ja 50", "twelve USD and .50"},
        WordsCase{3, "", "kolm  ja 00", "three  and .00"},
        WordsCase{0.05, "GBP", "null GBP ja 05", "null GBP and .05"}));

TEST(AmountInWords, HugeAndNonFiniteAmountsStillGiveText) {
    // 1e20 lies beyond the 64-bit integer range, so only the presence of some text is required,
    // not its wording.
    EXPECT_FALSE(SummaSonadegaEe(1e20, QStringLiteral("EUR")).isEmpty());
    EXPECT_FALSE(SummaSonadegaEn(1e20, QStringLiteral("EUR")).isEmpty());
    // NaN compares false with everything and must read like a zero amount.
    EXPECT_EQ(SummaSonadegaEe(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("EUR")),
              QStringLiteral("null eurot ja 0 senti"));
}

} // namespace
