// The ledgers by invoice reference over a real demo company: the reference
// level under a partner, its explanation, dates and days to the due date,
// the debt choices per reference and the rows each reference reads.
#include "finance/subledger/oresref.h"

#include "core/util/error.h"
#include "tests/finance/subledger/ledger_fixture.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

namespace zq::test {
namespace {

// The tests book sales entries on this account and read them through TdmMyResRef; kOst below is
// used with TdmOResRef in the purchase test.
const QString kMyyk = QStringLiteral("1200");
const QString kOst = QStringLiteral("2000");

// Each test books on a sub-account of its own and selects only that one, so the entries of one
// test do not show in the ledger of another.
class OResRef : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The sub-accounts must exist before entries name them. The sales tests use 921 to 925 of
        // this range.
        for (int ak = 921; ak <= 929; ++ak)
            allkonto(kMyyk, ak, QStringLiteral("Klient %1").arg(ak));
        allkonto(kOst, 961, QStringLiteral("Tarnija 961"));
    }
    // Entered 14 days before it is due unless told otherwise.
    void invoice(int ak, int arve, const QString& amount, const QDate& due, const QString& selgitus = {},
                 std::optional<int> leping = {}, QDate kuup = {}) {
        // The amount goes in the seventh place and the eighth stays empty; payment() does the
        // reverse. Without an explicit kuup the entry date follows from the due date, so an
        // invoice due on 5 April 2026 is entered on 22 March.
        entry({kMyyk,
               ak,
               arve,
               QStringLiteral("EUR"),
               kuup.isValid() ? kuup : due.addDays(-14),
               due,
               amount,
               {},
               leping,
               selgitus});
    }
    // Finds a row by its reference, because the list is ordered by entry date and not by number. A
    // row with an empty P_REF_ID matches no number, and -1 means the reference is not listed.
    static int indexOf(const std::vector<OResRefRida>& rows, int ref) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].P_REF_ID == ref)
                return int(i);
        return -1;
    }
    // Uses 10 March 2026 as both entry date and due date and gives no explanation, so whatever
    // explanation a reference shows comes from its invoice.
    void payment(int ak, int arve, const QString& amount, std::optional<int> leping = {}) {
        entry({kMyyk,
               ak,
               arve,
               QStringLiteral("EUR"),
               QDate(2026, 3, 10),
               QDate(2026, 3, 10),
               {},
               amount,
               leping});
    }
    // "ref TASUDA TASUTUD VOLG days SELGITUS" of each reference row.
    static QStringList refs(const std::vector<OResRefRida>& rows) {
        // Amounts are brought to two decimals, so the text does not depend on the scale a value
        // was read with. An empty amount or day count prints as "-" and an empty reference as -1,
        // which keeps the number of fields fixed.
        QStringList out;
        auto amount = [](const std::optional<zq::Decimal>& d) {
            return d ? d->rescaled(2).toString() : QStringLiteral("-");
        };
        // The last five values go in through a single arg call, so a percent sign in an
        // explanation cannot be taken for a placeholder.
        for (const OResRefRida& r : rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.P_REF_ID.value_or(-1))
                       .arg(amount(r.TASUDA), amount(r.TASUTUD), amount(r.VOLG),
                            r.PAEVI ? QString::number(*r.PAEVI) : QStringLiteral("-"), r.SELGITUS);
        return out;
    }
    // The same without the explanation.
    static QStringList amounts(const std::vector<OResRefRida>& rows) {
        // Keeps the first five space-separated fields. This works because the explanation, which
        // may hold spaces itself, comes last.
        QStringList out;
        for (const QString& line : refs(rows))
            out << line.section(u' ', 0, 4);
        return out;
    }
    // Sets everything the statement depends on and then builds it, leaving OpenData to the caller.
    // Extra criteria such as ArveAlg, ArveLopp or LepingEraldi therefore have to be set on the
    // model before this call. The same as-of text goes both to the selection and to the parameters
    // of the row query.
    template <typename M> void select(M& m, int ak, int valik, const QString& asOf) {
        selectOwn(m, kMyyk, ak, ak);
        m.RefEraldi = true;
        m.Valik = valik;
        m.KuupLopp = asOf;
        m.SetReadKuupParams({}, asOf);
        m.BuildSql();
    }
};

