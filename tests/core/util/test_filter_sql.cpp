/*
 * Checks how typed filter text, dates, numbers, ranges and order options become SQL text. Rows of
 * filter text run through two parameterised tests, one comparing the condition and the other the
 * error message. Each accepted condition in those rows is also stripped of its quoted literals, to
 * show that typed text stands nowhere else. A further test runs numeric conditions against an
 * embedded Firebird table and counts the rows found; the remaining tests need no database. Results
 * are compared character for character, so a changed space or parenthesis in the converter fails
 * here.
 */
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

using namespace zq::util;

namespace {

// Decodes UTF-8 explicitly, so that a table can hold plain char pointers and still compare equal
// to the converter's QString.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using zq::test::ErrorOf;

// What is left of a condition once its quoted literals are taken out may only
// be the column, the keywords, checked numbers and the signs the converter
// writes. Anything else means typed text reached the statement.
bool onlyLiteralsCarryText(const QString& sql) {
    // A doubled quote is read as part of the literal, as SQL reads it, so 'O''Brien' is taken out
    // whole and leaves a single mark.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    // Anchored at both ends, so one foreign character fails the whole text. The pieces may come in
    // any order: grammar is not judged here. Numbers must be plain decimals, so 1e3 would fail and
    // has to be written as 1000. An empty condition passes. The last alternative is the mark that
    // stands for a removed literal.
    static const QRegularExpression shape(
        QStringLiteral("^(?:\\s|\\bC\\b|\\bBETWEEN\\b|\\bAND\\b|\\bOR\\b|\\bNOT\\b|\\bIN\\b|[+-]?(?:\\d+\\.?"
                       "\\d*|\\.\\d+)|<>|<=|>="
                       "|<|>|=|\\(|\\)|,|\\x{1})*$"));
    QString rest = sql;
    // A control character takes the place of each literal, so C = 'A' OR C = 'B' becomes two
    // comparisons with a mark. Using a character that no table row types keeps the mark from being
    // confused with input.
    rest.replace(literal, QStringLiteral("\x01"));
    // A quote still present here belongs to no complete literal, which means that a literal was
    // left open or ended early.
    return !rest.contains(u'\'') && shape.match(rest).hasMatch();
}

// One accepted input. The first four fields go to FilterExprToSql and sql is the exact text
// expected back. With keep false the blanks inside a value are dropped ('AB' from A B); with keep
// true they stay, while those at its ends still go.
struct Conv {
    const char* text;
    bool quote;
    int kind;
    bool keep;
    const char* sql;
};

// GoogleTest prints a failing parameter through this operator. The expected SQL is left out
// because the failed comparison shows it anyway.
std::ostream& operator<<(std::ostream& os, const Conv& c) {
    return os << "'" << c.text << "' quote=" << c.quote << " kind=" << c.kind << " keep=" << c.keep;
}

// Holds no state. The name ties the test body to the tables instantiated below, each of which has
// its own prefix, so a new table needs a prefix not yet used with this class.
class Converts : public ::testing::TestWithParam<Conv> {};

// Two independent checks: the exact text, and the shape of what lies outside literals. The second
// also catches a table row whose expected SQL was itself written with typed text in the open.
TEST_P(Converts, ToTheExpectedCondition) {
    const Conv& c = GetParam();
    // The column has to be C, because the shape check admits no other name outside a literal.
    const QString sql = FilterExprToSql(U(c.text), QStringLiteral("C"), c.quote, c.kind, c.keep);
    EXPECT_EQ(sql, U(c.sql));
    EXPECT_TRUE(onlyLiteralsCarryText(sql)) << sql.toStdString();
}

// Parts split at semicolons are joined with OR, while exclusions are gathered and joined with AND.
// AND binds tighter than OR in SQL, so 1;2;<>3;<>4 needs its parentheses: without them C = 1 would
// escape the exclusions. Empty parts are skipped, one exclusion gives <> and several give NOT IN,
// and repeated values are not merged (+7 and 007 both give C = 7).
INSTANTIATE_TEST_SUITE_P(
    Syntax, Converts,
    ::testing::Values(
        Conv{"", false, 1, false, ""}, Conv{"   ", false, 1, false, ""}, Conv{"5", false, 1, false, "C = 5"},
        Conv{"5;7", false, 1, false, "C = 5 OR C = 7"}, Conv{"1;;2;", false, 1, false, "C = 1 OR C = 2"},
        Conv{"1..5", false, 1, false, "C BETWEEN 1 AND 5"}, Conv{"1^5", false, 1, false, "C BETWEEN 1 AND 5"},
        Conv{" 1 .. 5 ", false, 1, false, "C BETWEEN 1 AND 5"}, Conv{">5", false, 1, false, "C >5"},
        Conv{">=5", false, 1, false, "C >=5"}, Conv{"<5", false, 1, false, "C <5"},
        Conv{"<=5", false, 1, false, "C <=5"}, Conv{"=5", false, 1, false, "C =5"},
        Conv{"<>5", false, 1, false, "C <> 5"}, Conv{"<>5;<>7;<>9", false, 1, false, "C NOT IN (5,7,9)"},
        Conv{"1..3;<>2", false, 1, false, "(C BETWEEN 1 AND 3) AND C <> 2"},
        Conv{"1;2;<>3;<>4", false, 1, false, "(C = 1 OR C = 2) AND C NOT IN (3,4)"},
        Conv{">10;<>15", false, 1, false, "(C >10) AND C <> 15"},
        Conv{"-3;+7;007", false, 1, false, "C = -3 OR C = 7 OR C = 7"},
        Conv{"10..20", true, 1, false, "C BETWEEN '10' AND '20'"}));

// The kind decides how a value is read and written. Kind 2 turns 1/1/24 into 01.01.2024, kind 3
// fills 8:5 up to 08:05:00, kind 4 adds midnight to a bare date, and kind 5 takes a decimal comma
// and an apostrophe between thousands. Kinds 2, 3, 4 and 10 are quoted even with quote false. A
// single dot never splits a range, so 1.2.2024 stays one value.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Converts,
    ::testing::Values(
        Conv{"12.5", false, 0, false, "C = 12.5"}, Conv{"-3", false, 0, false, "C = -3"},
        Conv{"A..K", true, 0, false, "C BETWEEN 'A' AND 'K'"},
        Conv{"O'Brien", true, 0, false, "C = 'O''Brien'"}, Conv{"A B", true, 0, false, "C = 'AB'"},
        Conv{"A B", true, 0, true, "C = 'A B'"},
        Conv{" A B ; > C D ", true, 0, true, "C = 'A B' OR C >'C D'"},
        Conv{"1.2.2024", false, 2, false, "C = '01.02.2024'"},
        Conv{"1/1/24..31-1-2024", true, 2, false, "C BETWEEN '01.01.2024' AND '31.01.2024'"},
        Conv{">=1.2.2024", false, 2, false, "C >='01.02.2024'"},
        Conv{"8:5", false, 3, false, "C = '08:05:00'"}, Conv{"<23.59.30", false, 3, false, "C <'23:59:30'"},
        Conv{"1.2.2024 8:30", false, 4, true, "C = '01.02.2024 08:30:00'"},
        Conv{"1.2.2024", false, 4, false, "C = '01.02.2024 00:00:00'"},
        Conv{"1,5", false, 5, false, "C = 1.5"}, Conv{"-2.25", false, 5, false, "C = -2.25"},
        Conv{"1'000,50", false, 5, false, "C = 1000.5"}, Conv{"1e3", false, 5, false, "C = 1000"},
        Conv{"0,1..0,9", true, 5, false, "C BETWEEN '0.1' AND '0.9'"},
        Conv{"1000", false, 10, false, "C = '1000'"},
        Conv{"1000..1999;<>1500", false, 10, false, "(C BETWEEN '1000' AND '1999') AND C <> '1500'"}));

