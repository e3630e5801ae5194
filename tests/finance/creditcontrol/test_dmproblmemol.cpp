// Problem-credit memos over a real leasing company: generation from the
// journal and the contract register, the account parameters, the invoice
// spread and its rest, and saving, cancelling and deleting as one
// transaction.
#include "finance/creditcontrol/dmproblmemol.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/finance/creditcontrol/memo_fixture.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in QString's
// own namespace. The macro pair expands to nothing unless Qt was built with a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using zq::creditcontrol::TdmProblMemoL;
using zq::creditcontrol::TProblMemoGenData;

namespace {

// "field=value" of every row of a dataset, in its order.
QStringList rows(zq::db::DataSet& ds, const QStringList& fields) {
    // Each row becomes its bare values joined by one space, without the field names. The cursor is
    // left past the last row, so a caller that needs a current row afterwards has to move it.
    QStringList out;
    ds.first();
    while (!ds.eof()) {
        QStringList row;
        for (const QString& f : fields) {
            const zq::db::Field& field = ds.fieldByName(f);
            // Only numbers with decimals are brought to two places, whatever the scale of the
            // column; whole numbers such as ids and days stay as they are. A null amount gives an
            // empty piece, which is why the expected mortgage row ends with a space.
            const std::optional<zq::Decimal> d = field.isNumeric() && field.scale() > 0
                                                     ? zq::Decimal::fromVariant(field.value())
                                                     : std::nullopt;
            row << (d ? d->rescaled(2).toString() : field.asString());
        }
        out << row.join(u' ');
        ds.next();
    }
    return out;
}

class ProblMemo : public zq::test::ProblMemoTest {};

// Follows one memo from generation through saving to reopening by its id. The rows compared before
// SaveMemo() are those the generating module holds; the ones after it come from the database.
TEST_F(ProblMemo, AMemoHoldsTheOverdueContractsWithTheirSecuritiesInvoicesAndReceipts) {
    const QDate t = QDate::currentDate();
    TdmProblMemoL m(zq());
    TProblMemoGenData g = genData();
    // With false the memo is generated but stays new until SaveMemo(). With true, as in later
    // tests, it is stored by the same call.
    m.NewMemo(&g, false);
    // In the row expected below, 1000.00 is the entry on account 1700, 120.00 is 100 + 50 - 30 on
    // account 1200, and 40 is the age of the oldest debit needed to make up the 120. The object
    // gives 5000 and 3000, the surety contract 2000.
    EXPECT_TRUE(m.IsNewMemo());
    // L-702 has nothing left on any of its three balances: no obligation.
    EXPECT_EQ(rows(m.quProblMemoKohust(),
                   {QStringLiteral("LEPINGU_NR"), QStringLiteral("SELGITUS"), QStringLiteral("LEPINGU_JAAK"),
                    QStringLiteral("VOLA_SUMMA"), QStringLiteral("VOLAPAEVADE_ARV"),
                    QStringLiteral("TAGATISTE_KOGUVAARTUS"), QStringLiteral("TAGATISTE_KIIRREAL_VAARTUS"),
                    QStringLiteral("KAENDUSTE_KOGUVAARTUS")}),
              QStringList{
                  QStringLiteral("L-701 Kasutusrent, 02.01.2026 1000.00 120.00 40 5000.00 3000.00 2000.00")});
    // The object's two mortgages are spread over columns of a single row by the kind of holder:
    // kind 1 under HYPOTEEK_MEILE, kind 2 under HYPOTEEK_PANGALE. There is no other holder, so the
    // last column is null.
    EXPECT_EQ(
        rows(m.quProblMemoTagatised(),
             {QStringLiteral("OBJEKT_NIMI"), QStringLiteral("OBJEKT_AADR"), QStringLiteral("HYPOTEEK_MEILE"),
              QStringLiteral("HYPOTEEK_PANGALE"), QStringLiteral("HYPOTEEK_TEISTELE")}),
        QStringList{QStringLiteral("Kaubik Tallinn 4000.00 500.00 ")});
    // The value is the LAENUSUMMA of the surety's own contract 703, and the name is put together
    // from NIMI and OMVORM of partner 702.
    EXPECT_EQ(rows(m.quProblMemoKaendused(),
                   {QStringLiteral("KAENDUS_LEPING_ID"), QStringLiteral("KAENDUS_LEPINGU_NR"),
                    QStringLiteral("KAENDAJA"), QStringLiteral("VAARTUS")}),
              QStringList{QStringLiteral("703 K-703 Käendaja AS 2000.00")});
    // The newest debits make up the 120: 50 wholly unpaid, 30 of the 100
    // received.
    EXPECT_EQ(rows(m.quProblMemoArved(), {QStringLiteral("ARVE_NIMI"), QStringLiteral("ARVE_SUMMA"),
                                          QStringLiteral("LAEKUNUD_SUMMA"), QStringLiteral("LEPINGU_NR")}),
              (QStringList{QStringLiteral("Kanne 7002 50.00 0.00 L-701"),
                           QStringLiteral("Kanne 7001 100.00 30.00 L-701")}));
    // The receipts are the partner's, of every contract, newest first.
    const QString f = QStringLiteral("dd.MM.yyyy");
    EXPECT_EQ(rows(m.quViimasedLaekumised(), {QStringLiteral("LAEK_KUUP"), QStringLiteral("LAEK_SUMMA")}),
              (QStringList{t.addDays(-5).toString(f) + QStringLiteral(" 30.00"),
                           t.addDays(-15).toString(f) + QStringLiteral(" 70.00")}));

    // Saving clears both the new and the changed state and leaves the module on the stored memo,
    // whose id is needed for the checks below.
    m.SaveMemo();
    EXPECT_FALSE(m.IsNewMemo());
    EXPECT_FALSE(m.IsChanged());
    const int id = m.GetMemoId();
    ASSERT_GT(id, 0);
    // User and time stamp are joined into one text so that a single comparison covers both. The
    // login was typed as demo, the stamp holds DEMO.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT TRIM(MADE_BY) || '/' || IIF(MADE IS NULL, 'no', 'yes') FROM "
                                 "LAEK_PROB_MEMO_HEAD WHERE LAEK_PROB_MEM_HEAD_ID = :I"),
                  {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("DEMO/yes"));
    // The totals of the stored memo, opened again by a module of its own.
    TdmProblMemoL again(zq(), nullptr, false, id);
    // The totals have to be opened by the caller, while the head is read further down without such
    // a call. The count of 2 covers entries 7002 and 7001, both still partly or wholly unpaid.
    again.quKokku().open();
    EXPECT_EQ(
        rows(again.quKokku(), {QStringLiteral("LEPINGU_JAAGID"), QStringLiteral("VOLA_SUMMAD"),
                               QStringLiteral("TAGATISTE_KOGUVAARTUS"),
                               QStringLiteral("KAENDUSTE_KOGUVAARTUS"), QStringLiteral("MAKSMATA_ARVEID")}),
        QStringList{QStringLiteral("1000.00 120.00 5000.00 2000.00 2")});
    EXPECT_EQ(again.quProblMemoHead().fieldByName(QStringLiteral("KOMMENTAARID")).asString(),
              QStringLiteral("Lubas maksta"));
    // genData() does not supply the registration number, so it must have been taken from the
    // PARTNER row.
    EXPECT_EQ(again.quProblMemoHead().fieldByName(QStringLiteral("PART_REGNR")).asString(),
              QStringLiteral("10000701"));
}