// The default of 14 days puts the entry dates of 101, 102 and 103 on 22, 14 and 6 March, so the
// expected list runs opposite to the order of insertion. Reference 103 sorts by its invoice of 6
// March, not by its payment of 10 March.
TEST_F(OResRef, ReferencesWithExplanationAndDaysToTheDueDate) {
    // Due five days after the as-of date, three days overdue, and settled.
    invoice(921, 101, QStringLiteral("40"), QDate(2026, 4, 5), QStringLiteral("Arve 101"));
    invoice(921, 102, QStringLiteral("60"), QDate(2026, 3, 28), QStringLiteral("Arve 102"));
    invoice(921, 103, QStringLiteral("25"), QDate(2026, 3, 20), QStringLiteral("Arve 103"));
    payment(921, 103, QStringLiteral("25"));
    TdmMyResRef m(zq());
    // Choice 0 keeps the settled reference 103 with a balance of 0.00. It shows no days, although
    // its invoice had a due date.
    select(m, 921, 0, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(m.OpenData(false));
    // In the order of their first entry date.
    EXPECT_EQ(refs(m.RefRead()), (QStringList{QStringLiteral("103 25.00 25.00 0.00 - Arve 103"),
                                              QStringLiteral("102 60.00 0.00 60.00 -3 Arve 102"),
                                              QStringLiteral("101 40.00 0.00 40.00 5 Arve 101")}));
    EXPECT_EQ(m.RefRead()[2].DOK_KUUP, QDate(2026, 3, 22));
    // The rows are those of the current reference.
    EXPECT_EQ(m.GetArveId(), 103);
    // The invoice of 103 and the payment that settles it.
    EXPECT_EQ(m.Read().size(), 2u);
    ASSERT_TRUE(m.NextGroup());
    EXPECT_EQ(m.GetArveId(), 102);
    ASSERT_TRUE(m.NextGroup());
    ASSERT_EQ(m.Read().size(), 1u);
    EXPECT_EQ(m.Read()[0].ARVE_ID, 101);
    // Moving past the last reference returns false, which is how a caller's loop over the
    // references ends.
    EXPECT_FALSE(m.NextGroup());
    // Without an as-of date the days count from today.
    TdmMyResRef today(zq());
    // Choice 1 drops the settled 103, so 102 becomes the first row here. Its day count is negative
    // once 28 March 2026 has passed.
    select(today, 921, 1, QString());
    ASSERT_TRUE(today.OpenData(false));
    ASSERT_EQ(today.RefRead().size(), 2u);
    EXPECT_EQ(today.RefRead()[0].PAEVI, int(QDate::currentDate().daysTo(QDate(2026, 3, 28))));
}

// "Unpaid" lists, under a partner whose total is a debt, a reference with a
// prepayment too, and reads its rows as "all"; "overdue" keeps positive
// references due by the as-of date, and 0.004 counts as nothing.
TEST_F(OResRef, DebtChoicesPerReference) {
    // The partner's total is 100 - 30 + 0.004 + 50 = 120.004, a debt, which is what brings the
    // prepaid reference 112 into the unpaid list.
    invoice(922, 111, QStringLiteral("100"), QDate(2026, 3, 1));
    payment(922, 112, QStringLiteral("30"));
    // 10.004 less the 10 paid leaves 0.004, so reference 113 is missing from both lists below.
    invoice(922, 113, QStringLiteral("10.004"), QDate(2026, 3, 1));
    payment(922, 113, QStringLiteral("10"));
    // The entry date is given because the default, 16 April, would fall after the as-of date of 31
    // March.
    invoice(922, 114, QStringLiteral("50"), QDate(2026, 4, 30), {}, {}, QDate(2026, 3, 20));
    TdmMyResRef m(zq());
    select(m, 922, 1, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(m.OpenData(false));
    // From 31 March, 111 is 30 days past its due date of 1 March and 114 has 30 days left until 30
    // April. The payment on 112 carries a date too, but a negative balance shows no days.
    EXPECT_EQ(amounts(m.RefRead()), (QStringList{QStringLiteral("111 100.00 0.00 100.00 -30"),
                                                 QStringLiteral("112 0.00 30.00 -30.00 -"),
                                                 QStringLiteral("114 50.00 0.00 50.00 30")}));
    // The row parameters follow the current reference. The list was opened with choice 1, yet the
    // rows of prepaid 112 are read with 0, while those of 111 keep 1.
    m.SetRefIndex(indexOf(m.RefRead(), 112));
    EXPECT_EQ(m.ReadParams().value(QStringLiteral("VOLA_VALIK")).toInt(), 0);
    EXPECT_EQ(m.ReadParams().value(QStringLiteral("P_REF_ID")).toInt(), 112);
    m.SetRefIndex(indexOf(m.RefRead(), 111));
    EXPECT_EQ(m.ReadParams().value(QStringLiteral("VOLA_VALIK")).toInt(), 1);
    TdmMyResRef overdue(zq());
    // Of the four references only 111 is left: 112 is negative, 113 rounds to nothing and 114
    // falls due after the as-of date.
    select(overdue, 922, 2, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(overdue.OpenData(false));
    EXPECT_EQ(amounts(overdue.RefRead()), QStringList{QStringLiteral("111 100.00 0.00 100.00 -30")});
}

TEST_F(OResRef, ReferenceRange) {
    for (int ref = 121; ref <= 124; ++ref)
        invoice(923, ref, QStringLiteral("1"), QDate(2026, 3, 1));
    // A lower bound alone means exactly that reference, and two bounds include both ends. An upper
    // bound alone does not narrow the list: 124 is returned although it lies above 123.
    const struct {
        const char* alg;
        const char* lopp;
        QList<int> refs;
    } cases[] = {{"122", "", {122}}, {"122", "123", {122, 123}}, {"", "123", {121, 122, 123, 124}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alg << ".." << c.lopp);
        TdmMyResRef m(zq());
        // The bounds have to be in place before select(), which builds the statement.
        m.ArveAlg = QString::fromUtf8(c.alg);
        m.ArveLopp = QString::fromUtf8(c.lopp);
        select(m, 923, 0, QString());
        ASSERT_TRUE(m.OpenData(false));
        QList<int> got;
        for (const OResRefRida& r : m.RefRead())
            got << r.P_REF_ID.value_or(-1);
        // All four invoices share one entry date, so the list order says nothing about the
        // numbers, and sorting makes the comparison stable.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.refs);
    }
    TdmMyResRef bad(zq());
    // Text that is not a number is refused already inside select(). A later OpenData must throw as
    // well and leave the ledger closed, so no rows appear for a criterion that was not accepted.
    bad.ArveAlg = QStringLiteral("12x");
    EXPECT_THROW(select(bad, 923, 0, QString()), zq::util::EZQError);
    EXPECT_THROW(bad.OpenData(false), zq::util::EZQError);
    EXPECT_FALSE(bad.IsOpen());
}

TEST_F(OResRef, SeveralInvoicesOnOneReference) {
    // The two invoices differ in date and explanation, so no single value would be true of the
    // whole reference. The row shows the general text and leaves both the document date and the
    // days empty.
    invoice(924, 131, QStringLiteral("10"), QDate(2026, 3, 1), QStringLiteral("Esimene"));
    invoice(924, 131, QStringLiteral("20"), QDate(2026, 3, 5), QStringLiteral("Teine"));
    TdmMyResRef m(zq());
    select(m, 924, 0, QStringLiteral("31.03.2026"));
    ASSERT_TRUE(m.OpenData(false));
    ASSERT_EQ(m.RefRead().size(), 1u);
    EXPECT_EQ(m.RefRead()[0].SELGITUS, QStringLiteral("Mitu arvet"));
    EXPECT_FALSE(m.RefRead()[0].DOK_KUUP.isValid());
    EXPECT_FALSE(m.RefRead()[0].PAEVI.has_value());
}

TEST_F(OResRef, ContractsSeparatedSplitTheReference) {
    exec({QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (9901, 'L-1')"),
          QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (9902, 'L-2')")});
    // Same reference and same dates, different contracts: only the contract can split these two
    // entries.
    invoice(925, 141, QStringLiteral("10"), QDate(2026, 3, 1), {}, 9901);
    invoice(925, 141, QStringLiteral("20"), QDate(2026, 3, 1), {}, 9902);
    TdmMyResRef m(zq());
    m.LepingEraldi = true;
    select(m, 925, 0, QString());
    ASSERT_TRUE(m.OpenData(false));
    EXPECT_TRUE(m.LepingVisible());
    ASSERT_EQ(m.RefRead().size(), 2u);
    // Each half must read its own entry only. That depends on P_LEPING_ID in the row parameters
    // changing together with the reference index.
    for (int i = 0; i < 2; ++i) {
        m.SetRefIndex(i);
        ASSERT_EQ(m.Read().size(), 1u);
        EXPECT_EQ(m.ReadParams().value(QStringLiteral("P_LEPING_ID")),
                  m.RefRead()[size_t(i)].P_LEPING_ID.value());
    }
    // With the flag left off, the same two entries fall under one reference that reads both rows.
    TdmMyResRef together(zq());
    select(together, 925, 0, QString());
    ASSERT_TRUE(together.OpenData(false));
    EXPECT_FALSE(together.LepingVisible());
    ASSERT_EQ(together.RefRead().size(), 1u);
    EXPECT_EQ(together.Read().size(), 2u);
}

TEST_F(OResRef, PurchaseLedgerByReference) {
    // The amount stands in the eighth place here, the one payment() uses on the sales side. On the
    // purchase ledger it raises the debt, hence 70.00 to pay and a positive balance.
    entry({kOst,
           961,
           151,
           QStringLiteral("EUR"),
           QDate(2026, 2, 1),
           QDate(2026, 2, 28),
           {},
           QStringLiteral("70"),
           {},
           QStringLiteral("Ostuarve")});
    TdmOResRef m(zq());
    selectOwn(m, kOst, 961, 961);
    m.RefEraldi = true;
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(false));
    // The comparison stops before the day count, since this test sets no as-of date.
    EXPECT_EQ(refs(m.RefRead()).value(0).section(u' ', 0, 3), QStringLiteral("151 70.00 0.00 70.00"));
    EXPECT_EQ(m.RefRead()[0].SELGITUS, QStringLiteral("Ostuarve"));
    // Unlike TdmMyResRef, which stands on its first reference right after OpenData, this ledger
    // has no current reference until FirstGroup is called, and -1 says so.
    EXPECT_EQ(m.GetArveId(), -1);
    ASSERT_TRUE(m.FirstGroup());
    EXPECT_EQ(m.Read().size(), 1u);
    EXPECT_FALSE(m.NextGroup());
}

} // namespace
} // namespace zq::test
