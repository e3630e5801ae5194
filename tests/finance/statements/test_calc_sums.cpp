/*
 * Checks how the sums of a statement line are fetched: which SQL is built, what is bound as a
 * parameter, how often the journal is read and which figures result. Most tests call run, which
 * calculates a one-line statement and keeps its query, so that values and SQL text can be checked
 * together. The expected figures rest on the shared journal, where account 1200 stands at 1 000 at
 * the end of 2025 and at 1 090 at the end of 2026. The last test checks the binding of literals
 * without a database.
 */
#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/sqlbinding.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

class CalcSums : public ::testing::Test {
protected:
    // One line with the filters, calculated for 2026 (comparison 2025 when asked).
    TCalcAruMasterRida* run(std::initializer_list<std::pair<int, const char*>> sums,
                            std::initializer_list<std::pair<int, const char*>> filters,
                            bool comparison = false, CalcRunParams p = {}) {
        // This destroys the previous statement, so a line pointer from an earlier run is no longer
        // valid.
        calc = std::make_unique<TCalcAruanne>();
        addLines(*calc, {{1, "Rida", sums, filters}});
        // The dates in p are overwritten; a test that needs other periods has to build and
        // calculate its statement itself.
        p.algus = QDate(2026, 1, 1);
        p.lopp = QDate(2026, 12, 31);
        p.vordlus = comparison;
        p.vAlgus = QDate(2025, 1, 1);
        p.vLopp = QDate(2025, 12, 31);
        p.esitusValuuta = QStringLiteral("EUR");
        zq::db::TransactionScope scope(*journal.tr);
        // A new query for each run, kept as a member so that its SQL can be read afterwards. If
        // the run fetches nothing, the text stays empty.
        query = std::make_unique<zq::db::Query>(*journal.tr);
        // googletest's fatal assertions need a function returning void, so a failure is only
        // recorded here and the line is still returned.
        EXPECT_TRUE(calc->Calculate(*query, p)) << dialogs.Messages().join(u'\n').toStdString();
        scope.commit();
        return calc->calcLine(0);
    }

    StatementJournal journal{QStringLiteral("sums.fdb")};
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    std::unique_ptr<TCalcAruanne> calc;
    // Declared after journal, so the query is destroyed before the transaction it uses.
    std::unique_ptr<zq::db::Query> query;
};

TEST_F(CalcSums, ThreeCurrencyKindsFromOneSelect) {
    TCalcAruMasterRida* line =
        run({{1, "LoppsaldoBPK"}, {2, "LoppsaldoTPK"}, {3, "LoppsaldoVal"}, {4, "DPerVal+KPerBPK"}},
            {{1, "1200"}});
    EXPECT_DOUBLE_EQ(line->values.token(ctLoppsaldoBPK), 1090.0);
    EXPECT_DOUBLE_EQ(line->values.token(ctLoppsaldoTPK), 1090.0);
    EXPECT_DOUBLE_EQ(line->values.token(ctLoppsaldoVal), 1100.0);
    EXPECT_DOUBLE_EQ(line->values.token(ctDPerVal), 100.0);
    // No formula names these two tokens, yet they are filled along with the closing balance: 1 000
    // + 90 = 1 090.
    EXPECT_DOUBLE_EQ(line->values.token(ctAlgsaldoBPK), 1000.0);
    EXPECT_DOUBLE_EQ(line->values.token(ctMuutBPK), 90.0);
    // The run's only statement over the journal is this line's one SELECT.
    const QString sql = query->sql();
    EXPECT_EQ(sql.count(QStringLiteral("SELECT")), 1);
    EXPECT_EQ(sql.count(QStringLiteral("FROM KANDE_READ")), 1);
    EXPECT_TRUE(sql.contains(QStringLiteral("D_SUM_BPK_PLS")));
    EXPECT_TRUE(sql.contains(QStringLiteral("K_SUM_TPK_PAS")));
    EXPECT_TRUE(sql.contains(QStringLiteral("D_SUM_PLS_VAL")));
    // The account number is bound as a parameter and must not appear in the text.
    EXPECT_FALSE(sql.contains(QStringLiteral("1200")));
}

