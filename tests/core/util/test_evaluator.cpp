/*
 * Runs the formula evaluator over tables of formulas, conditions and faults, then over its limits,
 * hooks, compiled programs and cache. The tables are read against one fixture, Hooks, whose
 * callbacks look names up in hash tables and record the order in which they were asked. Errors are
 * compared by code, position and the piece of text at fault, so changing any of these breaks rows
 * here. The later tests evaluate the same kinds of formulas with values handed over in slots, and
 * check that this agrees with asking the callbacks. The last ones check what the program cache
 * keeps, drops and refuses to keep.
 */
#include "core/util/evaluator.h"

#include <QHash>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace zq::util;

namespace {

// Decodes as UTF-8 because names such as PÕHIPALK hold letters outside ASCII; read as Latin-1 they
// would not match the keys the hooks look up.
QString Str(const char* s) {
    return QString::fromUtf8(s);
}

// The hooks a payroll or posting module gives: named numbers, named truth
// values, dollar calls; every name asked is recorded.
struct Hooks {
    // The key is the name exactly as the evaluator asks for it, so quotes, colons and inner blanks
    // belong to it. ZERO is a known name with the value 0, which a hook must tell apart from an
    // unknown name.
    QHash<QString, double> numbers{
        {Str("A"), 2},
        {Str("B"), 3},
        {Str("C"), 0.5},
        {Str("ZERO"), 0},
        {Str("PART_ID.PART_AK"), 7},
        {Str("R5:Sum1"), 100},
        {Str("Yld12:R5:Sum1"), 12},
        {Str("$Y$_TOTAL_D"), 11},
        {Str("'1 000,50'"), 1000.5},
        {Str("R3:Sum2>0"), 42},
        {Str("R3:Sum2 > 1,5"), 7},
        {Str("PÕHIPALK"), 1500},
    };
    QHash<QString, bool> flags{{Str("FLAG"), true}, {Str("OFF"), false}};
    // Dollar calls are looked up by their whole text, arguments unevaluated. The second key has a
    // ")" inside quotes, which must not end the call early.
    QHash<QString, double> dollars{{Str("$F(1;2)"), 10}, {Str("$KURSS(VAL_KOOD; 'a)b')"), 15.6466}};
    // Shared by all three hooks, so the list shows the order across numbers, truth values and
    // dollar calls. It grows with every evaluation; a test that compares it twice has to clear it
    // in between.
    QStringList asked;

    // The evaluator's hooks over the tables above.
    class Callbacks : public EvalCallbacks {
    public:
        // The flags tell the evaluator which hooks exist. A derived class adds its own through
        // more, as FunctionHookComesFirst does with Function, while keeping these three.
        explicit Callbacks(Hooks& hooks, unsigned more = 0)
            : EvalCallbacks(Variable | BoolVariable | Dollar | more)
            , m_hooks(hooks) {}
        double variable(const QString& name, bool& found) const override {
            m_hooks.asked.append(name);
            // The value of a missing name is 0.0, the same as that of ZERO, so found alone decides
            // between a number and an UnknownVariable error.
            found = m_hooks.numbers.contains(name);
            return m_hooks.numbers.value(name);
        }
        bool boolVariable(const QString& name, bool& found) const override {
            m_hooks.asked.append(name);
            found = m_hooks.flags.contains(name);
            return m_hooks.flags.value(name);
        }
        VarData dollar(const QString& call) const override {
            m_hooks.asked.append(call);
            // A call missing from the table returns a VarData that was never given a value, and
            // the error table expects UnknownFunction for it. A value explicitly set to null is
            // another matter: DollarResults expects it to count as 0.
            VarData v(VarData::Double);
            if (m_hooks.dollars.contains(call))
                v.SetAsDouble(m_hooks.dollars.value(call));
            return v;
        }

