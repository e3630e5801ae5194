// The machine-code form of programs evaluated from slots: every operation
// with every kind of operand gives what the interpreter gives, bit for bit
// (infinities and signed zeros included; a NaN is a NaN), and what the machine code
// does not cover or gives up runs in the interpreter with its errors.

#include "core/util/evaluator.h"
#include "core/util/evaluator_impl.h"
#include "core/util/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace zq::util;
using namespace zq::util::evaluator_detail;

QString Str(const char* s) {
    return QString::fromUtf8(s);
}

#if defined(__x86_64__) && defined(__GNUC__) && defined(__unix__)
constexpr bool kNativeHere = true;
#else
constexpr bool kNativeHere = false;
#endif

Program Compile(const QString& text, bool condition) {
    return compileAst(text, parseFormula(text, 0, -1, EvalSyntax{}, condition), condition);
}

// A value or the error's code, position and detail.
struct Outcome {
    std::optional<double> value;
    int code = -1;
    int position = -1;
    QString detail;

    bool operator==(const Outcome& o) const {
        if (code != o.code || position != o.position || detail != o.detail ||
            value.has_value() != o.value.has_value())
            return false;
        // Which NaN an operation on NaNs gives is the processor's and the
        // compiler's choice of operand order; any NaN is the same answer.
        return !value || std::memcmp(&*value, &*o.value, sizeof(double)) == 0 ||
               (std::isnan(*value) && std::isnan(*o.value));
    }
};

template <class F> Outcome Catch(F&& f) {
    Outcome out;
    try {
        out.value = f();
    } catch (const TEvalExpError& e) {
        out.code = e.code();
        out.position = e.position();
        out.detail = e.detailText();
    }
    return out;
}

