// The debts report's ageing columns, its head and total sums and its
// parameter rules, on rows made here.

#include "core/util/error.h"
#include "finance/statements/dmdebkredvolg.h"

#include <gtest/gtest.h>

#include <map>

using namespace zq;
using namespace zq::finance;

namespace {

// A fixed day, passed to the report as its today, keeps the results independent of the clock.
const QDate kToday(2026, 3, 10);

// The visible columns as field name -> caption.
std::map<QString, QString> shown(const AgeingLayout& layout) {
    // Hidden columns are left out, so comparing the whole map also catches a column that is shown
    // when it should not be.
    std::map<QString, QString> out;
    for (int f = 0; f < kAgeingFieldCount; ++f)
        if (layout.columns[f].visible)
            out[AgeingFieldName(f)] = layout.columns[f].caption;
    return out;
}

// Makes a row due dueInDays after kToday; a negative number means it is already late, so -5 is due
// on 5.3.2026. The sub-account number doubles as the partner, which means that rows with different
// sub-accounts also differ in partner.
DebtRow debt(const QString& amount, int dueInDays, int allkonto = 11,
             const QString& val = QStringLiteral("EUR")) {
    DebtRow r;
    r.allkontoNr = allkonto;
    r.partId = allkonto;
    r.valKood = val;
    r.dokVolg = Decimal::fromString(amount);
    r.dokKuup = kToday.addDays(-30);
    r.resKuup = kToday.addDays(dueInDays);
    return r;
}

// The caption of the column an amount landed in, or "" when none did.
QString landedIn(const DebtsReport& report, const AgeingLayout& layout) {
    // value(0) returns a copy, or an empty total when the list is empty. Binding the reference to
    // a member of that copy keeps the whole copy alive until the function ends.
    const DebtSums& s = report.totals.value(0).sums;
    for (int f = 0; f < kAgeingFieldCount; ++f)
        if (!s.ageing[f].isZero())
            return layout.columns[f].caption;
    return {};
}

struct ColumnsCase {
    const char* breaks;
    std::map<QString, QString> columns;
};

class AgeingColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(AgeingColumns, CaptionsFollowTheBreakDays) {
    // The captions count days past the due date: negative days lie before it, 0 is the due day
    // itself, and positive days are late.
    EXPECT_EQ(shown(SeaMurdepaevad(QString::fromUtf8(GetParam().breaks))), GetParam().columns);
}

// A negative break is the first day of its column, the others are the last day of theirs. With
// -3,0,7,21 the columns are thus -3 to -1, 0 to 0, 1 to 7 and 8 to 21, with the future ending at
// -4 and the oldest starting at 22. A lone -3 gives no columns for late debts, and an empty text
// gives no columns at all. There are seven numbered columns at most: of nine breaks the last two
// get none, and the oldest column starts at 8, right after the seventh.
INSTANTIATE_TEST_SUITE_P(Breaks, AgeingColumns,
                         ::testing::Values(ColumnsCase{"-3,0,7,21",
                                                       {{"VOLG_TULEVIK", "Võlg_-4_tulevik"},
                                                        {"VOLG_VANUS_1", "Võlg_-3_-1"},
                                                        {"VOLG_VANUS_2", "Võlg_0_0"},
                                                        {"VOLG_VANUS_3", "Võlg_1_7"},
                                                        {"VOLG_VANUS_4", "Võlg_8_21"},
                                                        {"VOLG_VANUS_VANEM", "Võlg_22_vanem"}}},
                                           // The order typed and either separator do not matter.
                                           ColumnsCase{"21;7, 0;-3",
                                                       {{"VOLG_TULEVIK", "Võlg_-4_tulevik"},
                                                        {"VOLG_VANUS_1", "Võlg_-3_-1"},
                                                        {"VOLG_VANUS_2", "Võlg_0_0"},
                                                        {"VOLG_VANUS_3", "Võlg_1_7"},
                                                        {"VOLG_VANUS_4", "Võlg_8_21"},
                                                        {"VOLG_VANUS_VANEM", "Võlg_22_vanem"}}},
                                           ColumnsCase{"0,7,14",
                                                       {{"VOLG_TULEVIK", "Võlg_tulevik"},
                                                        {"VOLG_VANUS_1", "Võlg_0_0"},
                                                        {"VOLG_VANUS_2", "Võlg_1_7"},
                                                        {"VOLG_VANUS_3", "Võlg_8_14"},
                                                        {"VOLG_VANUS_VANEM", "Võlg_15_vanem"}}},
                                           ColumnsCase{"-3",
                                                       {{"VOLG_TULEVIK", "Võlg_-4_tulevik"},
                                                        {"VOLG_VANUS_1", "Võlg_-3_-1"}}},
                                           ColumnsCase{"", {}},
                                           ColumnsCase{"1,2,3,4,5,6,7,8,9",
                                                       {{"VOLG_TULEVIK", "Võlg_tulevik"},
                                                        {"VOLG_VANUS_1", "Võlg_0_1"},
                                                        {"VOLG_VANUS_2", "Võlg_2_2"},
                                                        {"VOLG_VANUS_3", "Võlg_3_3"},
                                                        {"VOLG_VANUS_4", "Võlg_4_4"},
                                                        {"VOLG_VANUS_5", "Võlg_5_5"},
                                                        {"VOLG_VANUS_6", "Võlg_6_6"},
                                                        {"VOLG_VANUS_7", "Võlg_7_7"},
                                                        {"VOLG_VANUS_VANEM", "Võlg_8_vanem"}}}));

TEST(AgeingColumns, APartThatIsNoWholeNumberIsAnError) {
    // One bad part refuses the whole text; the good parts 0 and 7 are not used on their own.
    EXPECT_THROW(SeaMurdepaevad(QStringLiteral("0,7,x")), zq::util::EZQError);
    // The point is not a separator, and a fraction is not cut down to 1.
    EXPECT_THROW(SeaMurdepaevad(QStringLiteral("1.5")), zq::util::EZQError);
}

struct BucketCase {
    const char* breaks;
    // The sign is the opposite of the captions': 2 days until due is day -2, so it belongs in
    // Võlg_-3_-1, and -5 is day 5, in Võlg_1_7.
    int dueInDays;
    const char* column; // "" = no ageing column
    // The due day itself already counts as overdue.
    bool overdue;
};

class AgeingBuckets : public ::testing::TestWithParam<BucketCase> {};

TEST_P(AgeingBuckets, ADebtLandsInItsColumn) {
    const BucketCase& c = GetParam();
    const AgeingLayout layout = SeaMurdepaevad(QString::fromUtf8(c.breaks));
    const DebtsReport report =
        TaidaAruanne({debt(QStringLiteral("100"), c.dueInDays)}, layout, 1, true, kToday);
    EXPECT_EQ(landedIn(report, layout), QString::fromUtf8(c.column));
    const DebtSums& s = report.totals.value(0).sums;
    // The balance and the debt hold the full 100 whichever column takes it, and also when no
    // column does.
    EXPECT_EQ(s.saldo, Decimal::fromInt(100));
    EXPECT_EQ(s.volg, Decimal::fromInt(100));
    EXPECT_EQ(s.volgYleAja, c.overdue ? Decimal::fromInt(100) : Decimal());
    // The row keeps the days left until the due date, negative when late, in the same sense as
    // dueInDays.
    EXPECT_EQ(report.rows.value(0).paevi, c.dueInDays);
}

// The values sit on and around the edges. With -3,0,7,21 a debt due in 4 days is one day beyond
// the -3 column and goes to the future, and one due today has a column of its own. With 0,7,14 day
// 8 opens the third column and day 15 the oldest. With a lone -3, or with no breaks, a late debt
// has no column but must still be counted as overdue. With nine breaks day 7 has the last numbered
// column and day 9 goes to the oldest.
INSTANTIATE_TEST_SUITE_P(
    Debts, AgeingBuckets,
    ::testing::Values(
        BucketCase{"-3,0,7,21", 2, "Võlg_-3_-1", false}, BucketCase{"-3,0,7,21", 0, "Võlg_0_0", true},
        BucketCase{"-3,0,7,21", -5, "Võlg_1_7", true}, BucketCase{"-3,0,7,21", 4, "Võlg_-4_tulevik", false},
        BucketCase{"-3,0,7,21", 10, "Võlg_-4_tulevik", false},
        BucketCase{"-3,0,7,21", -30, "Võlg_22_vanem", true}, BucketCase{"0,7,14", 3, "Võlg_tulevik", false},
        BucketCase{"0,7,14", -8, "Võlg_8_14", true}, BucketCase{"0,7,14", -15, "Võlg_15_vanem", true},
        BucketCase{"-3", -5, "", true}, BucketCase{"-3", 2, "Võlg_-3_-1", false},
        BucketCase{"-3", 9, "Võlg_-4_tulevik", false}, BucketCase{"", -5, "", true},
        BucketCase{"1,2,3,4,5,6,7,8,9", -9, "Võlg_8_vanem", true},
        BucketCase{"1,2,3,4,5,6,7,8,9", -7, "Võlg_7_7", true}));

TEST(DebtsSums, ANegativeAmountIsAPrepaymentOnly) {
    const AgeingLayout layout = SeaMurdepaevad(QStringLiteral("-3,0,7,21"));
    const DebtsReport report = TaidaAruanne({debt(QStringLiteral("-80"), -5)}, layout, 1, true, kToday);
    const DebtSums& s = report.heads.value(0).sums;
    EXPECT_EQ(s.saldo, Decimal::fromInt(-80));
    // The prepayment keeps its minus sign, so the balance is the debt plus the prepayment.
    EXPECT_EQ(s.ettemaks, Decimal::fromInt(-80));
    EXPECT_TRUE(s.volg.isZero());
    // The row's due date is 5 days past, yet a negative amount is neither overdue nor aged, and
    // its row has no day count.
    EXPECT_TRUE(s.volgYleAja.isZero());
    for (const Decimal& a : s.ageing)
        EXPECT_TRUE(a.isZero());
    EXPECT_FALSE(report.rows.value(0).paevi.has_value());
}

// Heads per sub-account and currency; the totals come from every head,
// also those the balance filter hides.
TEST(DebtsSums, HeadsAndTotalsPerCurrency) {
    // The six rows make four heads: 11 in EUR with 100 - 30 = 70, 12 in EUR with 50 + 5 = 55, 13
    // in EUR with 0.0004, and 11 in USD with 70. The same sub-account in another currency is a
    // head of its own.
    QList<DebtRow> rows{debt(QStringLiteral("100"), 2, 11),
                        debt(QStringLiteral("-30"), 0, 11),
                        debt(QStringLiteral("50"), -5, 12),
                        debt(QStringLiteral("0.0004"), -5, 13),
                        debt(QStringLiteral("70"), -5, 11, QStringLiteral("USD")),
                        debt(QStringLiteral("5"), -1, 12)};
    // Both of these rows belong to sub-account 12, so its head adds up to 20 + 5 = 25. Head 11 has
    // no such amount on any row and stays without a value, which is not the same as zero.
    rows[2].maksedExpSum = Decimal::fromInt(20);
    rows[5].maksedExpSum = Decimal::fromInt(5);
    const DebtsReport report = TaidaAruanne(rows, SeaMurdepaevad(QString()), 1, true, kToday);
    ASSERT_EQ(report.heads.size(), 4);
    EXPECT_EQ(report.heads[0].sums.saldo, Decimal::fromInt(70));
    EXPECT_EQ(report.heads[1].sums.saldo, Decimal::fromInt(55));
    EXPECT_EQ(report.heads[1].maksedExpSum, Decimal::fromInt(25));
    EXPECT_FALSE(report.heads[0].maksedExpSum.has_value());
    ASSERT_EQ(report.totals.size(), 2);
    EXPECT_EQ(report.totals[0].valKood, QStringLiteral("EUR"));
    // 100 - 30 + 50 + 0.0004 + 5. The last digits prove that sub-account 13 is included, although
    // its balance rounds to zero.
    EXPECT_EQ(report.totals[0].sums.saldo, Decimal::fromString(u"125.0004"));
    // The prepayment is summed separately and is not set off against the debts; only the balance
    // nets the two.
    EXPECT_EQ(report.totals[0].sums.ettemaks, Decimal::fromInt(-30));
    EXPECT_EQ(report.totals[1].sums.volgYleAja, Decimal::fromInt(70));

    // Without a head level the totals come straight from the rows.
    const DebtsReport flat = TaidaAruanne(rows, SeaMurdepaevad(QString()), 0, true, kToday);
    EXPECT_TRUE(flat.heads.isEmpty());
    EXPECT_EQ(flat.totals[0].sums.saldo, report.totals[0].sums.saldo);
    EXPECT_EQ(flat.totals[1].sums.saldo, report.totals[1].sums.saldo);
}

TEST(DebtsSums, GroupingByContractSplitsTheHead) {
    // The rows share sub-account, partner and currency, so the contract alone can separate them:
    // 10 without a contract, and 20 + 40 = 60 under contract 7.
    QList<DebtRow> rows{debt(QStringLiteral("10"), 0), debt(QStringLiteral("20"), 0),
                        debt(QStringLiteral("40"), 0)};
    rows[1].lepingId = 7;
    rows[2].lepingId = 7;
    const DebtsReport report = TaidaAruanne(rows, SeaMurdepaevad(QString()), 2, false, kToday);
    ASSERT_EQ(report.heads.size(), 2);
    EXPECT_EQ(report.heads[1].pLepingId, 7);
    EXPECT_EQ(report.heads[1].sums.saldo, Decimal::fromInt(60));
    // At level 2 the contract must match too. At level 1 it is ignored, so the row without a
    // contract belongs even to the head of contract 7.
    EXPECT_TRUE(RowBelongsToHead(report.rows[2], report.heads[1], 2));
    EXPECT_FALSE(RowBelongsToHead(report.rows[0], report.heads[1], 2));
    EXPECT_TRUE(RowBelongsToHead(report.rows[0], report.heads[1], 1));
}

struct FilterCase {
    int naitaSaldod;
    const char* saldo;
    bool shown;
};

class BalanceFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BalanceFilter, HeadsShownByRoundedBalance) {
    EXPECT_EQ(HeadPassesBalanceFilter(GetParam().naitaSaldod,
                                      Decimal::fromString(QString::fromUtf8(GetParam().saldo))),
              GetParam().shown);
}