    private:
        // A reference to a non-const Hooks, so the const hook methods can still append to asked.
        // The Hooks object must outlive every Callbacks made from it.
        Hooks& m_hooks;
    };
    // Returns a small object that points back here, so it can be passed as a temporary: each call
    // makes a new one, and all of them record in the same asked list.
    Callbacks callbacks() { return Callbacks(*this); }
};

// A variable hook alone, a function of the name.
template <class F> class VariableHook final : public EvalCallbacks {
public:
    // The template argument is deduced from the lambda passed in, so tests write VariableHook
    // cb(...) without naming a type.
    explicit VariableHook(F f)
        : EvalCallbacks(Variable)
        , m_f(std::move(f)) {}
    // Called through a const object, so the lambda cannot be mutable; one that counts its calls
    // does it through a captured reference.
    double variable(const QString& name, bool& found) const override { return m_f(name, found); }

private:
    F m_f;
};

// A dollar hook alone, a function of the call text.
template <class F> class DollarHook final : public EvalCallbacks {
public:
    explicit DollarHook(F f)
        : EvalCallbacks(Dollar)
        , m_f(std::move(f)) {}
    VarData dollar(const QString& call) const override { return m_f(call); }

private:
    F m_f;
};

// One row serves two tests: ExpressionTable evaluates the text directly, and
// SlotsAndCallbacksGiveTheSameResults compiles it and compares both ways of supplying values.
// Names used in a row must therefore stand in the tables of Hooks.
struct ValueCase {
    const char* text;
    double expected;
};

// With A = 2, B = 3 and C = 0.5 several rows can have their result only under one reading. A-B-C
// is (2-3)-0.5 = -1.5, where grouping from the right would give -0.5. ROUNDBANK takes a half to
// the even cent, so 0,125 gives 0.12 and 0,135 gives 0.14. ROUNDCENT(1,005) must be 1.01 although
// the nearest double lies slightly below 1.005. CUT1(-1,9) is -1, since cutting goes towards zero.
const ValueCase kExpressionCases[] = {
    // Precedence, associativity, parentheses.
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"10-4-3", 3},
    {"2*3/4", 1.5},
    {"8/2/2", 2},
    {"A*B+C", 6.5},
    {"A+B*C", 3.5},
    {" ( ( A ) ) ", 2},
    {"1/4", 0.25},
    {"4/A", 2},
    {"A/4", 0.5},
    {"10-A", 8},
    {"A-B-C", -1.5},
    // Unary signs.
    {"-2*3", -6},
    {"2*-3", -6},
    {"-(A+B)", -5},
    {"+A", 2},
    {"-A*-B", 6},
    {"- A", -2},
    // Numbers: decimal comma and point, exponents.
    {"1,5+0.5", 2},
    {"1,5E2", 150},
    {"2e-1", 0.2},
    {",5", 0.5},
    {"0.125", 0.125},
    // Names of every form.
    {"PART_ID.PART_AK*2", 14},
    {"$Y$_TOTAL_D+1", 12},
    {"'1 000,50'+1", 1001.5},
    {"R5:Sum1/4", 25},
    {"Yld12:R5:Sum1", 12},
    {"PÕHIPALK*2", 3000},
    // A comparison after a name in a numeric formula is part of the name.
    {"R3:Sum2>0+1", 43},
    {"R3:Sum2 > 1,5", 7},
    // Built-in functions.
    {"MIN(3;A;B)", 2},
    {"MAX(1;A;B)", 3},
    {"SUM(1;2;3)", 6},
    {"AVE(1;2;6)", 3},
    {"ABS(-2,5)", 2.5},
    {"POW(2;10)", 1024},
    {"IF(1;A;B)", 2},
    {"IF(0;A;B)", 3},
    {"AND(1;2)", 1},
    {"AND(1;0)", 0},
    {"OR(0;0)", 0},
    {"OR(0;3)", 1},
    {"ROUNDBANK(0,125)", 0.12},
    {"ROUNDBANK(0,135)", 0.14},
    {"ROUNDCENT(1,005)", 1.01},
    {"ROUND1(2,5)", 3},
    {"ROUND1000(1500)", 2000},
    {"ROUNDTO(1234,4;1000)", 1000},
    {"ROUNDTO(0,285;0,01)", 0.29},
    {"CUTCENT(1,239)", 1.23},
    {"CUT1(-1,9)", -1},
    {"CUT1000(2999)", 2000},
    {"min(1;2)", 1},
    {"MAX( A ; MIN(B;10) )*2", 6},
    // The conditional.
    {"A>1 ? 10 : 20", 10},
    {"A>B ? 10 : 20", 20},
    {"A > 1 & B > 5 ? 1 : 2", 2},
    {"A=2 | B=5 ? 1 : 2", 1},
    {"A=2 && B=3 ? 1 : 2", 1},
    {"A > 5 & B > 1 ? 1 : 2", 2}, // "&" decides alone and jumps to the conditional jump
    {"A > 1 | B > 5 ? 1 : 2", 1},
    {"A > 5 | B > 1 ? 1 : 2", 1},
    {"(A > 1 ? B : C) + (A < 1 ? B : C)", 3.5},
    {"!(A=2) ? 1 : 2", 2},
    {"TRUE ? 1 : 2", 1},
    {"false ? 1 : 2", 2},
    {"FLAG ? 1 : 2", 1},
    {"!FLAG | OFF ? 1 : 2", 2},
    {"A>1 ? B>2 ? 1 : 2 : 3", 1},
    {"A<1 ? 1 : B<2 ? 2 : 3", 3},
    {"(A>1 ? 4 : 5) * 2", 8},
    {"MIN(A>1 ? 7 : 8; 9)", 7},
    {"A>1?B:C", 3},
    {"A>1 ? R5:Sum1 : C", 100},
    {"A<1 ? C : R5:Sum1", 100},
    {"(A+B)*2 >= 10 ? 1 : 0", 1},
    {"(A>1 ? 1 : 0) = 1 ? 5 : 6", 5},
    {"A <> 2 ? 1 : 0", 0},
    {"A != 3 ? 1 : 0", 1},
    // Dollar calls.
    {"$F(1;2)+1", 11},
    {"$KURSS(VAL_KOOD; 'a)b')*100", 1564.66},
};

class ExpressionTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExpressionTable, Evaluates) {
    Hooks hooks;
    const ValueCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, which products such
    // as 15.6466*100 may need.
    EXPECT_DOUBLE_EQ(EvalExpression(Str(c.text), hooks.callbacks()), c.expected) << c.text;
}

// Each row becomes a test of its own, numbered by its place in the table, so a row inserted in the
// middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Evaluator, ExpressionTable, ::testing::ValuesIn(kExpressionCases));

struct ConditionCase {
    const char* text;
    bool expected;
};

// In a condition a comparison ends the name before it, so R5:Sum1>99 compares 100 with 99, while a
// numeric formula would take the whole text as one name. "!" covers the whole comparison: !A>B is
// the negation of 2>3, hence true. NOPE is in no table, so the rows that name it would raise an
// error if the right side were evaluated.
const ConditionCase kConditionCases[] = {
    {"A=2", true},
    {"A==2", true},
    {"A<>2", false},
    {"A!=3", true},
    {"A<B", true},
    {"A<=2", true},
    {"A>=3", false},
    {"A>B", false},
    {"!(A>B)", true},
    {"!A>B", true},
    {"A=2 & B=3", true},
    {"A=2 && B=4", false},
    {"A=1 | B=3", true},
    {"A=1 || B=4", false},
    {"TRUE", true},
    {"false", false},
    {"!FALSE", true},
    {"FLAG", true},
    {"!FLAG", false},
    {"(FLAG)", true},
    {"FLAG & A=2", true},
    {"OFF | (A=2 & !OFF)", true},
    {"(A+B)*2 = 10", true},
    {"-A < 0", true},
    {"MIN(A;B) = 2", true},
    {"A = 2,0", true},
    {"A=2 & (B=4 | B=3)", true},
    {"R5:Sum1 > 99", true},
    {"R5:Sum1>99 & Yld12:R5:Sum1<13", true},
    {"$F(1;2) = 10", true},
    {"A = 1 & NOPE = 1", false}, // the right side is not needed
    {"A = 2 | NOPE = 1", true},
};

class ConditionTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTable, Evaluates) {
    Hooks hooks;
    const ConditionCase& c = GetParam();
    EXPECT_EQ(EvalCondition(Str(c.text), hooks.callbacks()), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Evaluator, ConditionTable, ::testing::ValuesIn(kConditionCases));

// Selects the entry point, because the same text can be right in one and wrong in the other: A+1
// is a formula but no condition, and X>0 as a formula is the name of a variable.
enum class Mode { Expression, Condition };

using E = TEvalExpError;

struct ErrorCase {
    const char* text;
    Mode mode;
    int code;
    // Counted from 0. For a division it is the place of the operator, not of the divisor: A/(B-3)
    // gives 1, with "(B-3)" as the detail.
    int position;
    const char* detail;
};

// The position follows the kind of fault. UnexpectedEnd gives the length of the text, so "1+"
// reports 2. A missing parenthesis is reported where it was opened: MIN(1;2 gives 3, while the
// detail starts at the function name. An extra parameter is reported where it begins, 6 in
// ABS(1;2), and a missing one at the separator or parenthesis found in its place, 6 in MIN(1;;2).
const ErrorCase kErrorCases[] = {
    {"", Mode::Expression, E::InvalidExpressionLength, 0, ""},
    {"   ", Mode::Expression, E::InvalidExpressionLength, 0, ""},
    {"2(3)", Mode::Expression, E::UnexpectedOpenParenthesis, 1, "("},
    {"2 (3)", Mode::Expression, E::UnexpectedOpenParenthesis, 2, "("},
    {"(1)(2)", Mode::Expression, E::UnexpectedOpenParenthesis, 3, "("},
    {"2+*3", Mode::Expression, E::UnexpectedOperationSymbol, 2, "*"},
    {"*3", Mode::Expression, E::UnexpectedOperationSymbol, 0, "*"},
    {"<3", Mode::Condition, E::UnexpectedOperationSymbol, 0, "<"},
    {"2 3", Mode::Expression, E::OperationSymbolExpected, 2, "3"},
    {"A B", Mode::Expression, E::OperationSymbolExpected, 2, "B"},
    {"2A", Mode::Expression, E::OperationSymbolExpected, 1, "A"},
    {"2#3", Mode::Expression, E::UnexpectedSymbol, 1, "#"},
    {"1)", Mode::Expression, E::UnexpectedSymbol, 1, ")"},
    {"()", Mode::Expression, E::UnexpectedSymbol, 1, ")"},
    {"A & B", Mode::Expression, E::UnexpectedSymbol, 2, "&"},
    {"IF(A>B;1;2)", Mode::Expression, E::UnexpectedSymbol, 4, ">"},
    {"1;2", Mode::Expression, E::UnexpectedSymbol, 1, ";"},
    {"A<B<C", Mode::Condition, E::UnexpectedSymbol, 3, "<"},
    {":1", Mode::Expression, E::UnexpectedSymbol, 0, ":"},
    {"A ? 1 : 2", Mode::Condition, E::UnexpectedSymbol, 2, "?"},
    {"1E", Mode::Expression, E::ExponentExpected, 1, "1E"},
    {"2,5e+", Mode::Expression, E::ExponentExpected, 3, "2,5e+"},
    {"1/0", Mode::Expression, E::DivideByZero, 1, "0"},
    {"A/(B-3)", Mode::Expression, E::DivideByZero, 1, "(B-3)"},
    {"A/ZERO", Mode::Expression, E::DivideByZero, 1, "ZERO"},
    {"4/(A-2)", Mode::Expression, E::DivideByZero, 1, "(A-2)"},
    {"1/(2-2)", Mode::Expression, E::DivideByZero, 1, "(2-2)"},
    {"ROUND1(A*B/ZERO)", Mode::Expression, E::DivideByZero, 10, "ZERO"},
    {"1 / ZERO = 0", Mode::Condition, E::DivideByZero, 2, "ZERO"},
    {"1+", Mode::Expression, E::UnexpectedEnd, 2, ""},
    {"(", Mode::Expression, E::UnexpectedEnd, 1, ""},
    {"-", Mode::Expression, E::UnexpectedEnd, 1, ""},
    {"A ?", Mode::Expression, E::UnexpectedEnd, 3, ""},
    {"A>1 ? 2", Mode::Expression, E::UnexpectedEnd, 7, ""},
    {"'abc", Mode::Expression, E::UnexpectedEnd, 4, "'abc"},
    {"R3:Sum2>", Mode::Expression, E::UnexpectedEnd, 8, ""},
    {"A+NOPE", Mode::Expression, E::UnknownVariable, 2, "NOPE"},
    {"1 + NOPE/4", Mode::Expression, E::UnknownVariable, 4, "NOPE"},
    {"R99:Sum1 * 2", Mode::Expression, E::UnknownVariable, 0, "R99:Sum1"},
    {"X>0", Mode::Expression, E::UnknownVariable, 0, "X>0"},
    {"TRUE+1", Mode::Expression, E::UnknownVariable, 0, "TRUE"},
    {"NOFLAG & FLAG", Mode::Condition, E::UnknownVariable, 0, "NOFLAG"},
    {"(1+2", Mode::Expression, E::MissingCloseParenthesis, 0, "(1+2"},
    {"MIN(1;2", Mode::Expression, E::MissingCloseParenthesis, 3, "MIN(1;2"},
    {"$F(1", Mode::Expression, E::MissingCloseParenthesis, 2, "$F(1"},
    {"2*(3", Mode::Expression, E::MissingCloseParenthesis, 2, "(3"},
    {"(A>1)+1 = 2", Mode::Condition, E::SyntaxError, 0, "(A>1)"},
    {"TRUE = 1", Mode::Condition, E::SyntaxError, 0, "TRUE"},
    {"FOO(1)", Mode::Expression, E::UnknownFunction, 0, "FOO"},
    {"1 + $NONE(1)", Mode::Expression, E::UnknownFunction, 4, "$NONE(1)"},
    {"ABS(1;2)", Mode::Expression, E::ExtraParameter, 6, "ABS"},
    {"ROUNDTO(1;2;3)", Mode::Expression, E::ExtraParameter, 12, "ROUNDTO"},
    {"MIN()", Mode::Expression, E::MissingParameter, 4, "MIN"},
    {"MIN(1;;2)", Mode::Expression, E::MissingParameter, 6, "MIN"},
    {"MIN(1;)", Mode::Expression, E::MissingParameter, 6, "MIN"},
    {"POW(2)", Mode::Expression, E::MissingParameter, 5, "POW"},
    {"ROUNDTO(5)", Mode::Expression, E::MissingParameter, 9, "ROUNDTO"},
    {"A+1", Mode::Condition, E::UnknownComparison, 0, "A+1"},
    {"5", Mode::Condition, E::UnknownComparison, 0, "5"},
    {"A =< 1", Mode::Condition, E::UnknownComparison, 2, "=<"},
    {"A ! 1", Mode::Condition, E::UnknownComparison, 2, "!"},
    {"FLAG & MIN(1;2)", Mode::Condition, E::UnknownComparison, 7, "MIN(1;2)"},
    {"(A+1) ? 1 : 2", Mode::Expression, E::UnknownComparison, 0, "(A+1)"},
    {"--1", Mode::Expression, E::UnexpectedUnary, 1, "-"},
    {"+-A", Mode::Expression, E::UnexpectedUnary, 1, "-"},
    {"2*--3", Mode::Expression, E::UnexpectedUnary, 3, "-"},
    {"!A", Mode::Expression, E::UnexpectedUnary, 0, "!"},
    {"!!FLAG", Mode::Condition, E::UnexpectedUnary, 1, "!"},
    {"-TRUE < 1", Mode::Condition, E::UnexpectedUnary, 0, "-TRUE"},
};

class ErrorTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTable, RaisesCodePositionAndDetail) {
    const ErrorCase& c = GetParam();
    Hooks hooks;
    try {
        if (c.mode == Mode::Expression)
            EvalExpression(Str(c.text), hooks.callbacks());
        else
            EvalCondition(Str(c.text), hooks.callbacks());
        // Reached only when the evaluation returned normally. An exception of another type is not
        // caught below, so it leaves the body and the framework reports the test as failed.
        FAIL() << "no error for " << c.text;
    } catch (const TEvalExpError& e) {
        EXPECT_EQ(e.code(), c.code) << c.text;
        EXPECT_EQ(e.position(), c.position) << c.text;
        EXPECT_EQ(e.detailText(), Str(c.detail)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluator, ErrorTable, ::testing::ValuesIn(kErrorCases));

// Returns -1 when the action ends without an error, which the cases here use to mean success.
// Exceptions other than TEvalExpError pass through to the caller.
int ErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const TEvalExpError& e) {
        return e.code();
    }
    return -1;
}

