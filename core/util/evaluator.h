#pragma once

#include "core/util/error.h"
#include "core/util/vardata.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

namespace zq::util {

// The formula evaluator: numeric formulas (EvalExpression) and conditions
// (EvalCondition) of payroll, depreciation, posting, statement and
// price-list descriptions.
//
// Numeric formulas: numbers ("." and the given decimal separator are both
// decimal points; an exponent "E5", "e-3" is allowed), + - * /, unary signs,
// parentheses, names, calls NAME(a; b; ...) with the given argument
// separator, calls starting with the dollar character ("$NAME(...)", handed
// whole to the dollar callback) and the conditional "condition ? a : b"
// (with the two given characters; right-associative, only the chosen branch
// is evaluated). Names are letters, digits, "_", ".", "$" and ":" (as in
// "R5:Sum1" or "PART_ID.PART_AK"), starting with a letter, "_" or "$", or any
// text between apostrophes ('1 000,50' is a name with its apostrophes).
// A name directly followed by a comparison and a number ("R3:Sum2 > 1,5",
// "DPerBPK>0") is one name in a numeric formula: the comparison is the
// variable callback's to interpret. Comparisons and logic belong to
// conditions only.
//
// Conditions: comparisons = == <> != < > <= >=, "!", "&"/"&&", "|"/"||",
// parentheses, TRUE and FALSE (any letter case) over numeric operands; a
// name standing for a truth value is asked of the boolean-variable callback.
// "&" and "|" evaluate their right side only when it decides.
//
// Built-in functions (any letter case), used when the function callback does
// not handle the name: MIN, MAX, SUM, AVE (one or more arguments), ABS,
// ROUNDBANK, ROUNDCENT, ROUND1, ROUND1000, CUTCENT, CUT1, CUT1000 (one),
// POW(base; exponent), ROUNDTO(value; step), IF(test; a; b) (a when test is
// not 0), AND and OR (one or more; 1 when all / any argument is not 0,
// else 0). Like every call, these get all their arguments evaluated (the
// function callback sees the values first); only "? :" skips a branch.
// Comparisons compare the doubles exactly: round amounts (ROUNDCENT) before
// comparing them for equality.
//
// Errors raise TEvalExpError with a code 0-18, the position (0-based, counted
// from the start of the whole text, also when only a part is evaluated) and
// a detail (the name, symbol or sub-formula concerned). Exceptions that a
// callback raises pass through unchanged.

class TEvalExpError : public EZQError {
public:
    enum Code : int {
        UndefinedErrorCode = 0,
        InvalidExpressionLength = 1,
        UnexpectedOpenParenthesis = 2,
        UnexpectedOperationSymbol = 3,
        OperationSymbolExpected = 4,
        UnexpectedSymbol = 5,
        ExponentExpected = 6,
        DivideByZero = 7,
        UnexpectedEnd = 8,
        UnknownVariable = 9,
        MissingVariableFunction = 10,
        MissingCloseParenthesis = 11,
        SyntaxError = 12,
        UnknownFunction = 13,
        ExtraParameter = 14,
        MissingParameter = 15,
        UnknownComparison = 16,
        UnexpectedUnary = 17,
        NameTooLong = 18,
    };

    TEvalExpError(int code, int position, QString detail);

    int code() const noexcept { return m_code; }
    int position() const noexcept { return m_position; }
    const QString& detailText() const noexcept { return m_detailText; }

private:
    int m_code;
    int m_position;
    QString m_detailText;
};

// The fixed text of the code ("Undefined error code" for a code outside
// 0..18), two blanks and the detail. This is also the error's message().
QString GetEvalErrorMessage(int code, const QString& detail);
QString GetEvalErrorMessage(const TEvalExpError& error);

// The longest name (or quoted name) the evaluator accepts.
constexpr int kMaxEvalNameLength = 255;

// How deep parentheses, calls and conditionals (each "?" with its two
// branches, so also every conditional of an "a ? x : b ? y : ..." chain)
// may nest. A deeper formula raises "Unresolved or unexpected syntax error"
// (code 12) at the construct that goes too deep, before the recursion of
// the parser could exhaust the stack. A chain of operators ("1+2+3+...")
// is no nesting and may be of any length.
constexpr int kMaxEvalNesting = 256;

// What a formula's names and calls mean to the caller. A subclass answers
// the hooks it names to the constructor and overrides them; a hook not named
// is missing: a name then raises "Missing EvalVariable function", a call the
// built-ins do not know or any dollar call "Unknown function". The base class
// alone answers none.
class EvalCallbacks {
public:
    enum Hook : unsigned { Variable = 1, Function = 2, BoolVariable = 4, Dollar = 8 };

    EvalCallbacks() = default;
    virtual ~EvalCallbacks() = default;

    bool hasVariable() const { return (m_hooks & Variable) != 0; }
    bool hasFunction() const { return (m_hooks & Function) != 0; }
    bool hasBoolVariable() const { return (m_hooks & BoolVariable) != 0; }
    bool hasDollar() const { return (m_hooks & Dollar) != 0; }

