// Settling invoices against payments oldest due date first: what each
// payment covers, days late, late interest, unpaid remainders by ageing
// interval, prepayments and the totals rows.
#include "finance/subledger/settlement.h"

#include "finance/subledger/reskkoond.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::subledger;
using zq::Decimal;

namespace {

// Turns a literal into an exact Decimal, so amounts, rates and expected values in the tables can
// be written as text. fromLatin1 suffices because the literals passed here are plain digits, signs
// and points.
Decimal dec(const char* text) {
    return Decimal::fromString(QString::fromLatin1(text));
}

// Builds an invoice or a payment alike; which one it is depends on the list of base() it goes
// into. The date fills both RES_KUUP and DOK_KUUP, so for a payment "due" is the day it was paid.
// The id fills HEAD_ID and REA_ID and must not be 0, since expectRows takes 0 for a totals row.
ReskLiikumine mov(int id, const char* amount, QDate due) {
    ReskLiikumine m;
    m.HEAD_ID = id;
    m.REA_ID = id;
    m.SELGITUS = QStringLiteral("rida %1").arg(id);
    m.RES_KUUP = due;
    m.DOK_KUUP = due;
    m.SUMMA = dec(amount);
    return m;
}

// Day comes first, as in the printed dates, and the year is fixed: d(30, 6) is 30.06.2026.
QDate d(int day, int month) {
    return QDate(2026, month, day);
}

// A compact picture of one movement row for table comparison.
struct Expect {
    ReaTyyp type;
    int id;              // source row id, 0 for totals rows
    const char* katteks; // "" when absent
    const char* arveSaldo;
    const char* makseSaldo;
    int paevi; // -1 when absent
    const char* viivis;
    const char* selgitus; // totals rows
    const char* dokSumma; // totals rows
};

// An empty expected text demands that the field has no value, while "0" demands a value equal to
// zero. The two differ in the tables: a fully covered invoice shows "0" in ARVE_SALDO, but its
// heading row shows nothing there.
void expectOpt(const std::optional<Decimal>& actual, const char* expected, const char* what, int row) {
    if (*expected == 0) {
        EXPECT_FALSE(actual.has_value()) << what << " of row " << row;
    } else {
        // ASSERT leaves this helper at once, which keeps the next line from dereferencing an empty
        // optional. The calling test still goes on to its other fields.
        ASSERT_TRUE(actual.has_value()) << what << " of row " << row;
        EXPECT_EQ(*actual, dec(expected))
            << what << " of row " << row << ": " << actual->toString().toStdString();
    }
}

void expectRows(const std::vector<ReskLiikumiseRida>& rows, const std::vector<Expect>& want) {
    // Must stop here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const auto& w = want[i];
        const int n = int(i);
        EXPECT_EQ(r.REA_TYYP, w.type) << "row " << n;
        EXPECT_EQ(r.REA_ID, w.id) << "row " << n;
        expectOpt(r.KATTEKS, w.katteks, "KATTEKS", n);
        expectOpt(r.ARVE_SALDO, w.arveSaldo, "ARVE_SALDO", n);
        expectOpt(r.MAKSE_SALDO, w.makseSaldo, "MAKSE_SALDO", n);
        // -1 in the table stands for no value. In the other branch value_or(-1) makes a missing
        // PAEVI fail too, since the wanted count is then 0 or more.
        if (w.paevi < 0)
            EXPECT_FALSE(r.PAEVI.has_value()) << "PAEVI of row " << n;
        else
            EXPECT_EQ(r.PAEVI.value_or(-1), w.paevi) << "PAEVI of row " << n;
        expectOpt(r.VIIVIS, w.viivis, "VIIVIS", n);
        // Captions and DOK_SUMMA are compared on totals rows alone, so those two columns of a
        // movement row in the tables are left "" without claiming that the field is empty.
        if (w.id == 0) {
            EXPECT_EQ(r.SELGITUS, QString::fromUtf8(w.selgitus)) << "row " << n;
            expectOpt(r.DOK_SUMMA, w.dokSumma, "DOK_SUMMA", n);
        }
    }
}