TEST_F(ProblMemo, TheInvoiceSpreadEndsWithTheEarlierDebtsOnlyAboveHalfACent) {
    TdmProblMemoL m(zq());
    // Without input data NewMemo() starts an empty memo, and GenerateMemo() fills it as a separate
    // step.
    m.NewMemo(nullptr, false);
    TProblMemoGenData g = genData();
    m.GenerateMemo(g);
    // This condition also lets in the 70 of L-702, due 20 days ago. The contract id passed beside
    // it keeps that debit out; otherwise it would come before entry 7001 in the spread.
    const QString cond = QStringLiteral("KANDE_READ.ALLKONTO_NR = 701 AND KANDE_READ.KONTO_NR = '1200'");
    struct Case {
        const char* amount;
        QStringList added; // rows after the generated ones
    };
    // The debits found add up to 150. For 150.005 the rest is exactly 0.005 and is dropped; for
    // 150.0060 it is 0.006 and becomes a row of 0.01. For 60, entry 7002 takes 50 and 10 stays
    // open on 7001, so 90 of its 100 counts as received. Zero and negative amounts add nothing.
    const Case cases[] = {
        {"0", {}},
        {"-10", {}},
        {"150.005", {QStringLiteral("Kanne 7002 50.00 0.00"), QStringLiteral("Kanne 7001 100.00 0.00")}},
        {"150.0060",
         {QStringLiteral("Kanne 7002 50.00 0.00"), QStringLiteral("Kanne 7001 100.00 0.00"),
          QStringLiteral("Varasemad võlad (ilma arveta graafikupunktid jms) 0.01 0.00")}},
        {"60", {QStringLiteral("Kanne 7002 50.00 0.00"), QStringLiteral("Kanne 7001 100.00 90.00")}},
    };
    const QStringList f = {QStringLiteral("ARVE_NIMI"), QStringLiteral("ARVE_SUMMA"),
                           QStringLiteral("LAEKUNUD_SUMMA")};
    for (const Case& c : cases) {
        // The generated memo already holds rows for entries 7002 and 7001, and an added row can
        // read just like one of them. The difference in the count is therefore what shows that
        // rows were added.
        const int before = int(rows(m.quProblMemoArved(), f).size());
        m.FillVolasArved(701, QStringLiteral("L-701"), zq::Decimal::fromString(QString::fromLatin1(c.amount)),
                         g.KUUPAEV, cond);
        // Opened afresh so that the rows are read again after the spread has been written.
        m.quProblMemoArved().close();
        m.quProblMemoArved().open();
        const QStringList all = rows(m.quProblMemoArved(), f);
        EXPECT_EQ(int(all.size()) - before, int(c.added.size())) << c.amount;
        for (const QString& r : c.added)
            EXPECT_TRUE(all.contains(r)) << c.amount << " " << r.toStdString();
        // Cancelling drops the generated and the added rows together, so every case starts from
        // the same memo. The last round leaves a generated memo too, which the final CancelMemo()
        // ends.
        m.CancelMemo();
        m.NewMemo(nullptr, false);
        m.GenerateMemo(g);
    }
    // Days overdue: the debits found do not reach the amount.
    EXPECT_EQ(m.CalcVolaPaevad(701, cond, zq::Decimal::fromInt(1000), g.KUUPAEV), 0);
    // Debits are added from the newest back until they reach the amount, and the due date of the
    // last one taken gives the days. Entry 7002 alone covers 50 and is 10 days overdue; 51 also
    // needs entry 7001, which is 40 days overdue.
    EXPECT_EQ(m.CalcVolaPaevad(701, cond, zq::Decimal::fromInt(50), g.KUUPAEV), 10);
    EXPECT_EQ(m.CalcVolaPaevad(701, cond, zq::Decimal::fromInt(51), g.KUUPAEV), 40);
    EXPECT_EQ(m.CalcVolaPaevad(701, cond, zq::Decimal(), g.KUUPAEV), 0);
    m.CancelMemo();
}

