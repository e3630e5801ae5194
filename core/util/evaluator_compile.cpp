// Compiles the syntax tree into a stack program: constants are folded, a
// name becomes a slot, and an operation whose right operand is a constant or
// a name takes it directly, which saves a push and a pop per operation.
// Operands keep their order, so callbacks are asked left to right.
// Here the parts get their kinds: a name standing where a truth value is
// needed reads the boolean callback, a number where a condition is needed is
// "Unknown comparsion code", a truth value where a number is needed
// "Unresolved or unexpected syntax error".
// Chains of operations ("1+2+3+..." is a tree as deep as it is long) are
// walked in loops; only nesting (parentheses, calls, conditionals), which
// the parser bounds, recurses.

#include "core/util/evaluator_impl.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

namespace zq::util {

namespace evaluator_detail {

Builtin findBuiltin(const QString& name) {
    static const QHash<QString, Builtin> table = {
        {QStringLiteral("MIN"), Builtin::Min},
        {QStringLiteral("MAX"), Builtin::Max},
        {QStringLiteral("SUM"), Builtin::Sum},
        {QStringLiteral("AVE"), Builtin::Ave},
        {QStringLiteral("ABS"), Builtin::Abs},
        {QStringLiteral("POW"), Builtin::Pow},
        {QStringLiteral("IF"), Builtin::If},
        {QStringLiteral("AND"), Builtin::And},
        {QStringLiteral("OR"), Builtin::Or},
        {QStringLiteral("ROUNDBANK"), Builtin::RoundBank},
        {QStringLiteral("ROUNDCENT"), Builtin::RoundCent},
        {QStringLiteral("ROUND1"), Builtin::Round1},
        {QStringLiteral("ROUND1000"), Builtin::Round1000},
        {QStringLiteral("ROUNDTO"), Builtin::RoundTo},
        {QStringLiteral("CUTCENT"), Builtin::CutCent},
        {QStringLiteral("CUT1"), Builtin::Cut1},
        {QStringLiteral("CUT1000"), Builtin::Cut1000},
    };
    return table.value(name.toUpper(), Builtin::None);
}

namespace {

enum class Want { Number, Truth };

// The recursion of emit() per level of the parser's nesting is at most
// seven (or, and, not, comparison, sum, product, sign); this bound only
// guards against a tree deeper than the parser meant to allow.
constexpr int kMaxEmitDepth = 8 * kMaxEvalNesting;

bool isArithmeticKind(NodeKind k) {
    return k == NodeKind::Add || k == NodeKind::Sub || k == NodeKind::Mul || k == NodeKind::Div;
}

bool isTruthKind(NodeKind k) {
    return k == NodeKind::BoolConst || k == NodeKind::Not || k == NodeKind::Compare || k == NodeKind::And ||
           k == NodeKind::Or;
}

class Compiler {
public:
    Compiler(const QString& text, Ast ast, bool condition)
        : m_text(text)
        , m_nodes(std::move(ast.nodes)) {
        m_root = ast.root;
        m_program.condition = condition;
    }

    Program run() {
        fold();
        emit(m_root, m_program.condition ? Want::Truth : Want::Number);
        // One more slot: the first push stores the accumulator's empty start.
        m_program.maxStack = m_maxDepth + 1;
        joinPairs();
        push(Op::End, 0, 0, 0);
        return std::move(m_program);
    }

private:
    const Node& node(int i) const { return m_nodes[static_cast<size_t>(i)]; }
    QString source(const Node& n) const { return m_text.mid(n.begin, n.end - n.begin); }

    void fold();
    void foldNode(Node& n);
    bool leftFirst(const Node& n) const;
    void emit(int i, Want want);
    void emitNode(const Node& n, Want want);
    void emitArithmeticRest(const Node& n);
    void emitConstFirst(const Node& n);
    void emitLogicRest(const Node& n);
    void emitConditional(const Node& n);
    void emitCall(const Node& n);
    void emitName(const Node& n, Want want);
    void checkKind(const Node& n, Want want) const;
    void joinPairs();

    int push(Op op, int a, double k, int depth, SourceRef ref = {}) {
        m_program.code.push_back(Instr{op, a, k});
        m_program.refs.push_back(std::move(ref));
        m_depth += depth;
        m_maxDepth = std::max(m_maxDepth, m_depth);
        return static_cast<int>(m_program.code.size()) - 1;
    }
    void patch(int at) {
        m_program.code[static_cast<size_t>(at)].a = static_cast<int>(m_program.code.size());
    }
    static int slot(QStringList& names, const QString& name) {
        const qsizetype i = names.indexOf(name);
        if (i >= 0)
            return static_cast<int>(i);
        names.append(name);
        return static_cast<int>(names.size()) - 1;
    }