std::string Describe(const Outcome& o) {
    if (o.value)
        return QString::number(*o.value, 'g', 17).toStdString();
    return "error " + std::to_string(o.code) + " at " + std::to_string(o.position) + " " +
           o.detail.toStdString();
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kValues[] = {0.0, -0.0, 1.0, -2.5, 3.0, 0.1, 1e308, -1e308, kInf, -kInf, kNaN};

// Every combination of the values over the program's names (and of both
// truth values over its flags): the public slot form (machine code where it
// has one) against the interpreter alone.
void expectSameAsInterpreter(const char* text, bool condition) {
    const QString formula = Str(text);
    const Program reference = Compile(formula, condition);
    const EvalProgram program =
        condition ? EvalProgram::compileCondition(formula) : EvalProgram::compileExpression(formula);
    const size_t names = static_cast<size_t>(program.variableNames().size());
    const size_t flagCount = static_cast<size_t>(program.boolVariableNames().size());
    ASSERT_LE(names, 3u) << text;
    constexpr size_t kCount = sizeof kValues / sizeof kValues[0];
    size_t combinations = 1;
    for (size_t i = 0; i < names; ++i)
        combinations *= kCount;
    std::vector<double> values(names);
    bool flags[4] = {};
    for (size_t flagBits = 0; flagBits < (size_t(1) << flagCount); ++flagBits) {
        for (size_t f = 0; f < flagCount; ++f)
            flags[f] = (flagBits >> f) & 1;
        const std::span<const bool> flagSpan(flags, flagCount);
        for (size_t c = 0; c < combinations; ++c) {
            size_t rest = c;
            for (size_t i = 0; i < names; ++i, rest /= kCount)
                values[i] = kValues[rest % kCount];
            const Outcome fast = Catch([&] { return program.evaluate(values, flagSpan); });
            const Outcome slow =
                Catch([&] { return runInterpreted(reference, values, flagSpan, EvalCallbacks{}); });
            ASSERT_EQ(fast, slow) << text << " with " << (names > 0 ? values[0] : 0) << ", "
                                  << (names > 1 ? values[1] : 0) << ", " << (names > 2 ? values[2] : 0)
                                  << ": " << Describe(fast) << " instead of " << Describe(slow);
        }
    }
}

struct NativeCase {
    const char* text;
    bool condition;
};

// Each operation of the stack program with each kind of operand: names,
// constants and parts in registers; the comparisons and jumps with NaN.
const NativeCase kNativeCases[] = {
    {"A", false},
    {"-A", false},
    {"+A - -B", false},
    {"2,5", false},
    {"A + B", false},
    {"A - B", false},
    {"A * B", false},
    {"A / B", false},
    {"A + 2", false},
    {"A - 2", false},
    {"A * 2", false},
    {"A / 4", false},
    {"A / 0", false},
    {"2 - A * B", false},
    {"2 / (A + B)", false},
    {"0 / (A - B)", false},
    {"(A + B) - (B * C)", false},
    {"(A + B) / (B - C)", false},
    {"(A - B) * (A / C)", false},
    {"C + A * 2", false},
    {"C + A - 2", false},
    {"C * (A / 4)", false},
    {"C - (A + 0,5)", false},
    {"A * B / C - A / B * C", false},
    {"A > B ? A : B", false},
    {"A >= B ? 1 : 2", false},
    {"A < B ? C : -C", false},
    {"A <= B ? A - B : B - A", false},
    {"A = B ? 1 : 0", false},
    {"A <> B ? 1 : 0", false},
    {"A != B ? C / B : C", false},
    {"A > 0 ? B > 0 ? 1 : 2 : C > 0 ? 3 : 4", false},
    {"(A > B & B > C) | C = A ? A : C", false},
    {"!(A > B) ? 1 : 0", false},
    {"FLAG ? A : B", false},
    {"A + B > C", true},
    {"A = B", true},
    {"A <> B", true},
    {"A < B", true},
    {"A <= B", true},
    {"A > B", true},
    {"A >= B", true},
    {"!(A = B)", true},
    {"!(A / B > 1)", true},
    {"A > B & B > C", true},
    {"A > B | B > C", true},
    {"A > B && FLAG || !OFF", true},
    {"(A = 0 | B / A > 1) & C < 2", true},
    {"FLAG & !OFF", true},
    {"TRUE", true},
    {"!FALSE & A > 1", true},
    {"ROUNDBANK(A * B)", false},
    {"A + ROUNDCENT(B / 3)", false},
    {"A + (B * ROUND1(C * 1000))", false},
    {"A - (B + (C * ABS(A - B)))", false},
    {"CUTCENT(A) + CUT1(B) + CUT1000(C) + ROUND1000(A)", false},
    {"A > B ? ROUNDBANK(A / 3) : ROUNDBANK(B / 3)", false},
    {"ROUNDBANK(A) > ROUNDBANK(B)", true},
    {"MIN(A; B) + MAX(A; B; C)", false},
    {"C - (A + SUM(A; B * 2; C; 1))", false},
    {"AVE(A; B) * POW(B; C)", false},
    {"ROUNDTO(A; B) + IF(C; A; B)", false},
    {"A + (B + AND(A; B; C) * OR(A; B))", false},
    {"MIN(A) > 0 | MAX(A; B; C; 1) < C", true},
};

TEST(EvaluatorNative, EveryOperationGivesTheInterpretersResult) {
    for (const NativeCase& c : kNativeCases) {
        expectSameAsInterpreter(c.text, c.condition);
        EXPECT_EQ(nativeEntryFor(Compile(Str(c.text), c.condition)) != nullptr, kNativeHere) << c.text;
    }
}

// The payroll formula of the benchmark, with values as a payroll gives them.
TEST(EvaluatorNative, PayrollFormula) {
    const QString text =
        Str("ROUNDBANK((PALK + LISATASU * TUNNID / NORMTUNNID + PREEMIA) * (1 - PENSION / 100 - "
            "TOOTUS / 100) - (PALK > MAKSUVABA ? MAKSUVABA : PALK) * MAAR / 100 + SOODUSTUS * 0,5 "
            "- TUNNID / 8 * 2)");
    const EvalProgram program = EvalProgram::compileExpression(text);
    const Program reference = Compile(text, false);
    for (int i = 0; i < 500; ++i) {
        const double values[] = {
            500.0 + i * 7.25, 7.5 + i % 3, 160.0 + i % 9, 168.0, 100.0 * (i % 4), 2.0, 1.6, 654.0, 20.0,
            double(i % 7)};
        EXPECT_EQ(program.evaluate(values), runInterpreted(reference, values, {}, EvalCallbacks{}));
    }
    EXPECT_EQ(nativeEntryFor(reference) != nullptr, kNativeHere);
}

// A division by zero leaves the machine code; the interpreter raises it with
// the divisor and the position of the "/" or of the name, also after calls
// and in either branch of a conditional.
TEST(EvaluatorNative, DivisionByZeroRaisesThroughTheInterpreter) {
    struct Case {
        const char* text;
        double a, b;
        int position;
        const char* detail;
    } const cases[] = {
        {"A / B", 1, 0, 2, "B"},
        {"A + 1 / B", 1, -0.0, 6, "B"},
        {"ROUNDBANK(A) / (B - 5)", 1, 5, 13, "(B - 5)"},
        {"A > 0 ? 1 : 2 / (A * B)", 0, 1, 14, "(A * B)"},
        {"A > 0 ? ROUNDCENT(A / B) : 0", 2, 0, 20, "B"},
    };
    for (const Case& c : cases) {
        const EvalProgram program = EvalProgram::compileExpression(Str(c.text));
        const double values[] = {c.a, c.b};
        const Outcome o = Catch([&] { return program.evaluate(values); });
        EXPECT_EQ(o.code, TEvalExpError::DivideByZero) << c.text;
        EXPECT_EQ(o.position, c.position) << c.text;
        EXPECT_EQ(o.detail, Str(c.detail)) << c.text;
        // The same program then evaluates other values in machine code again.
        const double fine[] = {c.a == 0 ? 1 : c.a, 4};
        EXPECT_TRUE(Catch([&] { return program.evaluate(fine); }).value.has_value()) << c.text;
    }
}

// Deeper than the registers hold, calls of several arguments and dollar
// calls run in the interpreter; a function callback is asked before the
// one-argument built-ins, so a program with those runs there too.
TEST(EvaluatorNative, WhatTheMachineCodeDoesNotCoverRunsInTheInterpreter) {
    auto nested = [](int levels) {
        QString text = Str("A");
        for (int i = 0; i < levels; ++i)
            text = Str("A+(") + text + Str(")");
        return text;
    };
    const double one[] = {1.0};
    for (int levels : {14, 15, 16, 40}) {
        const QString text = nested(levels);
        EXPECT_EQ(EvalProgram::compileExpression(text).evaluate(one), levels + 1.0) << levels;
        EXPECT_EQ(nativeEntryFor(Compile(text, false)) != nullptr, kNativeHere && levels <= 15) << levels;
    }

    // Calls the built-ins refuse raise their errors from the interpreter.
    const struct {
        const char* text;
        int code;
        int position;
    } refused[] = {
        {"A + POW(A)", TEvalExpError::MissingParameter, 9},
        {"A + ABS(A; 2)", TEvalExpError::ExtraParameter, 11},
        {"A + NOPE(A)", TEvalExpError::UnknownFunction, 4},
        {"A + $F(1)", TEvalExpError::UnknownFunction, 4},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(nativeEntryFor(Compile(Str(r.text), false)), nullptr) << r.text;
        const Outcome o = Catch([&] { return EvalProgram::compileExpression(Str(r.text)).evaluate(one); });
        EXPECT_EQ(o.code, r.code) << r.text;
        EXPECT_EQ(o.position, r.position) << r.text;
    }
    const EvalProgram minimum = EvalProgram::compileExpression(Str("MIN(A; B) + MAX(A; 2)"));
    const double values[] = {5, 3};

    // A function hook alone: MIN is the caller's.
    struct MinimumHook final : EvalCallbacks {
        MinimumHook()
            : EvalCallbacks(Function) {}
        double function(const QString& name, std::span<const double>, bool& handled) const override {
            handled = name == QLatin1String("MIN");
            return 100.0;
        }
    } minimumHook;
    EXPECT_EQ(minimum.evaluate(values), 8.0);
    EXPECT_EQ(minimum.evaluate(values, {}, minimumHook), 105.0);

    const EvalProgram rounded = EvalProgram::compileExpression(Str("ROUNDBANK(A) + 1"));
    // A function hook alone: ROUNDBANK is the caller's; the asks are counted.
    struct RoundingHook final : EvalCallbacks {
        RoundingHook()
            : EvalCallbacks(Function) {}
        double function(const QString& name, std::span<const double> args, bool& handled) const override {
            ++asked;
            handled = name == QLatin1String("ROUNDBANK");
            return args[0] * 100;
        }
        mutable int asked = 0;
    } hook;
    const int& asked = hook.asked;
    const double amount[] = {2.5};
    EXPECT_EQ(rounded.evaluate(amount, {}, hook), 251.0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rounded.evaluate(amount), 3.5);
    EXPECT_EQ(rounded.evaluate(amount, {}, EvalCallbacks{}), 3.5);

    const double tooFew[] = {1.0};
    EXPECT_EQ(Catch([&] { return minimum.evaluate(tooFew); }).code, TEvalExpError::MissingVariableFunction);
}

// A long formula (a chain is no nesting) with many distinct constants.
TEST(EvaluatorNative, LongChainsOfOperations) {
    QString text = Str("A");
    const char ops[] = {'+', '*', '-', '/'};
    for (int i = 1; i <= 20000; ++i)
        text += QLatin1Char(ops[i % 4]) + (i % 3 == 0 ? Str("B") : QString::number(i));
    const EvalProgram program = EvalProgram::compileExpression(text);
    const Program reference = Compile(text, false);
    for (const double a : {1.0, -7.5, 1e300}) {
        const double values[] = {a, 0.5};
        EXPECT_EQ(Catch([&] { return program.evaluate(values); }),
                  Catch([&] { return runInterpreted(reference, values, {}, EvalCallbacks{}); }))
            << a;
    }
    EXPECT_EQ(nativeEntryFor(reference) != nullptr, kNativeHere);
}

// The machine code is made once, on the first evaluation, also when several
// threads evaluate a new program at once.
TEST(EvaluatorNative, ThreadsShareOneProgram) {
    const EvalProgram program = EvalProgram::compileExpression(Str("ROUNDCENT(A * 1,1 + B / 3)"));
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&program, &wrong, t] {
            for (int i = 0; i < 2000; ++i) {
                const double values[] = {double(i), double(t)};
                if (program.evaluate(values) != RoundCent(i * 1.1 + t / 3.0))
                    ++wrong[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
