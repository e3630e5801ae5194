/*
 * Takes report expressions from text to value: parsing, evaluation against a fixed set of fields
 * and variables, aggregates collected row by row, registered functions and the bound on nesting.
 * Results are turned into strings with a prefix for their type, so a case pins down the kind of a
 * value as well as its amount. Parsing happens in the constructor and field lookup in evaluate(),
 * and the error tests keep these two stages apart. Aggregates also need one accumulate() per row
 * before evaluate().
 */
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "ui/report/expression.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace zq::util;

using namespace zq::report;
using zq::Decimal;

namespace {

// Fields of two sources and the report variables, as the engine offers them.
class FakeContext : public ExpressionContext {
public:
    // Keys are in upper case because field() upper-cases what it is asked for. TUHI exists with a
    // null value, which is different from an unknown field. The map is public so that a test can
    // change a value between rows.
    QHash<QString, QVariant> fields{
        {QStringLiteral("D_SUM"), Decimal(12345, 2).toVariant()}, // 123.45
        {QStringLiteral("K_SUM"), Decimal(-500, 2).toVariant()},  // -5.00
        {QStringLiteral("KOGUS"), qlonglong(3)},
        {QStringLiteral("NIMI"), QStringLiteral("Õun")},
        {QStringLiteral("HIND"), 2.5},
        {QStringLiteral("TUHI"), QVariant()},
        {QStringLiteral("QUKANDED.D_SUM"), Decimal(100, 2).toVariant()},
    };
    int page = 4;

    QVariant field(const QString& qualifier, const QString& name) const override {
        // quKanded.D_SUM is looked up as QUKANDED.D_SUM and a plain D_SUM as D_SUM, so the two
        // give different amounts, 1.00 and 123.45.
        const QString key = (qualifier.isEmpty() ? QString() : qualifier.toUpper() + u'.') + name.toUpper();
        if (!fields.contains(key))
            throw EZQError(QStringLiteral("Tundmatu väli: ") + key);
        return fields.value(key);
    }
    // An empty optional means the name is no variable, which leaves it to be looked up as a field;
    // returning a null value instead would make it a variable without a value.
    std::optional<QVariant> variable(const QString& name) const override {
        if (name == QLatin1String("PAGENUMBER"))
            return page;
        if (name == QLatin1String("REPORTTITLE"))
            return QStringLiteral("Käibmik");
        if (name == QLatin1String("COLUMNNUMBER"))
            return 1;
        return std::nullopt;
    }
};

// Integers of either width share the prefix int:, so an int page number and a qlonglong field
// compare alike. Ten significant digits hide the rounding noise of doubles. Null is tested before
// the fallback to text, which would otherwise show it as an empty string.
QString text(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Decimal>())
        return QStringLiteral("dec:") + v.value<Decimal>().toString();
    if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int)
        return QStringLiteral("int:") + v.toString();
    if (v.userType() == QMetaType::Double)
        return QStringLiteral("dbl:") + QString::number(v.toDouble(), 'g', 10);
    if (v.userType() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull())
        return QStringLiteral("null");
    return QStringLiteral("str:") + v.toString();
}

struct EvalCase {
    const char* expression;
    const char* expected;
};

class ExpressionEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(ExpressionEval, GivesValueOfItsKind) {
    FakeContext ctx;
    const EvalCase& c = GetParam();
    // The left side is a std::string, so the expected characters are compared by content and not
    // by pointer.
    EXPECT_EQ(text(Expression(QString::fromUtf8(c.expression)).evaluate(ctx)).toStdString(), c.expected)
        << c.expression;
}

