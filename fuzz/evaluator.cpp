// The formula evaluator (core/util/evaluator): formulas stored in payroll,
// depreciation, posting, statement and price-list descriptions.
//
// Input: one option byte (condition or numeric formula, the syntax
// characters, a part of the text), then the formula as UTF-8.
// Checks: only TEvalExpError comes out; a formula compiled once gives the
// same answer with names read through the callbacks and from slots; from
// slots with no callbacks (machine code where the program has that form)
// it gives what the interpreter alone gives, also for infinities, NaN and
// signed zeros.

#include "core/util/evaluator.h"
#include "core/util/evaluator_impl.h"
#include "fuzz/fuzz_support.h"

#include <QHash>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

using namespace zq::util;

namespace {

// Every name has a value, so the two ways of reading names must agree.
double valueOf(const QString& name) {
    return double(qHash(name, 7) % 2001) / 8.0 - 125.0;
}

bool flagOf(const QString& name) {
    return (qHash(name, 11) & 1) != 0;
}

// Every name has a value and a truth value of its hash.
class FuzzCallbacks final : public EvalCallbacks {
public:
    FuzzCallbacks()
        : EvalCallbacks(Variable | Function | BoolVariable | Dollar) {}
    double variable(const QString& name, bool& found) const override {
        found = true;
        return valueOf(name);
    }
    bool boolVariable(const QString& name, bool& found) const override {
        found = true;
        return flagOf(name);
    }
    // Names starting with "F" are the caller's functions; the rest go to
    // the built-ins.
    double function(const QString& name, std::span<const double> args, bool& handled) const override {
        if (!name.startsWith(u'F', Qt::CaseInsensitive))
            return 0.0;
        handled = true;
        double sum = 0;
        for (double a : args)
            sum += a;
        return sum;
    }
    VarData dollar(const QString& callText) const override {
        VarData result(VarData::Double);
        if (callText.size() % 3 == 0)
            return VarData(); // not found
        result.SetAsDouble(double(callText.size()));
        return result;
    }
};

EvalSyntax makeSyntax(uint8_t options) {
    EvalSyntax syntax;
    if (options & 2) {
        syntax.decimalSeparator = u'.';
        syntax.argumentSeparator = u',';
    }
    if (options & 4) {
        syntax.conditionalChar = QChar();
        syntax.alternativeChar = QChar();
    }
    if (options & 8)
        syntax.dollarChar = QChar();
    return syntax;
}

struct Outcome {
    std::optional<double> value;
    int errorCode = -1;
    int errorPosition = -1;

    bool operator==(const Outcome& o) const {
        if (errorCode != o.errorCode || errorPosition != o.errorPosition ||
            value.has_value() != o.value.has_value())
            return false;
        if (!value)
            return true;
        return std::memcmp(&*value, &*o.value, sizeof(double)) == 0 ||
               (std::isnan(*value) && std::isnan(*o.value));
    }
};

template <typename F> Outcome run(F&& f) {
    Outcome out;
    try {
        out.value = f();
    } catch (const TEvalExpError& e) {
        out.errorCode = e.code();
        out.errorPosition = e.position();
        zqfuzz::check(e.code() >= 0 && e.code() <= 18, "an error code outside 0..18");
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t options = input.takeByte();
    const uint8_t range = input.takeByte();
    const QString text = QString::fromUtf8(input.rest());
    const bool condition = (options & 1) != 0;
    const EvalSyntax syntax = makeSyntax(options);
    FuzzCallbacks callbacks;

    // Mostly the whole text; sometimes a part of it, as the description
    // readers evaluate one part of a longer line.
    int first = 0;
    int last = -1;
    if ((options & 16) && !text.isEmpty()) {
        first = range % int(text.size());
        last = first + (range >> 4) % int(text.size() - first);
    }

    std::optional<EvalProgram> program;
    const Outcome direct = run([&]() -> double {
        program = condition ? EvalProgram::compileCondition(text, syntax, first, last)
                            : EvalProgram::compileExpression(text, syntax, first, last);
        return condition ? double(program->evaluateCondition(callbacks)) : program->evaluate(callbacks);
    });
    if (!program)
        return 0;

    std::vector<double> values;
    for (const QString& name : program->variableNames())
        values.push_back(valueOf(name));
    std::unique_ptr<bool[]> flags(new bool[size_t(program->boolVariableNames().size()) + 1]);
    for (qsizetype i = 0; i < program->boolVariableNames().size(); ++i)
        flags[size_t(i)] = flagOf(program->boolVariableNames()[i]);
    const std::span<const bool> flagSpan(flags.get(), size_t(program->boolVariableNames().size()));
    const Outcome slots = run([&]() -> double {
        return condition ? double(program->evaluateCondition(values, flagSpan, callbacks))
                         : program->evaluate(values, flagSpan, callbacks);
    });
    zqfuzz::check(slots == direct, "slots and callbacks give different answers", text);

    // Sometimes values at the edges of double arithmetic.
    if (options & 32) {
        const double inf = std::numeric_limits<double>::infinity();
        const double edges[] = {0.0,   -0.0,   inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                                1e308, -1e-310};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = edges[(i + range) % (sizeof edges / sizeof edges[0])];
    }
    const zq::util::evaluator_detail::Program reference = zq::util::evaluator_detail::compileAst(
        text, zq::util::evaluator_detail::parseFormula(text, first, last, syntax, condition), condition);
    const Outcome fast = run([&]() -> double {
        return condition ? double(program->evaluateCondition(values, flagSpan))
                         : program->evaluate(values, flagSpan);
    });
    const Outcome interpreted = run([&]() -> double {
        const double r =
            zq::util::evaluator_detail::runInterpreted(reference, values, flagSpan, EvalCallbacks{});
        return condition ? double(r != 0.0) : r;
    });
    zqfuzz::check(fast == interpreted, "the machine code and the interpreter give different answers", text);
    return 0;
}
