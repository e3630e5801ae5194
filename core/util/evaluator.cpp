// Runs the stack programs of the formula evaluator, and the public forms.

#include "core/util/evaluator.h"

#include "core/util/evaluator_impl.h"
#include "core/util/rounding.h"

#include <cmath>
#include <memory>

namespace zq::util {

namespace {

// Indexed by error code, so the order of the texts is part of their meaning: a new text goes at
// the end, and none may be removed or moved without renumbering the codes.
const char* const kEvalErrorTexts[] = {
    "Undefined error code",
    "Invalid expression length",
    "Unexpected symbol \"(\" ",
    "Unexpected operation symbol",
    "Operation symbol expected",
    "Unexpected symbol",
    "Value of exponential part expected",
    "Divide by zero",
    "Unexpected end of expression",
    "Invalid or unrecognized variable name",
    "Missing EvalVariable function",
    "Missing \")\" symbol",
    "Unresolved or unexpected syntax error",
    "Unknown function",
    "Extra parameter in function call",
    "Missing parameter in function call",
    "Unknown comparsion code",
    "Unexpected unary operation",
    "Variable or function name length exeeds limit",
};
constexpr int kEvalErrorCount = static_cast<int>(sizeof kEvalErrorTexts / sizeof kEvalErrorTexts[0]);

} // namespace

QString GetEvalErrorMessage(int code, const QString& detail) {
    // A code outside the table, negative or too large, falls back to entry 0 instead of reading
    // past the array.
    const int index = code >= 0 && code < kEvalErrorCount ? code : 0;
    return QString::fromLatin1(kEvalErrorTexts[index]) + QStringLiteral("  ") + detail;
}

QString GetEvalErrorMessage(const TEvalExpError& error) {
    return GetEvalErrorMessage(error.code(), error.detailText());
}

// The base is initialized before the members, so the message is built from detail before the last
// initializer moves it away. The position goes to the log detail and is not part of the message
// the user sees.
TEvalExpError::TEvalExpError(int code, int position, QString detail)
    : EZQError(GetEvalErrorMessage(code, detail), QStringLiteral("position %1").arg(position))
    , m_code(code)
    , m_position(position)
    , m_detailText(std::move(detail)) {}

// The default hooks leave the flag untouched. Callers preset it to false, so a hook that is not
// overridden reads as "name not known" and its returned value is ignored.
double EvalCallbacks::variable(const QString&, bool&) const {
    return 0.0;
}

double EvalCallbacks::function(const QString&, std::span<const double>, bool&) const {
    return 0.0;
}

bool EvalCallbacks::boolVariable(const QString&, bool&) const {
    return false;
}

VarData EvalCallbacks::dollar(const QString&) const {
    return VarData();
}

VarData dollarFromReal(double value, bool found) {
    VarData result(VarData::Double);
    // A name that was not found leaves the value unset instead of storing 0.0; runDollar asks
    // IsDefined before it reads a number.
    if (found)
        result.SetAsDouble(value);
    return result;
}

namespace evaluator_detail {
namespace {

[[noreturn]] void Fail(int code, int pos, const QString& detail) {
    throw TEvalExpError(code, pos, detail);
}

struct Arity {
    int min, max;
};

Arity arityOf(Builtin b) {
    // Stands for "no upper limit"; it still fits an int.
    constexpr int many = 1 << 30;
    switch (b) {
    case Builtin::Min:
    case Builtin::Max:
    case Builtin::Sum:
    case Builtin::Ave:
    case Builtin::And:
    case Builtin::Or:
        return {1, many};
    case Builtin::Pow:
    case Builtin::RoundTo:
        return {2, 2};
    case Builtin::If:
        return {3, 3};
    // This also covers Builtin::None, so a fitting argument count does not prove that the function
    // exists; callers test for None themselves.
    default:
        return {1, 1};
    }
}

double runBuiltin(const CallInfo& call, const double* args) {
    // The count is tested before any argument is read, since args[0] is loaded for every function
    // below. Too few arguments are reported at the closing parenthesis, too many at the first
    // surplus one: an If with four arguments points at argPos[3].
    const Arity arity = arityOf(call.builtin);
    if (call.argc < arity.min)
        Fail(TEvalExpError::MissingParameter, call.closePos, call.name);
    if (call.argc > arity.max)
        Fail(TEvalExpError::ExtraParameter, call.argPos[static_cast<size_t>(arity.max)], call.name);
    const int n = call.argc;
    // The first argument seeds the result, which is why the Min, Max and Sum loops start at 1.
    double r = args[0];
    switch (call.builtin) {
    case Builtin::Min:
        for (int i = 1; i < n; ++i)
            r = std::min(r, args[i]);
        return r;
    case Builtin::Max:
        for (int i = 1; i < n; ++i)
            r = std::max(r, args[i]);
        return r;
    case Builtin::Sum:
    case Builtin::Ave:
        for (int i = 1; i < n; ++i)
            r += args[i];
        // Ave shares the summing loop: 2, 4 and 9 give 15 / 3 = 5.
        return call.builtin == Builtin::Ave ? r / n : r;
    // The arguments have all been computed by now, so stopping early saves comparisons but does
    // not skip evaluation as the AndJump and OrJump operations do. The result is exactly 1.0 or
    // 0.0.
    case Builtin::And:
        for (int i = 0; i < n; ++i)
            if (args[i] == 0.0)
                return 0.0;
        return 1.0;
    case Builtin::Or:
        for (int i = 0; i < n; ++i)
            if (args[i] != 0.0)
                return 1.0;
        return 0.0;
    case Builtin::Abs:
        return std::fabs(r);
    case Builtin::Pow:
        return std::pow(args[0], args[1]);
    case Builtin::If:
        // Both alternatives were evaluated before the call, so an error in the one not chosen has
        // already been raised.
        return args[0] != 0.0 ? args[1] : args[2];
    case Builtin::RoundBank:
        return RoundBank(r);
    case Builtin::RoundCent:
        return RoundCent(r);
    case Builtin::Round1:
        return Round1(r);
    case Builtin::Round1000:
        return Round1000(r);
    case Builtin::RoundTo:
        return RoundToStep(args[0], args[1]);
    case Builtin::CutCent:
        return CutCent(r);
    case Builtin::Cut1:
        return Cut1(r);
    case Builtin::Cut1000:
        return Cut1000(r);
    case Builtin::None:
        break;
    }
    // Reached for a call without a built-in; every other case above returns.
    Fail(TEvalExpError::UnknownFunction, call.pos, call.name);
}

} // namespace

// For the machine code: a call whose built-in and argument count were
// checked when it was made, so it cannot fail.
double RunCheckedBuiltin(const CallInfo* call, const double* args) {
    return runBuiltin(*call, args);
}

bool builtinArgumentsFit(const CallInfo& call) {
    const Arity arity = arityOf(call.builtin);
    // None needs its own test, because arityOf would let it pass with one argument.
    return call.builtin != Builtin::None && call.argc >= arity.min && call.argc <= arity.max;
}

namespace {

// A plain function whose address unaryBuiltin can hand out, std::fabs being a set of overloads.
double Absolute(double value) {
    return std::fabs(value);
}

} // namespace

// Gives the direct function of a built-in that takes exactly one argument, so that it can be
// called on the accumulator without an argument array. Others, including Min or Sum called with a
// single argument, give nullptr. Run calls CallInfo::unary untested in Call1, so a call without
// such a function must use Call.
UnaryFunction unaryBuiltin(Builtin builtin) {
    switch (builtin) {
    case Builtin::Abs:
        return Absolute;
    case Builtin::RoundBank:
        return RoundBank;
    case Builtin::RoundCent:
        return RoundCent;
    case Builtin::Round1:
        return Round1;
    case Builtin::Round1000:
        return Round1000;
    case Builtin::CutCent:
        return CutCent;
    case Builtin::Cut1:
        return Cut1;
    case Builtin::Cut1000:
        return Cut1000;
    default:
        return nullptr;
    }
}

namespace {

double runCall(const CallInfo& call, const EvalCallbacks& cb, const double* args) {
    // The caller's hook is asked first and can therefore replace a built-in of the same name. If
    // it leaves handled false, its result is dropped and the built-in runs.
    if (cb.hasFunction()) {
        bool handled = false;
        const double r =
            cb.function(call.name, std::span<const double>(args, static_cast<size_t>(call.argc)), handled);
        if (handled)
            return r;
    }
    // Tested before runBuiltin, which would otherwise check the argument count first and report an
    // unknown function called with no arguments as a missing parameter.
    if (call.builtin == Builtin::None)
        Fail(TEvalExpError::UnknownFunction, call.pos, call.name);
    return runBuiltin(call, args);
}

// Passes the whole text of a dollar call to the hook. A missing hook and an undefined answer raise
// the same error, at the position recorded for the instruction.
double runDollar(const Program& p, int index, int ip, const EvalCallbacks& cb) {
    const QString& text = p.dollarTexts[index];
    if (!cb.hasDollar())
        Fail(TEvalExpError::UnknownFunction, p.refs[static_cast<size_t>(ip)].pos, text);
    const VarData v = cb.dollar(text);
    if (!v.IsDefined())
        Fail(TEvalExpError::UnknownFunction, p.refs[static_cast<size_t>(ip)].pos, text);
    return v.GetAsDouble();
}

// Where the values of names come from: slots, or the callbacks by name.
struct SlotSource {
    // Both arrays are indexed by slot, in the order of varNames and boolNames. Reads are not
    // bounds-checked here, so the lengths must be tested before Run starts.
    const double* values;
    const bool* flags;
    // The unused parameters keep the signature equal to that of CallbackSource, so Run compiles
    // against either.
    double number(const Program&, int slot, int) const { return values[slot]; }
    double truth(const Program&, int slot, int) const { return flags[slot] ? 1.0 : 0.0; }
};

// Asks the callbacks at each read and remembers nothing: a name read by two instructions is asked
// for twice, and a hook that answers differently is believed both times.
struct CallbackSource {
    const EvalCallbacks& cb;
    double number(const Program& p, int slot, int ip) const {
        const QString& name = p.varNames[slot];
        const int pos = p.refs[static_cast<size_t>(ip)].pos;
        if (!cb.hasVariable())
            Fail(TEvalExpError::MissingVariableFunction, pos, name);
        // Preset, so a hook that does not touch the flag means the name is unknown.
        bool found = false;
        const double v = cb.variable(name, found);
        if (!found)
            Fail(TEvalExpError::UnknownVariable, pos, name);
        return v;
    }
    double truth(const Program& p, int slot, int ip) const {
        // Truth values have their own list of names, so slot 0 here and slot 0 in number() are
        // different names.
        const QString& name = p.boolNames[slot];
        const int pos = p.refs[static_cast<size_t>(ip)].pos;
        if (!cb.hasBoolVariable())
            Fail(TEvalExpError::MissingVariableFunction, pos, name);
        bool found = false;
        const bool v = cb.boolVariable(name, found);
        if (!found)
            Fail(TEvalExpError::UnknownVariable, pos, name);
        return v ? 1.0 : 0.0;
    }
};

[[noreturn]] void failDivision(const Program& p, const Instr* in, const Instr* code) {
    // refs runs parallel to the code, one entry per instruction, so the distance from the start
    // finds it. opPos is used here, where errors about names use pos.
    const SourceRef& ref = p.refs[static_cast<size_t>(in - code)];
    Fail(TEvalExpError::DivideByZero, ref.opPos, ref.detail);
}

// The accumulator `acc` is the top of the stack; `sp` points at the value
// below it. The program's maxStack counts the first push of the empty start.
// With GCC and Clang every operation jumps straight to the next one through
// a table of label addresses (one indirect jump per operation, which the
// processor predicts far better than one shared switch); elsewhere the same
// bodies run in a switch (also when ZQ_EVAL_SWITCH_DISPATCH is defined).
#if defined(__GNUC__) && !defined(ZQ_EVAL_SWITCH_DISPATCH)
#define ZQ_THREADED_DISPATCH
#endif
#if defined(ZQ_THREADED_DISPATCH)
#define ZQ_OP(name) op_##name:
// Steps first and dispatches afterwards, so `in` still points at the current instruction
// throughout its body.
#define ZQ_NEXT goto* labels[static_cast<int>((++in)->op)]
// The do-while makes the two statements one, as the bodies use this macro under an if without
// braces.
#define ZQ_JUMP(target)                                                                                      \
    do {                                                                                                     \
        in = code + (target);                                                                                \
        goto* labels[static_cast<int>(in->op)];                                                              \
    } while (0)
#else
#define ZQ_OP(name) case Op::name:
#define ZQ_NEXT                                                                                              \
    {                                                                                                        \
        ++in;                                                                                                \
        continue;                                                                                            \
    }
// Plain braces are needed in this form: inside a do-while, continue would end that inner loop
// instead of returning to the dispatch loop.
#define ZQ_JUMP(target)                                                                                      \
    {                                                                                                        \
        in = code + (target);                                                                                \
        continue;                                                                                            \
    }
#endif

// The operations of one family differ only in their operator: each is one
// line of Run.
#define ZQ_PUSH_VAR_CONST(name, op)                                                                          \
    ZQ_OP(name) {                                                                                            \
        *++sp = acc;                                                                                         \
        acc = number() op in->k;                                                                             \
    }                                                                                                        \
    ZQ_NEXT
// The left operand comes from the stack and the right one is the accumulator. For 7 - 2 the stack
// holds 7 and acc holds 2, giving 5; swapped operands would break Sub and the ordered comparisons.
#define ZQ_BINARY(name, op)                                                                                  \
    ZQ_OP(name) {                                                                                            \
        acc = *sp-- op acc;                                                                                  \
    }                                                                                                        \
    ZQ_NEXT
// The operator passed here is a compound assignment such as +=, with the accumulator as left
// operand. The stack does not move.
#define ZQ_WITH_CONST(name, op)                                                                              \
    ZQ_OP(name) {                                                                                            \
        acc op in->k;                                                                                        \
    }                                                                                                        \
    ZQ_NEXT
#define ZQ_WITH_VAR(name, op)                                                                                \
    ZQ_OP(name) {                                                                                            \
        acc op number();                                                                                     \
    }                                                                                                        \
    ZQ_NEXT
// Truth is kept as 1.0 or 0.0 so that it shares the stack with numbers.
#define ZQ_COMPARE(name, op)                                                                                 \
    ZQ_OP(name) {                                                                                            \
        acc = *sp-- op acc ? 1.0 : 0.0;                                                                      \
    }                                                                                                        \
    ZQ_NEXT
// A comparison joined with its conditional jump.
#define ZQ_JUMP_UNLESS(name, op) ZQ_OP(name) ZQ_JUMP(unless(sp[0] op acc))

// Executes the instructions until End returns the accumulator. For 2 + 3, the first PushConst
// stores the meaningless starting 0.0 in stack[0] and loads 2, the second stores 2 in stack[1] and
// loads 3, and Add takes the 2 back and leaves 5. That program needs a maxStack of 2. Source
// decides at compile time where names get their values, so reading a slot costs no virtual call.
template <class Source> double Run(const Program& p, const Source& src, const EvalCallbacks& cb) {
    constexpr int kInlineStack = 64;
    double inlineStack[kInlineStack];
    std::unique_ptr<double[]> heapStack;
    double* stack = inlineStack;
    // Small programs, up to and including 64 places, need no allocation. No push checks the limit,
    // so maxStack must cover the deepest point, including the accumulator that Call stores before
    // it runs.
    if (p.maxStack > kInlineStack) {
        heapStack = std::make_unique<double[]>(static_cast<size_t>(p.maxStack));
        stack = heapStack.get();
    }
    double* sp = stack - 1;
    double acc = 0.0;
    const Instr* const code = p.code.data();
    const Instr* in = code;
    auto ip = [code](const Instr* at) { return static_cast<int>(at - code); };
    // Captures by reference, so it reads the operand of whichever instruction is current when it
    // is called.
    auto number = [&]() { return src.number(p, in->a, ip(in)); };
    // A comparison joined with its conditional jump: both operands leave.
    auto unless = [&](bool holds) {
        // The comparison has already been evaluated as the argument, so both operands can go. The
        // left one was sp[0] and the right one was acc; the value below them, sp[-1], becomes the
        // accumulator again. The result is the index of the next instruction if the comparison
        // holds, otherwise the jump target.
        acc = sp[-1];
        sp -= 2;
        return holds ? ip(in) + 1 : in->a;
    };
#if defined(ZQ_THREADED_DISPATCH)
#define ZQ_LABEL(name) &&op_##name,
    // Indexed by the numeric value of Op, so ZQ_EVAL_OPS must list the operations in that order.
    // An operation listed without a body below does not compile, because its label is missing.
    static const void* const labels[] = {ZQ_EVAL_OPS(ZQ_LABEL)};
#undef ZQ_LABEL
    // Dispatches without stepping; ZQ_NEXT would skip the first instruction.
    goto* labels[static_cast<int>(in->op)];
#else
    // Each body ends in a return or a continue, so no case falls into the next one.
    for (;;)
        switch (in->op) {
#endif
    ZQ_OP(End) {
        return acc;
    }
    ZQ_OP(PushConst) {
        *++sp = acc;
        acc = in->k;
    }
    ZQ_NEXT;
    ZQ_OP(PushVar) {
        *++sp = acc;
        acc = number();
    }
    ZQ_NEXT;
    ZQ_OP(PushBool) {
        *++sp = acc;
        acc = src.truth(p, in->a, ip(in));
    }
    ZQ_NEXT;
    ZQ_PUSH_VAR_CONST(PushVarAddConst, +);
    ZQ_PUSH_VAR_CONST(PushVarSubConst, -);
    ZQ_PUSH_VAR_CONST(PushVarMulConst, *);
    // Divides without testing the constant, as DivConst does, so a zero divisor must be given to a
    // form that tests it.
    ZQ_PUSH_VAR_CONST(PushVarDivConst, /);
    ZQ_OP(Neg) {
        acc = -acc;
    }
    ZQ_NEXT;
    ZQ_BINARY(Add, +);
    ZQ_BINARY(Sub, -);
    ZQ_BINARY(Mul, *);
    ZQ_OP(Div) {
        // The comparison also catches negative zero. It comes before the pop, while `in`
        // identifies the operator for the error position.
        if (acc == 0.0)
            failDivision(p, in, code);
        acc = *sp-- / acc;
    }
    ZQ_NEXT;
    ZQ_WITH_CONST(AddConst, +=);
    ZQ_WITH_CONST(SubConst, -=);
    ZQ_WITH_CONST(MulConst, *=);
    ZQ_WITH_CONST(DivConst, /=);
    // Needed beside SubConst because the constant is on the left: 10 - x computes k - acc.
    ZQ_OP(ConstSub) {
        acc = in->k - acc;
    }
    ZQ_NEXT;
    ZQ_OP(ConstDiv) {
        // Here the divisor is the computed value and not the constant, so unlike DivConst it has
        // to be tested.
        if (acc == 0.0)
            failDivision(p, in, code);
        acc = in->k / acc;
    }
    ZQ_NEXT;
    ZQ_WITH_VAR(AddVar, +=);
    ZQ_WITH_VAR(SubVar, -=);
    ZQ_WITH_VAR(MulVar, *=);
    ZQ_OP(DivVar) {
        // Read once into a local: with callbacks a second read would ask the hook again and might
        // get another value than the one tested.
        const double d = number();
        if (d == 0.0)
            failDivision(p, in, code);
        acc /= d;
    }
    ZQ_NEXT;
    ZQ_COMPARE(Eq, ==);
    ZQ_COMPARE(Ne, !=);
    ZQ_COMPARE(Lt, <);
    ZQ_COMPARE(Le, <=);
    ZQ_COMPARE(Gt, >);
    ZQ_COMPARE(Ge, >=);
    ZQ_OP(Not) {
        // Any value other than zero counts as true, so Not gives 0.0 for 5 as well as for 1.
        acc = acc == 0.0 ? 1.0 : 0.0;
    }
    ZQ_NEXT;
    ZQ_OP(AndJump) {
        // On false the accumulator stays as the result and the right side is skipped. Otherwise
        // the left value is dropped and the right side pushes its own. Either way one value is
        // left, so the stack depth agrees where the paths meet.
        if (acc == 0.0)
            ZQ_JUMP(in->a);
        acc = *sp--;
    }
    ZQ_NEXT;
    ZQ_OP(OrJump) {
        // The mirror image of AndJump: a true left side is the result as it stands, so 5 stays 5
        // and is not turned into 1.0.
        if (acc != 0.0)
            ZQ_JUMP(in->a);
        acc = *sp--;
    }
    ZQ_NEXT;
    ZQ_OP(JumpIfFalse) {
        // The test value leaves the stack on both paths, so it has to be remembered before the
        // accumulator is refilled.
        const bool holds = acc != 0.0;
        acc = *sp--;
        if (!holds)
            ZQ_JUMP(in->a);
    }
    ZQ_NEXT;
    ZQ_OP(Jump) {
        ZQ_JUMP(in->a);
    }
    // These jump when the comparison does not hold, which is not the same as the opposite
    // comparison holding: with a NaN operand both < and >= are false, and either one takes the
    // jump.
    ZQ_JUMP_UNLESS(JumpUnlessEq, ==);
    ZQ_JUMP_UNLESS(JumpUnlessNe, !=);
    ZQ_JUMP_UNLESS(JumpUnlessLt, <);
    ZQ_JUMP_UNLESS(JumpUnlessLe, <=);
    ZQ_JUMP_UNLESS(JumpUnlessGt, >);
    ZQ_JUMP_UNLESS(JumpUnlessGe, >=);
    ZQ_OP(Call) {
        const CallInfo& call = p.calls[static_cast<size_t>(in->a)];
        *++sp = acc; // the arguments now lie together on the stack
        // With two arguments x and y, x was on the stack and y in acc; after the store args points
        // at x and sp at y. Taking argc off leaves sp at the value below the result. With no
        // arguments the range is empty and the call acts as a plain push.
        double* args = sp - call.argc + 1;
        acc = runCall(call, cb, args);
        sp -= call.argc;
    }
    ZQ_NEXT;
    ZQ_OP(Call1) {
        const CallInfo& call = p.calls[static_cast<size_t>(in->a)];
        // The hook takes its arguments as a span, so the value must be put in memory for it.
        // Without a hook the function works directly on the accumulator and the stack is
        // untouched.
        if (cb.hasFunction()) {
            *++sp = acc;
            acc = runCall(call, cb, sp);
            --sp;
        } else {
            acc = call.unary(acc);
        }
    }
    ZQ_NEXT;
    ZQ_OP(Dollar) {
        *++sp = acc;
        // Goes through the callbacks even when names come from slots, so a program with dollar
        // calls needs the hook in both ways of evaluating.
        acc = runDollar(p, in->a, ip(in), cb);
    }
    ZQ_NEXT;
#if !defined(ZQ_THREADED_DISPATCH)
}
#endif
}

#undef ZQ_OP
#undef ZQ_NEXT
#undef ZQ_JUMP
#undef ZQ_PUSH_VAR_CONST
#undef ZQ_BINARY
#undef ZQ_WITH_CONST
#undef ZQ_WITH_VAR
#undef ZQ_COMPARE
#undef ZQ_JUMP_UNLESS
#undef ZQ_THREADED_DISPATCH

// Must precede any run on slots. Longer spans are accepted; a short one is reported by the first
// name left without a value, so two values for three names report varNames[2].
void checkSlots(const Program& p, std::span<const double> values, std::span<const bool> flags) {
    if (values.size() < static_cast<size_t>(p.varNames.size()))
        Fail(TEvalExpError::MissingVariableFunction, 0, p.varNames[static_cast<qsizetype>(values.size())]);
    if (flags.size() < static_cast<size_t>(p.boolNames.size()))
        Fail(TEvalExpError::MissingVariableFunction, 0, p.boolNames[static_cast<qsizetype>(flags.size())]);
}

} // namespace
} // namespace evaluator_detail

using namespace evaluator_detail;

EvalProgram::EvalProgram(std::shared_ptr<const Program> program)
    : m_program(std::move(program)) {}

EvalProgram EvalProgram::compileExpression(const QString& text, const EvalSyntax& syntax, int first,
                                           int last) {
    // The false is given to the parser and the compiler alike and marks an expression;
    // compileCondition passes true to both. The two flags must agree.
    return EvalProgram(std::make_shared<const Program>(
        compileAst(text, parseFormula(text, first, last, syntax, false), false)));
}

EvalProgram EvalProgram::compileCondition(const QString& text, const EvalSyntax& syntax, int first,
                                          int last) {
    return EvalProgram(std::make_shared<const Program>(
        compileAst(text, parseFormula(text, first, last, syntax, true), true)));
}

bool EvalProgram::isCondition() const {
    return m_program->condition;
}
const QStringList& EvalProgram::variableNames() const {
    return m_program->varNames;
}
const QStringList& EvalProgram::boolVariableNames() const {
    return m_program->boolNames;
}

double EvalProgram::evaluate(const EvalCallbacks& callbacks) const {
    // With names resolved by callbacks the interpreter does the work, as the machine code reads
    // its values from slots.
    return Run(*m_program, CallbackSource{callbacks}, callbacks);
}

bool EvalProgram::evaluateCondition(const EvalCallbacks& callbacks) const {
    // Not zero means true, whatever the size or sign; a NaN result also counts as true.
    return evaluate(callbacks) != 0.0;
}

// From slots the program runs as machine code where it has that form and
// no function callback is to be asked first; an evaluation the machine code
// gives up (a division by zero) runs again in the interpreter, which raises
// the error with its position: the program reads only the slots, so it
// meets the same values.
namespace {

// Used where the caller gives no callbacks, so that Call and Dollar instructions still have an
// object to ask.
const EvalCallbacks kNoCallbacks;

[[gnu::noinline]] double runSlots(const Program& p, std::span<const double> values,
                                  std::span<const bool> flags, const EvalCallbacks& callbacks) {
    // Short spans are sent here by runFromSlots on purpose: this test raises the error that names
    // the missing value.
    checkSlots(p, values, flags);
    return Run(p, SlotSource{values.data(), flags.data()}, callbacks);
}

// The first evaluation makes the machine code, if the program has that form.
[[gnu::noinline]] double runFirst(const Program& p, std::span<const double> values,
                                  std::span<const bool> flags, const EvalCallbacks& callbacks) {
    // The entry receives bare pointers and cannot test lengths; runFromSlots has compared them
    // already.
    if (const NativeCode::Entry entry = nativeEntryFor(p))
        return entry(values.data(), flags.data());
    return runSlots(p, values, flags, callbacks);
}

// Every path ends in a jump to the machine code or the interpreter, so the
// common one costs a few instructions.
inline double runFromSlots(const Program& p, std::span<const double> values, std::span<const bool> flags,
                           const EvalCallbacks& callbacks) {
    // A function hook may replace built-ins by name, which machine code would not ask about, so
    // such a program goes to the interpreter. A hook does not matter to a program that calls no
    // functions.
    if (values.size() < static_cast<size_t>(p.varNames.size()) ||
        flags.size() < static_cast<size_t>(p.boolNames.size()) ||
        (p.callsFunctions && callbacks.hasFunction()))
        return runSlots(p, values, flags, callbacks);
    // Acquire order, matched by a releasing store, makes the finished code visible to a thread
    // that sees its entry. Null means either not made yet or no such form; runFirst finds out
    // which.
    if (const NativeCode::Entry entry = p.native->entry.load(std::memory_order_acquire))
        return entry(values.data(), flags.data());
    return runFirst(p, values, flags, callbacks);
}

} // namespace

// Equal to the interpreter with the caller's callbacks: the machine code
// runs only for programs without dollar calls and, when the callbacks have
// a function hook, without calls.
double evaluator_detail::RunAfterNative(const double* values, const bool* flags, const Program* program) {
    // There are no lengths to check here; the pointers are expected to be those whose spans were
    // tested before the machine code was entered.
    return Run(*program, SlotSource{values, flags}, kNoCallbacks);
}

double EvalProgram::evaluate(std::span<const double> values, std::span<const bool> flags,
                             const EvalCallbacks& callbacks) const {
    return runFromSlots(*m_program, values, flags, callbacks);
}

double EvalProgram::evaluate(std::span<const double> values, std::span<const bool> flags) const {
    return runFromSlots(*m_program, values, flags, kNoCallbacks);
}

bool EvalProgram::evaluateCondition(std::span<const double> values, std::span<const bool> flags) const {
    return evaluate(values, flags) != 0.0;
}

double evaluator_detail::runInterpreted(const Program& program, std::span<const double> values,
                                        std::span<const bool> flags, const EvalCallbacks& callbacks) {
    // Stays with the interpreter even if the program has machine code, and makes the slot test
    // itself because Run does not.
    checkSlots(program, values, flags);
    return Run(program, SlotSource{values.data(), flags.data()}, callbacks);
}

bool EvalProgram::evaluateCondition(std::span<const double> values, std::span<const bool> flags,
                                    const EvalCallbacks& callbacks) const {
    return evaluate(values, flags, callbacks) != 0.0;
}

double EvalExpression(const QString& text, const EvalCallbacks& callbacks, const EvalSyntax& syntax,
                      int first, int last) {
    // The syntax and the bounds go to the cache with the text, since the same text can mean
    // something else under other separators or limits.
    return EvalProgramCache::forThisThread().expression(text, syntax, first, last).evaluate(callbacks);
}

bool EvalCondition(const QString& text, const EvalCallbacks& callbacks, const EvalSyntax& syntax, int first,
                   int last) {
    // Asks for the condition form, which is compiled differently from an expression with the same
    // text.
    return EvalProgramCache::forThisThread()
        .condition(text, syntax, first, last)
        .evaluateCondition(callbacks);
}

namespace {

// The classic hooks, each with its context; an empty one is missing.
class ClassicCallbacks final : public EvalCallbacks {
public:
    // The mask tells the base which hooks are set. The overrides below call theirs without testing
    // it, so the matching has...() question must come first, as it does in the interpreter.
    ClassicCallbacks(const TEvalVariableFunc& variable, void* variableContext,
                     const TEvalFunctionFunc& function, void* functionContext,
                     const TEvalBoolVariableFunc& boolVariable, void* boolContext,
                     const TEvalDollarFunc& dollar)
        : EvalCallbacks((variable ? Variable : 0u) | (function ? Function : 0u) |
                        (boolVariable ? BoolVariable : 0u) | (dollar ? Dollar : 0u))
        , m_variable(variable)
        , m_variableContext(variableContext)
        , m_function(function)
        , m_functionContext(functionContext)
        , m_boolVariable(boolVariable)
        , m_boolContext(boolContext)
        , m_dollar(dollar) {}