// Rows of KANDE_READ this attachment has read so far, from the monitoring
// tables (a fresh snapshot in a transaction of its own).
qint64 journalRowsRead(zq::db::Database& db) {
    // Firebird keeps a monitoring snapshot unchanged until the transaction ends, so two readings
    // in one transaction would show no difference.
    zq::db::Transaction monitor(db);
    zq::db::TransactionScope scope(monitor);
    const QVariant v = zq::db::selectValue(
        monitor,
        QStringLiteral("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                       "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                       "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                       "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'KANDE_READ'"));
    scope.commit();
    return v.toLongLong();
}

// Every token in all three kinds, with the comparison period: the journal
// is read once for the line, not once per token or block.
TEST_F(CalcSums, AllTokensReadTheJournalOnce) {
    QStringList all;
    for (int k = 1; k <= kCalcTokenCount; ++k)
        all << calcTokenName(k);
    // Held in a variable because run gets only a pointer to these bytes.
    const QByteArray formula = all.join(u'+').toUtf8();
    const qint64 before = journalRowsRead(journal.db);
    TCalcAruMasterRida* line = run({{1, formula.constData()}}, {{6, "EUR;USD"}}, true);
    // The counter is cumulative, so only the difference belongs to this run; a second pass would
    // make it 16.
    const qint64 read = journalRowsRead(journal.db) - before;
    EXPECT_EQ(read, 8); // the eight rows of the journal, one pass
    EXPECT_NE(line->values.sum(1), 0.0);
}

// A formula in the Val kind alone must not bring the columns of the other two kinds into the
// SELECT.
TEST_F(CalcSums, OnlyTheKindsTheFormulasUse) {
    run({{1, "DPerVal"}}, {{1, "1200"}});
    const QString sql = query->sql();
    EXPECT_TRUE(sql.contains(QStringLiteral("D_SUM_PLS_VAL")));
    EXPECT_FALSE(sql.contains(QStringLiteral("BPK")));
    EXPECT_FALSE(sql.contains(QStringLiteral("TPK")));
}

// A line without filters gives 0 and sends no SQL, rather than summing the whole journal.
TEST_F(CalcSums, LineWithoutFilterFetchesNothing) {
    TCalcAruMasterRida* line = run({{1, "AlgsaldoBPK"}}, {});
    EXPECT_EQ(line->values.sum(1), 0.0);
    EXPECT_TRUE(query->sql().isEmpty());
}

// Account 1200 opens 2025 at 0 and takes a debit of 1 000 that year, so it closes the comparison
// period at 1 000.
TEST_F(CalcSums, ComparisonPeriodValues) {
    TCalcAruMasterRida* line =
        run({{1, "VPLoppSaldoBPK"}, {2, "VPAlgSaldoVal"}, {3, "DVPerBPK"}}, {{1, "1200"}}, true);
    EXPECT_DOUBLE_EQ(line->values.sum(1), 1000.0);
    EXPECT_DOUBLE_EQ(line->values.sum(2), 0.0);
    EXPECT_DOUBLE_EQ(line->values.sum(3), 1000.0);
    // Without a value cache the comparison close is always fetched.
    EXPECT_TRUE(query->sql().contains(QStringLiteral("_VPLS")));
}

// The selection must reach to the later of the two end dates. If it stopped at 31.12.2025, the 90
// of 2026 would be lost and the second sum would be 1 000 instead of 1 090. The main period's own
// end is then applied inside the SELECT, which keeps the first sum at 1 000.
TEST_F(CalcSums, ComparisonEndingLaterBoundsTheSelection) {
    CalcRunParams p;
    TCalcAruMasterRida* line = nullptr;
    calc = std::make_unique<TCalcAruanne>();
    addLines(*calc, {{1, "Rida", {{1, "LoppsaldoBPK"}, {2, "VPLoppSaldoBPK"}}, {{1, "1200"}}}});
    p.algus = QDate(2025, 1, 1);
    p.lopp = QDate(2025, 12, 31);
    p.vordlus = true;
    p.vAlgus = QDate(2026, 1, 1);
    p.vLopp = QDate(2026, 12, 31);
    zq::db::TransactionScope scope(*journal.tr);
    zq::db::Query q(*journal.tr);
    ASSERT_TRUE(calc->Calculate(q, p));
    line = calc->calcLine(0);
    EXPECT_TRUE(q.sql().contains(QStringLiteral("KANDE_KUUP <= :VPER_LOPP")));
    EXPECT_TRUE(q.sql().contains(QStringLiteral(":PER_LOPP_1")));
    EXPECT_DOUBLE_EQ(line->values.sum(1), 1000.0);
    EXPECT_DOUBLE_EQ(line->values.sum(2), 1090.0);
}

// The 1 090 of account 1200 consists of 1 000 under contract 12 and 90 without a contract. The
// flag drops the line's filter for contract 12; if both conditions applied, no row could match.
TEST_F(CalcSums, OnlyUnsetContractReplacesTheLineFilter) {
    CalcRunParams p;
    p.ainultMaaramataLeping = true;
    TCalcAruMasterRida* line = run({{1, "LoppsaldoBPK"}}, {{1, "1200"}, {4, "12"}}, false, p);
    EXPECT_TRUE(query->sql().contains(QStringLiteral("AND LEPING_ID IS NULL")));
    EXPECT_FALSE(query->sql().contains(QStringLiteral("AND (LEPING_ID")));
    EXPECT_DOUBLE_EQ(line->values.sum(1), 90.0);

    // A start without an end selects just that contract, leaving out the 90.
    CalcRunParams single;
    single.lepingAlates = QStringLiteral("12");
    line = run({{1, "LoppsaldoBPK"}}, {{1, "1200"}}, false, single);
    EXPECT_DOUBLE_EQ(line->values.sum(1), 1000.0);
}

// Stored filter texts with quotes never change the statement: they are
// bound, and a quoted text literal matches by its value.
TEST_F(CalcSums, FiltersWithQuotesAreBound) {
    TCalcAruMasterRida* line = run({{1, "LoppsaldoBPK"}}, {{7, "'O''Brien'"}});
    EXPECT_DOUBLE_EQ(line->values.sum(1), 0.0); // debit 500 and credit 500 of the same entry
    EXPECT_FALSE(query->sql().contains(QStringLiteral("Brien")));
    // The zero above would also come from a filter that matches nothing. Taking only the debit
    // side on account 1210 shows that the entry is found.
    line = run({{1, "DPerBPK"}}, {{1, "1210"}, {7, "'O''Brien'"}});
    EXPECT_DOUBLE_EQ(line->values.sum(1), 500.0);

    // This text isn't one quoted literal, so it is bound whole as a single account number, which
    // no account has.
    line = run({{1, "LoppsaldoBPK"}}, {{1, "1200' OR '1'='1"}});
    EXPECT_DOUBLE_EQ(line->values.sum(1), 0.0);
    EXPECT_FALSE(query->sql().contains(QStringLiteral("OR '1'")));
}

// Parameters are numbered from the counter, starting at P1. The type follows the literal: 'O''B'
// has three characters once the doubled quote is undone, hence VARCHAR(3); -5 is bound with its
// sign as BIGINT; 7.25 has two decimals, hence NUMERIC(18,2).
TEST(SqlBinding, LiteralsBecomeParameters) {
    QVariantMap params;
    int counter = 0;
    const QString sql =
        bindSqlLiterals(QStringLiteral("KONTO_NR = 'O''B' OR ALLKONTO_NR BETWEEN -5 AND 7.25"),
                        QStringLiteral("P"), counter, params);
    EXPECT_EQ(sql, QStringLiteral(
                       "KONTO_NR = CAST(:P1 AS VARCHAR(3)) OR ALLKONTO_NR BETWEEN CAST(:P2 AS BIGINT) AND "
                       "CAST(:P3 AS NUMERIC(18,2))"));
    EXPECT_EQ(params.value(QStringLiteral("P1")).toString(), QStringLiteral("O'B"));
    EXPECT_EQ(params.value(QStringLiteral("P2")).toLongLong(), -5);
    EXPECT_EQ(sqlLiteralValue(QStringLiteral("'it''s'")), QStringLiteral("it's"));
    // A single quote inside means this isn't a valid literal, so the text comes back unchanged,
    // outer quotes included.
    EXPECT_EQ(sqlLiteralValue(QStringLiteral("'a'b'")), QStringLiteral("'a'b'"));
    EXPECT_EQ(sqlLiteralValue(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
} // namespace zq::test