// Numbers of more than 18 digits lose the zeros that do not count, so that
// Firebird can read them; shorter ones stay as typed.
INSTANTIATE_TEST_SUITE_P(
    LongNumbers, Converts,
    ::testing::Values(Conv{"007", false, 0, false, "C = 007"},
                      Conv{"1.50000000000000000000", false, 0, false, "C = 1.5"},
                      Conv{"00000000000000000000007", false, 0, false, "C = 7"},
                      Conv{"-0000000000000000000.5", false, 0, false, "C = -0.5"},
                      Conv{"0.0000000000000000000", false, 0, false, "C = 0"},
                      Conv{"9223372036854775807", false, 0, false, "C = 9223372036854775807"},
                      Conv{"922337203685477580.7", false, 0, false, "C = 922337203685477580.7"},
                      Conv{"0.000000000000000001", false, 0, false, "C = 0.000000000000000001"},
                      Conv{"1,50000000000000000000", false, 5, false, "C = 1.5"},
                      Conv{"1,50000000000000000000", true, 5, false, "C = '1.5'"}));

// Typed or stored text that tries to change the statement: refused, or
// written as a literal that cannot end early.
INSTANTIATE_TEST_SUITE_P(Injection, Converts,
                         ::testing::Values(Conv{"1;DROP TABLE X", true, 0, false,
                                                "C = '1' OR C = 'DROPTABLEX'"},
                                           Conv{"' OR ''='", true, 0, false, "C = '''OR''''='''"},
                                           Conv{"' OR ''='", true, 0, true, "C = ''' OR ''''='''"},
                                           Conv{"1)OR(1=1", true, 0, false, "C = '1)OR(1=1'"},
                                           Conv{"x'..y", false, 10, false, "C BETWEEN 'x''' AND 'y'"},
                                           Conv{"<>'--", true, 0, false, "C <> '''--'"},
                                           Conv{"a'); DELETE FROM T; --", false, 10, true,
                                                "C = 'a'')' OR C = 'DELETE FROM T' OR C = '--'"}));