// Some pairs show where the kind changes: 123.45 * 3 stays the decimal 370.35, but 7 / 2 gives a
// double although both sides are integers. An amount joined to a text gets a decimal comma, while
// the dec: form above prints a point. Null counts as 0 in an addition, yet makes a product null
// and a condition false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionEval,
    ::testing::Values(
        // Exact decimals stay exact; integers stay integers; doubles spread.
        EvalCase{"D_SUM + K_SUM", "dec:118.45"}, EvalCase{"D_SUM * KOGUS", "dec:370.35"},
        EvalCase{"KOGUS * 2 + 1", "int:7"}, EvalCase{"1.10 + 2.205", "dec:3.305"},
        EvalCase{"HIND * KOGUS", "dbl:7.5"}, EvalCase{"7 / 2", "dbl:3.5"}, EvalCase{"-(KOGUS - 5)", "int:2"},
        EvalCase{"2 + 3 * 4", "int:14"}, EvalCase{"(2 + 3) * 4", "int:20"},
        // + joins texts when either side is a text.
        EvalCase{"'Konto: ' + NIMI", "str:Konto: Õun"}, EvalCase{"NIMI + ' ' + KOGUS", "str:Õun 3"},
        EvalCase{"'Summa ' + D_SUM", "str:Summa 123,45"}, EvalCase{"'it''s'", "str:it's"},
        // Nulls: nothing to add is 0 beside a number, empty beside a text.
        EvalCase{"TUHI + KOGUS", "int:3"}, EvalCase{"TUHI + 'x'", "str:x"}, EvalCase{"TUHI * 2", "null"},
        // Qualified names, variables, functions.
        EvalCase{"quKanded.D_SUM", "dec:1.00"}, EvalCase{"PAGENUMBER", "int:4"},
        EvalCase{"'Lk ' + STR(PAGENUMBER)", "str:Lk 4"}, EvalCase{"REPORTTITLE", "str:Käibmik"},
        EvalCase{"COLUMNNUMBER", "int:1"}, EvalCase{"UPPER(NIMI)", "str:ÕUN"},
        EvalCase{"lower('ÄÖ')", "str:äö"}, EvalCase{"FORMATNUMERIC('#,##0.00', 1234.5)", "str:1 234,50"},
        EvalCase{"IF(KOGUS > 2, 'palju', 'vähe')", "str:palju"}, EvalCase{"IF(TUHI, 1, 0)", "int:0"},
        EvalCase{"KOGUS = 3 AND NOT (NIMI <> 'Õun')", "true"}, EvalCase{"D_SUM >= 123.45", "true"},
        EvalCase{"K_SUM < HIND OR FALSE", "true"}, EvalCase{"", "null"}));

// atParse tells which stage has to raise the error: the constructor when true, evaluate() when
// false.
struct ErrorCase {
    const char* expression;
    bool atParse;
};

class ExpressionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionError, RaisesEZQError) {
    FakeContext ctx;
    const ErrorCase& c = GetParam();
    if (c.atParse) {
        EXPECT_THROW(Expression(QString::fromUtf8(c.expression)), EZQError) << c.expression;
    } else {
        // Built outside the EXPECT_THROW, so an error raised already by the constructor fails the
        // test instead of passing for an evaluation error.
        Expression e(QString::fromUtf8(c.expression));
        EXPECT_THROW(e.evaluate(ctx), EZQError) << c.expression;
    }
}

// An unknown function, nested aggregates and a second argument to SUM are refused while parsing.
// An unknown field, a zero divisor, a text in a product and an IF with two arguments only come up
// in evaluation.
INSTANTIATE_TEST_SUITE_P(Cases, ExpressionError,
                         ::testing::Values(ErrorCase{"1 +", true}, ErrorCase{"(1 + 2", true},
                                           ErrorCase{"'lõpetamata", true}, ErrorCase{"SUM(SUM(D_SUM))", true},
                                           ErrorCase{"SUM(D_SUM, K_SUM)", true},
                                           ErrorCase{"TUNDMATU(1)", true}, ErrorCase{"1 2", true},
                                           ErrorCase{"# + 1", true}, ErrorCase{"POLE_VALJA + 1", false},
                                           ErrorCase{"KOGUS / 0", false}, ErrorCase{"NIMI * 2", false},
                                           ErrorCase{"IF(1, 2)", false}));

