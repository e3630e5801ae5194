// Currency revaluation on the demo company: the balances of a foreign-currency
// account of its own, the chart's revaluation list in the central database
// and the general USD rate of the rate date.

#include "tests/ledger/journal/kanne_fixture.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/journal/kanne_valkorr.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::journal::valkorr::ValKorrResult;

// A valid row on the revalued account 1210.
struct TSaldoRida {
    // Zero is only a marker in the case table: addSaldod() turns it into SQL NULL, so no
    // sub-account number 0 reaches the database.
    int allkonto; // 0: none
    const char* val;
    // Debit and credit in the row's own currency. This balance is what the rate is applied to,
    // while dSum and kSum are what it was booked at.
    const char* dSumVal;
    const char* kSumVal;
    // The booked value in pval, compared with the foreign balance at the rate of the day. For 100
    // USD at 92 per 100 the balance is worth 92.00, so a booked 80 leaves a difference of 12.00.
    const char* dSum;
    const char* kSum;
    const char* pval = "EUR";
};

// One row of the chart's revaluation list.
struct TListiRida {
    const char* konto;
    // The account that takes a gain, on its credit side; kulu takes a loss, on its debit side.
    const char* tulu;
    const char* kulu;
};

// An aggregate filled by position, so the order of the fields matters to every case in the table.
// The last three have defaults and can be left out.
struct TValKorrCase {
    const char* name;
    // May be empty: the cases about the revaluation list itself expect their result without any
    // balance on 1210.
    std::vector<TSaldoRida> saldod;
    ValKorrResult code;
    // The entry's rows: account|sub-account|currency|D_SUM_VAL|K_SUM_VAL|D_SUM|K_SUM.
    QStringList kandeRead;
    // The complete list expected after the run, in order, not just texts that must occur in it.
    QStringList messages;
    // Leaving this out gives the one row for 1210, which keeps the demo company's own dollar
    // balance on 1200 out of the run. An explicit {} is different: it means an empty list, as in
    // AChartWithoutRows.
    std::vector<TListiRida> list = {{"1210", "4100", "5100"}};
    const char* kontoFilter = "";
    const char* valFilter = "";
};

