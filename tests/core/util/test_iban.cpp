#include "core/util/iban.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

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
        {"EE382200221020145686", false}, // last digit changed
        {"EE832200221020145685", false}, // check digits swapped
        // Pasted as it is often written: lower case, blanks, a tab, a no-break space.
        {"ee382200221020145685", true},
        {" ee38 2200 2210 2014 5685 ", true},
        {"gb82 west 1234 5698 7654 32", true},
        {"EE38\t2200\u00A02210 2014 5685", true},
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
        // A country the registry does not know has no IBAN, whatever the remainder.
        {"XX551234567", false},
        {"XX20111111111111111111", false},
        // The registry's format decides which places are digits and which letters;
        // each of these has the right length and a remainder of 1.
        {"EE53220022102014568A", false}, // Estonia: 16 digits
        {"GB551234WEST98765432", false}, // United Kingdom: 4 letters, 14 digits
        {"DE0537040044053201300A", false},
        {"NL91ABNA0417164300", true},
        {"NL09ABN00417164300", false}, // Netherlands: 4 letters, 10 digits
        {"FR1420041010050500013M02606", true},
        {"BR1800360305000010009795493C1", true},
        {"MT84MALT011000012345MTLCAST001S", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidIban(QString::fromUtf8(text)), valid) << text;
}

TEST(Iban, StoredFormIsUpperCaseWithoutBlanks) {
    EXPECT_EQ(NormalizeIban(QStringLiteral(" ee38 2200\t2210 2014 5685 ")),
              QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(NormalizeIban(QStringLiteral("gb82west12345698765432")),
              QStringLiteral("GB82WEST12345698765432"));
    EXPECT_EQ(NormalizeIban(QString()), QString());
    EXPECT_EQ(IbanToBban(QStringLiteral("ee38 2200 2210 2014 5685")), QStringLiteral("221020145685"));
}

// Accounts of the test's own generator: for each country a format written
// out from the registry by hand, random characters of the right kinds and
// the check digits from a mod-97 reckoned here digit by digit on the decimal
// text, apart from the code under test.
struct GeneratedFormat {
    const char* country;
    const char* kinds; // one letter per place: n digit, a capital, c either
};

constexpr GeneratedFormat kGenerated[] = {
    {"EE", "nnnnnnnnnnnnnnnn"},     {"LV", "aaaaccccccccccccc"},        {"LT", "nnnnnnnnnnnnnnnn"},
    {"FI", "nnnnnnnnnnnnnn"},       {"DE", "nnnnnnnnnnnnnnnnnn"},       {"GB", "aaaannnnnnnnnnnnnn"},
    {"NL", "aaaannnnnnnnnn"},       {"FR", "nnnnnnnnnncccccccccccnn"},  {"IT", "annnnnnnnnncccccccccccc"},
    {"SE", "nnnnnnnnnnnnnnnnnnnn"}, {"PL", "nnnnnnnnnnnnnnnnnnnnnnnn"}, {"MT", "aaaannnnncccccccccccccccccc"},
};

int referenceMod97(const std::string& rearranged) {
    std::string digits;
    for (char c : rearranged)
        digits += c >= 'A' && c <= 'Z' ? std::to_string(c - 'A' + 10) : std::string(1, c);
    int rem = 0;
    for (char d : digits)
        rem = (rem * 10 + (d - '0')) % 97;
    return rem;
}

std::string withCheckDigits(const std::string& country, const std::string& bban) {
    const int check = 98 - referenceMod97(bban + country + "00");
    return country + char('0' + check / 10) + char('0' + check % 10) + bban;
}

TEST(Iban, GeneratedAccountsAgreeWithAnIndependentMod97) {
    std::mt19937 random(20261228);
    const std::string digits = "0123456789";
    const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 30; ++round) {
        for (const GeneratedFormat& f : kGenerated) {
            std::string bban;
            for (const char* k = f.kinds; *k != '\0'; ++k)
                bban += *k == 'n' ? pick(digits) : *k == 'a' ? pick(capitals) : pick(digits + capitals);
            const std::string iban = withCheckDigits(f.country, bban);
            EXPECT_TRUE(IsValidIban(QString::fromStdString(iban))) << iban;
            std::string lower = iban;
            for (char& c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(IsValidIban(QString::fromStdString(lower.substr(0, 4) + " " + lower.substr(4))))
                << lower;

            // One changed character of the account part is always caught by mod 97.
            const size_t at = 4 + random() % bban.size();
            std::string changed = iban;
            changed[at] = changed[at] == '9' ? '0' : changed[at] == 'Z' ? 'A' : char(changed[at] + 1);
            EXPECT_EQ(referenceMod97(changed.substr(4) + changed.substr(0, 4)) == 1, false) << changed;
            EXPECT_FALSE(IsValidIban(QString::fromStdString(changed))) << changed;

            // A letter where the format has a digit, with check digits that fit it.
            const std::string kinds = f.kinds;
            const size_t digitPlace = kinds.find('n');
            if (digitPlace != std::string::npos) {
                std::string lettered = bban;
                lettered[digitPlace] = pick(capitals);
                const std::string wrongKind = withCheckDigits(f.country, lettered);
                EXPECT_EQ(referenceMod97(wrongKind.substr(4) + wrongKind.substr(0, 4)), 1);
                EXPECT_FALSE(IsValidIban(QString::fromStdString(wrongKind))) << wrongKind;
            }
            // The same account under a country the registry does not have.
            const std::string unknown = withCheckDigits("XX", bban);
            EXPECT_FALSE(IsValidIban(QString::fromStdString(unknown))) << unknown;
        }
    }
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
    // Valid check digits, but the bank code 82 is not the account's own 22:
    // no domestic number (it would be Swedbank's account under another bank).
    EXPECT_TRUE(IsValidIban(QStringLiteral("EE23 8200 2210 2014 5685")));
    EXPECT_EQ(IbanToBban(QStringLiteral("EE23 8200 2210 2014 5685")), QString());
}

} // namespace
