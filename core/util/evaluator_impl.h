#pragma once

// Internals of the formula evaluator: the syntax tree the parser builds and
// the stack program it is compiled into. Only the evaluator's sources
// include this file.

#include "core/util/evaluator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zq::util {

namespace evaluator_detail {

enum class NodeKind : std::uint8_t {
    Number,
    Name, // a number or a truth value, decided by where it stands
    BoolConst,
    Plus, // unary +
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Compare,
    And,
    Or,
    Conditional,
    Call,
    Dollar,
};

enum class CompareOp : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct Node {
    NodeKind kind = NodeKind::Number;
    CompareOp compare = CompareOp::Eq;
    int begin = 0; // source extent [begin, end) in the whole text
    int end = 0;
    int opPos = 0; // the operator's position (division, call's "(")
    int a = -1, b = -1, c = -1;
    double number = 0.0;
    QString text; // name, function name, dollar call text
    std::vector<int> args;
    std::vector<int> argPos; // where each argument starts
    int closePos = 0;        // a call's ")"
};

struct Ast {
    std::vector<Node> nodes;
    int root = -1;
};

// The detail of the error for a formula nested deeper than kMaxEvalNesting.
QString tooDeepDetail();

// Raises TEvalExpError for every syntax error.
Ast parseFormula(const QString& text, int first, int last, const EvalSyntax& syntax, bool condition);

enum class Builtin : std::uint8_t {
    None,
    Min,
    Max,
    Sum,
    Ave,
    Abs,
    Pow,
    If,
    And,
    Or,
    RoundBank,
    RoundCent,
    Round1,
    Round1000,
    RoundTo,
    CutCent,
    Cut1,
    Cut1000,
};

Builtin findBuiltin(const QString& name);
// The function of a built-in that takes exactly one argument, else null.
using UnaryFunction = double (*)(double);
UnaryFunction unaryBuiltin(Builtin builtin);

// A stack machine whose top value lives in a register (the accumulator):
// "push" moves the accumulator onto the stack and loads a new one, a binary
// operation combines the stack's top with the accumulator. Every program
// ends with End. The list is written once here so that the run's dispatch
// table follows the enum.
//   *Const: with the constant k (DivConst: k != 0); ConstSub, ConstDiv: k - top, k / top
//   *Var: with the name in slot a
//   AndJump / OrJump: a deciding left value stays and jumps, else it is dropped
//   PushVar*Const, JumpUnless*: pairs joined after compiling (a pushed name
//   combined with a constant; a comparison followed by a conditional jump)
//   Call1: a built-in of one argument (call a) on the accumulator, called
//   straight when there is no function callback to ask first
// clang-format off
#define ZQ_EVAL_OPS(X)                                                                      \
    X(End)                                                                                  \
    X(PushConst) X(PushVar) X(PushBool) X(Neg) X(Add) X(Sub) X(Mul) X(Div)                 \
    X(AddConst) X(SubConst) X(MulConst) X(DivConst) X(ConstSub) X(ConstDiv)                \
    X(AddVar) X(SubVar) X(MulVar) X(DivVar)                                                 \
    X(Eq) X(Ne) X(Lt) X(Le) X(Gt) X(Ge) X(Not)                                              \
    X(AndJump) X(OrJump) X(JumpIfFalse) X(Jump) X(Call) X(Call1) X(Dollar)                  \
    X(PushVarAddConst) X(PushVarSubConst) X(PushVarMulConst) X(PushVarDivConst)            \
    X(JumpUnlessEq) X(JumpUnlessNe) X(JumpUnlessLt) X(JumpUnlessLe) X(JumpUnlessGt) X(JumpUnlessGe)
// clang-format on

enum class Op : std::uint8_t {
#define ZQ_EVAL_OP_ENUM(name) name,
    ZQ_EVAL_OPS(ZQ_EVAL_OP_ENUM)
#undef ZQ_EVAL_OP_ENUM
};

// The operations with a jump target in a.
bool isJump(Op op);

struct Instr {
    Op op;
    std::int32_t a; // slot, jump target, call or dollar index
    double k;       // constant
};

// Where an instruction that can fail points to.
struct SourceRef {
    int pos = 0;    // the name, call or operator
    QString detail; // the name, call text or divisor
    int opPos = 0;  // a division's "/" (DivVar: pos is the divisor's name)
};

struct CallInfo {
    QString name;
    int argc = 0;
    Builtin builtin = Builtin::None;
    UnaryFunction unary = nullptr; // Call1's function
    int pos = 0;
    int closePos = 0;
    std::vector<int> argPos;
};

struct Program;

// A program translated into machine code for evaluation from slots (see
// evaluator_native.cpp); not every program or processor has one.
class NativeCode {
public:
    // What the machine code gives up (a division by zero) it hands to
    // RunAfterNative, which raises the error: an entry behaves as the
    // interpreter does, with no callbacks.
    using Entry = double (*)(const double* values, const bool* flags);

    NativeCode(void* memory, std::size_t size);
    ~NativeCode();
    NativeCode(const NativeCode&) = delete;
    NativeCode& operator=(const NativeCode&) = delete;

    // Null when the program has no machine-code form here.
    static std::unique_ptr<NativeCode> build(const Program& program);

    Entry entry() const { return m_entry; }

private:
    void* m_memory;
    std::size_t m_size;
    Entry m_entry;
};

// Made on the first evaluation from slots, shared by the program's copies.
struct NativeState {
    std::atomic<NativeCode::Entry> entry{nullptr}; // set once made
    std::once_flag once;
    std::unique_ptr<NativeCode> code;
};

struct Program {
    bool condition = false;
    std::vector<Instr> code;
    std::vector<SourceRef> refs; // one per instruction
    QStringList varNames;        // slots of PushVar and the *Var operations
    QStringList boolNames;       // slots of PushBool
    std::vector<CallInfo> calls;
    QStringList dollarTexts;
    int maxStack = 1;
    bool callsFunctions = false; // has calls, which ask a function callback first
    std::shared_ptr<NativeState> native = std::make_shared<NativeState>();
};

// The interpreter from slots with no callbacks, where the machine code
// gave up; the slot counts were checked.
double RunAfterNative(const double* values, const bool* flags, const Program* program);

// A built-in with an argument count it takes; RunCheckedBuiltin runs only such.
bool builtinArgumentsFit(const CallInfo& call);
double RunCheckedBuiltin(const CallInfo* call, const double* args);

// The program's machine code, made on the first call; null when it has
// none. The code refers to the program at its address: a program keeps its
// place once evaluated (EvalProgram holds it on the heap).
NativeCode::Entry nativeEntryFor(const Program& program);

// The interpreter alone, from slots (the machine code's reference).
double runInterpreted(const Program& program, std::span<const double> values, std::span<const bool> flags,
                      const EvalCallbacks& callbacks);

Program compileAst(const QString& text, Ast ast, bool condition);

} // namespace evaluator_detail

} // namespace zq::util
