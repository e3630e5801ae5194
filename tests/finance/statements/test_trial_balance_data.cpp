// The trial balance and the day book read from the company database's
// report procedures on a small journal: what each filter admits, the
// opening balance before the period, the rows of the current account with
// their running balance, and the day book's heads, count, rows and totals.

#include "finance/statements/dmkaibmik.h"
#include "finance/statements/dmpaevaraamat.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmKaibmik;
using zq::statements::TdmPaevaraamat;

// Parses the expected amount from text, so a figure such as 0.074 reaches the comparison as the
// exact decimal and never passes through a binary double.
zq::Decimal dec(const char* text) {
    return zq::Decimal::fromString(QString::fromLatin1(text));
}

// Reads the dataset's current row, so the result changes with the cursor. Callers place the cursor
// first.
zq::Decimal decOf(const zq::db::DataSet& ds, const char* field) {
    return ds.fieldByName(QString::fromLatin1(field)).asDecimal();
}

// GoogleTest builds a new fixture object for each test, so a test may add, cancel or convert
// entries in its journal without changing what another test reads.
class TrialBalanceData : public ::testing::Test {
protected:
    // Must stay declared before the journal: members are initialised in declaration order and the
    // journal's initialiser takes the folder. Destruction runs in reverse, so the journal goes
    // before its folder.
    TempFolder folder;
    SmallJournal journal{folder};

    // Hands back a module whose account query is already open on January 2026. The caller owns it
    // and has to keep it alive while using references to its queries.
    std::unique_ptr<TdmKaibmik> january(const QVariantMap& extra = {}) {
        auto dm = std::make_unique<TdmKaibmik>(journal.db);
        dm->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        dm->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        // Applied after the default dates, so an extra P_KUUP_ALG or P_KUUP_LOPP replaces January,
        // and a null value there leaves that end of the period open.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            dm->setParam(it.key(), it.value());
        // The order matters: parameters first, then the transaction, then the query, which is
        // opened with the filters set above.
        dm->trAruTrans->start();
        dm->quKaibmikPais->open();
        return dm;
    }
    // KONTO_NR: ALGSALDO D_SUM K_SUM PER_SALDO LOPPSALDO, one line per account.
    static QStringList accountLines(TdmKaibmik& dm) {
        QStringList lines;
        // The walk moves the shared account cursor and leaves it past the last account. A test
        // that needs a particular current account has to position it again afterwards.
        auto& q = *dm.quKaibmikPais;
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1: %2 %3 %4 %5 %6")
                         .arg(q.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                              decOf(q, "ALGSALDO").toString(), decOf(q, "D_SUM").toString(),
                              decOf(q, "K_SUM").toString(), decOf(q, "PER_SALDO").toString(),
                              decOf(q, "LOPPSALDO").toString());
        return lines;
    }
};

