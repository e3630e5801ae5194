/*
 * Tests the one-time change of a company's books from kroons to euros, and the SQL pieces that sum
 * amounts in a presentation currency. SetUp books three entries of 2010 and two of 2011 in kroons.
 * MakeChangeoverBalanceEntries then brings the 2010 balances to whole cents, ConvertFutureEntries
 * turns the 2011 entries into euros, and MarkEurChangeoverDone marks the company last. The
 * expected figures follow from the fixed rate of 15.6466 kroons to the euro, and the changeover's
 * results are read back from the tables with the tests' own SQL, not through the module.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/support/error_of.h"

using namespace zq::test;
using namespace zq::ledger;

namespace {

// The day Estonia changed to the euro. The changeover calls refuse the day before and the day
// after it.
const QDate kEuroDay(2011, 1, 1);

// A small kroon journal of 2010 and two entries of 2011 still in kroons,
// with the chart's rounding and cash accounts set.
class Changeover : public ZQFinanceTest {
protected:
    // The sums are chosen for their remainders. At 15.6466 kroons to the euro, 1000 gives 63.9116,
    // 500 gives 31.9558, 600 gives 38.3470 and 100 gives 6.3912, so each account balance of 2010
    // falls between two cents.
    void SetUp() override {
        ZQFinanceTest::SetUp();
        // Rounding gains go to 4100 and losses to 5100. 1000 is the cash account, which the
        // balance corrections leave alone.
        setYldParam("KORR_YMARD_TULUKONTO", "4100");
        setYldParam("KORR_YMARD_KULUKONTO", "5100");
        setYldParam("SULARAHA_KONTO", "1000");
        // 1020/3000: share capital paid in; 1200:1/4000 a sale; 1000/4000 a cash sale.
        entry(1, "2010-05-10", "EEK", {{"1020", {}, "1000", "0"}, {"3000", {}, "0", "1000"}});
        entry(2, "2010-06-01", "EEK", {{"1200", 1, "500", "0"}, {"4000", {}, "0", "500"}});
        entry(3, "2010-07-01", "EEK", {{"1000", {}, "100", "0"}, {"4000", {}, "0", "100"}});
        // Made before the changeover, dated after it.
        entry(4, "2011-02-01", "EEK",
              {{"1020", {}, "100", "0"}, {"4000", {}, "0", "50"}, {"4000", {}, "0", "50"}});
        // 156.47 kroons are 10.00026 euros, so both sides round to 10.00 and no rounding row is
        // needed. What this entry tests is its cash row.
        entry(5, "2011-02-02", "EEK", {{"1000", {}, "156.47", "0"}, {"4000", {}, "0", "156.47"}});
    }

    // Amounts are text so that they reach the database as exact decimals. The sub-account is a
    // variant because an empty one must be stored as NULL.
    struct Row {
        const char* konto;
        QVariant allkonto;
        const char* deebet;
        const char* kreedit;
    };
    // Writes the same amounts into the D_SUM and K_SUM columns and into their _VAL twins, as the
    // entry knows one currency only. Row ids are the entry's id times ten plus a running number,
    // 41 to 43 for entry 4; an eleventh row would get 51, the first id of entry 5. The rows' own
    // STATE and KANDE_KUUP are not given here although euroBalance filters on both, so the
    // database has to supply them.
    void entry(int id, const char* date, const char* val, std::initializer_list<Row> rows) {
        exec({QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, VAL_KOOD, "
                 "PVAL_KOOD) VALUES (:H, :H, 1, 0, :D, :V, :V)")},
             {{QStringLiteral("H"), id},
              {QStringLiteral("D"), QString::fromLatin1(date)},
              {QStringLiteral("V"), QString::fromLatin1(val)}});
        int n = 0;
        for (const Row& r : rows)
            exec({QStringLiteral(
                     "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                     "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:R, :H, :K, :A, :D, :C, :D, "
                     ":C, :V, :V)")},
                 {{QStringLiteral("R"), id * 10 + ++n},
                  {QStringLiteral("H"), id},
                  {QStringLiteral("K"), QString::fromLatin1(r.konto)},
                  {QStringLiteral("A"), r.allkonto},
                  {QStringLiteral("D"), QString::fromLatin1(r.deebet)},
                  {QStringLiteral("C"), QString::fromLatin1(r.kreedit)},
                  {QStringLiteral("V"), QString::fromLatin1(val)}});
    }
    // MATCHING makes this an update when chart EE already has the parameter and an insert when it
    // has not. The COALESCE keeps the id of an existing row and draws a new one from the generator
    // only when there is none, so a repeated call changes one row.
    void setYldParam(const char* name, const QString& value) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, "
                            "PARAM_STR_VALUE) VALUES (COALESCE((SELECT YLD_PARAM_ID FROM YLD_PARAMS WHERE "
                            "PARAM_NAME = :N AND KPLAAN_ID = 'EE'), GEN_ID(GEN_YLD_PARAMS_ID, 1)), :N, "
                            "'EE', :V) MATCHING (PARAM_NAME, KPLAAN_ID)")},
            {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    }
    // The euro balance of the 2010 rows of a group, with its corrections.
    QString euroBalance(const QString& konto, const QVariant& allkonto = {}) {
        // Adds two parts: the kroon rows before 2011, converted but not rounded to cents, and the
        // rows of active corrections, which are in euros already. Uncorrected, 1020 gives 63.9116
        // + 0; its correction brings -0.0016 and makes it 63.9100. IS NOT DISTINCT FROM lets a
        // NULL sub-account match NULL, where an equals sign would match nothing.
        return value(
                   QStringLiteral(
                       "SELECT CAST(COALESCE((SELECT SUM(ESITUS_SUMD(R.KANDE_KUUP, 'EEK', 'EUR', R.D_SUM - "
                       "R.K_SUM)) FROM KANDE_READ R WHERE R.STATE = 0 AND R.KANDE_KUUP < '2011-01-01' AND "
                       "R.KONTO_NR = :K AND R.ALLKONTO_NR IS NOT DISTINCT FROM :A), 0) + COALESCE((SELECT "
                       "SUM(R.D_SUM - R.K_SUM) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                       "WHERE H.EUR_KORR = 1 AND H.STATE = 0 AND R.KONTO_NR = :K AND R.ALLKONTO_NR IS NOT "
                       "DISTINCT FROM :A), 0) AS VARCHAR(30)) FROM RDB$DATABASE"),
                   {{QStringLiteral("K"), konto}, {QStringLiteral("A"), allkonto}})
            .toString();
    }
    // EUR_KORR = 1 marks a balance correction. Converted entries carry 2 and are not counted here.
    int corrections() {
        return count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE EUR_KORR = 1 AND STATE = 0"));
    }
    // Gives a whole entry as one text, columns joined by slashes and rows by spaces. Ordering by
    // REA_ID keeps the booked rows in their order with an added rounding row after them. The
    // transaction is a new one for each call and sees what has been committed by then.
    QString rows(int headId) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr,
                        QStringLiteral("SELECT KONTO_NR, CAST(D_SUM AS VARCHAR(20)), CAST(K_SUM AS "
                                       "VARCHAR(20)), CAST(D_SUM_VAL AS VARCHAR(20)), CAST(K_SUM_VAL AS "
                                       "VARCHAR(20)), VAL_KOOD FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY "
                                       "REA_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < 6; ++c)
                cols << q.value(c).toString().trimmed();
            out << cols.join(u'/');
        }
        return out.join(u' ');
    }
};

TEST_F(Changeover, OnlyKroonsToEurosOnTheFirstOfJanuary2011AreTakenAndNothingIsWrittenOtherwise) {
    TdmZQMainData& m = open();
    // Two cases have a wrong currency with the right date, and two have the right currencies with
    // the day after and the day before, so each message has a single cause.
    const struct {
        const char* from;
        const char* to;
        QDate date;
        const char* message;
    } cases[] = {{"USD", "EUR", kEuroDay, "Ainult EEK->EUR on toetatud"},
                 {"EEK", "USD", kEuroDay, "Ainult EEK->EUR on toetatud"},
                 {"EEK", "EUR", QDate(2011, 1, 2), "EEK->EUR ülemineku kuupäev on 1.1.2011"},
                 {"EEK", "EUR", QDate(2010, 12, 31), "EEK->EUR ülemineku kuupäev on 1.1.2011"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString from = QString::fromLatin1(c.from), to = QString::fromLatin1(c.to);
        const std::string expected = c.message;
        // All three calls must refuse the same arguments, MarkEurChangeoverDone included, or a
        // company could be marked for a changeover that never ran.
        EXPECT_EQ(ErrorOf([&] { m.MakeChangeoverBalanceEntries(from, to, true, false, {}, c.date); }),
                  expected);
        EXPECT_EQ(ErrorOf([&] { m.ConvertFutureEntries(from, to, {}, c.date); }), expected);
        EXPECT_EQ(ErrorOf([&] { m.MarkEurChangeoverDone(from, to, c.date); }), expected);
    }
    // One check for each call: no correction was made, entry 4 is still in kroons, and the company
    // has no mark.
    EXPECT_EQ(corrections(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT PVAL_KOOD FROM KANDE_HEAD WHERE HEAD_ID = 4")).toString(),
              QStringLiteral("EEK"));
    EXPECT_TRUE(
        selectAsOwner(sysCentral, QStringLiteral("SELECT EUR_KONV_TEHTUD FROM FIRMAD WHERE FIR_KOOD = "
                                                 "'DEMO'"))
            .isNull());
}

TEST_F(Changeover, AMissingRoundingAccountIsNamedBeforeAnythingRuns) {
    // Only the losses account is emptied and the gains account stays set. The run still has to
    // stop before its first entry, because stopping later would leave some groups corrected and
    // others not.
    setYldParam("KORR_YMARD_KULUKONTO", QString());
    TdmZQMainData& m = open();
    const std::string expected = "Parameeter KORR_YMARD_KULUKONTO väärtustamata";
    EXPECT_EQ(ErrorOf([&] { m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, {}, kEuroDay); }),
              expected);
    EXPECT_EQ(ErrorOf([&] { m.ConvertFutureEntries("EEK", "EUR", {}, kEuroDay); }), expected);
    EXPECT_EQ(corrections(), 0);
}

TEST_F(Changeover, BalanceCorrectionsLeaveWholeCentsAndASecondRunAddsNothing) {
    TdmZQMainData& m = open();
    // Debit balances are positive and credit balances negative. 4000 holds two sales, 500 and 100
    // kroons: 31.9558 + 6.3912 = 38.3470.
    EXPECT_EQ(euroBalance("1020"), QStringLiteral("63.9116"));
    EXPECT_EQ(euroBalance("3000"), QStringLiteral("-63.9116"));
    EXPECT_EQ(euroBalance("1200", 1), QStringLiteral("31.9558"));
    EXPECT_EQ(euroBalance("4000"), QStringLiteral("-38.3470"));
    EXPECT_EQ(euroBalance("1000"), QStringLiteral("6.3912"));

    // The first flag asks for new corrections, the second for deleting earlier ones. Empty filters
    // take in every group.
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, {}, kEuroDay);
    // Each balance goes to the nearest cent, up or down: 63.9116 drops by 0.0016, 31.9558 rises by
    // 0.0042, and the 38.3470 on the credit side of 4000 rises by 0.0030.
    EXPECT_EQ(euroBalance("1020"), QStringLiteral("63.9100"));
    EXPECT_EQ(euroBalance("3000"), QStringLiteral("-63.9100"));
    EXPECT_EQ(euroBalance("1200", 1), QStringLiteral("31.9600"));
    EXPECT_EQ(euroBalance("4000"), QStringLiteral("-38.3500"));
    EXPECT_EQ(euroBalance("1000"), QStringLiteral("6.3912")); // cash stays kroons until exchanged
    // Five groups have a remainder, but cash gets no entry, which leaves 1020, 3000, 1200:1 and
    // 4000.
    EXPECT_EQ(corrections(), 4);
    // Each correction balances: its difference against a rounding account, dated 1.1.2011 in euros.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD H WHERE H.EUR_KORR = 1 AND (H.KANDE_KUUP "
                             "<> '2011-01-01' OR H.PVAL_KOOD <> 'EUR' OR (SELECT SUM(R.D_SUM - R.K_SUM) "
                             "FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID) <> 0)")),
        0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(SUM(R.D_SUM - R.K_SUM) AS VARCHAR(20)) FROM KANDE_READ R JOIN "
                             "KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE H.EUR_KORR = 1 AND R.KONTO_NR = "
                             "'5100'"))
            .toString(),
        QStringLiteral("0.0046")); // 1020 and 4000 gave up 0.0016 and 0.0030
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(SUM(R.K_SUM - R.D_SUM) AS VARCHAR(20)) FROM KANDE_READ R JOIN "
                             "KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE H.EUR_KORR = 1 AND R.KONTO_NR = "
                             "'4100'"))
            .toString(),
        QStringLiteral("0.0058")); // 3000 and 1200:1 gained 0.0016 and 0.0042

    // Earlier corrections are not deleted in this run either, so it must see that the groups are
    // already at whole cents and not book them twice.
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, {}, kEuroDay);
    EXPECT_EQ(corrections(), 4);
}

TEST_F(Changeover, FiltersNarrowTheGroupsAndDeletingEarlierUndoesThem) {
    TdmZQMainData& m = open();
    // The account filter is trimmed and leaves one group, so 3000 keeps its remainder.
    TChangeoverFilters only1020;
    only1020.Konto = QStringLiteral(" 1020 ");
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, only1020, kEuroDay);
    EXPECT_EQ(corrections(), 1);
    EXPECT_EQ(euroBalance("1020"), QStringLiteral("63.9100"));
    EXPECT_EQ(euroBalance("3000"), QStringLiteral("-63.9116"));

    // A sub-account may be given without an account and then matches in any of them. Only 1200 has
    // a sub-account 1 here, so one correction is added.
    TChangeoverFilters subAccount;
    subAccount.Allkonto = QStringLiteral("1");
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, subAccount, kEuroDay);
    EXPECT_EQ(corrections(), 2);

    // Delete without computing anew: the filtered group's correction goes, the other stays.
    m.MakeChangeoverBalanceEntries("EEK", "EUR", false, true, only1020, kEuroDay);
    EXPECT_EQ(corrections(), 1);
    // With its correction gone, 1020 is back at exactly the balance it started from, while 1200:1
    // keeps its whole cents.
    EXPECT_EQ(euroBalance("1020"), QStringLiteral("63.9116"));
    EXPECT_EQ(euroBalance("1200", 1), QStringLiteral("31.9600"));
}

TEST_F(Changeover, FutureEntriesGetEurosWithTheirRoundingAndCashKeepsItsKroons) {
    TdmZQMainData& m = open();
    // Each row is converted and rounded by itself: 100 kroons are 6.3912, so 6.39, and 50 are
    // 3.1956, so 3.20. The sides can then differ by a cent, which the rounding row evens out.
    m.ConvertFutureEntries("EEK", "EUR", {}, kEuroDay);
    // 100 / 50 / 50 kroons are 6.39 against 3.20 + 3.20: a cent more credit, debited to the losses account.
    EXPECT_EQ(rows(4),
              QStringLiteral("1020/6.3900/0.0000/6.3900/0.0000/EUR 4000/0.0000/3.2000/0.0000/3.2000/EUR "
                             "4000/0.0000/3.2000/0.0000/3.2000/EUR 5100/0.0100/0.0000/0.0100/0.0000/EUR"));
    // The cash row gets 10.00 euros in D_SUM but keeps 156.47 and EEK in the currency columns,
    // since the money in the till is still kroons. The row against it becomes euros in both.
    EXPECT_EQ(rows(5), QStringLiteral("1000/10.0000/0.0000/156.4700/0.0000/EEK "
                                      "4000/0.0000/10.0000/0.0000/10.0000/EUR"));
    // Both heads get EUR in PVAL_KOOD and 2 in EUR_KORR, the mark of a converted entry, also the
    // one whose cash row stays in kroons.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID IN (4, 5) AND PVAL_KOOD = "
                                   "'EUR' AND EUR_KORR = 2")),
              2);
    // 2010 entries are not future entries.
    EXPECT_EQ(rows(1), QStringLiteral("1020/1000.0000/0.0000/1000.0000/0.0000/EEK "
                                      "3000/0.0000/1000.0000/0.0000/1000.0000/EEK"));

    // A second run must leave these entries alone, because converting again would divide sums that
    // are already euros by the kroon rate.
    const QString before = rows(4) + rows(5);
    m.ConvertFutureEntries("EEK", "EUR", {}, kEuroDay);
    EXPECT_EQ(rows(4) + rows(5), before);
}

// The procedures carry the rights they need: an accountant runs them too.
TEST_F(Changeover, AnAccountantRunsTheChangeover) {
    addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    TdmZQMainData& m = zqLogin(QStringLiteral("MARI"));
    // The company is opened explicitly because the role has to be ACCOUNTANT for the whole run.
    m.OpenFirma(QStringLiteral("DEMO"), QStringLiteral("MARI"), QString(), QStringLiteral("ACCOUNTANT"));
    // Both flags are set, so deleting and computing are both run with the accountant's rights.
    // There is nothing to delete yet, and the outcome is the same four corrections.
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, true, {}, kEuroDay);
    m.ConvertFutureEntries("EEK", "EUR", {}, kEuroDay);
    EXPECT_EQ(corrections(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE EUR_KORR = 2")), 2);
}

TEST_F(Changeover, TheFullChangeoverMarksTheCompany) {
    TdmZQMainData& m = open();
    m.MakeChangeoverBalanceEntries("EEK", "EUR", true, false, {}, kEuroDay);
    m.ConvertFutureEntries("EEK", "EUR", {}, kEuroDay);
    // Comes after both steps, since the mark says that the changeover is done. It fills
    // EUR_KONV_TEHTUD, which is NULL in a company without the mark.
    m.MarkEurChangeoverDone("EEK", "EUR", kEuroDay);
    EXPECT_FALSE(selectAsOwner(sysCentral,
                               QStringLiteral("SELECT EUR_KONV_TEHTUD FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
                     .isNull());
}

// --- presentation-currency sums ------------------------------------------------

class PresentationSums : public ZQFinanceTest {};

TEST_F(PresentationSums, RowsInSeveralCurrenciesSumInThePresentationCurrency) {
    // One entry in three currencies: 1564.66 kroons are 100 euros, 10 dollars are 9 euros at the
    // rate of 0.9 set here, and 4.005 euros stand on the credit side. Setting the dollar's rate in
    // the test lets the sums use CURRENT_DATE and still come out the same on any day.
    exec({QStringLiteral("UPDATE VALUUTAD SET FIX_KURSS = 0.9 WHERE VAL_KOOD = 'USD'"),
          QStringLiteral(
              "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) VALUES (7, 7, 1, "
              "0, '2026-02-01')"),
          QStringLiteral(
              "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES "
              "(71, 7, '1020', 1564.66, 0, 'EEK')"),
          QStringLiteral(
              "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES "
              "(72, 7, '1020', 10, 0, 'USD')"),
          QStringLiteral(
              "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES "
              "(73, 7, '1020', 0, 4.005, 'EUR')")});
    // These functions build SQL text and compute nothing. The arguments go in as SQL expressions,
    // so a literal currency brings its own quotes, as 'EUR' does. The last argument wraps
    // ROUNDCENT around the whole sum, not around each row.
    EXPECT_EQ(TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'EUR'", "R.D_SUM_VAL", true),
              QStringLiteral("ROUNDCENT(SUM(ESITUS_SUMD(CURRENT_DATE, R.VAL_KOOD, 'EUR', R.D_SUM_VAL)))"));
    EXPECT_EQ(TdmZQMainData::RoundCentSql("X"), QStringLiteral("ROUNDCENT(X)"));
    // Runs an expression over the rows of entry 7. The alias R must stay as it is, because the
    // column arguments below are written with it.
    const auto sum = [&](const QString& expression) {
        return value(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM KANDE_READ R WHERE R.HEAD_ID = 7")
                         .arg(expression))
            .toString();
    };
    // The debit side is 100 + 9 = 109 in euros and 100 / 0.9 + 10 = 121.11 in dollars; the credit
    // side in kroons is 4.005 times 15.6466, or 62.6646. EsitusSaldoSql rounds once, after
    // subtracting: 109 - 4.005 = 104.995 gives 105.00, where rounding each side first would give
    // 104.99.
    const struct {
        QString expression;
        const char* expected;
    } cases[] = {
        {TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'EUR'", "R.D_SUM_VAL", true), "109.00"},
        {TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'EUR'", "R.D_SUM_VAL", false),
         "109.0000"},
        {TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'USD'", "R.D_SUM_VAL", true), "121.11"},
        {TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'EEK'", "R.K_SUM_VAL", false), "62.6646"},
        {TdmZQMainData::EsitusSaldoSql("CURRENT_DATE", "R.VAL_KOOD", "'EUR'", "R.D_SUM_VAL", "R.K_SUM_VAL"),
         "105.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        EXPECT_EQ(sum(c.expression), QString::fromLatin1(c.expected));
    }
    // A currency the company has no rate for is named.
    exec({QStringLiteral("UPDATE KANDE_READ SET VAL_KOOD = 'GBP' WHERE REA_ID = 72")});
    // One row without a rate must stop the whole sum. Skipping the row or taking it at a rate of 1
    // would give a total that looks right and is not.
    try {
        sum(TdmZQMainData::EsitusSumSql("CURRENT_DATE", "R.VAL_KOOD", "'EUR'", "R.D_SUM_VAL", true));
        ADD_FAILURE() << "a sum over a currency without a rate";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Valuutal GBP puudub kurss")))
            << e.message().toStdString();
    }
}

TEST_F(PresentationSums, TheAssetThresholdOfTheDateInTheAskedCurrency) {
    TdmZQMainData& m = open();
    // The threshold in force on the date is converted when another currency is asked: in June 2010
    // it is 30000 kroons, and 30000 / 15.6466 = 1917.35 euros. 2004-12-31 has no threshold, which
    // gives zero and not an error.
    EXPECT_EQ(m.GetAssetThresholdSum("EUR", QDate(2026, 3, 1)).toString(), QStringLiteral("2000.00"));
    EXPECT_EQ(m.GetAssetThresholdSum("EUR", QDate(2010, 6, 1)).toString(), QStringLiteral("1917.35"));
    EXPECT_EQ(m.GetAssetThresholdSum("EEK", QDate(2010, 6, 1)).toString(), QStringLiteral("30000.00"));
    EXPECT_TRUE(m.GetAssetThresholdSum("EUR", QDate(2004, 12, 31)).isZero());
}

TEST_F(PresentationSums, TheOpenEntriesShowTheirStateByName) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& ds = m.quAvaKanne();
    ds.open();
    // STATE is stored as a number, 0 in the entries above. Shown by name it needs room for a word
    // and the left alignment of text, which is what the width of 14 and AlignLeft check.
    const zq::db::Field& state = ds.fieldByName(QStringLiteral("STATE"));
    EXPECT_EQ(state.displayWidth(), 14);
    EXPECT_EQ(state.alignment(), Qt::AlignLeft);
    ds.close();
}

} // namespace