SettlementInput base(std::vector<ReskLiikumine> inv, std::vector<ReskLiikumine> pay) {
    SettlementInput in;
    in.kysimised = std::move(inv);
    in.maksmised = std::move(pay);
    in.loppKuupaev = d(30, 6);
    // A percentage per day: 100.00 paid 4 days late gives 100 * 4 * 0.5 / 100 = 2.00.
    in.viiviseMaar = dec("0.5");
    return in;
}

using T = ReaTyyp;

} // namespace

// One payment runs across two invoices. Of the 120 paid on 05.06, 100 closes invoice 1 four days
// late (2.00) and the remaining 20 goes to invoice 2, not yet due, so that row has no days. The 30
// left unpaid is 20 days overdue on 30.06 and adds 3.00, which makes 5.00 of interest and puts 30
// in the 15 to 39 interval.
TEST(Settlement, PartPaidInvoicesWithLateInterestAndAgeing) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    SettlementTotals totals;
    const auto rows = SettleAccount(
        base({mov(1, "100.00", d(1, 6)), mov(2, "50.00", d(10, 6))}, {mov(9, "120.00", d(5, 6))}), intervals,
        totals);
    expectRows(rows, {
                         {T::Arve, 1, "", "", "", -1, "", "", ""},
                         {T::Katmine, 9, "100", "0", "20", 4, "2.00", "", ""},
                         {T::Arve, 2, "", "", "", -1, "", "", ""},
                         {T::Katmine, 9, "20", "30", "0", -1, "", "", ""},
                         {T::Tasumata, 2, "", "30", "", 20, "3.00", "", ""},
                         {T::Vahemik, 0, "", "", "", -1, "", "15 kuni 39 päeva", "30"},
                         {T::Tasumata, 0, "", "", "", -1, "", "Võlg kokku", "30"},
                         {T::ViivisKokku, 0, "", "", "", -1, "", "Viivis kokku", "5.00"},
                     });
    EXPECT_EQ(totals.volg, dec("30"));
    EXPECT_EQ(totals.viivis, dec("5"));
    EXPECT_TRUE(totals.ettemaks.isZero());
}

// Without payments there are no Arve heading rows, just one Tasumata row per invoice. Interest on
// the first is 200 * 45 * 0.5 / 100 = 45.00. The invoice due after the closing date has no days or
// interest, yet still counts in the debt and in the lowest interval. The middle interval received
// nothing and gets no row.
TEST(Settlement, NoPaymentsLeavesEveryInvoiceOverdue) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    SettlementTotals totals;
    // Overdue 45 days (16.05 to 30.06) and not yet due (10.07).
    const auto rows =
        SettleAccount(base({mov(1, "200.00", d(16, 5)), mov(2, "10.00", d(10, 7))}, {}), intervals, totals);
    expectRows(rows, {
                         {T::Tasumata, 1, "", "200", "", 45, "45.00", "", ""},
                         {T::Tasumata, 2, "", "10", "", -1, "", "", ""},
                         {T::Vahemik, 0, "", "", "", -1, "", "Alla 15 päeva", "10"},
                         {T::Vahemik, 0, "", "", "", -1, "", "39 ja enam päeva", "200"},
                         {T::Tasumata, 0, "", "", "", -1, "", "Võlg kokku", "210"},
                         {T::ViivisKokku, 0, "", "", "", -1, "", "Viivis kokku", "45.00"},
                     });
}