TEST(EvaluatorErrors, NameLengthLimit) {
    const QString longest(kMaxEvalNameLength, QLatin1Char('N'));
    const QString tooLong = longest + QLatin1Char('N');
    // Accepts every name with the value 1, so nothing but the length can make these formulas fail.
    // A name of exactly kMaxEvalNameLength characters gives 1+1 = 2; one character more is
    // refused, both as a variable and as a function name.
    const VariableHook cb([](const QString&, bool& found) {
        found = true;
        return 1.0;
    });
    EXPECT_EQ(EvalExpression(longest + QStringLiteral("+1"), cb), 2.0);
    EXPECT_EQ(ErrorCode([&] { EvalExpression(QStringLiteral("1+") + tooLong, cb); }), E::NameTooLong);
    EXPECT_EQ(ErrorCode([&] { EvalExpression(tooLong + QStringLiteral("(1)"), cb); }), E::NameTooLong);
}

TEST(EvaluatorErrors, MissingHooks) {
    const EvalCallbacks none;
    struct Case {
        const char* text;
        Mode mode;
        int code;
    };
    // A name without a hook has an error of its own, but a dollar call without one is reported as
    // an unknown function like any other. MAX gives no error, since built-in functions need no
    // hook.
    const Case cases[] = {
        {"A+1", Mode::Expression, E::MissingVariableFunction},
        {"FLAG", Mode::Condition, E::MissingVariableFunction},
        {"$F(1)", Mode::Expression, E::UnknownFunction},
        {"NOFUNC(1)", Mode::Expression, E::UnknownFunction},
        {"MAX(1;2)", Mode::Expression, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCode([&] {
                      if (c.mode == Mode::Expression)
                          EvalExpression(Str(c.text), none);
                      else
                          EvalCondition(Str(c.text), none);
                  }),
                  c.code)
            << c.text;
    }
}

TEST(EvaluatorErrors, PositionsCountFromTheWholeText) {
    Hooks hooks;
    // Both ends of the range are inclusive: 4 to 6 covers "1+#", and the "#" is reported at 6, its
    // place in the whole text, not at 2. The range 4 to 5 covers "1+" and ends too early.
    const QString text = Str("SUM=1+#;");
    try {
        EvalExpression(text, hooks.callbacks(), EvalSyntax{}, 4, 6);
        FAIL();
    } catch (const TEvalExpError& e) {
        EXPECT_EQ(e.code(), TEvalExpError::UnexpectedSymbol);
        EXPECT_EQ(e.position(), 6);
    }
    EXPECT_EQ(ErrorCode([&] { EvalExpression(text, hooks.callbacks(), EvalSyntax{}, 4, 5); }),
              E::UnexpectedEnd);
    EXPECT_EQ(EvalExpression(Str("AB(1+2)CD"), hooks.callbacks(), EvalSyntax{}, 2, 6), 3.0);
    // Without a last index the range runs to the end of the text, so this evaluates "A+B" as 2+3.
    EXPECT_EQ(EvalExpression(Str("x A+B"), hooks.callbacks(), EvalSyntax{}, 2), 5.0);
    // The text has indexes 0 to 2. The pairs are a start behind the end, a negative start, an end
    // past the text, and a start past the text with -1, which as the last index stands for the end
    // of the text.
    for (auto [first, last] : {std::pair{5, 3}, std::pair{-1, 2}, std::pair{0, 9}, std::pair{9, -1}})
        EXPECT_EQ(
            ErrorCode([&] { EvalExpression(Str("1+2"), hooks.callbacks(), EvalSyntax{}, first, last); }),
            E::InvalidExpressionLength);
}

// What the user reads: the fixed text of the fault, two blanks and the part of
// the formula at fault. The codes are the numbers callers and stored settings
// know the faults by.
TEST(EvaluatorErrors, TheMessageNamesTheFaultAndWhereItIs) {
    Hooks hooks;
    // The codes are written as plain numbers, so renumbering the enumeration fails here even where
    // the named constants still agree. In the row for 2(3) three blanks precede the detail, one of
    // them belonging to the fixed text. With an empty detail the two separating blanks remain.
    const struct {
        const char* text;
        int code;
        const char* message;
    } cases[] = {
        {"A/ZERO", 7, "Divide by zero  ZERO"},
        {"1 + NOPE/4", 9, "Invalid or unrecognized variable name  NOPE"},
        {"MIN(1;2", 11, "Missing \")\" symbol  MIN(1;2"},
        {"2(3)", 2, "Unexpected symbol \"(\"   ("},
        {"ABS(1;2)", 14, "Extra parameter in function call  ABS"},
        {"   ", 1, "Invalid expression length  "},
    };
    for (const auto& c : cases) {
        try {
            EvalExpression(Str(c.text), hooks.callbacks());
            // ADD_FAILURE records the failure and goes on, so the remaining rows are still
            // checked; FAIL would leave the test at the first one.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const TEvalExpError& e) {
            EXPECT_EQ(e.code(), c.code) << c.text;
            EXPECT_EQ(e.message(), Str(c.message)) << c.text;
            EXPECT_STREQ(e.what(), c.message) << c.text;
            EXPECT_EQ(GetEvalErrorMessage(e), Str(c.message)) << c.text;
        }
    }
    // A code the evaluator does not know, as a caller may hold from elsewhere.
    EXPECT_EQ(GetEvalErrorMessage(19, Str("X")), Str("Undefined error code  X"));
    // Negative codes and codes past the known ones get the same general text, so a caller can pass
    // a stored number without checking it first.
    EXPECT_EQ(GetEvalErrorMessage(-3, QString()), Str("Undefined error code  "));
}