TEST_F(ProblMemo, AccountListsArePlainNumbersOrGoThroughTheConverter) {
    TdmProblMemoL m(zq());
    const QString prefix = QStringLiteral("KANDE_READ.ALLKONTO_NR = 701");
    struct Case {
        const char* value;
        const char* condition;
    };
    // A plain list gives an IN condition placed after the prefix, with blanks and empty items
    // dropped. Other text is turned into a bracketed condition placed before the prefix. Whole
    // strings are compared, so this order matters too.
    const Case cases[] = {
        {"1200;1260", "KANDE_READ.ALLKONTO_NR = 701 AND CAST(KANDE_READ.KONTO_NR AS INTEGER) IN (1200,1260)"},
        {" 1200 ; ;1260; ",
         "KANDE_READ.ALLKONTO_NR = 701 AND CAST(KANDE_READ.KONTO_NR AS INTEGER) IN (1200,1260)"},
        {"1200..1299", "(KANDE_READ.KONTO_NR BETWEEN '1200' AND '1299') AND KANDE_READ.ALLKONTO_NR = 701"},
        {">=1700", "(KANDE_READ.KONTO_NR >='1700') AND KANDE_READ.ALLKONTO_NR = 701"},
        // Not a plain list: the converter quotes it, nothing of it runs.
        {"1200)OR(1", "(KANDE_READ.KONTO_NR = '1200)OR(1') AND KANDE_READ.ALLKONTO_NR = 701"},
    };
    for (const Case& c : cases) {
        // The same module serves all the cases, so BuildKontoFilter() has to read the parameter at
        // each call; a value kept from the first call would fail the second kind of condition.
        setParam(QStringLiteral("VOLAKONTOD_YLE_AJA"), QString::fromUtf8(c.value));
        QString cond;
        ASSERT_TRUE(m.BuildKontoFilter(QStringLiteral("VOLAKONTOD_YLE_AJA"), prefix, true, cond)) << c.value;
        EXPECT_EQ(cond, QString::fromUtf8(c.condition)) << c.value;
    }
    // Missing and empty alike: named, raised, or shown without raising.
    for (const QVariant& value : {QVariant(), QVariant(QStringLiteral("  "))}) {
        // The null value removes the parameter's row, while the blanks are stored in one. Both
        // must lead to the same message.
        setParam(QStringLiteral("LEPINGUJAAGID"), value);
        QString cond;
        try {
            m.BuildKontoFilter(QStringLiteral("LEPINGUJAAGID"), prefix, true, cond);
            ADD_FAILURE() << "no error";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Parameeter 'LEPINGUJAAGID' määramata"));
        }
        // With false as the third argument the caller learns of the failure from the return value,
        // and the message goes to the dialogs instead of an exception.
        EXPECT_FALSE(m.BuildKontoFilter(QStringLiteral("LEPINGUJAAGID"), prefix, false, cond));
        EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Parameeter 'LEPINGUJAAGID' määramata"));
    }
}