    double variable(const QString& name, bool& found) const override {
        return m_variable(name, found, m_variableContext);
    }
    double function(const QString& name, std::span<const double> args, bool& handled) const override {
        return m_function(name, args.data(), static_cast<int>(args.size()), handled, m_functionContext);
    }
    bool boolVariable(const QString& name, bool& found) const override {
        return m_boolVariable(name, found, m_boolContext);
    }
    VarData dollar(const QString& callText) const override { return m_dollar(callText); }

private:
    // References, not copies: the object must not outlive the caller's hooks. Both users below
    // create it as a temporary for a single evaluation. The contexts are handed through untouched
    // and are not owned.
    const TEvalVariableFunc& m_variable;
    void* m_variableContext;
    const TEvalFunctionFunc& m_function;
    void* m_functionContext;
    const TEvalBoolVariableFunc& m_boolVariable;
    void* m_boolContext;
    const TEvalDollarFunc& m_dollar;
};

} // namespace

double EvalExpression(const QString& text, int first, int last, const TEvalVariableFunc& variable,
                      QChar decimalSeparator, void* variableContext, const TEvalFunctionFunc& function,
                      QChar argumentSeparator, void* functionContext,
                      const TEvalBoolVariableFunc& boolVariable, void* boolContext, QChar conditionalChar,
                      QChar alternativeChar, const TEvalDollarFunc& dollar, QChar dollarChar) {
    // Filled by position with five values of one type, so a swapped pair would compile and
    // silently change how formulas are read.
    const EvalSyntax syntax{decimalSeparator, argumentSeparator, conditionalChar, alternativeChar,
                            dollarChar};
    return EvalExpression(text,
                          ClassicCallbacks(variable, variableContext, function, functionContext, boolVariable,
                                           boolContext, dollar),
                          syntax, first, last);
}

bool EvalCondition(const QString& text, int first, int last, const TEvalVariableFunc& variable,
                   QChar decimalSeparator, void* variableContext, const TEvalFunctionFunc& function,
                   QChar argumentSeparator, void* functionContext, const TEvalBoolVariableFunc& boolVariable,
                   void* boolContext, const TEvalDollarFunc& dollar, QChar dollarChar) {
    // This form has no parameters for the conditional and alternative characters, so null
    // characters take their places and keep the dollar character in the fifth.
    const EvalSyntax syntax{decimalSeparator, argumentSeparator, QChar(), QChar(), dollarChar};
    return EvalCondition(text,
                         ClassicCallbacks(variable, variableContext, function, functionContext, boolVariable,
                                          boolContext, dollar),
                         syntax, first, last);
}

} // namespace zq::util