// One rejected input. The fields match those of Conv, except that the last is the full error text,
// in Estonian, which the user would see.
struct Refusal {
    const char* text;
    bool quote;
    int kind;
    bool keep;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    return os << "'" << r.text << "' quote=" << r.quote << " kind=" << r.kind << " keep=" << r.keep;
}

// A class apart from Converts, so that rejected rows run a body that expects an error instead of a
// condition.
class Refuses : public ::testing::TestWithParam<Refusal> {};

// The whole message is compared, so a row with several bad parts also fixes the order of the
// messages and the line break between them.
TEST_P(Refuses, WithTheCollectedMessages) {
    const Refusal& r = GetParam();
    EXPECT_EQ(ErrorOf([&] { FilterExprToSql(U(r.text), QStringLiteral("C"), r.quote, r.kind, r.keep); }),
              r.message);
}

// Covers a range with one end missing, three range ends, an operator without a value, and an
// operator in front of a range. The last row has two malformed parts but expects the message once.
INSTANTIATE_TEST_SUITE_P(Malformed, Refuses,
                         ::testing::Values(Refusal{"5..", false, 1, false, "vigane avaldis"},
                                           Refusal{"..5", false, 1, false, "vigane avaldis"},
                                           Refusal{"1..2..3", false, 1, false, "vigane avaldis"},
                                           Refusal{">", false, 1, false, "vigane avaldis"},
                                           Refusal{"<>", true, 0, false, "vigane avaldis"},
                                           Refusal{">1..5", false, 1, false, "vigane avaldis"},
                                           Refusal{"<>1..5", false, 1, false, "vigane avaldis"},
                                           Refusal{"5..;..7", false, 1, false, "vigane avaldis"}));