TEST_F(ProblMemo, OverdueLevelsAreUsedOnlyWhenBothAreSet) {
    const QDate t = QDate::currentDate();
    // 20 more on the second level's account, due 60 days ago.
    entry(7010, QStringLiteral("1260"), 701, t.addDays(-70), t.addDays(-60), QStringLiteral("20"),
          QStringLiteral("0"));
    struct Case {
        const char* name;
        QVariant level1, level2;
        QString obligation; // VOLA_SUMMA VOLAPAEVADE_ARV
        int invoices;
    };
    // The 140 is 120 on account 1200 plus 20 on 1260. Taken as one sum, 50 + 100 reaches it at
    // entry 7001, so 40 days. Taken by level, 120 ends at entry 7001 and 20 at entry 7010, and the
    // larger of 40 and 60 days is kept.
    const Case cases[] = {
        // One level: the overdue accounts hold both debts, the newest
        // debits make them up (the 20 due 60 days ago is not reached) and
        // the invoices come from the invoiced accounts only.
        {"none", QVariant(), QVariant(), QStringLiteral("140.00 40"), 2},
        {"only the first", QStringLiteral("1200"), QVariant(), QStringLiteral("140.00 40"), 2},
        {"only the second", QVariant(), QStringLiteral("1260"), QStringLiteral("140.00 40"), 2},
        // Two levels: each level's debt is counted and spread over its own
        // entries, and the older level's days count.
        {"both", QStringLiteral("1200"), QStringLiteral("1260"), QStringLiteral("140.00 60"), 3},
    };
    for (const Case& c : cases) {
        // Both levels are set in every round, and a null one deletes what an earlier round left,
        // so the cases do not depend on their order.
        setParam(QStringLiteral("VOLAKONTOD_YLE_AJA_1"), c.level1);
        setParam(QStringLiteral("VOLAKONTOD_YLE_AJA_2"), c.level2);
        TdmProblMemoL m(zq());
        TProblMemoGenData g = genData();
        m.NewMemo(&g, false);
        EXPECT_EQ(
            rows(m.quProblMemoKohust(), {QStringLiteral("VOLA_SUMMA"), QStringLiteral("VOLAPAEVADE_ARV")}),
            QStringList{c.obligation})
            << c.name;
        const QStringList invoices = rows(m.quProblMemoArved(), {QStringLiteral("ARVE_NIMI")});
        EXPECT_EQ(int(invoices.size()), c.invoices) << c.name;
        const bool two = !c.level1.isNull() && !c.level2.isNull();
        EXPECT_EQ(invoices.contains(QStringLiteral("Kanne 7010")), two) << c.name;
        m.CancelMemo();
    }
}

TEST_F(ProblMemo, AFailedGenerationLeavesNoMemo) {
    // Generation is asked to store the memo at once, so the missing parameter has to stop it
    // before anything is kept.
    setParam(QStringLiteral("VOLAKONTOD_ARVE_ESITATUD"), QVariant());
    {
        // The inner block destroys the module before the rows are counted, so whatever its
        // destructor does is covered by the count as well.
        TdmProblMemoL m(zq());
        TProblMemoGenData g = genData();
        try {
            m.NewMemo(&g, true);
            ADD_FAILURE() << "no error";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Parameeter 'VOLAKONTOD_ARVE_ESITATUD' määramata"));
        }
        EXPECT_FALSE(m.IsNewMemo());
        EXPECT_EQ(m.GetMemoId(), 0);
    }
    EXPECT_EQ(storedMemos(), 0);
}