// Gives each test the account 1210 with sub-accounts 1 and 2 and a known dollar rate. A test then
// calls setList() and addSaldod() before run(), and reads the result through openRows(), lastLog()
// and openRevaluationEntries().
class ValKorrTest : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // Account 1210 copies its type and group from 1200, so it follows the same account rules
        // without their codes being repeated here. The account must exist before its two
        // sub-accounts are added.
        exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) SELECT '1210', "
                             "'Valuutanõuded', KT_KOOD, AKG_ID FROM KONTOPLAAN WHERE KONTO_NR = '1200'"),
              QStringLiteral(
                  "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 1, 'A')"),
              QStringLiteral(
                  "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 2, 'B')")});
        // 0.92 euros a dollar from the first of March; no rate for kronor.
        execAsOwner(sysCentral, {QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                                "VALUES ('USD', '2027-03-01', 92, 100)"),
                                 QStringLiteral("DELETE FROM VAL_KURSS WHERE VAL_KOOD = 'SEK'")});
    }
    void setList(const std::vector<TListiRida>& list) {
        // The delete has no condition, so the lists of all charts go, not only that of the chart
        // EE which is filled again below. With an empty argument the table stays empty.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM KONTO_KORR")});
        // One call for each row, because the bound values K, T and L differ from row to row.
        for (const TListiRida& r : list)
            execAsOwner(sysCentral,
                        {QStringLiteral("INSERT INTO KONTO_KORR (KPLAAN_ID, KONTO_NR, VAL_TULU, VAL_KULU) "
                                        "VALUES ('EE', :K, :T, :L)")},
                        {{QStringLiteral("K"), QString::fromLatin1(r.konto)},
                         {QStringLiteral("T"), QString::fromLatin1(r.tulu)},
                         {QStringLiteral("L"), QString::fromLatin1(r.kulu)}});
    }
    // Writes each balance as an entry of its own with a single row. The default date lies before
    // the rate date 31.03.2027, so the run counts the balance in.
    void addSaldod(const std::vector<TSaldoRida>& rows, const QDate& date = QDate(2027, 2, 15)) {
        for (const TSaldoRida& r : rows) {
            // Numbers run 97000, 97001 and so on, also across several calls in one test, so a
            // second call does not collide with the first. The row id is the head id times ten,
            // for example 970010 for head 97001.
            const int head = 97000 + m_heads++;
            // Both statements share one set of parameters. H serves as the head id and as the
            // entry number, and ties the row to its head.
            exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                                 "VAL_KOOD, PVAL_KOOD) VALUES (:H, :H, 1, 0, :D, :V, :P)"),
                  QStringLiteral(
                      "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                      "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 10, :H, '1210', :A, "
                      ":DS, :KS, :DV, :KV, :V, :P)")},
                 {{QStringLiteral("H"), head},
                  {QStringLiteral("D"), date},
                  {QStringLiteral("V"), QString::fromLatin1(r.val)},
                  {QStringLiteral("P"), QString::fromLatin1(r.pval)},
                  {QStringLiteral("A"), r.allkonto ? QVariant(r.allkonto) : QVariant()},
                  {QStringLiteral("DS"), QString::fromLatin1(r.dSum)},
                  {QStringLiteral("KS"), QString::fromLatin1(r.kSum)},
                  {QStringLiteral("DV"), QString::fromLatin1(r.dSumVal)},
                  {QStringLiteral("KV"), QString::fromLatin1(r.kSumVal)}});
        }
    }
    // The open entry's rows as the case writes them.
    QStringList openRows() {
        // Walks the entry's own row dataset instead of querying the table, so it sees the entry as
        // the program holds it and leaves the dataset's cursor past the last row.
        QStringList out;
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        // Reads from whichever row the cursor is on. NULL counts as zero and two decimals are
        // forced, so an unset amount compares as 0.00 and 12 as 12.00.
        auto money = [&](const char* f) {
            return zq::Decimal::fromVariant(rows.value(QLatin1String(f)))
                .value_or(zq::Decimal())
                .rescaled(2)
                .toString();
        };
        // The order of the rows is part of the comparison: each 1210 row is followed by its gain
        // or loss row. Text columns are trimmed of padding, and a row without a sub-account gives
        // an empty field, as in 4100||EUR.
        for (rows.first(); !rows.eof(); rows.next())
            out << QStringList{rows.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                               rows.value(QStringLiteral("ALLKONTO_NR")).toString(),
                               rows.value(QStringLiteral("VAL_KOOD")).toString().trimmed(),
                               money("D_SUM_VAL"),
                               money("K_SUM_VAL"),
                               money("D_SUM"),
                               money("K_SUM")}
                       .join(u'|');
        return out;
    }
    // The last log line: KIRJELDUS and TEHTUD_KANNE (0 for none).
    std::pair<QString, int> lastLog() {
        // The newest line is the one with the highest id; the second query below uses the same
        // order, so both values come from the same line.
        const QString text =
            value(QStringLiteral("SELECT FIRST 1 KIRJELDUS FROM KORR_LOG ORDER BY KORR_LOG_ID DESC"))
                .toString();
        const int kandeNr =
            value(QStringLiteral(
                      "SELECT FIRST 1 COALESCE(TEHTUD_KANNE, 0) FROM KORR_LOG ORDER BY KORR_LOG_ID DESC"))
                .toInt();
        return {text, kandeNr};
    }
    int openRevaluationEntries() {
        // The same two values that the parameterised test finds on an entry the run has just
        // opened. A count of zero therefore means no such entry was left behind.
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 2 AND STATE = 5"))
            .toInt();
    }
    // The filters come here as account, currency, sub-account, but MakeValKorrKanne takes them as
    // currency, sub-account, account. All are strings, so the compiler would not notice a swap.
    // Both dates are the same day.
    int run(QStringList& messages, const QString& konto = {}, const QString& val = {},
            const QString& allkonto = {}) {
        return kanne->ValKorr().MakeValKorrKanne(QStringLiteral("31.03.2027"), QStringLiteral("31.03.2027"),
                                                 messages, val, allkonto, konto);
    }

