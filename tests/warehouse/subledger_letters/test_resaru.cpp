// The unpaid-invoices report over the sub-ledger's debts: the overdue
// columns by days, kroon debts in euros, credit rows, the manager summary
// and the typed partner filters.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "tests/warehouse/subledger_letters/letters_fixture.h"
#include "warehouse/subledger_letters/resaru.h"

namespace zq::test {
namespace {

using zq::warehouse::TResAruKokkuvote;
using zq::warehouse::TResAruParams;

// A test inserts debts through the fixture, calls run() and reads the result with cell() or from
// sums. A later run() replaces the transaction, the query and the summaries, so references into
// sums must be fetched again after it.
class ResAruTest : public LettersTest {
protected:
    // Runs the report and builds its summaries.
    void run(const TResAruParams& p) {
        // The order matters: the query reads through this transaction, so it is started before the
        // query opens, and Build() then needs the query already open.
        tr = std::make_unique<zq::db::Transaction>(zq().GetFirmaBaas());
        tr->start();
        // The same day goes into the statement and into Build(), so both count overdue days from
        // one date.
        q = std::make_unique<zq::db::QueryDataSet>(*tr, zq::warehouse::resAruSql(p, QString(), today));
        q->open();
        sums = std::make_unique<TResAruKokkuvote>();
        sums->Build(*q, *tr, p, today);
    }
    // The partner row's value (a null as "-").
    QString cell(int partId, const char* val, const char* field) {
        // A partner can have one row per currency, so the row is found by partner and currency
        // together. "no row" and "-" keep an absent row apart from a null value, and counts are
        // formatted like sums, so four invoices read "4.00".
        zq::db::MemDataSet& t = sums->tamAruPaisPartner();
        if (!t.locate(QStringLiteral("PART_ID;VAL_KOOD"), QVariantList{partId, QString::fromLatin1(val)}))
            return QStringLiteral("no row");
        const zq::db::Field& f = t.fieldByName(QLatin1String(field));
        return f.isNull() ? QStringLiteral("-") : QString::number(f.asFloat(), 'f', 2);
    }
    const QDate today = QDate::currentDate();
    // Members are destroyed in reverse order: the summaries first, then the query, and the
    // transaction it reads through last.
    std::unique_ptr<zq::db::Transaction> tr;
    std::unique_ptr<zq::db::QueryDataSet> q;
    std::unique_ptr<TResAruKokkuvote> sums;
};

// The total is 100 + 200 + 400 - 50 + (80 - 30) = 700. Four invoices are counted, without the
// credit note; three of them are past due, 100 + 200 + 50 = 350, and one is more than 45 days
// late.
TEST_F(ResAruTest, OverdueColumnsCountDaysAfterTheDueDate) {
    debt(partA, today.addDays(-45), "100.00");
    debt(partA, today.addDays(-46), "200.00");
    debt(partA, today.addDays(3), "400.00");
    // A credit note: lowers the total, counts nowhere else.
    debt(partA, today.addDays(-60), "-50.00");
    // The key debt() returns ties the payment to this invoice. Paying 30.00 of 80.00 leaves it
    // open with 50.00, so it still counts as one invoice.
    const int paid = debt(partA, today.addDays(-10), "80.00");
    pay(partA, paid, today.addDays(-5), "30.00");
    run(TResAruParams{});
    EXPECT_EQ(cell(partA, "EUR", "VOLA_SUMMA"), QStringLiteral("700.00"));
    EXPECT_EQ(cell(partA, "EUR", "VOLGU_ARVEID"), QStringLiteral("4.00"));
    EXPECT_EQ(cell(partA, "EUR", "VOLG_YLE_AJA"), QStringLiteral("350.00"));
    EXPECT_EQ(cell(partA, "EUR", "VOLGU_ARVEID_YLE_AJA"), QStringLiteral("3.00"));
    EXPECT_EQ(cell(partA, "EUR", "VOLG_46"), QStringLiteral("200.00")) << "45 days is not over 45";
    EXPECT_EQ(cell(partA, "EUR", "VOLGU_ARVEID_46"), QStringLiteral("1.00"));
    EXPECT_TRUE(sums->tamAruPaisPartner().fieldByName(QStringLiteral("VOLG_46")).isVisible());
}

// At the fixed rate of 15.6466 kroons to the euro, 156.47 kroons are 10.00 euros, which with the
// 10.00 euro debt make 20.00. The prepayment of 5.00 has its own column and does not lower that
// total.
TEST_F(ResAruTest, KroonDebtsJoinTheEuroRowFrom2011) {
    debt(partB, QDate(2010, 11, 30), "156.47", "EEK", QDate(2010, 11, 1));
    debt(partB, today.addDays(-1), "10.00");
    // A free receipt is the partner's prepayment.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                                "VAL_KOOD, DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID) VALUES (NEXT VALUE FOR "
                                "RES_LAEK_ID_GEN, :P, 4, :D, :D, 'EUR', 5, 0, 0)")},
                {{"P", partB}, {"D", today}});
    run(TResAruParams{});
    EXPECT_EQ(cell(partB, "EUR", "VOLA_SUMMA"), QStringLiteral("20.00"));
    EXPECT_EQ(cell(partB, "EEK", "VOLA_SUMMA"), QStringLiteral("no row"));
    EXPECT_EQ(cell(partB, "EUR", "ETTEMAKS"), QStringLiteral("5.00"));
    EXPECT_TRUE(zq::warehouse::resAruParamLines(TResAruParams{}, QDateTime::currentDateTime())
                    .contains(QStringLiteral("EEK->EUR")));

    // Up to a date before 2011 the currencies stay apart.
    TResAruParams old;
    // Only the end is set. The kroon debt due on 30.11.2010 falls within it; yesterday's euro debt
    // does not, and today's receipt alone makes no euro row either.
    old.end = QDate(2010, 12, 31);
    run(old);
    EXPECT_EQ(cell(partB, "EEK", "VOLA_SUMMA"), QStringLiteral("156.47"));
    EXPECT_EQ(cell(partB, "EUR", "VOLA_SUMMA"), QStringLiteral("no row"));
    EXPECT_FALSE(zq::warehouse::resAruParamLines(old, QDateTime::currentDateTime())
                     .contains(QStringLiteral("EEK->EUR")));
    // The run without dates shows this column, while the one that ends in 2010 hides it.
    EXPECT_FALSE(sums->tamAruPaisPartner().fieldByName(QStringLiteral("VOLG_46")).isVisible());
}