TEST_F(ProblMemo, DeletingOrCancellingANewMemoLeavesNothingAndAStoredOneIsOnlyMarked) {
    {
        TdmProblMemoL m(zq());
        TProblMemoGenData g = genData();
        m.NewMemo(&g, false);
        // Deleting a memo that was not yet stored has to act like cancelling it: there is no row
        // to mark as deleted.
        m.DeleteMemo();
        EXPECT_FALSE(m.IsNewMemo());
    }
    EXPECT_EQ(storedMemos(), 0) << "a deleted new memo";
    {
        TdmProblMemoL m(zq());
        TProblMemoGenData g = genData();
        m.NewMemo(&g, false);
        m.CancelMemo();
        EXPECT_EQ(m.GetMemoId(), 0);
    }
    EXPECT_EQ(storedMemos(), 0) << "a cancelled new memo";

    TdmProblMemoL m(zq());
    TProblMemoGenData g = genData();
    m.NewMemo(&g, true);
    const int id = m.GetMemoId();
    // A stored memo's texts change and are cancelled: as stored again.
    m.quProblMemoHead().edit();
    // Posting changes the dataset but does not save the memo, so the change can still be
    // cancelled.
    m.quProblMemoHead().setValue(QStringLiteral("TEGEVUSKAVA"), QStringLiteral("Helistada"));
    m.quProblMemoHead().post();
    EXPECT_TRUE(m.IsChanged());
    m.CancelMemo();
    EXPECT_FALSE(m.IsChanged());
    EXPECT_EQ(m.GetMemoId(), id);
    // genData() sets no TEGEVUSKAVA, so the stored value is null and a remaining text would be the
    // cancelled edit. The obligation row checked next shows that the memo's other rows are present
    // again as well.
    EXPECT_TRUE(m.quProblMemoHead().fieldByName(QStringLiteral("TEGEVUSKAVA")).isNull());
    EXPECT_EQ(m.quProblMemoKohust().recordCount(), 1);

    m.DeleteMemo();
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT TRIM(DELETED_BY) || IIF(DELETED IS NULL, '', '+') FROM "
                                 "LAEK_PROB_MEMO_HEAD WHERE LAEK_PROB_MEM_HEAD_ID = :I"),
                  {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("DEMO+"));
    // The head alone would count as 1, so more than 1 means that rows below it were kept too.
    EXPECT_GT(storedMemos(), 1) << "the rows stay";
}

TEST_F(ProblMemo, TheDatabaseKeepsTheStampsAndTheSecurityTotals) {
    TdmProblMemoL m(zq());
    TProblMemoGenData g = genData();
    m.NewMemo(&g, true);
    const int id = m.GetMemoId();
    const QVariantMap p{{QStringLiteral("I"), id}};
    // These statements go past the module, so the values expected below can only be kept right by
    // the database itself. The user and time are overwritten, the object total is set to 1, and
    // the surety row is removed without touching its total.
    zq::test::execAsOwner(
        sysFirma,
        {QStringLiteral(
             "UPDATE LAEK_PROB_MEMO_HEAD SET MADE = NULL, MADE_BY = 'X' WHERE LAEK_PROB_MEM_HEAD_ID = :I"),
         QStringLiteral(
             "UPDATE LAEK_PROB_MEMO_KOHUST SET TAGATISTE_KOGUVAARTUS = 1 WHERE LAEK_PROB_MEM_HEAD_ID = :I"),
         QStringLiteral(
             "DELETE FROM LAEK_PROB_KAENDUSED WHERE LAEK_PROB_MEMO_KOH_ID IN (SELECT "
             "LAEK_PROB_MEMO_KOH_ID FROM LAEK_PROB_MEMO_KOHUST WHERE LAEK_PROB_MEM_HEAD_ID = :I)")},
        p);
    // The user and time are back, the object total is 5000 again, and the surety total has fallen
    // from 2000 to 0. The four decimals come from joining the amounts to text in SQL, without the
    // rounding that rows() does.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT TRIM(H.MADE_BY) || IIF(H.MADE IS NULL, '', '+') || ' ' || "
                                 "K.TAGATISTE_KOGUVAARTUS || ' ' || K.KAENDUSTE_KOGUVAARTUS FROM "
                                 "LAEK_PROB_MEMO_HEAD H JOIN LAEK_PROB_MEMO_KOHUST K ON "
                                 "K.LAEK_PROB_MEM_HEAD_ID = H.LAEK_PROB_MEM_HEAD_ID WHERE "
                                 "H.LAEK_PROB_MEM_HEAD_ID = :I"),
                  p)
                  .toString(),
              QStringLiteral("DEMO+ 5000.0000 0.0000"));
}

} // namespace
