#include "core/util/iban.h"

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

// Domestic numbers with valid 7-3-1 check digits and their IBANs, the check
// digits of the IBANs worked out by the mod-97 rule of ISO 13616.
struct Account {
    const char* bban;
    const char* iban;
};

constexpr Account kAccounts[] = {
    {"221020145685", "EE382200221020145685"},   // Swedbank, the ECBS example
    {"10220034796011", "EE891010220034796011"}, // SEB, 14 digits
    {"17001577198", "EE701700017001577198"},    // Luminor
    {"771001234560", "EE237700771001234560"},   // LHV
    {"42001234561", "EE484200042001234561"},    // Coop Pank
    {"33001234567", "EE753300033001234567"},    // Danske
    {"96001234562", "EE519600096001234562"},    // Luminor (DNB)
};

class KnownAccount : public ::testing::TestWithParam<Account> {};

TEST_P(KnownAccount, ConvertsBothWays) {
    const Account& a = GetParam();
    EXPECT_TRUE(IsValidBban(a.bban, false));
    EXPECT_TRUE(IsValidBban(a.bban, true));
    EXPECT_TRUE(IsValidIban(a.iban));
    EXPECT_EQ(BbanToIban(a.bban), QString::fromLatin1(a.iban));
    EXPECT_EQ(IbanToBban(a.iban), QString::fromLatin1(a.bban));
}

INSTANTIATE_TEST_SUITE_P(Estonian, KnownAccount, ::testing::ValuesIn(kAccounts));

TEST(Iban, ValidAndInvalidNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"EE382200221020145685", true},
        {"EE38 2200 2210 2014 5685", true},
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"EE382200221020145686", false},  // last digit changed
        {"EE832200221020145685", false},  // check digits swapped
        {"ee382200221020145685", false},  // lower case
        {"EE38220022102014568", false},   // 19 characters
        {"EE3822002210201456850", false}, // 21 characters
        {"EE38-2200-2210-2014-5685", false},
        {"1E382200221020145685", false},
        {"EE38", false},
        {"", false},
        {"GB82WEST12345698765433", false},
        // Check digits are digits: these letters give the right remainder.
        {"FIVEHFVCEMGQG", false},
        // Every registered country has its own length.
        {"LV82HABA0551020709011", true},
        {"LT397300001012340000", true},
        {"FI2421421000000123", true},
        {"SE4550000000058398257466", true},
        {"NO9386011117947", true},
        {"FI78214210000001234", false},    // 19 characters, Finland has 18
        {"DE5137040044053201300", false},  // 21 characters, Germany has 22
        {"LV51HABA05510207090110", false}, // 22 characters, Latvia has 21
        {"XX551234567", true},             // not in the registry: any length
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidIban(QString::fromLatin1(text)), valid) << text;
    // More than 68 characters is never an IBAN, even with a matching remainder.
    EXPECT_TRUE(IsValidIban(QStringLiteral("XX85") + QString(64, u'1')));
    EXPECT_FALSE(IsValidIban(QStringLiteral("XX13") + QString(65, u'1')));
}

TEST(Bban, CheckDigitLengthAndBankCode) {
    struct Case {
        const char* text;
        bool loose;
        bool withBankCode;
    };
    const Case cases[] = {
        {"221020145685", true, true},
        {"22 1020 1456 85", true, true},
        {"221020145686", false, false},    // wrong check digit
        {"221020-145685", false, false},   // other characters
        {"0000", true, false},             // four digits are enough, but no bank is 00
        {"123", false, false},             // too short
        {"123456789012345", false, false}, // too long
        {"991234567897", true, false},     // no bank has the code 99
        {"22102014568511", true, false},   // Swedbank numbers are not 14 digits long
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidBban(QString::fromLatin1(c.text), false), c.loose) << c.text;
        EXPECT_EQ(IsValidBban(QString::fromLatin1(c.text), true), c.withBankCode) << c.text;
    }
}

TEST(Bban, ConversionsRefuseWhatIsNotValid) {
    EXPECT_EQ(BbanToIban(QStringLiteral("221020145686")), QString());
    EXPECT_EQ(BbanToIban(QStringLiteral("991234567897")), QString());
    EXPECT_EQ(BbanToIban(QStringLiteral("22 1020 1456 85")), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(IbanToBban(QStringLiteral("EE38 2200 2210 2014 5685")), QStringLiteral("221020145685"));
    EXPECT_EQ(IbanToBban(QStringLiteral("GB82WEST12345698765432")), QString());
    EXPECT_EQ(IbanToBban(QStringLiteral("EE382200221020145686")), QString());
    EXPECT_EQ(IbanToBban(QStringLiteral("rubbish")), QString());
}

} // namespace