// Wrong values are collected, not stopped at the first: abc;1;x names abc and x, and the valid 1
// between them adds nothing. A malformed part adds its message after those of the values. The
// twenty nines are a well-formed integer, refused because they exceed 64 bits.
INSTANTIATE_TEST_SUITE_P(
    WrongKind, Refuses,
    ::testing::Values(
        Refusal{"abc", false, 1, false, "VIGA: 'abc' ei ole sobiv täisarvu formaat"},
        Refusal{"1.5", false, 1, false, "VIGA: '1.5' ei ole sobiv täisarvu formaat"},
        Refusal{"99999999999999999999", false, 1, false,
                "VIGA: '99999999999999999999' ei ole sobiv täisarvu formaat"},
        Refusal{"abc;1;x", true, 1, false,
                "VIGA: 'abc' ei ole sobiv täisarvu formaat\nVIGA: 'x' ei ole sobiv täisarvu formaat"},
        Refusal{"32.1.2024", false, 2, false, "VIGA: '32.1.2024' ei ole sobiv kuupäeva formaat"},
        Refusal{"25:00", false, 3, false, "VIGA: '25:00' ei ole sobiv kellaaja formaat"},
        Refusal{"1.2.2024 25:00", false, 4, true,
                "VIGA: '1.2.2024 25:00' ei ole sobiv kuupäeva/kellaaja formaat"},
        Refusal{"1,2,3", false, 5, false, "VIGA: '1,2,3' ei ole sobiv reaalarvu formaat"},
        Refusal{"abc;..5", false, 1, false, "VIGA: 'abc' ei ole sobiv täisarvu formaat\nvigane avaldis"}));

// Numbers that Firebird has no exact literal for would fail the statement.
INSTANTIATE_TEST_SUITE_P(
    TooLongNumbers, Refuses,
    ::testing::Values(Refusal{"99999999999999999999", false, 0, false, "vigane avaldis"},
                      Refusal{"9223372036854775808", false, 0, false, "vigane avaldis"},
                      Refusal{"-9223372036854775808", false, 0, false, "vigane avaldis"},
                      Refusal{"1.0000000000000000001", false, 0, false, "vigane avaldis"},
                      Refusal{"0.0000000000000000001", false, 0, false, "vigane avaldis"},
                      Refusal{"<99999999999999999999", false, 0, false, "vigane avaldis"},
                      Refusal{"1..99999999999999999999", false, 0, false, "vigane avaldis"},
                      Refusal{"1;<>99999999999999999999", false, 0, false, "vigane avaldis"},
                      Refusal{"99999999999999999999", false, 5, false,
                              "VIGA: '99999999999999999999' ei ole sobiv reaalarvu formaat"},
                      Refusal{"99999999999999999999", true, 5, false,
                              "VIGA: '99999999999999999999' ei ole sobiv reaalarvu formaat"},
                      Refusal{"1e25", false, 5, false, "VIGA: '1e25' ei ole sobiv reaalarvu formaat"},
                      Refusal{"1e400", false, 5, false, "VIGA: '1e400' ei ole sobiv reaalarvu formaat"}));

// Unquoted values must be numbers, whatever kind the caller passes.
INSTANTIATE_TEST_SUITE_P(
    Injection, Refuses,
    ::testing::Values(Refusal{"1)OR(1=1", false, 0, false, "vigane avaldis"},
                      Refusal{"1)OR(1=1", false, 1, false, "VIGA: '1)OR(1=1' ei ole sobiv täisarvu formaat"},
                      Refusal{"1;DROP TABLE X", false, 0, false, "vigane avaldis"},
                      Refusal{"' OR ''='", false, 0, false, "vigane avaldis"},
                      Refusal{"1 OR 1=1", false, 0, true, "vigane avaldis"},
                      Refusal{"5 OR 1=1", false, 5, false, "VIGA: '5OR1=1' ei ole sobiv reaalarvu formaat"},
                      Refusal{">0 OR 1=1", false, 1, true, "VIGA: '0 OR 1=1' ei ole sobiv täisarvu formaat"},
                      Refusal{"1--", false, 0, false, "vigane avaldis"},
                      Refusal{"1/**/", false, 0, false, "vigane avaldis"},
                      Refusal{"0x1F", false, 0, false, "vigane avaldis"},
                      Refusal{"1.2.2024')--", false, 2, false,
                              "VIGA: '1.2.2024')--' ei ole sobiv kuupäeva formaat"}));

