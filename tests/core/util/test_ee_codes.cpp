#include "core/util/ee_codes.h"

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

struct CodeCase {
    bool (*check)(const QString&);
    const char* text;
    bool valid;
};

class EeCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EeCodes, CheckDigitDecides) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(c.check(QString::fromLatin1(c.text)), c.valid) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EeCodes,
    ::testing::Values(
        CodeCase{IsValidEeVatNumber, "EE100931558", true}, CodeCase{IsValidEeVatNumber, "EE101234568", true},
        CodeCase{IsValidEeVatNumber, "EE101234567", false}, CodeCase{IsValidEeVatNumber, "EE10123456", false},
        CodeCase{IsValidEeVatNumber, "FI100931558", false},
        CodeCase{IsValidEeVatNumber, "EE10093155A", false}, CodeCase{IsValidEeRegistryCode, "10345125", true},
        CodeCase{IsValidEeRegistryCode, "70000310", true},
        // the first weights give remainder 10: the second weights decide
        CodeCase{IsValidEeRegistryCode, "10000062", true}, CodeCase{IsValidEeRegistryCode, "10345124", false},
        CodeCase{IsValidEeRegistryCode, "20345125", false}, CodeCase{IsValidEeRegistryCode, "1034512", false},
        CodeCase{IsValidIsikukood, "37605030299", true}, CodeCase{IsValidIsikukood, "49012310126", true},
        CodeCase{IsValidIsikukood, "37605030298", false}, CodeCase{IsValidIsikukood, "37602300299", false},
        CodeCase{IsValidIsikukood, "77605030299", false}, CodeCase{IsValidIsikukood, "3760503029", false},
        CodeCase{IsValidViitenumber, "13", true}, CodeCase{IsValidViitenumber, "123453", true},
        CodeCase{IsValidViitenumber, "20240015", true}, CodeCase{IsValidViitenumber, "123454", false},
        CodeCase{IsValidViitenumber, "1", false}, CodeCase{IsValidViitenumber, "12 3453", false}));

// Typed VAT numbers and registry codes as users paste them: the same number
// whatever the case of the prefix and the blanks around it or after "EE"; the
// check digit still decides.
struct TypedCase {
    const char* typed;
    const char* stored; // what the partner card keeps
    bool valid;
};

constexpr TypedCase kTypedVatNumbers[] = {
    {"EE100931558", "EE100931558", true},
    {"ee100931558", "EE100931558", true},
    {"Ee100931558", "EE100931558", true},
    {"  EE100931558  ", "EE100931558", true},
    {"EE 100931558", "EE100931558", true},
    {" ee  100931558 ", "EE100931558", true},
    {"ee 100931559", "EE100931559", false},   // check digit
    {"EE 10093 1558", "EE10093 1558", false}, // blanks inside the digits are not ours to drop
    {"EEA00931558", "EEA00931558", false},
    {"FI 100931558", "FI 100931558", false}, // another country only trimmed
    {"100931558", "100931558", false},       // the prefix is part of the number
    {"", "", false},
};

TEST(EeCodes, TypedVatNumberIsTheSameNumber) {
    for (const TypedCase& c : kTypedVatNumbers) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(NormalizeVatNumber(typed), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(IsValidEeVatNumber(typed), c.valid) << c.typed;
    }
}

TEST(EeCodes, RegistryCodeWithBlanksAround) {
    const std::pair<const char*, bool> cases[] = {{" 10345125 ", true},
                                                  {"10345125\t", true},
                                                  {" 10345124 ", false},
                                                  {"1034 5125", false},
                                                  {"   ", false}};
    for (const auto& [typed, valid] : cases)
        EXPECT_EQ(IsValidEeRegistryCode(QString::fromLatin1(typed)), valid) << typed;
}

} // namespace