// The balance is rounded before its sign is looked at: 0.0004 counts as zero and 0.0006 as
// positive. Filter 1 keeps positive balances, 3 keeps negative ones, 2 also lets a negative one
// through, and 0 shows even a zero balance.
INSTANTIATE_TEST_SUITE_P(Saldod, BalanceFilter,
                         ::testing::Values(FilterCase{1, "0.0004", false}, FilterCase{1, "0.0006", true},
                                           FilterCase{1, "-5", false}, FilterCase{2, "-0.0004", false},
                                           FilterCase{2, "-0.0006", true}, FilterCase{3, "-0.0006", true},
                                           FilterCase{3, "0.0006", false}, FilterCase{0, "0", true}));

struct ParamsCase {
    const char* what;
    DebKredVolgDialogValues values;
    int grupeeri;
    int naitaSaldod;
    bool lepingudEraldi;
    int lepingId;
};

class DialogParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(DialogParams, OkRules) {
    const ParamsCase& c = GetParam();
    const auto p =
        DebKredVolgParamsFromDialog(QStringLiteral("KRE_VOLG_ETTE_ARU"), c.values, QStringLiteral("."));
    // The checks below dereference p, so the test has to stop here when there is no result.
    ASSERT_TRUE(p.has_value()) << c.what;
    EXPECT_EQ(p->grupeeri, c.grupeeri) << c.what;
    EXPECT_EQ(p->naitaSaldod, c.naitaSaldod) << c.what;
    EXPECT_EQ(p->lepingudEraldi, c.lepingudEraldi) << c.what;
    EXPECT_EQ(p->lepingId, c.lepingId) << c.what;
    // A dialog without an end date leaves the parameter invalid; no date is filled in for it.
    EXPECT_FALSE(p->lopuKuupaev.isValid()) << c.what;
}