TEST(EvaluatorCallbacks, ExceptionsOfCallbacksPassUnchanged) {
    const VariableHook failing(
        [](const QString&, bool&) -> double { throw std::runtime_error("variable failed"); });
    EXPECT_THROW(EvalExpression(Str("1 + A"), failing), std::runtime_error);

    // The hook throws an EZQError whose message is meant for the user. Handlers are tried in
    // order, and the one for TEvalExpError stands first so that an evaluator error cannot pass for
    // the hook's own.
    const VariableHook refusing(
        [](const QString&, bool&) -> double { throw EZQError(Str("Ei leia 'X' palgamäära 'Y'")); });
    try {
        EvalExpression(Str("1 + A"), refusing);
        FAIL();
    } catch (const TEvalExpError&) {
        FAIL() << "became an evaluator error";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), Str("Ei leia 'X' palgamäära 'Y'"));
    }

    // An evaluator error of a nested evaluation keeps its own position.
    const VariableHook nested([](const QString&, bool& found) {
        found = true;
        return EvalExpression(Str("1/0"), EvalCallbacks{});
    });
    try {
        EvalExpression(Str("100 + 200 + A"), nested);
        FAIL();
    } catch (const TEvalExpError& e) {
        EXPECT_EQ(e.code(), 7);
        // Position 1 is the "/" in the inner "1/0". The variable A stands at 12 in the outer
        // formula, so a position rewritten on the way out would show here.
        EXPECT_EQ(e.position(), 1);
    }
}

TEST(EvaluatorCallbacks, FunctionHookComesFirst) {
    Hooks hooks;
    // The tables' hooks with a function hook that records its calls.
    class WithFunction final : public Hooks::Callbacks {
    public:
        // Adds Function to the flags of the base class; the inherited variable hook still supplies
        // A and B.
        explicit WithFunction(Hooks& hooks)
            : Callbacks(hooks, Function) {}
        // Records the arguments before looking at the name, so calls it declines are counted too.
        // The evaluator takes the returned value only when handled was set.
        double function(const QString& name, std::span<const double> args, bool& handled) const override {
            calls.append(std::vector<double>(args.begin(), args.end()));
            if (name == QLatin1String("MIN")) {
                handled = true;
                return 99.0;
            }
            if (name == QLatin1String("MAKSU_MAAR_TM")) {
                handled = true;
                // Tells a call without arguments from a call with one; the evaluator passes both
                // on, leaving the number of arguments for the hook to judge.
                return args.empty() ? 20.0 : 22.0;
            }
            if (name == QLatin1String("ROUND1")) {
                handled = true;
                return args[0] * 10;
            }
            // handled stays as it came, and the 0.0 is not used: MAX(A;B) still gives 3 from the
            // built-in function.
            return 0.0;
        }
        // Mutable because the hook that fills it is a const method.
        mutable QList<std::vector<double>> calls;
    } cb(hooks);
    const QList<std::vector<double>>& calls = cb.calls;
    EXPECT_EQ(EvalExpression(Str("MIN(A;B)"), cb), 99.0);
    EXPECT_EQ(EvalExpression(Str("MAX(A;B)"), cb), 3.0); // not handled: the built-in
    EXPECT_EQ(EvalExpression(Str("MAKSU_MAAR_TM()"), cb), 20.0);
    EXPECT_EQ(EvalExpression(Str("MAKSU_MAAR_TM(1)"), cb), 22.0);
    // Two built-in names and two calls of MAKSU_MAAR_TM make four. The declined MAX is among them,
    // which places the hook before the built-in function.
    EXPECT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0], (std::vector<double>{2, 3}));
    EXPECT_TRUE(calls[2].empty());
    // One-argument built-ins too: the hook first, in both ways of reading names.
    EXPECT_EQ(EvalExpression(Str("ROUND1(A) + ROUNDCENT(1,005)"), cb), 21.01);
    const EvalProgram p = EvalProgram::compileExpression(Str("ROUND1(A) + CUT1(A)"));
    const double two[] = {2.5};
    // The hook turns ROUND1(2.5) into 25 and CUT1 is left to the built-in, which cuts 2.5 to 2:
    // together 27. Without callbacks on the next line ROUND1 rounds to 3, which gives 5.
    EXPECT_EQ(p.evaluate(two, {}, cb), 27.0);
    EXPECT_EQ(p.evaluate(two), 5.0);
    // Four calls from before, two from ROUND1 and ROUNDCENT and two from ROUND1 and CUT1. The
    // evaluation without callbacks adds none.
    EXPECT_EQ(calls.size(), 8);
}

TEST(EvaluatorCallbacks, NamesAreAskedWhereReadAndInOrder) {
    Hooks hooks;
    EXPECT_EQ(EvalExpression(Str("A + B * A"), hooks.callbacks()), 8.0);
    // A is asked twice, so a hook sees each use of a name and values are not remembered within a
    // run. Names come in the order of the text, although the multiplication is worked out before
    // the addition.
    EXPECT_EQ(hooks.asked, (QStringList{Str("A"), Str("B"), Str("A")}));
    hooks.asked.clear();
    EXPECT_EQ(EvalExpression(Str("A > 1 ? B : NOPE"), hooks.callbacks()), 3.0);
    // NOPE is missing: the branch not chosen is never asked for, so an unknown name there raises
    // no error.
    EXPECT_EQ(hooks.asked, (QStringList{Str("A"), Str("B")}));
    hooks.asked.clear();
    EXPECT_EQ(EvalExpression(Str("FLAG ? $F(1;2) : $NONE()"), hooks.callbacks()), 10.0);
    EXPECT_EQ(hooks.asked, (QStringList{Str("FLAG"), Str("$F(1;2)")}));
}

TEST(EvaluatorCallbacks, DollarResults) {
    // The second argument of dollarFromReal says whether the call was recognised. For $E() it is
    // false, and the evaluator raises error 13 in place of using the 3.5.
    const DollarHook pi(
        [](const QString& call) { return dollarFromReal(3.5, call == QLatin1String("$PI()")); });
    EXPECT_EQ(EvalExpression(Str("$PI()*2"), pi), 7.0);
    EXPECT_EQ(ErrorCode([&] { EvalExpression(Str("$E()"), pi); }), 13);

    const DollarHook null([](const QString&) {
        VarData v(VarData::Int);
        // A null result counts as 0 in arithmetic, so $NULL()+1 is 1 and no error.
        v.SetNull();
        return v;
    });
    EXPECT_EQ(EvalExpression(Str("$NULL()+1"), null), 1.0);
    const DollarHook text([](const QString&) {
        VarData v(VarData::String);
        // A text result is converted to a number with the decimal comma: 12.5*2 = 25.
        v.SetAsString(Str("12,5"));
        return v;
    });
    EXPECT_EQ(EvalExpression(Str("$TEXT()*2"), text), 25.0);
    const DollarHook date([](const QString&) {
        VarData v(VarData::Date);
        v.SetAsString(Str("01.01.2024"));
        return v;
    });
    EXPECT_THROW(EvalExpression(Str("$DATE()"), date), EZQError); // VarData's own conversion error
    // Without a dollar character "$" is only a name character.
    EvalSyntax plain;
    // A null QChar turns dollar calls off. $X(1) is then an ordinary function call with a name
    // nobody knows, and the date hook is not asked.
    plain.dollarChar = QChar();
    EXPECT_EQ(ErrorCode([&] { EvalExpression(Str("$X(1)"), date, plain); }), 13);
}