// Every number the converter writes is one the embedded Firebird reads in
// a statement, and finds the rows by; the numbers it has no literal for are
// refused before a statement is built.
TEST(FilterExprToSql, FirebirdReadsEveryNumberWritten) {
    // Declared before the database, so it is destroyed after it; the folder must outlast the
    // database created with it.
    zq::test::TempFolder folder;
    zq::db::Database db = zq::test::createEmbedded(folder);
    // Each statement gets a transaction of its own and commits it. Firebird makes a new table
    // usable only once the CREATE is committed, so the inserts could not share its transaction.
    auto run = [&](const QString& sql) {
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, sql);
        q.execute();
        // Read before the commit, while the query's transaction is still open. CREATE and INSERT
        // return no columns and give an invalid QVariant.
        const QVariant first = q.fieldCount() > 0 ? q.value(0) : QVariant();
        tr.commit();
        return first;
    };
    // BIGINT takes the largest 64-bit value, and the two decimals of N let 1.5 be found by
    // equality.
    run(QStringLiteral("CREATE TABLE T (I BIGINT, N NUMERIC(18,2))"));
    // The counts in the table below rest on exactly these three rows: (1, 1.5), (7, 7) and
    // (9223372036854775807, 0). Another row means counting again.
    run(QStringLiteral("INSERT INTO T VALUES (1, 1.5)"));
    run(QStringLiteral("INSERT INTO T VALUES (7, 7)"));
    run(QStringLiteral("INSERT INTO T VALUES (9223372036854775807, 0)"));
    struct Case {
        const char* column;
        const char* text;
        int kind;
        int rows; // -1: refused
    };
    // Examples of the counts: 1..7 with leading zeros finds I = 1 and 7, so 2. 0..7 on N finds 0,
    // 1.5 and 7, so 3. The tiny fraction with <>7 asks for a value no row has, so 0. 1e15;15e-1
    // finds only the 1.5, so 1.
    const Case cases[] = {
        {"I", "99999999999999999999", fvkNone, -1},
        {"I", "99999999999999999999", fvkInteger, -1},
        {"I", "9223372036854775808", fvkNone, -1},
        {"I", "9223372036854775807", fvkNone, 1},
        {"I", "00000000000000000000007;-9223372036854775807", fvkNone, 1},
        {"N", "1.50000000000000000000", fvkNone, 1},
        {"N", "1,50000000000000000000", fvkReal, 1},
        {"N", "<99999999999999999999", fvkNone, -1},
        {"I", "1..000000000000000000000000007", fvkNone, 2},
        {"N", "0..7.000000000000000000000", fvkNone, 3},
        {"N", "1.0000000000000000001", fvkNone, -1},
        {"N", "0.000000000000000001;<>7", fvkNone, 0},
        {"N", "1e15;15e-1", fvkReal, 1},
        {"N", "1e25", fvkReal, -1},
    };
    for (const Case& c : cases) {
        QString condition;
        try {
            // Quoting is off, so the numbers stand bare in the statement and Firebird itself has
            // to parse them as literals.
            condition = FilterExprToSql(U(c.text), U(c.column), false, c.kind);
        } catch (const EZQError&) {
            // A refusal is right only in rows marked -1. There is no condition to run then, so the
            // loop goes on to the next row.
            EXPECT_EQ(c.rows, -1) << c.text;
            continue;
        }
        // Reached when the converter accepted the text. The message shows the condition it gave,
        // which is what one needs to see when a refusal was expected.
        EXPECT_NE(c.rows, -1) << c.text << " gave " << condition.toStdString();
        // The condition stands alone behind WHERE. Joined to another with AND, one such as I = 7
        // OR I = -9223372036854775807 would need parentheses around it.
        EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM T WHERE ") + condition).toInt(), c.rows) << c.text;
    }
}