    // The value of a name; `found` starts false.
    virtual double variable(const QString& name, bool& found) const;
    // Asked first for every call; leave `handled` false for the built-ins.
    virtual double function(const QString& name, std::span<const double> args, bool& handled) const;
    // The truth value of a name in a condition.
    virtual bool boolVariable(const QString& name, bool& found) const;
    // The whole call text "$NAME(...)"; a result without a value (not
    // IsDefined) means not found, a NULL is 0.
    virtual VarData dollar(const QString& callText) const;

protected:
    // hooks: the Hook values the subclass answers, or-ed.
    explicit EvalCallbacks(unsigned hooks)
        : m_hooks(hooks) {}
    EvalCallbacks(const EvalCallbacks&) = default;
    EvalCallbacks& operator=(const EvalCallbacks&) = default;

private:
    unsigned m_hooks = 0;
};

// For dollar hooks that answer a real and a found flag: the real, or no
// value when not found.
VarData dollarFromReal(double value, bool found);

// The characters of the formula language; a null conditional or
// alternative character switches the conditional off, a null dollar
// character switches dollar calls off.
struct EvalSyntax {
    QChar decimalSeparator = QLatin1Char(',');
    QChar argumentSeparator = QLatin1Char(';');
    QChar conditionalChar = QLatin1Char('?');
    QChar alternativeChar = QLatin1Char(':');
    QChar dollarChar = QLatin1Char('$');
};

namespace evaluator_detail {
struct Program;
}

// A formula parsed once, evaluated many times. Copies share the parsed form;
// evaluation is const and reentrant.
class EvalProgram {
public:
    // `last` is the index of the last character to read, -1 for the end.
    static EvalProgram compileExpression(const QString& text, const EvalSyntax& syntax = {}, int first = 0,
                                         int last = -1);
    // Conditions have no conditional characters.
    static EvalProgram compileCondition(const QString& text, const EvalSyntax& syntax = {}, int first = 0,
                                        int last = -1);

    bool isCondition() const;
    // The names read as numbers and as truth values, each once, in the order
    // they first appear; the indexes are the slots of evaluate(bindings).
    const QStringList& variableNames() const;
    const QStringList& boolVariableNames() const;

    // Asks the callbacks for every name each time it is read.
    double evaluate(const EvalCallbacks& callbacks) const;
    bool evaluateCondition(const EvalCallbacks& callbacks) const;

    // Reads names from slots: values[i] is variableNames()[i], flags[i] is
    // boolVariableNames()[i]; the callbacks serve calls only. This is the
    // fast form for a formula evaluated again and again: on x86-64 most
    // programs run as machine code made on the first evaluation.
    double evaluate(std::span<const double> values, std::span<const bool> flags,
                    const EvalCallbacks& callbacks) const;
    bool evaluateCondition(std::span<const double> values, std::span<const bool> flags,
                           const EvalCallbacks& callbacks) const;
    // The same with no callbacks.
    double evaluate(std::span<const double> values, std::span<const bool> flags = {}) const;
    bool evaluateCondition(std::span<const double> values, std::span<const bool> flags = {}) const;

private:
    explicit EvalProgram(std::shared_ptr<const evaluator_detail::Program> program);
    std::shared_ptr<const evaluator_detail::Program> m_program;
};

// Compiled programs by formula text, so that a formula evaluated again and
// again (a payroll formula once per person and period, a price formula once
// per item) is parsed once. A program is kept for its text, range, syntax
// and kind; the least recently used program goes when more than
// kMaxPrograms programs or kMaxTextChars characters of formula text would
// be kept. Formulas that do not compile are not kept: they raise their
// error every time.
// A cache is not thread-safe. EvalExpression and EvalCondition use the
// calling thread's own cache (forThisThread), so they need no lock and
// never share a cache between threads; the programs themselves are
// reentrant and may be handed to other threads.
class EvalProgramCache {
public:
    static constexpr int kMaxPrograms = 1024;
    static constexpr qsizetype kMaxTextChars = qsizetype(1) << 20;

    EvalProgramCache();
    ~EvalProgramCache();
    EvalProgramCache(const EvalProgramCache&) = delete;
    EvalProgramCache& operator=(const EvalProgramCache&) = delete;

    // The compiled program, compiling it the first time (which raises the
    // formula's TEvalExpError).
    EvalProgram expression(const QString& text, const EvalSyntax& syntax = {}, int first = 0, int last = -1);
    EvalProgram condition(const QString& text, const EvalSyntax& syntax = {}, int first = 0, int last = -1);

    int size() const;
    void clear();

    static EvalProgramCache& forThisThread();

private:
    struct Impl;
    EvalProgram find(const QString& text, const EvalSyntax& syntax, int first, int last, bool condition);
    std::unique_ptr<Impl> m_impl;
};

// The one-shot forms, through the calling thread's program cache.
double EvalExpression(const QString& text, const EvalCallbacks& callbacks, const EvalSyntax& syntax = {},
                      int first = 0, int last = -1);
bool EvalCondition(const QString& text, const EvalCallbacks& callbacks, const EvalSyntax& syntax = {},
                   int first = 0, int last = -1);

// The classic argument lists: each hook gets the context pointer the caller
// passes beside it.
using TEvalVariableFunc = std::function<double(const QString& name, bool& found, void* context)>;
using TEvalFunctionFunc =
    std::function<double(const QString& name, const double* args, int count, bool& handled, void* context)>;
using TEvalBoolVariableFunc = std::function<bool(const QString& name, bool& found, void* context)>;
using TEvalDollarFunc = std::function<VarData(const QString& callText)>;

double EvalExpression(const QString& text, int first, int last, const TEvalVariableFunc& variable,
                      QChar decimalSeparator, void* variableContext, const TEvalFunctionFunc& function,
                      QChar argumentSeparator, void* functionContext,
                      const TEvalBoolVariableFunc& boolVariable, void* boolContext, QChar conditionalChar,
                      QChar alternativeChar, const TEvalDollarFunc& dollar, QChar dollarChar);
bool EvalCondition(const QString& text, int first, int last, const TEvalVariableFunc& variable,
                   QChar decimalSeparator, void* variableContext, const TEvalFunctionFunc& function,
                   QChar argumentSeparator, void* functionContext, const TEvalBoolVariableFunc& boolVariable,
                   void* boolContext, const TEvalDollarFunc& dollar, QChar dollarChar);

} // namespace zq::util