TEST(EvaluatorSyntax, SeparatorsAndConditionalCharacters) {
    Hooks hooks;
    EvalSyntax dot;
    dot.decimalSeparator = QLatin1Char('.');
    dot.argumentSeparator = QLatin1Char(',');
    EXPECT_EQ(EvalExpression(Str("MAX(1.5,2)"), hooks.callbacks(), dot), 2.0);
    // With the comma as argument separator this is a call with two arguments, whose minimum is 1;
    // under the default syntax 1,5 would be the single number one and a half.
    EXPECT_EQ(EvalExpression(Str("MIN(1,5)"), hooks.callbacks(), dot), 1.0);

    EvalSyntax same; // a decimal separator that is also the argument separator separates
    same.decimalSeparator = QLatin1Char(',');
    same.argumentSeparator = QLatin1Char(',');
    // MIN(2,5) has two arguments and gives 2. The decimal point keeps working in this syntax, so
    // 0.5 is still a number.
    EXPECT_EQ(EvalExpression(Str("MIN(2,5)+0.5"), hooks.callbacks(), same), 2.5);

    EvalSyntax other;
    // Changing the alternative character does not touch names: the ":" in R5:Sum1 still belongs to
    // the name, and the condition 2>1 selects its value, 100.
    other.conditionalChar = QLatin1Char('#');
    other.alternativeChar = QLatin1Char('|');
    EXPECT_EQ(EvalExpression(Str("A>1 # R5:Sum1 | 0"), hooks.callbacks(), other), 100.0);

    EvalSyntax noConditional;
    // A null character switches the conditional off, so the text that otherwise gives 1 is refused
    // at the "?".
    noConditional.conditionalChar = QChar();
    EXPECT_EQ(ErrorCode([&] { EvalExpression(Str("A>1 ? 1 : 2"), hooks.callbacks(), noConditional); }), 5);
}

// The classic argument lists with context pointers, as the modules pass them.
struct Module {
    double rate = 0.22;
    int functionCalls = 0;
    // A plain function pointer carries no state, so the object comes back through ctx. It must
    // point to a live Module: rate is read even when the name is not known.
    static double Variable(const QString& name, bool& found, void* ctx) {
        found = name == QLatin1String("MAKSU_MAAR_TM");
        return static_cast<Module*>(ctx)->rate;
    }
    static double Function(const QString& name, const double* args, int count, bool& handled, void* ctx) {
        // Counts refused calls as well as handled ones. The argument array is read below only when
        // there is exactly one argument.
        ++static_cast<Module*>(ctx)->functionCalls;
        handled = name == QLatin1String("TRIPLE") && count == 1;
        return handled ? args[0] * 3 : 0.0;
    }
    static bool BoolVariable(const QString& name, bool& found, void* ctx) {
        found = name == QLatin1String("RESIDENT");
        return static_cast<Module*>(ctx)->rate > 0.2;
    }
};

TEST(EvaluatorClassic, HooksGetTheirContexts) {
    Module m;
    const QString text = Str("1000 * MAKSU_MAAR_TM + TRIPLE(2)");
    // 1000*0.22 + 2*3 = 226. Each hook has its own context pointer in the list, and here all three
    // are the same Module.
    EXPECT_DOUBLE_EQ(EvalExpression(text, 0, -1, Module::Variable, QLatin1Char(','), &m, Module::Function,
                                    QLatin1Char(';'), &m, Module::BoolVariable, &m, QLatin1Char('?'),
                                    QLatin1Char(':'), nullptr, QLatin1Char('$')),
                     226.0);
    EXPECT_EQ(m.functionCalls, 1);
    EXPECT_TRUE(EvalCondition(Str("RESIDENT & MAKSU_MAAR_TM > 0,2"), 0, -1, Module::Variable,
                              QLatin1Char(','), &m, nullptr, QLatin1Char(';'), nullptr, Module::BoolVariable,
                              &m, nullptr, QLatin1Char('$')));
    // The range 1 to 17 leaves out the square brackets at 0 and 18. ROUNDBANK takes 10,005 to the
    // even cent, 10.00, and with no names in the text none of the hooks is needed.
    EXPECT_EQ(EvalExpression(Str("[ROUNDBANK(10,005)]"), 1, 17, nullptr, QLatin1Char(','), nullptr, nullptr,
                             QLatin1Char(';'), nullptr, nullptr, nullptr, QLatin1Char('?'), QLatin1Char(':'),
                             nullptr, QLatin1Char('$')),
              10.0);
}

TEST(EvalProgram, CompiledOnceEvaluatedWithSlots) {
    const EvalProgram p =
        EvalProgram::compileExpression(Str("BRUTO > PIIR & RESIDENT ? (BRUTO - PIIR) * MAAR : 0"));
    // A name gets one slot however often it occurs, in the order of its first appearance. Callers
    // fill their arrays in this order; truth values have a list and an array of their own.
    EXPECT_EQ(p.variableNames(), (QStringList{Str("BRUTO"), Str("PIIR"), Str("MAAR")}));
    EXPECT_EQ(p.boolVariableNames(), QStringList{Str("RESIDENT")});
    EXPECT_FALSE(p.isCondition());
    const bool resident[] = {true};
    const bool foreign[] = {false};
    for (int bruto = 0; bruto <= 2000; bruto += 250) {
        // The slots are BRUTO, PIIR and MAAR. For 750 the expected result is (750-654)*0.22 =
        // 21.12; for 500 the condition fails and the result is 0.
        const double values[] = {double(bruto), 654, 0.22};
        const double expected = bruto > 654 ? (bruto - 654) * 0.22 : 0.0;
        EXPECT_DOUBLE_EQ(p.evaluate(values, resident), expected);
        EXPECT_EQ(p.evaluate(values, foreign), 0.0);
    }
    // Two values for three slots: the evaluation must stop with an error instead of reading past
    // the array.
    const double tooFew[] = {1, 2};
    EXPECT_EQ(ErrorCode([&] { p.evaluate(tooFew, resident); }), 10);
}