TEST(ExpressionAggregates, CollectRowsUntilReset) {
    FakeContext ctx;
    Expression sum(QStringLiteral("SUM(D_SUM)"));
    Expression count(QStringLiteral("COUNT"));
    Expression countValues(QStringLiteral("COUNT(TUHI)"));
    Expression minMax(QStringLiteral("MAX(KOGUS) - MIN(KOGUS)"));
    Expression avg(QStringLiteral("AVERAGE(KOGUS)"));
    EXPECT_TRUE(sum.hasAggregates());
    // A sum without rows is the integer 0; it becomes a decimal only through the values it
    // collects.
    EXPECT_EQ(text(sum.evaluate(ctx)).toStdString(), "int:0"); // nothing collected yet
    for (int kogus : {3, 7, 2}) {
        // Only KOGUS changes from row to row. Its values 3, 7 and 2 give 7 - 2 = 5 for the spread
        // and 12 / 3 = 4 for the average, which is a double even when it comes out whole.
        ctx.fields[QStringLiteral("KOGUS")] = qlonglong(kogus);
        for (Expression* e : {&sum, &count, &countValues, &minMax, &avg})
            e->accumulate(ctx);
    }
    EXPECT_EQ(text(sum.evaluate(ctx)).toStdString(), "dec:370.35"); // 3 x 123.45, exactly
    EXPECT_EQ(text(count.evaluate(ctx)).toStdString(), "int:3");
    EXPECT_EQ(text(countValues.evaluate(ctx)).toStdString(), "int:0"); // nulls are not counted
    EXPECT_EQ(text(minMax.evaluate(ctx)).toStdString(), "int:5");
    EXPECT_EQ(text(avg.evaluate(ctx)).toStdString(), "dbl:4");
    // evaluate() leaves the collected rows in place, so only an explicit reset brings a sum or a
    // count back to 0.
    sum.resetAggregates();
    count.resetAggregates();
    EXPECT_EQ(text(sum.evaluate(ctx)).toStdString(), "int:0");
    EXPECT_EQ(text(count.evaluate(ctx)).toStdString(), "int:0");
}

TEST(ExpressionAggregates, ArithmeticAroundAggregates) {
    FakeContext ctx;
    // Accumulated twice over the same row: 2 * 123.45 + 2 * -5.00 = 236.90. STR drops the trailing
    // zero, so the text ends in 236,9.
    Expression e(QStringLiteral("'Kokku: ' + STR(SUM(D_SUM) + SUM(K_SUM))"));
    e.accumulate(ctx);
    e.accumulate(ctx);
    EXPECT_EQ(text(e.evaluate(ctx)).toStdString(), "str:Kokku: 236,9");
}

// Names come in the order they first appear and once each: D_SUM is used inside SUM and again
// outside it but is listed a single time. No context is involved, so the list is known from
// parsing alone.
TEST(ExpressionNames, ListsFieldsButNotVariables) {
    Expression e(QStringLiteral("'Lk ' + STR(PAGENUMBER) + quKontod.KONTO_NR + SUM(D_SUM) + D_SUM"));
    EXPECT_EQ(e.names(), QStringList({QStringLiteral("quKontod.KONTO_NR"), QStringLiteral("D_SUM")}));
    EXPECT_FALSE(e.usesPageCount());
    EXPECT_TRUE(Expression(QStringLiteral("STR(PAGECOUNT)")).usesPageCount());
}

TEST(ReportFunctions, RegisteredFunctionIsCalledWithEvaluatedArguments) {
    // Registration goes through free functions and outlasts the expression, so the test has to
    // take the name out again or it would stay known to the tests after it.
    registerReportFunction(QStringLiteral("SUMMA_S0NADEGA"), [](const QVariantList& args) {
        return QVariant(
            QStringLiteral("%1 eurot (%2)").arg(args.value(0).toString(), args.value(1).toString()));
    });
    FakeContext ctx;
    // Function names match regardless of case, and the argument arrives already computed: 3 * 2 =
    // 6.
    EXPECT_EQ(Expression(QStringLiteral("summa_s0nadega(KOGUS * 2, 'EUR')")).evaluate(ctx).toString(),
              QStringLiteral("6 eurot (EUR)"));
    EXPECT_TRUE(registeredReportFunctions().contains(QStringLiteral("SUMMA_S0NADEGA")));
    // The name of a built-in function is refused, in lower case too, so a registration cannot
    // replace SUM.
    EXPECT_THROW(
        registerReportFunction(QStringLiteral("sum"), [](const QVariantList&) { return QVariant(); }),
        EZQError);
    unregisterReportFunction(QStringLiteral("SUMMA_S0NADEGA"));
    // Once the name is unregistered, parsing already fails, as with a function that never existed.
    EXPECT_THROW(Expression(QStringLiteral("SUMMA_S0NADEGA(1)")), EZQError);
}

QString repeated(const char* part, int times) {
    return QString::fromUtf8(part).repeated(times);
}