private:
    // Counts the heads added by this test; addSaldod() derives its ids from it.
    int m_heads = 0;
};

class ValKorrCases : public ValKorrTest, public ::testing::WithParamInterface<TValKorrCase> {};

TEST_P(ValKorrCases, BooksTheDifferencesOrTellsWhy) {
    const TValKorrCase& c = GetParam();
    setList(c.list);
    addSaldod(c.saldod);
    // The list starts with an old text to show that a run clears it: if the text stayed, the
    // comparison with the expected messages would fail in every case.
    QStringList messages{QStringLiteral("from an earlier run")};
    // An empty filter means no restriction. The currency filter ignores case: "usd" finds the USD
    // balance and leaves out the SEK one, which would otherwise stop the run for want of a rate.
    const int code = run(messages, QString::fromLatin1(c.kontoFilter), QString::fromLatin1(c.valFilter));
    EXPECT_EQ(code, int(c.code));
    // With missing accounts, the whole list is checked before giving up, including rows for
    // accounts without a balance in the case. 8888 stands in two rows but is named once, and 9999
    // is reported along with it.
    EXPECT_EQ(messages, c.messages);
    if (c.code == ValKorrResult::Korras) {
        EXPECT_EQ(openRows(), c.kandeRead);
        // A successful run does not post: the entry stays open for the user to confirm or cancel,
        // and KorrLogId() keeps the log line that is waiting for that decision.
        EXPECT_EQ(kanne->GetState(), 5);
        EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("PARITOLU")).toInt(), 2);
        EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("DOK_TYYP")).toString().trimmed(),
                  QStringLiteral("MEM"));
        EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("KANDE_KUUP")).toDate(), QDate(2027, 3, 31));
        EXPECT_EQ(kanne->Sums().Vahe(), zq::Decimal()) << "the entry balances";
        EXPECT_GT(kanne->ValKorr().KorrLogId(), 0);
        // The log line is written with the entry and seen once it is posted.
        const int kandeNr = kanne->quKandeHead().value(QStringLiteral("KANDE_NR")).toInt();
        // Fatal on failure, because the log line compared next gets its text from the posting.
        ASSERT_EQ(kanne->PostKanne(true), 0);
        EXPECT_EQ(lastLog(), std::make_pair(QStringLiteral("Kasutaja kinnitas kande"), kandeNr));
    } else {
        EXPECT_EQ(kanne->HeadId(), 0) << "no entry is left open";
        EXPECT_EQ(openRevaluationEntries(), 0) << "a partly built entry is cancelled";
        EXPECT_EQ(kanne->ValKorr().KorrLogId(), 0);
        // A refused run is logged too, with the text that belongs to its result code.
        EXPECT_EQ(lastLog().first, zq::journal::valkorr::TKanneValKorr::ValKorrResultText(int(c.code)));
        // Only the missing rate is found after building has begun: the USD pair of 2.00 is already
        // there when SEK turns out to have no rate. The log then names the cancelled entry. The
        // other results come before any entry exists, so the number is 0. The "made" in that
        // case's kandeRead only switches this check and is not compared with any row.
        EXPECT_EQ(lastLog().second > 0, c.code == ValKorrResult::KurssPuudub && !c.kandeRead.isEmpty());
    }
}