// The 50 left of payment 8 and the whole of payment 9 have no invoice to cover, so each gets its
// own Ettemaks row and they sum to 75. The prepaid account has no debt row or interval rows.
TEST(Settlement, OverpaymentBecomesPrepayment) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    SettlementTotals totals;
    const auto rows = SettleAccount(
        base({mov(1, "100.00", d(10, 6))}, {mov(8, "150.00", d(1, 6)), mov(9, "25.00", d(20, 6))}), intervals,
        totals);
    expectRows(rows, {
                         {T::Arve, 1, "", "", "", -1, "", "", ""},
                         {T::Katmine, 8, "100", "0", "50", -1, "", "", ""},
                         {T::Ettemaks, 8, "", "", "50", -1, "", "", ""},
                         {T::Ettemaks, 9, "", "", "25", -1, "", "", ""},
                         {T::ViivisKokku, 0, "", "", "", -1, "", "Viivis kokku", "0"},
                         {T::Ettemaks, 0, "", "", "", -1, "", "Ettemaks kokku", "75"},
                     });
    // A prepayment is also carried in volg as a negative debt, so the same 75 appears in both
    // totals with opposite signs.
    EXPECT_EQ(totals.volg, dec("-75"));
    EXPECT_EQ(totals.ettemaks, dec("75"));
}

// Payment matches invoice to the cent, so neither a debt nor a prepayment is left. The debt total
// is still written, as 0, unlike in the prepaid case where that row is missing. With interest on,
// the 10 late days would have cost 80 * 10 * 0.5 / 100 = 4.00.
TEST(Settlement, ExactlyPaidGivesZeroDebtRowAndNoIntervals) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    SettlementTotals totals;
    auto in = base({mov(1, "80.00", d(1, 6))}, {mov(9, "80.00", d(11, 6))});
    in.viivisega = false; // days are shown, interest is not computed
    const auto rows = SettleAccount(in, intervals, totals);
    expectRows(rows, {
                         {T::Arve, 1, "", "", "", -1, "", "", ""},
                         {T::Katmine, 9, "80", "0", "0", 10, "", "", ""},
                         {T::Tasumata, 0, "", "", "", -1, "", "Võlg kokku", "0"},
                         {T::ViivisKokku, 0, "", "", "", -1, "", "Viivis kokku", "0"},
                     });
}

TEST(Settlement, OpeningBalanceIsSettledFirst) {
    VaheVoladMass intervals;
    SettlementTotals totals;
    auto in = base({mov(1, "40.00", d(1, 6))}, {mov(9, "50.00", d(1, 6))});
    // The opening balance has no invoice behind it, so its Katmine row comes without an Arve row
    // before it and without days. It takes 30 of the 50 and leaves 20 for the invoice. That part
    // is paid on the due date itself, which does not count as late; the unpaid 20 then runs 29
    // days to 30.06, giving 2.90.
    in.kysitudEnne = dec("30");
    const auto rows = SettleAccount(in, intervals, totals);
    // 30 carried from before covers first; the invoice keeps 20 unpaid.
    expectRows(rows, {
                         {T::Katmine, 9, "30", "0", "20", -1, "", "", ""},
                         {T::Arve, 1, "", "", "", -1, "", "", ""},
                         {T::Katmine, 9, "20", "20", "0", -1, "", "", ""},
                         {T::Tasumata, 1, "", "20", "", 29, "2.90", "", ""},
                         {T::Tasumata, 0, "", "", "", -1, "", "Võlg kokku", "20"},
                         {T::ViivisKokku, 0, "", "", "", -1, "", "Viivis kokku", "2.90"},
                     });
}

// Two break days make three intervals: 0 to 15, 15 to 39, and 39 to 0, where an end of 0 means no
// upper limit. A semicolon separates the days as well as a comma does.
TEST(AgeingIntervals, BreakDaysGiveIntervalsAndFirstMatchWins) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15;39"));
    ASSERT_EQ(intervals.count(), 3);
    struct Case {
        int days;
        int from;
        int to;
    };
    // The upper end belongs to the interval, so 15 and 39 fall in the earlier one and 16 and 40 in
    // the next. Negative days, meaning not yet due, land in the first.
    for (const Case& c : {Case{-3, 0, 15}, Case{0, 0, 15}, Case{15, 0, 15}, Case{16, 15, 39},
                          Case{39, 15, 39}, Case{40, 39, 0}}) {
        const TVaheVolad* found = intervals.FindVahemik(c.days);
        ASSERT_NE(found, nullptr) << c.days;
        EXPECT_EQ(found->PaeviAlates, c.from) << c.days;
        EXPECT_EQ(found->PaeviKuni, c.to) << c.days;
    }
}