TEST_F(ResAruTest, ByManagerAPartnerWithoutOneIsUnassigned) {
    // Both partners lose whatever manager they came with, so their debts must meet in one group
    // with the id 0 and the sum 10 + 20 = 30.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET AGENT_ID = NULL WHERE PART_ID IN (%1, %2)")
                               .arg(partA)
                               .arg(partB)});
    debt(partA, today.addDays(-5), "10.00");
    debt(partB, today.addDays(-5), "20.00");
    TResAruParams p;
    p.byManager = true;
    run(p);
    zq::db::MemDataSet& a = sums->tamAruPaisAgent();
    ASSERT_EQ(a.recordCount(), 1);
    a.first();
    EXPECT_EQ(a.value(QStringLiteral("AGENT_ID")).toString(), QStringLiteral("0"));
    EXPECT_EQ(a.value(QStringLiteral("AGENT_NIMI")).toString(), QStringLiteral("(määramata)"));
    EXPECT_DOUBLE_EQ(a.value(QStringLiteral("VOLA_SUMMA")).toDouble(), 30.0);
}

// The typed partner-ID filter takes whole numbers only: anything else is
// refused before it reaches the statement.
TEST_F(ResAruTest, ThePartnerFiltersAreCriteriaNotSql) {
    debt(partA, today.addDays(-5), "10.00");
    debt(partB, today.addDays(-5), "20.00");
    TResAruParams p;
    // Blanks around a typed id are allowed; what is left must be a whole number.
    p.partIdFilter = QStringLiteral(" %1 ").arg(partB);
    run(p);
    EXPECT_EQ(sums->tamAruPaisPartner().recordCount(), 1);
    EXPECT_EQ(cell(partB, "EUR", "VOLA_SUMMA"), QStringLiteral("20.00"));
    // The statement is built directly, without run(), so the refusal is seen to come from
    // resAruSql() before a query is opened.
    for (const char* bad : {"1 OR 1=1", "1); DELETE FROM RES_VOLAD --", "abc"}) {
        p.partIdFilter = QString::fromLatin1(bad);
        EXPECT_THROW(zq::warehouse::resAruSql(p, QString(), today), zq::util::EZQError) << bad;
    }
    // The id filter is emptied first, so that the code filter alone decides the rows that follow.
    p.partIdFilter.clear();
    // The tail would make the condition true for every partner if its quote closed the literal,
    // and both debtors would be listed. Zero rows show that the whole text is compared as one
    // code.
    p.partKoodFilter =
        value(QStringLiteral("SELECT LOWER(KOOD) FROM PARTNER WHERE PART_ID = :P"), {{"P", partA}})
            .toString()
            .trimmed() +
        QStringLiteral("' OR ''='");
    run(p);
    EXPECT_EQ(sums->tamAruPaisPartner().recordCount(), 0) << "a quote stays inside the code";
    // The same lower-case code without the tail finds its partner, so the empty result above came
    // from the tail and not from the letter case.
    p.partKoodFilter =
        value(QStringLiteral("SELECT LOWER(KOOD) FROM PARTNER WHERE PART_ID = :P"), {{"P", partA}})
            .toString()
            .trimmed();
    run(p);
    EXPECT_EQ(cell(partA, "EUR", "VOLA_SUMMA"), QStringLiteral("10.00")) << "the code compares upper-cased";
}

// With start and end both today, only the debt due today counts: 20 - 5 = 15. With the start open,
// the earlier 10 joins it and gives 25, while the 40 due in five days stays out both times.
TEST_F(ResAruTest, ADatedReportListsTheDueDatesOfItsRange) {
    debt(partA, today.addDays(-5), "10.00");
    const int paid = debt(partA, today, "20.00");
    debt(partA, today.addDays(5), "40.00");
    pay(partA, paid, today, "5.00");
    TResAruParams p;
    p.start = p.end = today;
    run(p);
    EXPECT_EQ(cell(partA, "EUR", "VOLA_SUMMA"), QStringLiteral("15.00"));
    EXPECT_EQ(zq::warehouse::resAruCaption(p), QStringLiteral("Klientidelt laekumata arved tähtajaga"));
    // A null date leaves that side of the range open.
    p.start = QDate();
    run(p);
    EXPECT_EQ(cell(partA, "EUR", "VOLA_SUMMA"), QStringLiteral("25.00"));
}

} // namespace
} // namespace zq::test