// At 92 per 100, 100 USD are worth 92.00. Against 91.995 the difference 0.005 rounds to the even
// 0.00 and nothing is booked; against 91.985 the difference 0.015 becomes 0.02. For two
// sub-accounts the values are 92 - 90 = 2 and 46 - 40 = 6, booked as separate pairs and not as one
// sum of 8. A credit balance worth 92 but booked at 80 is a debt that grew by 12, hence the loss
// account. The 1210 rows carry zero foreign amounts, since only the booked value changes.
INSTANTIATE_TEST_SUITE_P(
    Revaluation, ValKorrCases,
    ::testing::Values(TValKorrCase{"HalfCentRoundsToEven",
                                   {{1, "USD", "100", "0", "91.995", "0"}},
                                   ValKorrResult::PoleVajalik,
                                   {},
                                   {}},
                      TValKorrCase{"OneAndAHalfCentsRoundUp",
                                   {{1, "USD", "100", "0", "91.985", "0"}},
                                   ValKorrResult::Korras,
                                   {QStringLiteral("1210|1|USD|0.00|0.00|0.02|0.00"),
                                    QStringLiteral("4100||EUR|0.00|0.02|0.00|0.02")},
                                   {}},
                      TValKorrCase{"StrengthenedDebitIsAGain",
                                   {{1, "USD", "100", "0", "80", "0"}},
                                   ValKorrResult::Korras,
                                   {QStringLiteral("1210|1|USD|0.00|0.00|12.00|0.00"),
                                    QStringLiteral("4100||EUR|0.00|12.00|0.00|12.00")},
                                   {}},
                      TValKorrCase{"StrengthenedCreditIsALoss",
                                   {{1, "USD", "0", "100", "0", "80"}},
                                   ValKorrResult::Korras,
                                   {QStringLiteral("1210|1|USD|0.00|0.00|0.00|12.00"),
                                    QStringLiteral("5100||EUR|12.00|0.00|12.00|0.00")},
                                   {}},
                      TValKorrCase{"TwoSubAccountsTwoPairs",
                                   {{1, "USD", "100", "0", "90", "0"}, {2, "USD", "50", "0", "40", "0"}},
                                   ValKorrResult::Korras,
                                   {QStringLiteral("1210|1|USD|0.00|0.00|2.00|0.00"),
                                    QStringLiteral("4100||EUR|0.00|2.00|0.00|2.00"),
                                    QStringLiteral("1210|2|USD|0.00|0.00|6.00|0.00"),
                                    QStringLiteral("4100||EUR|0.00|6.00|0.00|6.00")},
                                   {}},
                      TValKorrCase{"OwnCurrencyRowsAreNeverRevalued",
                                   {{1, "EUR", "100", "0", "50", "0"}, {1, "USD", "100", "0", "92", "0"}},
                                   ValKorrResult::PoleVajalik,
                                   {},
                                   {}},
                      TValKorrCase{"MissingRateCancelsThePartlyBuiltEntry",
                                   {{1, "USD", "100", "0", "90", "0"}, {2, "SEK", "100", "0", "9", "0"}},
                                   ValKorrResult::KurssPuudub,
                                   {QStringLiteral("made")},
                                   {QStringLiteral("Puudub valuutakurss: SEK    Kuupäev: 31.03.2027")}},
                      TValKorrCase{
                          "MissingGainAndLossAccountsAreAllNamed",
                          {{1, "USD", "100", "0", "90", "0"}},
                          ValKorrResult::KorrKontodPuuduvad,
                          {},
                          {QStringLiteral("Puudub konto: 9999"), QStringLiteral("Puudub konto: 8888")},
                          {{"1210", "8888", "5100"}, {"1200", "4100", "9999"}, {"2000", "8888", "5100"}}},
                      TValKorrCase{"AnAccountWithoutARow",
                                   {},
                                   ValKorrResult::KontolPoleKorrKontosid,
                                   {},
                                   {},
                                   {{"1210", "4100", "5100"}},
                                   "1000"},
                      TValKorrCase{"AChartWithoutRows", {}, ValKorrResult::KorrKontodMaaramata, {}, {}, {}},
                      TValKorrCase{"TheCurrencyFilterLeavesTheRestOut",
                                   {{1, "USD", "100", "0", "90", "0"}, {2, "SEK", "100", "0", "9", "0"}},
                                   ValKorrResult::Korras,
                                   {QStringLiteral("1210|1|USD|0.00|0.00|2.00|0.00"),
                                    QStringLiteral("4100||EUR|0.00|2.00|0.00|2.00")},
                                   {},
                                   {{"1210", "4100", "5100"}},
                                   "",
                                   "usd"}),
    [](const ::testing::TestParamInfo<TValKorrCase>& p) { return std::string(p.param.name); });