TEST(AgeingIntervals, EmptyDescendingAndBadBreakDays) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QString());
    EXPECT_EQ(intervals.count(), 0);
    EXPECT_EQ(intervals.FindVahemik(10), nullptr);

    // 39 before 15 makes an interval from 39 to 15 that never matches.
    FillVahemikud(intervals, QStringLiteral("39,15"));
    // The list is kept in the order given: 0 to 39, 39 to 15, 15 and up. Day 20 fits the first and
    // the last, and the first match takes it.
    ASSERT_EQ(intervals.count(), 3);
    EXPECT_EQ(intervals.FindVahemik(20)->PaeviKuni, 39);
    intervals.AddSumma(20, dec("5"));
    EXPECT_TRUE(intervals.at(1).Summa.isZero());

    // A part that is no number raises; the intervals before it stay.
    EXPECT_THROW(FillVahemikud(intervals, QStringLiteral("15,x")), zq::util::EZQError);
    // One, not four: a new fill discards the three earlier intervals, then adds 0 to 15 before it
    // reaches the bad part.
    EXPECT_EQ(intervals.count(), 1);
}

// Settling must also work with an empty interval list: the overdue 10.00 then simply yields no
// ageing rows.
TEST(AgeingIntervals, NoBreakDaysCollectNothing) {
    VaheVoladMass intervals;
    SettlementTotals totals;
    const auto rows = SettleAccount(base({mov(1, "10.00", d(1, 6))}, {}), intervals, totals);
    for (const auto& r : rows)
        EXPECT_NE(r.REA_TYYP, ReaTyyp::Vahemik);
}

TEST(SettlementTotalsOverAccounts, AccountsAddIntoTheHeadRowTotals) {
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    ReskKoond koond;
    // Lays out the head rows from the break days: prepayments, debts and interest at 0 to 2, then
    // one row per interval from 3 on. That makes six rows for two break days, and the indexes
    // below rely on this order.
    koond.Rebuild(intervals);
    ASSERT_EQ(koond.rows().size(), 6u);
    EXPECT_EQ(koond.rows()[3].SELGITUS, QStringLiteral("Alla 15 päeva"));

    SettlementTotals totals;
    // One account owing 30 (15 to 39 days) with 5.00 interest ...
    SettleAccount(base({mov(1, "100.00", d(1, 6)), mov(2, "50.00", d(10, 6))}, {mov(9, "120.00", d(5, 6))}),
                  intervals, totals);
    // Each account has to be added before the next one is settled into the same totals and
    // intervals. The figures expected below, 5 of interest and 30 in the middle interval, show
    // that the first account is not counted again with the second.
    koond.Add(totals, intervals);
    // ... and one that has paid 75 ahead.
    SettleAccount(base({mov(3, "100.00", d(10, 6))}, {mov(8, "175.00", d(1, 6))}), intervals, totals);
    koond.Add(totals, intervals);

    // Reads the rows afresh at each call, so the same lambda also sees the state after
    // ClearSaldod.
    const auto saldo = [&](std::size_t i) { return koond.rows()[i].SALDO; };
    EXPECT_EQ(saldo(0).value_or(Decimal()), dec("75")) << "Ettemaksud kokku";
    EXPECT_EQ(saldo(1).value_or(Decimal()), dec("-45")) << "Võlad kokku: 30 less 75";
    EXPECT_EQ(saldo(2).value_or(Decimal()), dec("5")) << "Viivised kokku";
    // An interval that got no amount stays without a value instead of showing 0.
    EXPECT_FALSE(saldo(3).has_value()) << "nothing under 15 days";
    EXPECT_EQ(saldo(4).value_or(Decimal()), dec("30"));
    EXPECT_FALSE(saldo(5).has_value());

    koond.ClearSaldod();
    // Clearing empties the amounts but keeps the rows and their layout, so no new Rebuild is
    // needed.
    EXPECT_EQ(koond.rows().size(), 6u);
    EXPECT_FALSE(saldo(1).has_value());
}