TEST(FilterExprToSql, OtherFormsGiveTheSameCondition) {
    // The old content shows that the output parameter is replaced, not appended to. In this form
    // the filter text comes before the column, as in the others, but after the output.
    QString out = QStringLiteral("stale");
    FilterExprToSql(out, QStringLiteral("1..5"), QStringLiteral("ID"), false, 1);
    EXPECT_EQ(out, QStringLiteral("ID BETWEEN 1 AND 5"));
    // The third argument is an int here and a bool in the next check. C++ converts either into the
    // other without a word, so keep the types as written.
    EXPECT_EQ(FilterExprToSql(QStringLiteral("1000;2000"), QStringLiteral("KONTO_NR"), 10),
              QStringLiteral("KONTO_NR = '1000' OR KONTO_NR = '2000'"));
    EXPECT_EQ(FilterExprToSql(QStringLiteral("A"), QStringLiteral("KOOD"), true),
              QStringLiteral("KOOD = 'A'"));
}

// The two answers are independent. Letters with a semicolon have operators but are not numeric,
// and empty text is numeric without operators. A single dot or a hyphen between digits is neither
// a number nor an operator here: 1.5 and 1-2 fail both tests, while 1..5 passes both.
TEST(FilterExpr, NumericAndOperatorTests) {
    struct Case {
        const char* text;
        bool numeric;
        bool operators;
    };
    const Case cases[] = {
        {"1..5;7", true, true}, {"> 5", true, true},   {"<>3", true, true},   {"1^5", true, true},
        {"123", true, false},   {"1.5", false, false}, {"1-2", false, false}, {"abc", false, false},
        {"a;b", false, true},   {"", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumericFilterExpr(U(c.text)), c.numeric) << c.text;
        EXPECT_EQ(HasFilterOperators(U(c.text)), c.operators) << c.text;
    }
}