TEST_F(ValKorrTest, TheLogLineLearnsWhatTheUserDidWithTheEntry) {
    setList({{"1210", "4100", "5100"}});
    addSaldod({{1, "USD", "100", "0", "90", "0"}});
    QStringList messages;
    // Zero is the value of Korras. The account and sub-account filters are given and the currency
    // is left empty, so the description checked next names only the first two.
    ASSERT_EQ(run(messages, QStringLiteral("1210"), QString(), QStringLiteral("1")), 0);
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("KANDE_SELGITUS")).toString(),
              QStringLiteral("Valuuta korrektsioonkanne  Konto: 1210  Allkonto: 1"));
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("DOK_TEG_NIMI")).toString(),
              QStringLiteral("Raamatupidamisõiend"));
    // Taken while the entry is open; after the cancel this number is the only link to its log
    // line.
    const int kandeNr = kanne->quKandeHead().value(QStringLiteral("KANDE_NR")).toInt();
    // The expected outcome of cancelling a new entry, not a failure: there is no earlier entry to
    // go back to.
    EXPECT_EQ(kanne->CancelKanne(true), int(zq::journal::KanneResult::NothingToReturn));
    EXPECT_EQ(lastLog(), std::make_pair(QStringLiteral("Kasutaja tühistas kande"), kandeNr));
    // The link to the log line is dropped once the user has decided, so a later entry cannot write
    // to it.
    EXPECT_EQ(kanne->ValKorr().KorrLogId(), 0);
    // Joining the columns with || gives NULL if one of them is NULL, so this one comparison also
    // proves that all four were stored.
    EXPECT_EQ(
        value(QStringLiteral("SELECT KONTO_NR || '/' || ALLKONTO_NR || '/' || KURSI_KUUP || '/' || LOPU_KUUP "
                             "FROM KORR_LOG WHERE TEHTUD_KANNE = :N"),
              {{QStringLiteral("N"), kandeNr}})
            .toString(),
        QStringLiteral("1210/1/31.03.2027/31.03.2027"));

    // A second entry of the same module posted later closes only its own line.
    ASSERT_EQ(run(messages, QString(), QStringLiteral("USD")), 0);
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("KANDE_SELGITUS")).toString(),
              QStringLiteral("Valuuta korrektsioonkanne  Valuuta: USD"));
    ASSERT_EQ(kanne->PostKanne(true), 0);
    EXPECT_EQ(lastLog().first, QStringLiteral("Kasutaja kinnitas kande"));
    // Posts an ordinary entry after the revaluation entry. The count below must stay at 1: the
    // first run's line says cancelled, the second run's says confirmed, and this entry adds none.
    postedEntry();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KORR_LOG WHERE KIRJELDUS = 'Kasutaja kinnitas kande'"))
            .toInt(),
        1)
        << "an ordinary entry touches no log line";
}

TEST_F(ValKorrTest, ALockedPeriodOrABadFilterWritesNothing) {
    setList({{"1210", "4100", "5100"}});
    addSaldod({{1, "USD", "100", "0", "90", "0"}});
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2027-03-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    // The lock row was changed directly in the table, so the locks have to be loaded again before
    // the run can see it.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    // Compared as a before and after count, so log lines that already exist do not matter.
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM KORR_LOG")).toInt();
    QStringList messages;
    // The run's date, 31.03.2027, is the last locked day, which shows that the end of the lock is
    // inclusive.
    EXPECT_THROW(run(messages), zq::util::EZQError);
    // Dated the day after the lock on purpose: the error can then only come from the sub-account
    // text and not from the locked period.
    EXPECT_THROW(kanne->ValKorr().MakeValKorrKanne(QStringLiteral("1.4.2027"), QStringLiteral("1.4.2027"),
                                                   messages, {}, QStringLiteral("1 OR 1=1"), {}),
                 zq::util::EZQError)
        << "the sub-account is a whole number";
    // Unlike the result codes of the parameterised test, which each leave a log line, these errors
    // are raised before anything is logged.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KORR_LOG")).toInt(), before);
    EXPECT_EQ(openRevaluationEntries(), 0);

    // The day after the lock the same run books.
    EXPECT_EQ(kanne->ValKorr().MakeValKorrKanne(QStringLiteral("1.4.2027"), QStringLiteral("1.4.2027"),
                                                messages, {}, {}, {}),
              0);
}