// Long runs of operators are read and evaluated in loops; nesting of
// parentheses and calls is refused past its bound with the usual expression
// error, never by running out of stack.
TEST(ExpressionLimits, LongRunsEvaluate) {
    FakeContext ctx;
    // The totals follow from the counts: 1 plus 100000 ones is 100001, and 3 less 50000 ones is
    // -49997. An even number of NOTs or minus signs cancels out and an odd one does not. After
    // FALSE, an AND never reads the unknown field; after TRUE it must, and fails. Without
    // parentheses 'abbb' + 6 is joined first, and then 1 is subtracted from a text, which is an
    // error. Comparisons do not chain. 256 levels of nesting are the most that is accepted.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("1") + repeated("+1", 100000), "int:100001"},
        {QStringLiteral("KOGUS") + repeated(" * 1 - 1", 50000), "int:-49997"},
        {repeated("NOT ", 100000) + QStringLiteral("FALSE"), "false"},
        {repeated("NOT ", 100001) + QStringLiteral("FALSE"), "true"},
        {repeated("-", 100000) + QStringLiteral("KOGUS"), "int:3"},
        {repeated("- +", 100001) + QStringLiteral("KOGUS"), "int:-3"},
        {QStringLiteral("FALSE") + repeated(" OR FALSE", 50000) + QStringLiteral(" OR KOGUS = 3"), "true"},
        {QStringLiteral("TRUE") + repeated(" AND TRUE", 50000) + QStringLiteral(" AND POLE_VALJA"),
         "<error>"},
        {QStringLiteral("FALSE") + repeated(" AND POLE_VALJA", 50000), "false"}, // never read
        {QStringLiteral("'a'") + repeated(" + 'b'", 3) + QStringLiteral(" + KOGUS * 2 - 1"), "<error>"},
        {QStringLiteral("'a'") + repeated(" + 'b'", 3) + QStringLiteral(" + (KOGUS * 2 - 1)"), "str:abbb5"},
        {QStringLiteral("10 - 2 - 3 + 1"), "int:6"},
        {QStringLiteral("2 * 6 / 4 * 2"), "dbl:6"},
        {QStringLiteral("KOGUS > 2 = TRUE"), "<error>"},
        {repeated("(", 256) + QStringLiteral("KOGUS") + repeated(")", 256), "int:3"},
        {repeated("IF(TRUE, ", 256) + QStringLiteral("KOGUS") + repeated(", 0)", 256), "int:3"},
    };
    for (const auto& [expression, expected] : cases) {
        std::string got;
        // Parsing and evaluation share one try block, so a case marked <error> does not tell which
        // of the two refused it.
        try {
            got = text(Expression(expression).evaluate(ctx)).toStdString();
        } catch (const EZQError&) {
            got = "<error>";
        }
        EXPECT_EQ(got, expected) << expression.left(60).toStdString();
    }
}

TEST(ExpressionLimits, TooDeepNestingIsAnExpressionError) {
    // 257 levels are the first count past the bound. The last case never closes its parentheses,
    // and yet the depth has to be reported, so the bound is checked on the way in and not after
    // the closing ones are matched.
    const QString cases[] = {
        repeated("(", 10000) + QStringLiteral("1") + repeated(")", 10000),
        repeated("IF(TRUE, ", 10000) + QStringLiteral("1") + repeated(", 0)", 10000),
        repeated("UPPER(", 10000) + QStringLiteral("'a'") + repeated(")", 10000),
        repeated("NOT (", 10000) + QStringLiteral("TRUE") + repeated(")", 10000),
        repeated("-(", 10000) + QStringLiteral("1") + repeated(")", 10000),
        repeated("(", 257) + QStringLiteral("1") + repeated(")", 257),
        repeated("(", 100000),
    };
    for (const QString& expression : cases) {
        try {
            // The constructor alone must refuse the text; nothing is evaluated here.
            Expression e(expression);
            ADD_FAILURE() << "no error for " << expression.left(20).toStdString();
        } catch (const EZQError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Vigane avaldis: ")))
                << e.message().toStdString();
            // The message has to name the bound, which tells this error apart from other syntax
            // errors that begin with the same words.
            EXPECT_TRUE(e.message().contains(QStringLiteral("256"))) << e.message().toStdString();
        }
    }
}

} // namespace