TEST_F(TrialBalanceData, AccountsOfThePeriodWithOpeningAndClosingBalances) {
    struct Case {
        const char* name;
        QVariantMap params;
        QStringList lines;
    };
    // Zero as the reports print it, with four decimals. In the lines below one arg(n) call fills
    // each %1 of the text, however often it occurs.
    const QString n = QStringLiteral("0.0000");
    // In each line PER_SALDO is debit less credit and LOPPSALDO adds it to ALGSALDO: for 1000,
    // 25.5 - 40 = -14.5 and 100 - 14.5 = 85.5. Filters apply to the opening balance too, so
    // project 7 starts 1000 from 0 instead of 100. P_KM_KOOD takes the text "NULL" to mean rows
    // without a code, which drops the 25.5 debit and gives 100 - 40 = 60.
    const Case cases[] = {
        {"every account",
         {},
         {QStringLiteral("1000: 100.0000 25.5000 40.0000 -14.5000 85.5000"),
          QStringLiteral("2000: %1 %1 %1 %1 %1").arg(n),
          QStringLiteral("3000: -100.0000 %1 25.5000 -25.5000 -125.5000").arg(n),
          QStringLiteral("4000: %1 40.0000 %1 40.0000 40.0000").arg(n),
          QStringLiteral("5000: %1 %1 %1 %1 %1").arg(n)}},
        {"empty accounts hidden",
         {{QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1000: 100.0000 25.5000 40.0000 -14.5000 85.5000"),
          QStringLiteral("3000: -100.0000 %1 25.5000 -25.5000 -125.5000").arg(n),
          QStringLiteral("4000: %1 40.0000 %1 40.0000 40.0000").arg(n)}},
        {"account range",
         {{QStringLiteral("P_KONTO_ALG"), QStringLiteral("3000")},
          {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("4000")}},
         {QStringLiteral("3000: -100.0000 %1 25.5000 -25.5000 -125.5000").arg(n),
          QStringLiteral("4000: %1 40.0000 %1 40.0000 40.0000").arg(n)}},
        {"one project's rows",
         {{QStringLiteral("P_PROJ_ALG"), 7},
          {QStringLiteral("P_PROJ_LOPP"), 7},
          {QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1000: %1 25.5000 %1 25.5000 25.5000").arg(n)}},
        {"rows without a VAT code",
         {{QStringLiteral("P_KM_KOOD"), QStringLiteral("NULL")}, {QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1000: 100.0000 %1 40.0000 -40.0000 60.0000").arg(n),
          QStringLiteral("3000: -100.0000 %1 25.5000 -25.5000 -125.5000").arg(n),
          QStringLiteral("4000: %1 40.0000 %1 40.0000 40.0000").arg(n)}},
        {"only rows without a project",
         {{QStringLiteral("P_PROJ_NULL"), 1}, {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1000")}},
         {QStringLiteral("1000: 100.0000 %1 40.0000 -40.0000 60.0000").arg(n)}},
    };
    for (const Case& c : cases) {
        // Puts the case's name into a failure message, since the assertion line is the same for
        // all of the cases.
        SCOPED_TRACE(c.name);
        auto dm = january(c.params);
        EXPECT_EQ(accountLines(*dm), c.lines);
    }
}

// Whole months come from the monthly turnover, the days of partial months
// from the postings: periods that start or end inside a month, or lie
// inside one month, give the same balances as the postings themselves.
TEST_F(TrialBalanceData, PeriodsThatCutMonthsAddUpTheSameAsThePostings) {
    struct Case {
        const char* name;
        // QVariant rather than QDate, so that a case can pass a null for an open start or end.
        QVariant start, end;
        QString line;
    };
    // The 40 credit falls by 5 January and the 25.5 debit on 20 January, so the bounds are chosen
    // around them. From 10 January to 15 February the opening is 100 - 40 = 60, the turnover 25.5
    // + 10 = 35.5 and the closing 95.5. From 6 to 19 January nothing is posted and the opening 60
    // is also the closing. An open start has no earlier rows, so its opening is 0.
    const Case cases[] = {
        {"from inside January to inside February", QDate(2026, 1, 10), QDate(2026, 2, 15),
         QStringLiteral("1000: 60.0000 35.5000 0.0000 35.5000 95.5000")},
        {"inside January", QDate(2026, 1, 6), QDate(2026, 1, 19),
         QStringLiteral("1000: 60.0000 0.0000 0.0000 0.0000 60.0000")},
        {"whole months", QDate(2025, 12, 1), QDate(2026, 2, 28),
         QStringLiteral("1000: 0.0000 135.5000 40.0000 95.5000 95.5000")},
        {"open start", QVariant(), QDate(2026, 1, 5),
         QStringLiteral("1000: 0.0000 100.0000 40.0000 60.0000 60.0000")},
        {"open end", QDate(2026, 1, 21), QVariant(),
         QStringLiteral("1000: 85.5000 10.0000 0.0000 10.0000 95.5000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = january({{QStringLiteral("P_KUUP_ALG"), c.start},
                           {QStringLiteral("P_KUUP_LOPP"), c.end},
                           {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1000")}});
        EXPECT_EQ(accountLines(*dm), QStringList{c.line});
    }
}

TEST_F(TrialBalanceData, MonthlyTurnoverFollowsCancelledEntriesAndFoldsIntoOneRowPerMonth) {
    // Entry 3 leaves the valid journal: its rows follow the head's state.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 3")});
    {
        // Opened after the state change. Without the 25.5 debit the account closes at 100 - 40 =
        // 60 instead of 85.5.
        auto dm = january({{QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1000")}});
        EXPECT_EQ(accountLines(*dm),
                  QStringList{QStringLiteral("1000: 100.0000 0.0000 40.0000 -40.0000 60.0000")});
    }
    // Four valid entries touch (account, month) pairs 1000/Dec, 3000/Dec,
    // 4000/Jan, 1000/Jan, 1000/Feb, 3000/Feb; entry 3's rows and their
    // reversal fold to nothing.
    EXPECT_EQ(selectAsOwner(journal.db, QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED")).toInt(), 6);
    // Debits and credits cancel out over the whole turnover because the remaining entries post
    // equal amounts on both sides. A reversal that reached only one side of entry 3 would leave
    // 25.5 here.
    EXPECT_EQ(zq::Decimal::fromVariant(selectAsOwner(
                  journal.db, QStringLiteral("SELECT SUM(D_SUM) - SUM(K_SUM) FROM KONTO_KAIBED"))),
              dec("0"));
}

TEST_F(TrialBalanceData, EntryRowsFollowTheCurrentAccountWithARunningBalance) {
    auto dm = january();
    auto& pais = *dm->quKaibmikPais;
    auto& read = *dm->quKaibmikRead;
    // january() opens only the account query, so an active row query here shows that opening the
    // accounts opens their rows as well.
    ASSERT_TRUE(read.isActive());
    EXPECT_EQ(pais.value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("1000"));
    QStringList rows;
    for (read.first(); !read.eof(); read.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(read.value(QStringLiteral("REA_TYYP")).toString(),
                         read.value(QStringLiteral("KANDE_NR")).toString(), decOf(read, "D_SUM").toString(),
                         decOf(read, "K_SUM").toString(), decOf(read, "SALDO").toString());
    // Type 0 is the opening row. It has no entry number, hence the two spaces, and it carries the
    // opening 100 as a debit. The balance then runs 100 - 40 = 60 and 60 + 25.5 = 85.5.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0  100.0000 0.0000 100.0000"),
                                 QStringLiteral("1 2 0.0000 40.0000 60.0000"),
                                 QStringLiteral("1 3 25.5000 0.0000 85.5000")}));
    EXPECT_EQ(read.fieldByName(QStringLiteral("KANDE_NR")).displayLabel(), QStringLiteral("Kande nr."));
    EXPECT_FALSE(read.fieldByName(QStringLiteral("HEAD_ID")).isVisible());
    EXPECT_EQ(read.fieldByName(QStringLiteral("D_SUM")).displayFormat(), QStringLiteral("#,##0.00"));

    // Moving to another account reads its rows; with the controls disabled
    // (a walk over every account) nothing is read until they come back.
    pais.locate(QStringLiteral("KONTO_NR"), QStringLiteral("4000"));
    // The last row tells the accounts apart: on 4000 it is entry 2, on 1000 it is entry 3. The
    // first row would not do, as it is an opening row without a number.
    read.last();
    EXPECT_EQ(read.value(QStringLiteral("KANDE_NR")).toInt(), 2);
    pais.disableControls();
    // The current account is 1000 again, yet the last row below must still be entry 2 of account
    // 4000. Had the rows followed, it would be entry 3.
    pais.first();
    read.last();
    EXPECT_EQ(read.value(QStringLiteral("KANDE_NR")).toInt(), 2);
    pais.enableControls();
    read.first();
    EXPECT_EQ(read.value(QStringLiteral("REA_TYYP")).toInt(), 0);

    // Opened by hand while 1000 is the current account, so its totals must match that account's
    // line: 100, then 25.5 - 40 = -14.5, then 85.5.
    dm->quKoondKaibmikule->open();
    EXPECT_EQ(decOf(*dm->quKoondKaibmikule, "ALGSALDO"), dec("100"));
    EXPECT_EQ(decOf(*dm->quKoondKaibmikule, "PER_SALDO"), dec("-14.5"));
    EXPECT_EQ(decOf(*dm->quKoondKaibmikule, "LOPPSALDO_VAL"), dec("85.5"));
}

// A busy account: more rows than one fetch, several entries a day whose
// numbers run against the order they were written in, a period that starts
// after some of them and a draft among them. Every row's running balance is
// the sum of the account's valid rows up to it in date, entry and row order,
// summed here from the journal rows themselves; the last is the account
// line's closing balance.
TEST_F(TrialBalanceData, EveryEntryRowsRunningBalanceIsTheJournalsSumUpToIt) {
    execAsOwner(
        journal.db,
        {QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D DATE; DECLARE A NUMERIC(18,4); BEGIN "
            "WHILE (I <= 360) DO BEGIN "
            "D = DATEADD(MOD(I * 7, 45) DAY TO DATE '2026-01-01'); A = I + MOD(I * 37, 100) / 100.00; "
            "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, KANDE_SELGITUS) "
            "VALUES (100 + :I, 2000 - :I, IIF(MOD(:I, 50) = 0, 5, 0), :D, 'MEMO', 'Rida ' || :I); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) VALUES "
            "(100 + :I, IIF(MOD(:I, 3) = 0, '3000', '1000'), :A, :A, 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) VALUES "
            "(100 + :I, IIF(MOD(:I, 3) = 0, '1000', '3000'), :A, :A, 'EUR'); "
            "I = I + 1; END END")});
    const QDate from(2026, 1, 10), to(2026, 2, 10);

    // Apart from the report: each valid row of 1000 in the period with the
    // sum of the account's valid rows up to and including it.
    QStringList expected;
    {
        // The expected figures are read in a read-only transaction of their own, which ends with
        // this block, before the module under test is created.
        zq::db::Transaction tr(journal.db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        // The inner sum takes rows of earlier dates, then lower numbers on the same date, then
        // REA_ID up to and including the row itself. COALESCE is needed because an empty side
        // would make the difference NULL, and SUM would skip that row.
        zq::db::Query q(
            tr, QStringLiteral(
                    "SELECT R.KANDE_NR, (SELECT SUM(COALESCE(X.D_SUM, 0) - COALESCE(X.K_SUM, 0)) FROM "
                    "KANDE_READ X "
                    "WHERE X.KONTO_NR = R.KONTO_NR AND X.STATE = 0 AND (X.KANDE_KUUP < R.KANDE_KUUP OR "
                    "(X.KANDE_KUUP = R.KANDE_KUUP AND (X.KANDE_NR < R.KANDE_NR OR (X.KANDE_NR = R.KANDE_NR "
                    "AND X.REA_ID <= R.REA_ID))))) FROM KANDE_READ R WHERE R.KONTO_NR = '1000' AND "
                    "R.STATE = 0 AND R.KANDE_KUUP BETWEEN :A AND :B ORDER BY R.KANDE_KUUP, R.KANDE_NR, "
                    "R.REA_ID"));
        q.setParam(QStringLiteral("A"), from);
        q.setParam(QStringLiteral("B"), to);
        q.open();
        while (q.next())
            expected << QStringLiteral("%1 %2").arg(
                q.value(0).toString(), zq::Decimal::fromVariant(q.value(1))->rescaled(4).toString());
        q.close();
        // Strictly before the start date, while the rows above include it, so no row is counted
        // twice. The outer COALESCE gives 0 when nothing precedes the period, so there is always a
        // value to dereference. Four decimals are forced because the lines are compared as text.
        const zq::Decimal opening =
            zq::Decimal::fromVariant(
                zq::db::selectValue(
                    tr,
                    QStringLiteral("SELECT COALESCE(SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)), 0) "
                                   "FROM KANDE_READ WHERE KONTO_NR = '1000' AND STATE = 0 AND "
                                   "KANDE_KUUP < :A"),
                    {{QStringLiteral("A"), from}}))
                ->rescaled(4);
        expected.prepend(QStringLiteral("0 ") + opening.toString());
    }
    // Keeps the test meaningful if the data changes, as a short list might fit into one fetch. The
    // period covers 32 days of eight entries, 256, less six drafts, which leaves 250. The opening
    // row and the small journal's own posting on 20 January come on top.
    ASSERT_GT(expected.size(), 250);

    TdmKaibmik dm(journal.db);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), from);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), to);
    dm.setParam(QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1000"));
    dm.trAruTrans->start();
    dm.quKaibmikPais->open();
    auto& read = *dm.quKaibmikRead;
    ASSERT_TRUE(read.isActive());
    // The pane is open on its first rows; the rest are read as it scrolls.
    EXPECT_TRUE(read.canFetchMore());
    QStringList rows;
    zq::Decimal running;
    for (read.first(); !read.eof(); read.next()) {
        const bool opening = read.value(QStringLiteral("REA_TYYP")).toInt() == 0;
        // The opening row starts the sum instead of adding to it. Debit less credit works
        // whichever side the opening balance stands on.
        running = opening ? decOf(read, "D_SUM") - decOf(read, "K_SUM")
                          : running + decOf(read, "D_SUM") - decOf(read, "K_SUM");
        EXPECT_EQ(decOf(read, "SALDO"), running) << rows.size();
        rows << QStringLiteral("%1 %2").arg(opening ? QStringLiteral("0")
                                                    : read.value(QStringLiteral("KANDE_NR")).toString(),
                                            decOf(read, "SALDO").toString());
    }
    EXPECT_EQ(rows, expected);
    // The loop has run past the end, but the dataset still gives the values of its last row, whose
    // running balance has to be the account's closing balance.
    EXPECT_EQ(decOf(read, "SALDO"), decOf(*dm.quKaibmikPais, "LOPPSALDO"));
    EXPECT_EQ(QStringLiteral("0 ") + decOf(*dm.quKaibmikPais, "ALGSALDO").toString(), expected.first());
}

TEST_F(TrialBalanceData, PresentationCurrencyConvertsRowsOfAnotherBaseCurrency) {
    // The rates are 1 for EUR and 0.5 for USD, so euro amounts are multiplied by 1 / 0.5 = 2: 100
    // becomes 200, 25.5 becomes 51, 40 becomes 80, and 200 + 51 - 80 = 171. The rows need
    // PVAL_KOOD, the currency they are converted from.
    execAsOwner(
        journal.db,
        {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('EUR', 'euro', 1)"),
         QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', 'dollar', 0.5)"),
         QStringLiteral("UPDATE KANDE_READ SET PVAL_KOOD = 'EUR'")});
    auto dm = january({{QStringLiteral("P_ESITUS_VAL"), QStringLiteral("USD")},
                       {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1000")}});
    EXPECT_EQ(accountLines(*dm),
              QStringList{QStringLiteral("1000: 200.0000 51.0000 80.0000 -29.0000 171.0000")});
}

class DayBookData : public TrialBalanceData {
protected:
    // Opens only the heads. quPaevaRead and quKokku stay closed until a test opens them, whereas
    // the count in quKandeid opens along with the heads.
    std::unique_ptr<TdmPaevaraamat> dayBook(const QVariantMap& params) {
        auto dm = std::make_unique<TdmPaevaraamat>(journal.db);
        dm->SetEsitusValuuta(QStringLiteral("EUR"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            dm->setParam(it.key(), it.value());
        dm->trAruTrans->start();
        dm->quPaevaraamat->open();
        return dm;
    }
    static QList<int> numbers(TdmPaevaraamat& dm) {
        QList<int> nrs;
        auto& q = *dm.quPaevaraamat;
        for (q.first(); !q.eof(); q.next())
            nrs << q.value(QStringLiteral("KANDE_NR")).toInt();
        return nrs;
    }
};

TEST_F(DayBookData, HeadsOfTheConditionsInTheChosenOrderWithTheirCount) {
    // Number 0 is the lowest, but its date lies after that of entry 1 in December. Without it,
    // ordering by date and by number would give the same list and P_ORDER_CODE would go untested.
    journal.addEntry(5, 0, QDate(2026, 1, 3), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("1"), QStringLiteral("Varem, väiksema numbriga"));
    struct Case {
        const char* name;
        QVariantMap params;
        QList<int> numbers;
    };
    const QVariant jan1 = QDate(2026, 1, 1), jan31 = QDate(2026, 1, 31);
    // Only the whole journal separates the two orders, 1 0 2 3 4 against 0 1 2 3 4; within January
    // both give 0 2 3. The project case sets just the lower bound. The document type matches
    // nothing, and its count must then be a row holding 0.
    const Case cases[] = {
        {"by date",
         {{QStringLiteral("P_KUUP_ALG"), jan1}, {QStringLiteral("P_KUUP_LOPP"), jan31}},
         {0, 2, 3}},
        {"by number",
         {{QStringLiteral("P_KUUP_ALG"), jan1},
          {QStringLiteral("P_KUUP_LOPP"), jan31},
          {QStringLiteral("P_ORDER_CODE"), 1}},
         {0, 2, 3}},
        {"whole journal by date", {}, {1, 0, 2, 3, 4}},
        {"whole journal by number", {{QStringLiteral("P_ORDER_CODE"), 1}}, {0, 1, 2, 3, 4}},
        {"number range", {{QStringLiteral("P_KNR_ALG"), 2}, {QStringLiteral("P_KNR_LOPP"), 3}}, {2, 3}},
        {"an account's entries",
         {{QStringLiteral("P_KONTO_ALG"), QStringLiteral("4000")},
          {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("4000")}},
         {0, 2}},
        {"a project", {{QStringLiteral("P_PROJ_ALG"), 7}}, {3}},
        {"a VAT code", {{QStringLiteral("P_KM_KOOD"), QStringLiteral("22")}}, {3}},
        {"document type", {{QStringLiteral("P_DOK_TYYP"), QStringLiteral("MUU")}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = dayBook(c.params);
        EXPECT_EQ(numbers(*dm), c.numbers);
        ASSERT_TRUE(dm->quKandeid->isActive());
        EXPECT_EQ(dm->quKandeid->value(QStringLiteral("KANNETE_ARV")).toInt(), c.numbers.size());
    }
}

TEST_F(DayBookData, RowsAndTotalsFollowTheCurrentHead) {
    // A debit of 0.074 without a matching credit, so that this entry's balance is not zero and has
    // more than two decimals.
    journal.addOneSidedRow(6, 6, QDate(2026, 1, 25), QStringLiteral("2000"), QStringLiteral("0.074"));
    auto dm = dayBook({{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1)}});
    dm->quPaevaRead->open();
    dm->quKokku->open();
    // Moving the head is enough: both open detail queries read again for entry 3, whose two rows
    // balance at 25.5, giving SALDO 0.
    ASSERT_TRUE(dm->quPaevaraamat->locate(QStringLiteral("KANDE_NR"), 3));
    EXPECT_EQ(dm->quPaevaRead->recordCount(), 2);
    EXPECT_EQ(dm->quPaevaRead->value(QStringLiteral("KONTO_NR")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(decOf(*dm->quPaevaRead, "D_SUM"), dec("25.5"));
    EXPECT_EQ(decOf(*dm->quKokku, "D_SUM"), dec("25.5"));
    EXPECT_EQ(decOf(*dm->quKokku, "SALDO"), dec("0"));
    ASSERT_TRUE(dm->quPaevaraamat->locate(QStringLiteral("KANDE_NR"), 6));
    EXPECT_EQ(dm->quPaevaRead->recordCount(), 1);
    // SALDO comes rounded to two decimals, 0.074 to 0.07, while SALDO_VAL keeps the third.
    EXPECT_EQ(decOf(*dm->quKokku, "SALDO"), dec("0.07"));
    EXPECT_EQ(decOf(*dm->quKokku, "SALDO_VAL"), dec("0.074"));
    // Closing the heads has to close the count too, or it would go on showing the number of a list
    // that is gone.
    dm->quPaevaraamat->close();
    EXPECT_FALSE(dm->quKandeid->isActive());
}

} // namespace
} // namespace zq::test
