/*
 * Exercises the containers that hold a statement line's figures, first directly and then through a
 * calculation. The container tests set a figure and read it back by index, by name and as text,
 * including the lookups that must be refused. The layout test goes through Calculate inside a
 * transaction, because the detail grid's columns depend on the flags that the run was given.
 */
#include "core/util/error.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/calccontainer.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Gives the message of an EZQError, or an empty string when fn returns normally, so a refusal that
// fails to happen shows up as a mismatch. Other exception types pass through to the test
// framework.
QString errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const zq::util::EZQError& e) {
        return e.message();
    }
    return {};
}

TEST(CalcContainer, IndicesNamesAndTheirRefusals) {
    TCalcContainer row;
    EXPECT_EQ(row.GetValue(-2), 0.0);
    EXPECT_EQ(errorOf([&] { row.GetValue(0); }), QStringLiteral("Tundmatu summa indeks: 0"));
    EXPECT_EQ(errorOf([&] { row.GetValue(43); }), QStringLiteral("Tundmatu summa indeks: 43"));
    EXPECT_EQ(errorOf([&] { row.GetValueByName(QStringLiteral("Sum3")); }),
              QStringLiteral("Tundmatu summa: Sum3"));
    // Names are matched by exact case: LoppsaldoBPK works as a formula elsewhere, but with a small
    // l it is refused.
    EXPECT_EQ(errorOf([&] { CalcSumIndex(QStringLiteral("loppsaldoBPK")); }),
              QStringLiteral("Tundmatu summa: loppsaldoBPK"));
    TCalcMasterContainer line;
    // The master container answers for Sum3, which the plain container refused above.
    EXPECT_EQ(line.GetValueByName(QStringLiteral("Sum3")), 3.0);
    EXPECT_EQ(CalcSumIndex(QStringLiteral("AlgsaldoBPK")), -1);
    EXPECT_EQ(CalcSumIndex(QStringLiteral("KVPerVal")), -42);
    EXPECT_EQ(CalcSumIndex(QStringLiteral("Sum15")), 15);
}

TEST(CalcContainer, DisplayFormatsRoundAndGroup) {
    TCalcMasterContainer line;
    line.SetRounding(-1);
    line.setSum(1, 1234.56);
    line.displayFormat = 1;
    EXPECT_EQ(line.GetText(1), QStringLiteral("1 235"));
    line.displayFormat = 0;
    EXPECT_EQ(line.GetText(1), QStringLiteral("1 234,56"));
    // Rounding is applied on reading, not when the sum is stored: 1234.56 was set earlier and now
    // reads as 1000.
    line.SetRounding(2);
    EXPECT_EQ(line.GetValue(1), 1000.0);
}

// Detail-grid layouts by the two detail-column flags.
struct LayoutCase {
    bool currency, comparison;
    int count;
    int column;
    const char* title;
};

class DetailLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DetailLayout, ColumnCountAndTitles) {
    const LayoutCase c = GetParam();
    TCalcAruanne calc;
    addLines(calc, {{1, "Rida", {}, {}}});
    // The layout reads the run's flags; a run without lines sets them.
    CalcRunParams params;
    params.detValuutaVeerud = c.currency;
    params.detVordlusVeerud = c.comparison;
    StatementJournal journal(QStringLiteral("layout.fdb"));
    zq::db::Query q(*journal.tr);
    zq::db::TransactionScope scope(*journal.tr);
    ASSERT_TRUE(calc.Calculate(q, params));
    auto* line = calc.calcLine(0);
    EXPECT_EQ(line->GetDetailColumnCount(), c.count);
    EXPECT_EQ(line->GetDetailColumnTitle(c.column, false), QString::fromUtf8(c.title));
}

// Columns count from zero, so the last of 8 is column 7, and column 8 has an empty title. Currency
// adds 3 columns and comparison 6; both together add 12, giving 20.
INSTANTIATE_TEST_SUITE_P(Flags, DetailLayout,
                         ::testing::Values(LayoutCase{false, false, 8, 7, "LoppsaldoTPK"},
                                           LayoutCase{false, false, 8, 8, ""},
                                           LayoutCase{true, false, 11, 10, "LoppsaldoVal"},
                                           LayoutCase{false, true, 14, 13, "VPLoppSaldoTPK"},
                                           LayoutCase{true, true, 20, 19, "VPLoppSaldoVal"}));

} // namespace
} // namespace zq::test