TEST(SqlText, DatesAndNumbers) {
    const QDate d(2024, 2, 1);
    // The literal form brings its own quotes and the text form does not, so a caller adding quotes
    // must take the latter. A null date gives an empty string in both.
    EXPECT_EQ(DateToSqlLiteral(d), QStringLiteral("'01.02.2024'"));
    EXPECT_EQ(DateToSqlLiteral(QDate()), QString());
    EXPECT_EQ(DateToSqlText(d), QStringLiteral("01.02.2024"));
    EXPECT_EQ(DateToSqlText(QDate(1700, 1, 1)), QStringLiteral("01.01.1700"));
    EXPECT_EQ(DateToSqlText(QDate()), QString());
    // With the flag set, a null date becomes this fixed day instead of empty text.
    EXPECT_EQ(DateToSqlText(QDate(), true), QStringLiteral("31.12.1899"));
    EXPECT_EQ(StrDateToSqlText(QStringLiteral("1-2-2024")), QStringLiteral("01.02.2024"));
    EXPECT_EQ(StrDateToSqlText(QString()), QString());
    // The day must exist in the calendar, not just look like a date. The message has no VIGA
    // prefix here, unlike the one from the filter converter.
    EXPECT_EQ(ErrorOf([] { StrDateToSqlText(QStringLiteral("31.2.2024")); }),
              "'31.2.2024' ei ole sobiv kuupäeva formaat");
    EXPECT_EQ(sqlQuoteText(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// The ninth decimal is rounded away: 0.123456789 ends in 79. Zeros at the end of the fraction go,
// but those of 100 stay. A negative value that rounds to nothing gives 0 and not -0, while
// -0.00000001 is just large enough to keep its sign.
TEST(SqlText, FloatToSqlTextUsesAtMostEightDecimals) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.0, "-2"},
        {100.0, "100"},
        {1e-9, "0"},
        {-1e-9, "0"},
        {0.123456789, "0.12345679"},
        {1234567.25, "1234567.25"},
        {-0.00000001, "-0.00000001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToSqlText(value), U(text)) << value;
    // NaN has no SQL number to stand for it, so it must raise an error and not reach a statement
    // as text.
    EXPECT_THROW(FloatToSqlText(std::numeric_limits<double>::quiet_NaN()), EZQError);
}

// Equal ends shrink to one equality, and a null end leaves its side open. With both ends null the
// flag decides: true asks for IS NOT NULL, false gives no condition at all, so the caller must be
// ready for an empty string.
TEST(SqlText, DateRangeConditions) {
    const QDate s(2024, 1, 1), e(2024, 1, 31);
    EXPECT_EQ(DateRangeToSql("D", false, s, e), QStringLiteral("D BETWEEN '01.01.2024' AND '31.01.2024'"));
    EXPECT_EQ(DateRangeToSql("D", false, s, s), QStringLiteral("D='01.01.2024'"));
    EXPECT_EQ(DateRangeToSql("D", false, s, QDate()), QStringLiteral("D>='01.01.2024'"));
    EXPECT_EQ(DateRangeToSql("D", true, QDate(), e), QStringLiteral("D<='31.01.2024'"));
    EXPECT_EQ(DateRangeToSql("D", true, QDate(), QDate()), QStringLiteral("D IS NOT NULL"));
    EXPECT_EQ(DateRangeToSql("D", false, QDate(), QDate()), QString());
    EXPECT_EQ(DateRangeToSql("D", QDate(), QDate()), QString());
    // The form without the flag behaves as if it were false, here and for the two null dates
    // above.
    EXPECT_EQ(DateRangeToSql("D", s, e), DateRangeToSql("D", false, s, e));
}

// Two intervals overlap when each starts no later than the other ends, hence the crossed pairs: E
// against the range start and S against its end. A column that may be NULL counts as open on that
// side. It needs its own IS NULL test, because a comparison with NULL is never true and would drop
// a row still in force.
TEST(SqlText, IntervalOverlapConditions) {
    const QDate f(2024, 1, 1), t(2024, 1, 31);
    struct Case {
        bool startNeverNull, endNeverNull;
        QDate from, to;
        const char* sql;
    };
    // A null range end removes its half of the condition, and two null ends leave an empty string.
    // The first two cases come without outer parentheses, so a caller who adds an OR has to supply
    // them.
    const Case cases[] = {
        {true, true, f, t, "E >= '01.01.2024' AND S <= '31.01.2024'"},
        {true, false, f, t, "(E IS NULL OR E >= '01.01.2024') AND S <= '31.01.2024'"},
        {false, false, f, t, "((E IS NULL OR E >= '01.01.2024') AND (S IS NULL OR S <= '31.01.2024'))"},
        {false, false, f, QDate(), "(E IS NULL OR E >= '01.01.2024')"},
        {true, false, QDate(), t, "S <= '31.01.2024'"},
        {false, false, QDate(), QDate(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateSpanOverlapToSql("S", "E", c.startNeverNull, c.endNeverNull, c.from, c.to), U(c.sql));
        EXPECT_EQ(ValidityOverlapSql("S", "E", c.startNeverNull, c.endNeverNull, c.from, c.to), U(c.sql));
        // The range end comes first here.
        EXPECT_EQ(IntervalOverlapSql("S", "E", c.startNeverNull, c.endNeverNull, c.to, c.from), U(c.sql));
    }
}

TEST(SqlText, RangeConditionChecksUnquotedIdentifiers) {
    // The prefix is both input and output: it opens the condition and is then changed for the next
    // one, so a chain of calls builds WHERE ... AND ... from a single variable.
    QString prefix = QStringLiteral(" WHERE");
    EXPECT_EQ(MakeRangeCondition("ID", "1", "5", false, prefix, true),
              QStringLiteral(" WHERE (ID >= 1 AND ID <= 5)"));
    EXPECT_EQ(prefix, QStringLiteral(" AND "));
    // Two blanks are right here: one ends the new prefix and one is put before the parenthesis. A
    // missing upper bound means equality with the lower one, not an open range.
    EXPECT_EQ(MakeRangeCondition("ID", "3", "", false, prefix, false), QStringLiteral(" AND  (ID = 3)"));
    // A missing lower bound does leave the range open below. Blanks around the number are trimmed.
    EXPECT_EQ(MakeRangeCondition("ID", "", " 9 ", false, prefix, false), QStringLiteral(" AND  (ID <= 9)"));
    QString untouched = QStringLiteral(" WHERE");
    // With no bounds there is no condition, so the prefix must stay as it was even though the last
    // argument is true. Otherwise the next condition would begin with AND and no WHERE before it.
    EXPECT_EQ(MakeRangeCondition("ID", "", "", false, untouched, true), QString());
    EXPECT_EQ(untouched, QStringLiteral(" WHERE"));
    // The last argument is false, so the prefix is used but not moved on; the final check of this
    // test relies on that.
    EXPECT_EQ(MakeRangeCondition("KOOD", "A'B", "C", true, untouched, false),
              QStringLiteral(" WHERE (KOOD >= 'A''B' AND KOOD <= 'C')"));
    // Unquoted bounds must be whole numbers, as nothing else would keep typed text out of the
    // statement. Both bounds are checked: the next call has a valid lower one and fails on the
    // upper.
    EXPECT_EQ(ErrorOf([&] { MakeRangeCondition("ID", "1 OR 1=1", "", false, untouched, true); }),
              "Sobimatu väärtus täisarvule: 1 OR 1=1");
    EXPECT_EQ(ErrorOf([&] { MakeRangeCondition("ID", "1", "5)--", false, untouched, true); }),
              "Sobimatu väärtus täisarvule: 5)--");
    // The two failed calls asked for the prefix to be moved on, yet it is unchanged, so a caller
    // can catch the error and go on with the same variable.
    EXPECT_EQ(untouched, QStringLiteral(" WHERE"));
}

TEST(OrderOptions, DeliveriesAndFollowers) {
    // Tries every pair from 0 to 25, so a pair accepted by mistake is found as well as one that is
    // missing.
    for (int base = 0; base <= 25; ++base) {
        for (int next = 0; next <= 25; ++next) {
            const bool delivery =
                (base == 1 && (next == 2 || next == 5)) || (base == 3 && (next == 4 || next == 6));
            EXPECT_EQ(IsTellOptDelivery(base, next), delivery) << base << "->" << next;
        }
    }
    // The order of the entries does not matter, but each must be listed once, because their number
    // is compared below.
    const std::pair<int, int> followers[] = {{5, 7},  {5, 19},  {5, 22},  {6, 11},  {6, 20}, {7, 8},
                                             {9, 10}, {17, 10}, {11, 12}, {13, 14}, {18, 14}};
    int count = 0;
    for (int base = 0; base <= 25; ++base)
        for (int next = 0; next <= 25; ++next)
            if (IsTellOptFollower(base, next)) {
                ++count;
                // Shows only that an accepted pair is in the list. A listed pair that is refused
                // goes unnoticed here and is caught by the count.
                EXPECT_NE(std::find(std::begin(followers), std::end(followers), std::make_pair(base, next)),
                          std::end(followers))
                    << base << "->" << next;
            }
    // Each pair is visited once, so 11 accepted pairs, all of them listed, mean that the whole
    // list was accepted. Adding a follower means changing both the list and this number.
    EXPECT_EQ(count, 11);
    // The SQL list has to agree with IsTellOptDelivery: the grid above accepts 2 and 5 after 1,
    // and 4 and 6 after 3. An option with no deliveries gives empty text, not an empty IN list,
    // which SQL would reject.
    EXPECT_EQ(GetTellOptDeliverySql(1), QStringLiteral(" IN(2,5)"));
    EXPECT_EQ(GetTellOptDeliverySql(3), QStringLiteral(" IN(4,6)"));
    EXPECT_EQ(GetTellOptDeliverySql(2), QString());
    // The chain form includes the base option itself, so 1 gives 1, 2 and 5. Zero stands for both
    // chains together, and an option that starts no chain, such as 5, gives empty text.
    EXPECT_EQ(GetTellOptChainSql(0), QStringLiteral(" IN(1,2,3,4,5,6)"));
    EXPECT_EQ(GetTellOptChainSql(1), QStringLiteral(" IN(1,2,5)"));
    EXPECT_EQ(GetTellOptChainSql(3), QStringLiteral(" IN(3,4,6)"));
    EXPECT_EQ(GetTellOptChainSql(5), QString());
}

} // namespace
