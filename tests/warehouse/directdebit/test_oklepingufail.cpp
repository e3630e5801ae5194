// The banks' contract files as the banks send them: which reference numbers
// each layout takes.
#include "tests/warehouse/directdebit/otsekorr_fixture.h"
#include "warehouse/directdebit/oklepingufail.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::directdebit;

struct FileCase {
    const char* name;
    int bank;
    const char* file;
    QStringList expected;
};

class ContractFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ContractFileTest, TheLayoutTakesTheListedStatusesOnly) {
    const FileCase& c = GetParam();
    OkLepinguFormaat f;
    ASSERT_TRUE(OkLepinguFormaatPangale(c.bank, f));
    EXPECT_EQ(ReadContractReferences(f, otsekorrDataFile(c.file)), c.expected);
}

const FileCase kFiles[] = {
    // UTF-8 with its mark, quoted values trimmed; "a", "P", a comma inside
    // quotes (which still separates) and a short line take nothing.
    {"SwedbankUtf8Bom", 1, "swedbank_lepingud.csv", {QStringLiteral("1234561")}},
    {"SebLf", 2, "seb_lepingud_lf.csv", {QStringLiteral("1234561"), QStringLiteral("7000044")}},
    // With CR LF the last value, the status, is "A" and CR: nothing taken.
    {"SebCrLf", 2, "seb_lepingud_crlf.csv", {}},
    // Windows-1257; "aktiivne" in small letters and "Lõpetatud" are skipped.
    {"DanskeAnsi", 3, "danske_lepingud.txt", {QStringLiteral("1234561"), QStringLiteral("7000015")}},
};

INSTANTIATE_TEST_SUITE_P(Banks, ContractFileTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(ContractFileLayouts, OnlyTheFirstThreeBanksHaveOne) {
    OkLepinguFormaat f;
    for (int bank = 0; bank <= 7; ++bank)
        EXPECT_EQ(OkLepinguFormaatPangale(bank, f), bank >= 1 && bank <= 3) << bank;
    EXPECT_EQ(OkPangaNimi(3), QStringLiteral("Danske (Sampo) pank"));
    EXPECT_EQ(OkPangaNimi(7), QString());
}

} // namespace
} // namespace zq::test