    const QString& m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
    Program m_program;
    int m_depth = 0;
    int m_maxDepth = 0;
    int m_emitDepth = 0;
    std::vector<int> m_spine; // the pending chain operations of every emit() under way
};

// Arithmetic on constants is done once here, children before their
// parents, with a stack of its own instead of recursion; a constant division
// by zero is left for the run, which reports it.
void Compiler::fold() {
    std::vector<std::pair<int, bool>> pending{{m_root, false}};
    while (!pending.empty()) {
        const auto [i, childrenDone] = pending.back();
        pending.pop_back();
        if (i < 0)
            continue;
        Node& n = m_nodes[static_cast<size_t>(i)];
        if (childrenDone) {
            foldNode(n);
            continue;
        }
        pending.emplace_back(i, true);
        for (int child : {n.a, n.b, n.c})
            pending.emplace_back(child, false);
        for (int arg : n.args)
            pending.emplace_back(arg, false);
    }
}

void Compiler::foldNode(Node& n) {
    auto isNumber = [this](int j) { return j >= 0 && node(j).kind == NodeKind::Number; };
    double value = 0;
    switch (n.kind) {
    case NodeKind::Plus:
    case NodeKind::Neg:
        if (!isNumber(n.a))
            return;
        value = n.kind == NodeKind::Neg ? -node(n.a).number : node(n.a).number;
        break;
    case NodeKind::Add:
    case NodeKind::Sub:
    case NodeKind::Mul:
    case NodeKind::Div: {
        if (!isNumber(n.a) || !isNumber(n.b))
            return;
        const double x = node(n.a).number, y = node(n.b).number;
        if (n.kind == NodeKind::Div && y == 0.0)
            return;
        value = n.kind == NodeKind::Add   ? x + y
                : n.kind == NodeKind::Sub ? x - y
                : n.kind == NodeKind::Mul ? x * y
                                          : x / y;
        break;
    }
    default:
        return;
    }
    n.kind = NodeKind::Number;
    n.number = value;
}

// Raises when a part of one kind stands where the other kind is needed.
void Compiler::checkKind(const Node& n, Want want) const {
    if (n.kind == NodeKind::Name)
        return;
    const bool truth = isTruthKind(n.kind);
    if (want == Want::Truth && !truth)
        throw TEvalExpError(TEvalExpError::UnknownComparison, n.begin, source(n));
    if (want == Want::Number && truth)
        throw TEvalExpError(TEvalExpError::SyntaxError, n.begin, source(n));
}

// Whether the operation's code starts with its left operand's: "and",
// "or", and arithmetic but for a constant on the left of a part that is no
// constant or name (that part goes first, then the constant).
bool Compiler::leftFirst(const Node& n) const {
    if (n.kind == NodeKind::And || n.kind == NodeKind::Or)
        return true;
    if (!isArithmeticKind(n.kind))
        return false;
    const Node& left = node(n.a);
    const Node& right = node(n.b);
    const bool constRight =
        right.kind == NodeKind::Number && !(n.kind == NodeKind::Div && right.number == 0.0);
    return constRight || right.kind == NodeKind::Name || left.kind != NodeKind::Number;
}

// Walks down the chain of operations that start with their left operand,
// emits the part at its bottom, then each operation's rest from the bottom
// up: the order of the recursive form, without its depth.
void Compiler::emit(int i, Want want) {
    if (m_emitDepth >= kMaxEmitDepth)
        throw TEvalExpError(TEvalExpError::SyntaxError, node(i).begin, tooDeepDetail());
    ++m_emitDepth;
    const size_t base = m_spine.size();
    int j = i;
    for (;;) {
        const Node& n = node(j);
        checkKind(n, want);
        if (!leftFirst(n))
            break;
        if (isArithmeticKind(n.kind)) {
            checkKind(node(n.a), Want::Number);
            checkKind(node(n.b), Want::Number);
        }
        m_spine.push_back(j);
        want = isArithmeticKind(n.kind) ? Want::Number : Want::Truth;
        j = n.a;
    }
    emitNode(node(j), want);
    while (m_spine.size() > base) {
        const Node& n = node(m_spine.back());
        m_spine.pop_back();
        if (isArithmeticKind(n.kind))
            emitArithmeticRest(n);
        else
            emitLogicRest(n);
    }
    --m_emitDepth;
}

// A part that does not start with a left operand of its own; its kind is
// checked.
void Compiler::emitNode(const Node& n, Want want) {
    switch (n.kind) {
    case NodeKind::Number:
    case NodeKind::BoolConst:
        push(Op::PushConst, 0, n.number, 1);
        return;
    case NodeKind::Name:
        emitName(n, want);
        return;
    case NodeKind::Plus:
    case NodeKind::Neg:
        if (isTruthKind(node(n.a).kind))
            throw TEvalExpError(TEvalExpError::UnexpectedUnary, n.begin, source(n));
        emit(n.a, Want::Number);
        if (n.kind == NodeKind::Neg)
            push(Op::Neg, 0, 0, 0);
        return;
    case NodeKind::Not:
        emit(n.a, Want::Truth);
        push(Op::Not, 0, 0, 0);
        return;
    case NodeKind::Add:
    case NodeKind::Sub:
    case NodeKind::Mul:
    case NodeKind::Div:
        emitConstFirst(n);
        return;
    case NodeKind::Compare: {
        emit(n.a, Want::Number);
        emit(n.b, Want::Number);
        static constexpr Op ops[] = {Op::Eq, Op::Ne, Op::Lt, Op::Le, Op::Gt, Op::Ge};
        push(ops[static_cast<int>(n.compare)], 0, 0, -1);
        return;
    }
    case NodeKind::And:
    case NodeKind::Or: // always walked as a chain
        return;
    case NodeKind::Conditional:
        emitConditional(n);
        return;
    case NodeKind::Call:
        emitCall(n);
        return;
    case NodeKind::Dollar:
        m_program.dollarTexts.append(n.text);
        push(Op::Dollar, static_cast<int>(m_program.dollarTexts.size()) - 1, 0, 1,
             SourceRef{n.begin, n.text});
        return;
    }
}

void Compiler::emitName(const Node& n, Want want) {
    if (want == Want::Truth)
        push(Op::PushBool, slot(m_program.boolNames, n.text), 0, 1, SourceRef{n.begin, n.text});
    else
        push(Op::PushVar, slot(m_program.varNames, n.text), 0, 1, SourceRef{n.begin, n.text});
}

struct ArithmeticOps {
    Op plain, withConst, withVar, constFirst;
};

const ArithmeticOps& opsOf(NodeKind kind) {
    static const ArithmeticOps table[] = {
        {Op::Add, Op::AddConst, Op::AddVar, Op::AddConst},
        {Op::Sub, Op::SubConst, Op::SubVar, Op::ConstSub},
        {Op::Mul, Op::MulConst, Op::MulVar, Op::MulConst},
        {Op::Div, Op::DivConst, Op::DivVar, Op::ConstDiv},
    };
    return table[static_cast<int>(kind) - static_cast<int>(NodeKind::Add)];
}

// The left operand is in the accumulator: a constant or a name on the right
// is taken directly, any other part is pushed.
void Compiler::emitArithmeticRest(const Node& n) {
    const ArithmeticOps& ops = opsOf(n.kind);
    const Node& right = node(n.b);
    const bool division = n.kind == NodeKind::Div;
    if (right.kind == NodeKind::Number && !(division && right.number == 0.0)) {
        push(ops.withConst, 0, right.number, 0);
    } else if (right.kind == NodeKind::Name) {
        // pos points at the name (for its callback errors), opPos at the "/".
        push(ops.withVar, slot(m_program.varNames, right.text), 0, 0,
             SourceRef{right.begin, right.text, n.opPos});
    } else {
        emit(n.b, Want::Number);
        push(ops.plain, 0, 0, -1, SourceRef{n.opPos, source(right), n.opPos});
    }
}

// A constant on the left of a part that is no constant or name.
void Compiler::emitConstFirst(const Node& n) {
    const Node& left = node(n.a);
    const Node& right = node(n.b);
    checkKind(left, Want::Number);
    checkKind(right, Want::Number);
    emit(n.b, Want::Number);
    push(opsOf(n.kind).constFirst, 0, left.number, 0, SourceRef{n.opPos, source(right), n.opPos});
}

// The left side is in the accumulator: a jump keeps a deciding left value;
// otherwise the left value is dropped and the right side gives the result.
void Compiler::emitLogicRest(const Node& n) {
    const int at = push(n.kind == NodeKind::And ? Op::AndJump : Op::OrJump, -1, 0, -1);
    emit(n.b, Want::Truth);
    patch(at);
}

void Compiler::emitConditional(const Node& n) {
    emit(n.a, Want::Truth);
    const int toElse = push(Op::JumpIfFalse, -1, 0, -1);
    const int depth = m_depth;
    emit(n.b, Want::Number);
    const int toEnd = push(Op::Jump, -1, 0, 0);
    patch(toElse);
    m_depth = depth;
    emit(n.c, Want::Number);
    patch(toEnd);
}

void Compiler::emitCall(const Node& n) {
    for (int arg : n.args)
        emit(arg, Want::Number);
    CallInfo info;
    info.name = n.text;
    info.argc = static_cast<int>(n.args.size());
    info.builtin = findBuiltin(n.text);
    info.pos = n.begin;
    info.closePos = n.closePos;
    info.argPos = n.argPos;
    info.unary = info.argc == 1 ? unaryBuiltin(info.builtin) : nullptr;
    const bool unary = info.unary != nullptr;
    m_program.callsFunctions = true;
    m_program.calls.push_back(std::move(info));
    push(unary ? Op::Call1 : Op::Call, static_cast<int>(m_program.calls.size()) - 1, 0,
         1 - static_cast<int>(n.args.size()), SourceRef{n.begin, n.text});
}

// The one operation that does what the two do one after the other, if any.
std::optional<Op> joinedOp(Op first, Op second) {
    if (first == Op::PushVar) {
        switch (second) {
        case Op::AddConst:
            return Op::PushVarAddConst;
        case Op::SubConst:
            return Op::PushVarSubConst;
        case Op::MulConst:
            return Op::PushVarMulConst;
        case Op::DivConst:
            return Op::PushVarDivConst;
        default:
            return std::nullopt;
        }
    }
    if (second != Op::JumpIfFalse)
        return std::nullopt;
    switch (first) {
    case Op::Eq:
        return Op::JumpUnlessEq;
    case Op::Ne:
        return Op::JumpUnlessNe;
    case Op::Lt:
        return Op::JumpUnlessLt;
    case Op::Le:
        return Op::JumpUnlessLe;
    case Op::Gt:
        return Op::JumpUnlessGt;
    case Op::Ge:
        return Op::JumpUnlessGe;
    default:
        return std::nullopt;
    }
}

} // namespace

bool isJump(Op op) {
    switch (op) {
    case Op::AndJump:
    case Op::OrJump:
    case Op::JumpIfFalse:
    case Op::Jump:
    case Op::JumpUnlessEq:
    case Op::JumpUnlessNe:
    case Op::JumpUnlessLt:
    case Op::JumpUnlessLe:
    case Op::JumpUnlessGt:
    case Op::JumpUnlessGe:
        return true;
    default:
        return false;
    }
}

namespace {

// Joins instruction pairs into one: fewer dispatches per evaluation. A pair
// is joined only when no jump lands on its second instruction.
void Compiler::joinPairs() {
    std::vector<Instr>& code = m_program.code;
    std::vector<bool> target(code.size() + 1, false);
    for (const Instr& in : code) {
        if (isJump(in.op))
            target[static_cast<size_t>(in.a)] = true;
    }
    std::vector<Instr> out;
    std::vector<SourceRef> refs;
    std::vector<int> newIndex(code.size() + 1, 0);
    for (size_t i = 0; i < code.size(); ++i) {
        newIndex[i] = static_cast<int>(out.size());
        const std::optional<Op> op =
            i + 1 < code.size() && !target[i + 1] ? joinedOp(code[i].op, code[i + 1].op) : std::nullopt;
        if (!op) {
            out.push_back(code[i]);
            refs.push_back(std::move(m_program.refs[i]));
            continue;
        }
        const bool jump = code[i + 1].op == Op::JumpIfFalse;
        // A push keeps its slot and takes the constant; a comparison takes the jump's target.
        out.push_back(Instr{*op, jump ? code[i + 1].a : code[i].a, code[i + 1].k});
        refs.push_back(std::move(m_program.refs[i]));
        newIndex[++i] = static_cast<int>(out.size()) - 1;
    }
    newIndex[code.size()] = static_cast<int>(out.size());
    for (Instr& in : out) {
        if (isJump(in.op))
            in.a = newIndex[static_cast<size_t>(in.a)];
    }
    code = std::move(out);
    m_program.refs = std::move(refs);
}

} // namespace

Program compileAst(const QString& text, Ast ast, bool condition) {
    return Compiler(text, std::move(ast), condition).run();
}

} // namespace evaluator_detail

} // namespace zq::util