TEST(EvalProgram, SlotsAndCallbacksGiveTheSameResults) {
    Hooks hooks;
    for (const ValueCase& c : kExpressionCases) {
        const EvalProgram p = EvalProgram::compileExpression(Str(c.text));
        std::vector<double> values;
        for (const QString& name : p.variableNames())
            values.push_back(hooks.numbers.value(name));
        // std::vector<bool> packs its elements into bits and cannot be viewed as a span of bool,
        // so a real array is used. The extra element keeps it from being empty when a formula has
        // no truth values.
        std::unique_ptr<bool[]> flags(new bool[static_cast<size_t>(p.boolVariableNames().size()) + 1]);
        for (qsizetype i = 0; i < p.boolVariableNames().size(); ++i)
            flags[static_cast<size_t>(i)] = hooks.flags.value(p.boolVariableNames()[i]);
        const std::span<const bool> flagSpan(flags.get(), static_cast<size_t>(p.boolVariableNames().size()));
        // The callbacks are passed along with the slots because dollar calls have no slot and
        // still have to be asked for.
        EXPECT_DOUBLE_EQ(p.evaluate(values, flagSpan, hooks.callbacks()), p.evaluate(hooks.callbacks()))
            << c.text;
    }
}

TEST(EvalProgram, ConditionsAndErrorsInSlotMode) {
    const EvalProgram c = EvalProgram::compileCondition(Str("A / B > 1 | !OK"));
    EXPECT_TRUE(c.isCondition());
    // 4/2 = 2 is above 1, so the condition holds whatever OK is. With 1 and 2 the quotient is 0.5,
    // and since OK is true, !OK does not help either.
    const double values[] = {4, 2};
    const bool ok[] = {true};
    EXPECT_TRUE(c.evaluateCondition(values, ok));
    const double small[] = {1, 2};
    EXPECT_FALSE(c.evaluateCondition(small, ok));
    const double zero[] = {1, 0};
    try {
        c.evaluateCondition(zero, ok);
        FAIL();
    } catch (const TEvalExpError& e) {
        EXPECT_EQ(e.code(), 7);
        // The place of the "/" in the source text: a compiled program keeps positions and the text
        // of the divisor for its errors, also when the values come from slots.
        EXPECT_EQ(e.position(), 2);
        EXPECT_EQ(e.detailText(), Str("B"));
    }
    // A compiled program is shared by its copies and reentrant.
    const EvalProgram copy = c;
    EXPECT_TRUE(copy.evaluateCondition(values, ok));
}

TEST(EvalProgram, DeepNestingUsesAHeapStack) {
    // Each left operand has to wait until the parentheses to its right are worked out, so 100
    // levels keep 100 values pending. The result is 100 ones plus the innermost one, 101; the
    // second formula does the same with 201 uses of a slot.
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("1+(");
    text += QStringLiteral("1");
    text += QString(100, QLatin1Char(')'));
    EXPECT_EQ(EvalProgram::compileExpression(text).evaluate(EvalCallbacks{}), 101.0);
    QString sum = QStringLiteral("A");
    for (int i = 0; i < 200; ++i)
        sum = QStringLiteral("(A+") + sum + QLatin1Char(')');
    const double one[] = {1.0};
    EXPECT_EQ(EvalProgram::compileExpression(sum).evaluate(one), 201.0);
}

QString Repeat(const char* part, int times) {
    return Str(part).repeated(times);
}

struct NestingCase {
    const char* what;
    // A QString, not a literal as in the other tables, because the texts are built by repetition.
    QString text;
    Mode mode;
    int position; // where the nesting goes too deep
};

// Formulas nested far deeper than any description needs: refused with an
// evaluator error at the construct that crosses the bound, never a crash.
TEST(EvaluatorLimits, TooDeepNestingIsRefused) {
    const int deep = kMaxEvalNesting;
    // The first kMaxEvalNesting levels are accepted and the next one is refused, so its position
    // is the repeated piece's length times the bound plus the offset of the opening character.
    // "ABS(" is 4 long with the parenthesis at 3, giving 4*deep+3; "A>1 ? " is 6 long with the "?"
    // at 4, giving 6*deep+4.
    const NestingCase cases[] = {
        {"parentheses", Repeat("(", 10000) + Str("1") + Repeat(")", 10000), Mode::Expression, deep},
        {"calls", Repeat("ABS(", 4000) + Str("1") + Repeat(")", 4000), Mode::Expression, 4 * deep + 3},
        {"signed parentheses", Repeat("-(", 10000) + Str("1") + Repeat(")", 10000), Mode::Expression,
         2 * deep + 1},
        {"conditionals in then-parts", Repeat("A>1 ? ", 5000) + Str("1") + Repeat(" : 2", 5000),
         Mode::Expression, 6 * deep + 4},
        {"conditionals in a row", Repeat("A>1 ? 1 : ", 5000) + Str("2"), Mode::Expression, 10 * deep + 4},
        {"negated conditions", Repeat("!(", 10000) + Str("FLAG") + Repeat(")", 10000), Mode::Condition,
         2 * deep + 1},
        {"unclosed parentheses", Repeat("(", 100000), Mode::Expression, deep},
    };
    Hooks hooks;
    for (const NestingCase& c : cases) {
        try {
            if (c.mode == Mode::Expression)
                EvalExpression(c.text, hooks.callbacks());
            else
                EvalCondition(c.text, hooks.callbacks());
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const TEvalExpError& e) {
            EXPECT_EQ(e.code(), TEvalExpError::SyntaxError) << c.what;
            EXPECT_EQ(e.position(), c.position) << c.what;
            EXPECT_TRUE(e.detailText().contains(QString::number(kMaxEvalNesting))) << c.what;
        }
    }
}