// Sets the fields that the cases vary; the rest keep their defaults, among them the end date.
DebKredVolgDialogValues values(int grupeeri, int naita, const char* leping, bool seoLeping) {
    DebKredVolgDialogValues v;
    v.grupeeri = grupeeri;
    v.naitaSaldod = naita;
    v.leping = QString::fromLatin1(leping);
    v.seoLepingId = seoLeping;
    return v;
}

// Without grouping the filter 2 is reset to 0, while grouping 1 keeps it. A contract number is
// trimmed, so " 7 " becomes 7, and it turns on separate contracts although the box is off.
// Grouping 2 does the same with no contract given, and the box alone turns them on and leaves the
// contract number at 0.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogParams,
    ::testing::Values(ParamsCase{"no grouping shows every balance", values(0, 2, "", false), 0, 0, false, 0},
                      ParamsCase{"a grouping keeps the filter", values(1, 2, "", false), 1, 2, false, 0},
                      ParamsCase{"a contract forces contracts", values(1, 0, " 7 ", false), 1, 0, true, 7},
                      ParamsCase{"grouping with contract", values(2, 1, "", false), 2, 1, true, 0},
                      ParamsCase{"the box alone", values(0, 0, "", true), 0, 0, true, 0}));

TEST(DialogParams, ANumberThatIsNoNumberStopsOk) {
    DebKredVolgDialogValues v;
    // The leading digits are not taken as 12; the whole entry is refused.
    v.allkonto = QStringLiteral("12a");
    EXPECT_THROW(DebKredVolgParamsFromDialog(QStringLiteral("DEB_VOLG_ETTE_ARU"), v, QStringLiteral(".")),
                 zq::util::EZQError);
}

