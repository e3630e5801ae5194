// The accrual of an entry over periods: period dates of the four algorithms,
// shares, half-cent rounding, the remainder in the last period, the
// balancing row, and the refusals.

#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "posting/desktop/kandesummad.h"

#include <gtest/gtest.h>

#include <QDate>

namespace zq::test {
namespace {

using zq::posting::clKandeSumma;
using zq::posting::vKandeSummad;

// The currency comes last with a default, so most rows are written as three values, and a fourth
// is given only where a test needs a foreign currency.
struct Row {
    const char* konto;
    double d, k;
    const char* val = "EUR";
};

// An entry's rows as the journal engine's rows dataset has them.
class AccrualRows : public ::testing::Test {
protected:
    zq::db::MemDataSet ds;

    // The fields must be added before open(). The three integer fields are never filled by add(),
    // so every row reaches the list with no sub-account, project or contract value set.
    void SetUp() override {
        for (const char* f : {"KONTO_NR", "VAL_KOOD"})
            ds.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 20);
        for (const char* f : {"D_SUM", "K_SUM", "D_SUM_VAL", "K_SUM_VAL"})
            ds.addField(QString::fromLatin1(f), zq::db::FieldType::Double);
        for (const char* f : {"ALLKONTO_NR", "PROJEKT_ID", "LEPING_ID"})
            ds.addField(QString::fromLatin1(f), zq::db::FieldType::Integer);
        ds.open();
    }
    // Appends to whatever the dataset already holds; a test that loops over cases has to call
    // emptyTable() first. Each amount is written both as the base sum and as the currency sum, so
    // the two never differ in these tests.
    void add(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            ds.append();
            ds.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(r.konto));
            ds.setValue(QStringLiteral("VAL_KOOD"), QString::fromLatin1(r.val));
            ds.setValue(QStringLiteral("D_SUM"), r.d);
            ds.setValue(QStringLiteral("K_SUM"), r.k);
            ds.setValue(QStringLiteral("D_SUM_VAL"), r.d);
            ds.setValue(QStringLiteral("K_SUM_VAL"), r.k);
            ds.post();
        }
    }
};

// Only the first row is spelled out per period. The other rows are covered by the balance check of
// each period and by the sums over all periods.
struct Period {
    QDate date;
    double d0, k0; // the first row's period debit and credit
};

struct RunCase {
    const char* name;
    int algorithm;
    QDate start, end;
    std::vector<Row> rows; // the first row is the source
    std::vector<Period> periods;
};

QDate d(int y, int m, int day) {
    return QDate(y, m, day);
}