// Right at the bound everything still works; chains of operators are no
// nesting and may be of any length.
TEST(EvaluatorLimits, DeepButAllowedFormulasEvaluate) {
    Hooks hooks;
    const int deep = kMaxEvalNesting;
    // The first four nest to the bound or just under it; the others are long but flat. In the
    // sixth row each *A/A leaves 2 unchanged and 20000 subtractions of 2 follow: 2-40000 = -39998.
    // The last adds 20001 times 2.
    const std::pair<QString, double> cases[] = {
        {Repeat("(", deep) + Str("A") + Repeat(")", deep), 2},
        {Repeat("ABS(", deep) + Str("-A") + Repeat(")", deep), 2},
        {Repeat("A+(", deep - 1) + Str("A") + Repeat(")", deep - 1), 2.0 * deep},
        {Repeat("A>1 ? ", deep) + Str("1") + Repeat(" : 2", deep), 1},
        {Str("1") + Repeat("+1", 100000), 100001},
        {Str("A") + Repeat("*A/A", 20000) + Repeat("-A", 20000), -39998},
        {Str("1") + Repeat("-(2*A)", 10000), 1 - 4.0 * 10000},
        {Str("SUM(") + Repeat("A;", 20000) + Str("A)"), 40002},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(EvalExpression(text, hooks.callbacks()), expected) << text.left(40).toStdString();
    EXPECT_TRUE(EvalCondition(Str("A=2") + Repeat(" & A=2", 50000), hooks.callbacks()));
    // Every A=1 is false, so the chain has to be followed through all its links to the FLAG at its
    // end.
    EXPECT_TRUE(EvalCondition(Str("A=1") + Repeat(" | A=1", 50000) + Str(" | FLAG"), hooks.callbacks()));
}

// ":" both in names and as the alternative character made every nested
// then-part be read twice, so each "?" doubled the time; these finish.
TEST(EvaluatorLimits, NestedThenPartsAreReadOnce) {
    Hooks hooks;
    hooks.numbers.insert(Str("W"), 1);
    hooks.numbers.insert(Str("C"), 5);
    hooks.flags.insert(Str("B"), true);
    // 22 repeats hold 44 question marks, so a doubling at each would mean about 2 to the 44th
    // readings. There is no time limit in the test: such a fault would show as a run that does not
    // end.
    for (int times : {22, 60}) {
        const QString text = Repeat("W?B?C:", times) + Str("1");
        EXPECT_EQ(ErrorCode([&] { EvalExpression(text, hooks.callbacks()); }), TEvalExpError::UnexpectedEnd)
            << times;
    }
    // Then-parts and else-parts that end in names with ":" still read as before.
    const QString thenParts = Repeat("A>1 ? ", 40) + Str("R5:Sum1") + Repeat(" : 2", 40);
    EXPECT_EQ(EvalExpression(thenParts, hooks.callbacks()), 100.0);
    // Here the ":" directly after a 1 separates the parts, while the one in R5:Sum1 belongs to the
    // name. All 40 conditions are false, so the evaluation reaches the last else-part.
    const QString elseParts = Repeat("A<1?1:", 40) + Str("R5:Sum1");
    EXPECT_EQ(EvalExpression(elseParts, hooks.callbacks()), 100.0);
}

// A formula is compiled once per text, range, syntax and kind; each of
// them tells formulas apart.
TEST(EvalProgramCache, KeepsOneProgramPerFormula) {
    EvalProgramCache cache;
    Hooks hooks;
    const Hooks::Callbacks cb = hooks.callbacks();
    const QString text = Str("MIN(1,5;2)");
    EvalSyntax dot;
    dot.decimalSeparator = QLatin1Char('.');
    dot.argumentSeparator = QLatin1Char(',');
    EXPECT_EQ(cache.expression(text).evaluate(cb), 1.5);
    EXPECT_EQ(cache.expression(QString(text)).evaluate(cb), 1.5); // another string, the same text
    EXPECT_EQ(cache.size(), 1);
    EXPECT_THROW(cache.expression(text, dot), TEvalExpError); // "5;2" under "," and "."
    EXPECT_EQ(cache.expression(Str("MIN(1,5)"), dot).evaluate(cb), 1.0);
    // Characters 4 to 6 are "1,5". The range is part of the key, so this is a new entry although
    // the text is already known.
    EXPECT_EQ(cache.expression(text, EvalSyntax{}, 4, 6).evaluate(cb), 1.5);
    EXPECT_TRUE(cache.condition(Str("A>1")).evaluateCondition(cb));
    EXPECT_THROW(cache.expression(Str("A>1")).evaluate(cb), TEvalExpError); // one name in a formula
    // The entries are the full text, MIN(1,5) under the other syntax, the range, and A>1 once as a
    // condition and once as a formula. The last compiles and fails only when evaluated, so it is
    // kept; the text that failed to compile is not.
    EXPECT_EQ(cache.size(), 5);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}

TEST(EvalProgramCache, StaysWithinItsBounds) {
    EvalProgramCache cache;
    const QString kept = Str("1+1");
    cache.expression(kept);
    // At i = 1 the text is "1+1" itself, so the loop brings kMaxPrograms + 49 other formulas,
    // still more than the cache holds.
    for (int i = 0; i < EvalProgramCache::kMaxPrograms + 50; ++i) {
        cache.expression(QString::number(i) + Str("+1"));
        cache.expression(kept); // used all the time: never the one that goes
    }
    EXPECT_EQ(cache.size(), EvalProgramCache::kMaxPrograms);
    EXPECT_EQ(cache.expression(kept).evaluate(EvalCallbacks{}), 2.0);
    // Long formulas count by their length; one longer than the whole
    // allowance is compiled but not kept.
    cache.clear();
    // Each formula is a third of the allowance plus a little, so two fit and a third one always
    // exceeds it. After five of them two remain.
    const QString blanks(EvalProgramCache::kMaxTextChars / 3 + 1, QLatin1Char(' '));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cache.expression(QString::number(i) + blanks).evaluate(EvalCallbacks{}), i);
    EXPECT_EQ(cache.size(), 2);
    // Three runs of blanks are already longer than the allowance. The result is right, and the two
    // programs held before stay in place.
    EXPECT_EQ(cache.expression(Str("7") + blanks + blanks + blanks).evaluate(EvalCallbacks{}), 7);
    EXPECT_EQ(cache.size(), 2);
    // Formulas that fail are not kept.
    cache.clear();
    EXPECT_THROW(cache.expression(Str("1+")), TEvalExpError);
    EXPECT_EQ(cache.size(), 0);
}

// A callback may evaluate formulas of its own, which can push the running
// formula's program out of the cache: the run keeps its program.
TEST(EvalProgramCache, CallbacksMayFillTheCache) {
    int calls = 0;
    const EvalCallbacks inner;
    // Each time A is asked for, this evaluates more new formulas than the cache can hold, while
    // the outer program is still running.
    const VariableHook outer([&](const QString&, bool& found) {
        found = true;
        for (int i = 0; i < EvalProgramCache::kMaxPrograms + 1; ++i)
            EvalExpression(QString::number(++calls) + Str("*2"), inner);
        return 1.0;
    });
    EXPECT_EQ(EvalExpression(Str("A + A * 10 + A * 100"), outer), 111.0);
    // A is read three times, and each reading calls the hook once.
    EXPECT_EQ(calls, 3 * (EvalProgramCache::kMaxPrograms + 1));
}

} // namespace
