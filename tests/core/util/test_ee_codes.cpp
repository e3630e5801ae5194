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

} // namespace