TEST_F(AccrualRows, PeriodsFollowTheAlgorithmAndAddUpToTheAmounts) {
    // The amounts are chosen so that a day is worth a round figure. From 15 January to 15 April
    // there are 31 + 28 + 31 = 90 days, so 900 gives 10 a day and the periods get 310, 280 and
    // 310. The end date itself is not a counted day: with algorithm 4, 1 to 4 January is three
    // days, and 4 January only takes the remainder, 100 - 3 * 33.33 = 0.01. The remainder may be
    // negative, as when 0.27 is split into 0.14 + 0.14 - 0.01.
    const RunCase cases[] = {
        {"same day every month, 90 days",
         1,
         d(2025, 1, 15),
         d(2025, 4, 15),
         {{"4010", 900, 0}, {"1610", 0, 900}},
         {{d(2025, 1, 15), 310, 0}, {d(2025, 2, 15), 280, 0}, {d(2025, 3, 15), 310, 0}}},
        {"31 January, the start day decides each month",
         1,
         d(2025, 1, 31),
         d(2025, 4, 30),
         {{"4010", 890, 0}, {"1610", 0, 890}},
         {{d(2025, 1, 31), 280, 0}, {d(2025, 2, 28), 310, 0}, {d(2025, 3, 31), 300, 0}}},
        {"31 January in a leap year",
         1,
         d(2024, 1, 31),
         d(2024, 4, 30),
         {{"4010", 900, 0}, {"1610", 0, 900}},
         {{d(2024, 1, 31), 290, 0}, {d(2024, 2, 29), 310, 0}, {d(2024, 3, 31), 300, 0}}},
        {"earliest day of every month",
         2,
         d(2025, 1, 15),
         d(2025, 4, 15),
         {{"4010", 900, 0}, {"1610", 0, 900}},
         {{d(2025, 1, 15), 170, 0},
          {d(2025, 2, 1), 280, 0},
          {d(2025, 3, 1), 310, 0},
          {d(2025, 4, 1), 140, 0}}},
        {"latest day of every month",
         3,
         d(2025, 1, 15),
         d(2025, 4, 15),
         {{"4010", 900, 0}, {"1610", 0, 900}},
         {{d(2025, 1, 31), 170, 0},
          {d(2025, 2, 28), 280, 0},
          {d(2025, 3, 31), 310, 0},
          {d(2025, 4, 15), 140, 0}}},
        {"every day, the end date takes the cent left",
         4,
         d(2025, 1, 1),
         d(2025, 1, 4),
         {{"4010", 100, 0}, {"1610", 0, 100}},
         {{d(2025, 1, 1), 33.33, 0},
          {d(2025, 1, 2), 33.33, 0},
          {d(2025, 1, 3), 33.33, 0},
          {d(2025, 1, 4), 0.01, 0}}},
        {"every day, an even split leaves zeros on the end date",
         4,
         d(2025, 1, 1),
         d(2025, 1, 4),
         {{"4010", 99, 0}, {"1610", 0, 99}},
         {{d(2025, 1, 1), 33, 0}, {d(2025, 1, 2), 33, 0}, {d(2025, 1, 3), 33, 0}, {d(2025, 1, 4), 0, 0}}},
        {"first and last period at once",
         1,
         d(2025, 1, 10),
         d(2025, 2, 5),
         {{"4010", 123.45, 0}, {"1610", 0, 123.45}},
         {{d(2025, 1, 10), 123.45, 0}}},
        {"latest day with the end in the start month: one entry after the end",
         3,
         d(2025, 1, 15),
         d(2025, 1, 25),
         {{"4010", 50, 0}, {"1610", 0, 50}},
         {{d(2025, 1, 31), 50, 0}}},
        {"earliest day with the end in the start month",
         2,
         d(2025, 1, 15),
         d(2025, 1, 25),
         {{"4010", 50, 0}, {"1610", 0, 50}},
         {{d(2025, 1, 15), 50, 0}}},
        {"half a cent to the even cent: 0.125 gives 0.12",
         4,
         d(2025, 1, 1),
         d(2025, 1, 3),
         {{"4010", 0.25, 0}, {"1610", 0, 0.25}},
         {{d(2025, 1, 1), 0.12, 0}, {d(2025, 1, 2), 0.12, 0}, {d(2025, 1, 3), 0.01, 0}}},
        {"half a cent to the even cent: 0.135 gives 0.14",
         4,
         d(2025, 1, 1),
         d(2025, 1, 3),
         {{"4010", 0.27, 0}, {"1610", 0, 0.27}},
         {{d(2025, 1, 1), 0.14, 0}, {d(2025, 1, 2), 0.14, 0}, {d(2025, 1, 3), -0.01, 0}}},
        {"a row with both sides gets a share of each",
         2,
         d(2025, 1, 1),
         d(2025, 3, 1),
         {{"4010", 590, 100}, {"1610", 0, 490}},
         {{d(2025, 1, 1), 310, 52.54}, {d(2025, 2, 1), 280, 47.46}, {d(2025, 3, 1), 0, 0}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's dataset lives through the whole loop; without this the rows of the
        // previous case would be counted into the next one.
        ds.emptyTable();
        add(c.rows);
        vKandeSummad list(ds, true, QStringLiteral("EUR"));
        ASSERT_EQ(list.Count(), int(c.rows.size()));
        // A precondition of the table: the first row has to be the preselected source, because d0
        // and k0 describe that row. Each case therefore gives its first row the largest amount, or
        // an equal one that wins by coming first.
        ASSERT_TRUE(list.Get(0)->SourceMark);
        list.PrepareSums();
        // Start() already computes the first period, so the loop below checks before it calls
        // Next(). A while loop on Next() would skip the first period.
        ASSERT_TRUE(list.Start(c.start, c.end, c.algorithm));
        std::vector<double> sumD(c.rows.size()), sumK(c.rows.size());
        size_t p = 0;
        do {
            // Has to be fatal: it guards the index into c.periods on the next lines and also ends
            // the loop if Next() never returned false.
            ASSERT_LT(p, c.periods.size()) << "more periods than expected";
            EXPECT_EQ(list.CurrentDate(), c.periods[p].date) << "period " << p;
            // The comparison allows only a few units in the last place, so the remainder must be
            // rounded to cents as well: 100 - 99.99 worked out in doubles misses 0.01 by more than
            // that.
            EXPECT_DOUBLE_EQ(list.Get(0)->PeriodDebit, c.periods[p].d0) << "period " << p;
            EXPECT_DOUBLE_EQ(list.Get(0)->PeriodCredit, c.periods[p].k0) << "period " << p;
            // Every period balances.
            EXPECT_NEAR(list.PeriodTotalDebit(), list.PeriodTotalCredit(), 1e-9) << "period " << p;
            for (int i = 0; i < list.Count(); ++i) {
                sumD[size_t(i)] += list.Get(i)->PeriodDebit;
                sumK[size_t(i)] += list.Get(i)->PeriodCredit;
            }
            ++p;
        } while (list.Next());
        // The check inside the loop catches too many periods, this one catches too few.
        EXPECT_EQ(p, c.periods.size());
        EXPECT_FALSE(list.Next()) << "after the last period it stays false";
        // The net of debit and credit is compared, so the check doesn't depend on the side where a
        // row's share was put. For the row with 590 and 100 the periods give 310 - 52.54 = 257.46
        // and 280 - 47.46 = 232.54, together 490.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_NEAR(sumD[i] - sumK[i], c.rows[i].d - c.rows[i].k, 1e-9) << "row " << i;
        }
    }
}

TEST_F(AccrualRows, TotalDaysAndShareOfTheFirstPeriod) {
    add({{"4010", 900, 0}, {"1610", 0, 900}});
    vKandeSummad list(ds, true, QStringLiteral("EUR"));
    list.PrepareSums();
    ASSERT_TRUE(list.Start(d(2025, 1, 15), d(2025, 4, 15), 1));
    EXPECT_EQ(list.TotalDays(), 90);
    // The first period runs from 15 January to 15 February, 31 days, and its share is 900 * 31 /
    // 90 = 310.
    EXPECT_EQ(list.PeriodDays(), 31);
    // Compares pointers: BalancingRow() must return the list's own row object, not a copy of it.
    EXPECT_EQ(list.BalancingRow(), list.Get(1));
    // The balancing row carries the other side.
    EXPECT_DOUBLE_EQ(list.Get(1)->PeriodCredit, 310);
    EXPECT_DOUBLE_EQ(list.Get(1)->PeriodDebit, 0);
}

// An empty or reversed range is no error here: Start() returns false instead of throwing, unlike
// the refusals in the next test. Equal dates count as empty, since the end date is not a counted
// day.
TEST_F(AccrualRows, EndNotAfterStartComputesNothing) {
    add({{"4010", 900, 0}, {"1610", 0, 900}});
    vKandeSummad list(ds, true, QStringLiteral("EUR"));
    list.PrepareSums();
    EXPECT_FALSE(list.Start(d(2025, 3, 1), d(2025, 3, 1), 1));
    EXPECT_FALSE(list.Start(d(2025, 3, 2), d(2025, 3, 1), 1));
    // A caller that ignores the result of Start() and goes on to Next() must not get a period
    // either.
    EXPECT_FALSE(list.Next());
    EXPECT_DOUBLE_EQ(list.Get(0)->PeriodDebit, 0);
}

TEST_F(AccrualRows, RefusalsCarryTheirMessages) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int algorithm;
        // Marks every row as a source after the list is built, which leaves no row that could take
        // the balancing side. The single-row entry gets there without it, because its only row is
        // preselected.
        bool markAll;
        QString message;
    } cases[] = {
        {"another currency",
         {{"4010", 900, 0}, {"1610", 0, 900, "USD"}},
         1,
         false,
         QStringLiteral("Ajatamiskandeid saab teha ainult põhivaluutas")},
        {"an entry without rows",
         {},
         1,
         false,
         QStringLiteral("Ajatamiskandeid saab teha ainult põhivaluutas")},
        {"every row a source",
         {{"4010", 900, 0}, {"1610", 0, 900}},
         1,
         true,
         QStringLiteral("Ei leidnud tasakaalustamiseks sobivat summat")},
        {"a single-row entry marked",
         {{"4010", 900, 0}},
         1,
         false,
         QStringLiteral("Ei leidnud tasakaalustamiseks sobivat summat")},
        {"unknown algorithm",
         {{"4010", 900, 0}, {"1610", 0, 900}},
         5,
         false,
         QStringLiteral("Ootamatu algoritmi väärtus")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.emptyTable();
        add(c.rows);
        // Building the list, PrepareSums() and Start() share one try block, so the test fixes the
        // message but not which of the three calls refuses.
        try {
            vKandeSummad list(ds, true, QStringLiteral("EUR"));
            // The marks must change before PrepareSums(), which chooses the balancing row among
            // the rows not marked.
            if (c.markAll)
                for (int i = 0; i < list.Count(); ++i)
                    list.Get(i)->SourceMark = true;
            list.PrepareSums();
            // The dates are a valid range, so for algorithm 5 the refusal can only come from the
            // algorithm's number.
            list.Start(d(2025, 1, 15), d(2025, 4, 15), c.algorithm);
            // Not fatal, so a case that is wrongly accepted doesn't hide the results of the cases
            // after it.
            ADD_FAILURE() << "no refusal";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// The foreign currency stands in the third row, so the constructor has to leave the second row to
// find it and then throws. Position and controls must be restored on that path too, not just after
// a successful build.
TEST_F(AccrualRows, BuildingRestoresTheCurrentRowAndControls) {
    add({{"4010", 900, 0}, {"1610", 0, 900}, {"1620", 0, 0, "USD"}});
    ds.first();
    ds.next();
    try {
        vKandeSummad list(ds, true, QStringLiteral("EUR"));
        FAIL();
    } catch (const zq::util::EZQError&) {
    }
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.controlsDisabled());
}

// The source is the row with the largest amount, debit or credit, provided it is above zero. The
// balancing row is the smallest of the unmarked rows, compared with its sign: of 100 and -20 the
// -20 is taken. On a tie the earlier row wins in both choices.
TEST_F(AccrualRows, TiesAndSignsChooseTheFirstRow) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int source;    // preselected row, -1 none
        int balancing; // after preselection
    } cases[] = {
        {"the largest amount, a credit, is the source",
         {{"4010", 500, 0}, {"4020", 500, 0}, {"1610", 0, 400}, {"1620", 0, 600}},
         3,
         2},
        {"all amounts equal: the first is the source, the second balances",
         {{"4010", 500, 0}, {"4020", 500, 0}, {"1610", 0, 500}, {"1620", 0, 500}},
         0,
         1},
        {"two equal smallest unmarked: the first balances",
         {{"4010", 600, 0}, {"1610", 0, 300}, {"1620", 0, 300}},
         0,
         1},
        {"a negative amount balances and is never preselected",
         {{"4010", 100, 0}, {"1610", 0, -20}, {"1620", 0, 120}},
         2,
         1},
        {"only negative amounts: nothing preselected", {{"4010", -50, 0}, {"1610", 0, -50}}, -1, 0},
        {"no positive amount: nothing preselected", {{"4010", 0, 0}, {"1610", 0, 0}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.emptyTable();
        add(c.rows);
        vKandeSummad list(ds, true, QStringLiteral("EUR"));
        // Checked before PrepareSums(), so these are the marks the constructor set by itself.
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Get(i)->SourceMark, i == c.source) << "row " << i;
        list.PrepareSums();
        // The pointer and the BalancingMark flags are two records of the same choice; the loop
        // below also makes sure that no second row is flagged.
        EXPECT_EQ(list.BalancingRow(), list.Get(c.balancing));
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Get(i)->BalancingMark, i == c.balancing) << "row " << i;
    }
}

} // namespace
} // namespace zq::test