TEST_F(ValKorrTest, ADatabaseErrorCancelsTheEntryAndSaysSoInTheLog) {
    setList({{"1210", "4100", "5100"}});
    // The balances must be added before the trigger exists, since the trigger would also refuse
    // the balance row on sub-account 2. Two sub-accounts are needed so that the pair for
    // sub-account 1 is already written when the run fails.
    addSaldod({{1, "USD", "100", "0", "90", "0"}, {2, "USD", "100", "0", "90", "0"}});
    // The second pair's gain row is refused by the database.
    exec({QStringLiteral("CREATE EXCEPTION E_VALKORR_TEST 'teine paar keelatud'"),
          QStringLiteral("CREATE TRIGGER VALKORR_TEST FOR KANDE_READ BEFORE INSERT AS BEGIN "
                         "IF (NEW.ALLKONTO_NR = 2) THEN EXCEPTION E_VALKORR_TEST; END"),
          QStringLiteral("GRANT USAGE ON EXCEPTION E_VALKORR_TEST TO PUBLIC")});
    QStringList messages;
    // Caught by hand instead of with EXPECT_THROW, because the text matters: the database's own
    // message has to reach the caller.
    try {
        run(messages);
        ADD_FAILURE() << "the refused row must stop the run";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("teine paar keelatud"))) << e.what();
    }
    EXPECT_EQ(openRevaluationEntries(), 0);
    // The log line outlives the entry: the rows are cancelled, but the reason for the stop can
    // still be read.
    EXPECT_TRUE(lastLog().first.startsWith(QStringLiteral("Katkestatud veaga")))
        << lastLog().first.toStdString();
    EXPECT_EQ(kanne->ValKorr().KorrLogId(), 0);
}

// The demo company as it ships: its own revaluation list and dollar rates.
// Its February dollar invoice, still open at the end of the quarter, gains
// by the rate of 31.03.2026; at the end of February it is at its booking
// rate and nothing is to be done.
class DemoRevaluation : public KanneTest {};

// Built directly on KanneTest, so the list and rates that ValKorrTest replaces are untouched here.
// The expected amounts therefore depend on the demo data.
TEST_F(DemoRevaluation, TheQuarterEndBooksTheDollarInvoicesDifference) {
    struct Case {
        const char* date;
        ValKorrResult code;
        QStringList rows; // account|sub-account|currency|D_SUM|K_SUM
    };
    const Case cases[] = {
        {"28.02.2026", ValKorrResult::PoleVajalik, {}},
        {"31.03.2026",
         ValKorrResult::Korras,
         {QStringLiteral("1200|2|USD|30.09|0.00"), QStringLiteral("4100||EUR|0.00|30.09")}},
    };
    // Both dates run on the same kanne object, so the first must leave no entry open before the
    // second starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        QStringList messages;
        const QString date = QString::fromLatin1(c.date);
        EXPECT_EQ(kanne->ValKorr().MakeValKorrKanne(date, date, messages, {}, {}, {}), int(c.code));
        EXPECT_EQ(messages, QStringList());
        if (c.code != ValKorrResult::Korras) {
            EXPECT_EQ(kanne->HeadId(), 0);
            // Without an entry there are no rows to compare and nothing to post.
            continue;
        }
        QStringList rows;
        zq::db::QueryDataSet& q = kanne->quKandeRead();
        const auto money = [&](const char* f) {
            return zq::Decimal::fromVariant(q.value(QLatin1String(f)))
                .value_or(zq::Decimal())
                .rescaled(2)
                .toString();
        };
        // The same walk as in openRows(), but without the two foreign amounts, so a row has five
        // fields instead of seven.
        for (q.first(); !q.eof(); q.next())
            rows << QStringList{q.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                                q.value(QStringLiteral("ALLKONTO_NR")).toString(),
                                q.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), money("D_SUM"),
                                money("K_SUM")}
                        .join(u'|');
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(kanne->Sums().Vahe(), zq::Decimal()) << "the entry balances";
        EXPECT_EQ(kanne->PostKanne(true), 0) << "the quarter is after the finance lock";
    }
}

} // namespace
} // namespace zq::test