TEST(ReportStatement, DateAndAccountsApartKeepTheirPlaces) {
    DebKredVolgParams p;
    p.kontodEraldi = true;
    const QString withoutDate = BuildReportSQL(p, DebKredMode::Receivables, 0);
    EXPECT_TRUE(withoutDate.contains(QStringLiteral("D_K_VOLG_REF_ARU_4(")));
    // Procedure arguments go by position, so the match runs to the closing parenthesis: an
    // argument added, dropped or moved at the end would bind values to the wrong parameters.
    EXPECT_TRUE(withoutDate.contains(QStringLiteral(":P_LEPING_ID, :P_KUUP, 1)")));
    EXPECT_FALSE(withoutDate.contains(QStringLiteral("MAKSED_EXP")));
    p.kontodEraldi = false;
    const QString plain = BuildReportSQL(p, DebKredMode::Payables, 5);
    EXPECT_TRUE(plain.contains(QStringLiteral("D_K_VOLG_REF_ARU_3(")));
    EXPECT_TRUE(plain.contains(QStringLiteral(":P_LEPING_ID, :P_SID)")));
    // The MAKSED_EXP_SUM column belongs to the payables statement; the receivables one above must
    // not mention it.
    EXPECT_TRUE(plain.contains(QStringLiteral("MAKSED_EXP_SUM")));
}

} // namespace
