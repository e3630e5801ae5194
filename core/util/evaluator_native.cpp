// Machine code for the slot evaluation of formula programs (x86-64).
//
// An interpreter pays one dispatch per operation, which is most of the cost
// of a formula of twenty operations; straight machine code lets the
// processor overlap the independent operations as it does for compiled C++.
// The stack program is translated one operation at a time: the stack's
// depth before every operation is known when compiling, so stack value i
// lives in register xmm(i-1) (the empty start below the first value has no
// register) and xmm15 is the scratch register. The arithmetic is the same
// scalar double arithmetic as the interpreter's, in the same order.
//
// Only programs that read names from slots and call nothing but the
// built-ins (with argument counts they take) are translated; everything else, and every
// evaluation that meets a failure (a division by zero), runs in the
// interpreter (the machine code jumps into it, leaving no frame of its own),
// which raises the error with its position. The machine code itself never
// raises and calls nothing that could.
//
// The code is written into fresh pages that are made executable and no
// longer writable before the first run. Where that is refused, on other
// processors, or when built with ZQ_EVAL_NO_NATIVE, the interpreter runs.

#include "core/util/evaluator_impl.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#if defined(__x86_64__) && defined(__GNUC__) && defined(__unix__) && !defined(ZQ_EVAL_NO_NATIVE)
#define ZQ_EVAL_NATIVE_X64
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zq::util {

namespace evaluator_detail {

NativeCode::NativeCode(void* memory, std::size_t size)
    : m_memory(memory)
    , m_size(size)
    , m_entry(reinterpret_cast<Entry>(memory)) {}

NativeCode::~NativeCode() {
#if defined(ZQ_EVAL_NATIVE_X64)
    if (m_memory)
        munmap(m_memory, m_size);
#endif
}

#if defined(ZQ_EVAL_NATIVE_X64)
namespace {

// The stack values of the program live in xmm0..xmm14: at most 16 values
// with the empty start.
constexpr int kMaxDepth = 16;
constexpr int kScratch = 15;
// xmm0..xmm13 around a call, and 8 bytes that align the stack: the return
// address and the two saved registers take 24.
constexpr int kFrameBytes = 136;
static_assert(kFrameBytes >= 8 * (kMaxDepth - 1));

// General registers.
constexpr int kRax = 0, kRbx = 3, kRsp = 4, kRsi = 6, kRdi = 7, kR12 = 12;

enum Cond : std::uint8_t { kB = 0x2, kAE = 0x3, kE = 0x4, kNE = 0x5, kBE = 0x6, kA = 0x7, kP = 0xA };

// An operand of an SSE instruction: a register, [base + disp] or a constant.
struct Rm {
    enum Kind { Reg, Mem, Const } kind;
    int value; // xmm number, base register, constant index
    std::int32_t disp = 0;
};
Rm xmm(int r) {
    return {Rm::Reg, r};
}
Rm mem(int base, std::int32_t disp) {
    return {Rm::Mem, base, disp};
}

class Emitter {
public:
    explicit Emitter(const Program& p)
        : m_program(p) {}

    // False when the program holds an operation this code does not cover
    // or its stack goes deeper than the registers.
    bool translate();
    std::unique_ptr<NativeCode> finish();

private:
    struct ConstFix {
        size_t at;  // where the 32-bit displacement is
        size_t end; // the end of the instruction
        int index;
    };
    struct JumpFix {
        size_t at;
        int target; // an instruction index, -1 for the failure exit
    };

    void byte(std::uint8_t b) { m_code.push_back(b); }
    void dword(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void qword(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    int constant(double value);
    int constantBits(std::uint64_t bits);
    void sse(std::uint8_t prefix, std::uint8_t op, int reg, Rm rm, int imm8 = -1);
    void movsd(int reg, Rm rm) { sse(0xF2, 0x10, reg, rm); }
    void storesd(Rm to, int reg) { sse(0xF2, 0x11, reg, to); }
    void movapd(int to, int from) {
        if (to != from)
            sse(0x66, 0x28, to, xmm(from));
    }
    void ucomisd(int reg, Rm rm) { sse(0x66, 0x2E, reg, rm); }
    void andOne(int reg) { sse(0x66, 0x54, reg, Rm{Rm::Const, m_one}); }
    void jcc(Cond cc, int target) {
        byte(0x0F);
        byte(static_cast<std::uint8_t>(0x80 | cc));
        m_jumps.push_back({m_code.size(), target});
        dword(0);
    }
    void jmp(int target) {
        byte(0xE9);
        m_jumps.push_back({m_code.size(), target});
        dword(0);
    }
    // Jumps to target when the register holds 0 (not NaN).
    void jumpIfZero(int reg, int target) {
        ucomisd(reg, Rm{Rm::Const, m_zero});
        byte(0x7A); // jp over the je
        byte(6);
        jcc(kE, target);
    }
    void leave(); // undoes the frame, if any
    bool findDepths(std::vector<int>& depth) const;
    bool emitBody(const std::vector<int>& depth);
    bool emitOperation(const Instr& in, int depth);
    bool emitArithmetic(const Instr& in, int depth);
    bool emitLogic(const Instr& in, int depth);
    bool emitCall(const Instr& in, int depth);
    void callAbsolute(std::uint64_t function) {
        byte(0x48); // mov rax, imm64
        byte(0xB8);
        qword(function);
        byte(0xFF); // call rax
        byte(0xD0);
    }
    void arithmetic(Op op, int reg, Rm rm);

    const Program& m_program;
    std::vector<std::uint8_t> m_code;
    std::vector<std::uint64_t> m_constants;
    std::unordered_map<std::uint64_t, int> m_constantIndex;
    std::vector<ConstFix> m_constFixes;
    std::vector<JumpFix> m_jumps;
    std::vector<size_t> m_labels; // where each instruction's code starts
    int m_zero = 0, m_one = 0, m_sign = 0;
    // A program that calls a function keeps its pointers in registers the
    // callee preserves and has a frame for the values it spills; any other
    // uses the argument registers and no frame.
    bool m_framed = false;
    int m_values = kRdi, m_flags = kRsi;
};

int Emitter::constantBits(std::uint64_t bits) {
    const auto [it, added] = m_constantIndex.try_emplace(bits, static_cast<int>(m_constants.size()));
    if (added)
        m_constants.push_back(bits);
    return it->second;
}

int Emitter::constant(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return constantBits(bits);
}

// prefix [REX] 0F op ModRM [SIB] [disp32] [imm8]
void Emitter::sse(std::uint8_t prefix, std::uint8_t op, int reg, Rm rm, int imm8) {
    byte(prefix);
    const bool highRm = rm.kind != Rm::Const && rm.value >= 8;
    const std::uint8_t rex = static_cast<std::uint8_t>(0x40 | (reg >= 8 ? 4 : 0) | (highRm ? 1 : 0));
    if (rex != 0x40)
        byte(rex);
    byte(0x0F);
    byte(op);
    const std::uint8_t r = static_cast<std::uint8_t>((reg & 7) << 3);
    switch (rm.kind) {
    case Rm::Reg:
        byte(static_cast<std::uint8_t>(0xC0 | r | (rm.value & 7)));
        break;
    case Rm::Mem:
        byte(static_cast<std::uint8_t>(0x80 | r | (rm.value & 7)));
        if ((rm.value & 7) == kRsp)
            byte(0x24);
        dword(static_cast<std::uint32_t>(rm.disp));
        break;
    case Rm::Const:
        byte(static_cast<std::uint8_t>(r | 5)); // [rip + disp32]
        m_constFixes.push_back({m_code.size(), m_code.size() + 4 + (imm8 >= 0 ? 1 : 0), rm.value});
        dword(0);
        break;
    }
    if (imm8 >= 0)
        byte(static_cast<std::uint8_t>(imm8));
}

void Emitter::leave() {
    if (!m_framed)
        return;
    byte(0x48); // add rsp, kFrameBytes
    byte(0x81);
    byte(0xC4);
    dword(kFrameBytes);
    byte(0x41); // pop r12
    byte(0x5C);
    byte(0x5B); // pop rbx
}

std::uint8_t opcodeOf(Op op) {
    switch (op) {
    case Op::Add:
    case Op::AddConst:
    case Op::AddVar:
    case Op::PushVarAddConst:
        return 0x58;
    case Op::Mul:
    case Op::MulConst:
    case Op::MulVar:
    case Op::PushVarMulConst:
        return 0x59;
    case Op::Sub:
    case Op::SubConst:
    case Op::SubVar:
    case Op::PushVarSubConst:
    case Op::ConstSub:
        return 0x5C;
    default:
        return 0x5E; // the divisions
    }
}

void Emitter::arithmetic(Op op, int reg, Rm rm) {
    sse(0xF2, opcodeOf(op), reg, rm);
}

// At an operation's depth, depth - 1 values are in registers, the top (the
// accumulator) in xmm(depth - 2). False for an operation not covered.
bool Emitter::emitOperation(const Instr& in, int depth) {
    switch (in.op) {
    case Op::Call1:
    case Op::Call:
        return emitCall(in, depth);
    case Op::Dollar:
        return false;
    default:
        return emitArithmetic(in, depth) || emitLogic(in, depth);
    }
}

// Values, arithmetic and the end.
bool Emitter::emitArithmetic(const Instr& in, int depth) {
    const int top = depth - 2;  // the accumulator's register
    const int next = depth - 1; // a pushed value's register
    const int below = depth - 3;
    const Rm slotOf = mem(m_values, in.a * 8);
    switch (in.op) {
    case Op::End:
        if (depth >= 2)
            movapd(0, top);
        else
            movsd(0, Rm{Rm::Const, m_zero});
        leave();
        byte(0xC3); // ret
        return true;
    case Op::PushConst:
        movsd(next, Rm{Rm::Const, constant(in.k)});
        return true;
    case Op::PushVar:
        movsd(next, slotOf);
        return true;
    case Op::PushBool:
        if (m_flags >= 8) // movzx eax, byte [flags + slot]
            byte(0x41);
        byte(0x0F);
        byte(0xB6);
        byte(static_cast<std::uint8_t>(0x80 | (m_flags & 7)));
        if ((m_flags & 7) == kRsp)
            byte(0x24);
        dword(static_cast<std::uint32_t>(in.a));
        sse(0x66, 0x57, next, xmm(next)); // xorpd: no dependence on the old value
        sse(0xF2, 0x2A, next, xmm(kRax)); // cvtsi2sd next, eax
        return true;
    case Op::PushVarAddConst:
    case Op::PushVarSubConst:
    case Op::PushVarMulConst:
    case Op::PushVarDivConst:
        movsd(next, slotOf);
        arithmetic(in.op, next, Rm{Rm::Const, constant(in.k)});
        return true;
    case Op::Neg:
        sse(0x66, 0x57, top, Rm{Rm::Const, m_sign}); // xorpd with the sign bit
        return true;
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
        arithmetic(in.op, below, xmm(top));
        return true;
    case Op::Div:
        jumpIfZero(top, -1);
        arithmetic(in.op, below, xmm(top));
        return true;
    case Op::AddConst:
    case Op::SubConst:
    case Op::MulConst:
    case Op::DivConst:
        arithmetic(in.op, top, Rm{Rm::Const, constant(in.k)});
        return true;
    case Op::ConstSub:
    case Op::ConstDiv:
        if (in.op == Op::ConstDiv)
            jumpIfZero(top, -1);
        movsd(kScratch, Rm{Rm::Const, constant(in.k)});
        arithmetic(in.op, kScratch, xmm(top));
        movapd(top, kScratch);
        return true;
    case Op::AddVar:
    case Op::SubVar:
    case Op::MulVar:
        arithmetic(in.op, top, slotOf);
        return true;
    case Op::DivVar:
        movsd(kScratch, slotOf);
        jumpIfZero(kScratch, -1);
        arithmetic(in.op, top, xmm(kScratch));
        return true;
    default:
        return false;
    }
}

// Comparisons, logic and jumps.
bool Emitter::emitLogic(const Instr& in, int depth) {
    const int top = depth - 2;
    const int below = depth - 3;
    switch (in.op) {
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
        // cmpsd's predicates: eq 0, lt 1, le 2, neq 4 (true for NaN, as !=)
        sse(0xF2, 0xC2, below, xmm(top), in.op == Op::Eq ? 0 : in.op == Op::Ne ? 4 : in.op == Op::Lt ? 1 : 2);
        andOne(below);
        return true;
    case Op::Gt:
    case Op::Ge:
        // a > b as b < a, so that NaN gives false
        movapd(kScratch, top);
        sse(0xF2, 0xC2, kScratch, xmm(below), in.op == Op::Gt ? 1 : 2);
        andOne(kScratch);
        movapd(below, kScratch);
        return true;
    case Op::Not:
        sse(0xF2, 0xC2, top, Rm{Rm::Const, m_zero}, 0);
        andOne(top);
        return true;
    case Op::AndJump:
        jumpIfZero(top, in.a);
        return true;
    case Op::OrJump:
        ucomisd(top, Rm{Rm::Const, m_zero});
        jcc(kP, in.a);
        jcc(kNE, in.a);
        return true;
    case Op::JumpIfFalse:
        jumpIfZero(top, in.a);
        return true;
    case Op::Jump:
        jmp(in.a);
        return true;
    case Op::JumpUnlessEq:
        ucomisd(below, xmm(top));
        jcc(kP, in.a);
        jcc(kNE, in.a);
        return true;
    case Op::JumpUnlessNe:
        ucomisd(below, xmm(top));
        byte(0x7A); // jp over the je: NaN is unequal
        byte(6);
        jcc(kE, in.a);
        return true;
    case Op::JumpUnlessGt:
    case Op::JumpUnlessGe:
        ucomisd(below, xmm(top)); // unordered sets CF and ZF: jumps
        jcc(in.op == Op::JumpUnlessGt ? kBE : kB, in.a);
        return true;
    case Op::JumpUnlessLt:
    case Op::JumpUnlessLe:
        ucomisd(top, xmm(below));
        jcc(in.op == Op::JumpUnlessLt ? kBE : kB, in.a);
        return true;
    default:
        return false;
    }
}

bool Emitter::emitCall(const Instr& in, int depth) {
    const int top = depth - 2;
    switch (in.op) {
    case Op::Call1: {
        // Every xmm register is the callee's: the values below the top wait
        // in the spill area.
        for (int r = 0; r < top; ++r)
            storesd(mem(kRsp, 8 * r), r);
        movapd(0, top);
        callAbsolute(reinterpret_cast<std::uint64_t>(m_program.calls[static_cast<size_t>(in.a)].unary));
        movapd(top, 0);
        for (int r = 0; r < top; ++r)
            movsd(r, mem(kRsp, 8 * r));
        return true;
    }
    case Op::Call: {
        // The arguments are the values in xmm(top - argc + 1)..xmm(top);
        // all live values go to the spill area, where the arguments lie
        // together, and the result takes the first argument's register.
        const CallInfo& call = m_program.calls[static_cast<size_t>(in.a)];
        if (!builtinArgumentsFit(call))
            return false;
        const int first = top - call.argc + 1;
        for (int r = 0; r <= top; ++r)
            storesd(mem(kRsp, 8 * r), r);
        byte(0x48); // mov rdi, imm64
        byte(0xBF);
        qword(reinterpret_cast<std::uint64_t>(&call));
        byte(0x48); // lea rsi, [rsp + 8 * first]
        byte(0x8D);
        byte(0xB4);
        byte(0x24);
        dword(static_cast<std::uint32_t>(8 * first));
        callAbsolute(reinterpret_cast<std::uint64_t>(&RunCheckedBuiltin));
        movapd(first, 0);
        for (int r = 0; r < first; ++r)
            movsd(r, mem(kRsp, 8 * r));
        return true;
    }
    default:
        return false;
    }
}

// The depth each operation leaves and how deep it needs the stack.
struct Effect {
    int after;   // relative change for the next operation
    int atJump;  // relative change at the jump's target
    int minimum; // the least depth it runs at
};

Effect effectOf(Op op) {
    switch (op) {
    case Op::PushConst:
    case Op::PushVar:
    case Op::PushBool:
    case Op::PushVarAddConst:
    case Op::PushVarSubConst:
    case Op::PushVarMulConst:
    case Op::PushVarDivConst:
        return {1, 0, 1};
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
        return {-1, 0, 3};
    case Op::AndJump:
    case Op::OrJump:
        return {-1, 0, 2};
    case Op::JumpIfFalse:
        return {-1, -1, 2};
    case Op::JumpUnlessEq:
    case Op::JumpUnlessNe:
    case Op::JumpUnlessLt:
    case Op::JumpUnlessLe:
    case Op::JumpUnlessGt:
    case Op::JumpUnlessGe:
        return {-2, -2, 3};
    default: // in place on the accumulator
        return {0, 0, 2};
    }
}

// Every jump goes forward, so one pass in order finds each operation's
// depth; the paths that meet must agree. False when the stack goes deeper
// than the registers or the program is not one the compiler makes.
bool Emitter::findDepths(std::vector<int>& depth) const {
    const std::vector<Instr>& code = m_program.code;
    depth.assign(code.size() + 1, 0);
    depth[0] = 1;
    auto meet = [&](size_t at, int value) {
        if (at >= code.size() || (depth[at] != 0 && depth[at] != value))
            return false;
        depth[at] = value;
        return true;
    };
    for (size_t i = 0; i < code.size(); ++i) {
        const Instr& in = code[i];
        const int d = depth[i];
        if (d == 0 || d > kMaxDepth)
            return false;
        if (in.op == Op::End)
            return true;
        Effect e = effectOf(in.op);
        if (in.op == Op::Call) {
            const int argc = m_program.calls[static_cast<size_t>(in.a)].argc;
            if (argc < 1)
                return false;
            e = {1 - argc, 0, argc + 1};
        }
        if (d < e.minimum || d + e.after > kMaxDepth || in.a < -1 || in.a >= (1 << 27))
            return false;
        if (isJump(in.op) && (in.a <= static_cast<int>(i) || !meet(static_cast<size_t>(in.a), d + e.atJump)))
            return false;
        if (in.op != Op::Jump && !meet(i + 1, d + e.after))
            return false;
    }
    return false; // no End
}

bool Emitter::translate() {
    m_zero = constant(0.0);
    m_one = constant(1.0);
    m_sign = constantBits(std::uint64_t(1) << 63);
    std::vector<int> depth;
    if (!findDepths(depth))
        return false;
    for (const Instr& in : m_program.code)
        m_framed = m_framed || in.op == Op::Call1 || in.op == Op::Call;
    if (m_framed) {
        m_values = kRbx;
        m_flags = kR12;
        // push rbx; push r12; sub rsp, kFrameBytes: rsp becomes 16-aligned for calls
        for (const std::uint8_t b : {0x53, 0x41, 0x54, 0x48, 0x81, 0xEC})
            byte(b);
        dword(kFrameBytes);
        // mov rbx, rdi (values); mov r12, rsi (flags)
        for (const std::uint8_t b : {0x48, 0x89, 0xFB, 0x49, 0x89, 0xF4})
            byte(b);
    }
    m_labels.assign(m_program.code.size() + 1, 0);
    return emitBody(depth);
}

bool Emitter::emitBody(const std::vector<int>& depth) {
    const std::vector<Instr>& code = m_program.code;
    for (size_t i = 0; i < code.size(); ++i) {
        m_labels[i] = m_code.size();
        if (!emitOperation(code[i], depth[i]))
            return false;
        if (code[i].op == Op::End)
            break;
    }
    // The failure exit hands the values and flags to the interpreter, which
    // returns to this code's caller (or raises the error from there).
    m_labels[code.size()] = m_code.size();
    if (m_framed) {
        for (const std::uint8_t b : {0x48, 0x89, 0xDF, 0x4C, 0x89, 0xE6}) // mov rdi, rbx; mov rsi, r12
            byte(b);
    }
    leave();
    byte(0x48); // mov rdx, imm64
    byte(0xBA);
    qword(reinterpret_cast<std::uint64_t>(&m_program));
    byte(0x48); // mov rax, imm64
    byte(0xB8);
    qword(reinterpret_cast<std::uint64_t>(&RunAfterNative));
    byte(0xFF); // jmp rax
    byte(0xE0);
    return true;
}

std::unique_ptr<NativeCode> Emitter::finish() {
    for (const JumpFix& j : m_jumps) {
        const size_t to = j.target < 0 ? m_labels.back() : m_labels[static_cast<size_t>(j.target)];
        const auto rel =
            static_cast<std::int32_t>(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(j.at + 4));
        std::memcpy(&m_code[j.at], &rel, 4);
    }
    while (m_code.size() % 16)
        byte(0xCC);
    const size_t pool = m_code.size();
    for (const std::uint64_t c : m_constants) { // 16 bytes each: andpd and xorpd read 16 aligned bytes
        qword(c);
        qword(0);
    }
    for (const ConstFix& f : m_constFixes) {
        const auto rel =
            static_cast<std::int32_t>(static_cast<std::int64_t>(pool + 16 * static_cast<size_t>(f.index)) -
                                      static_cast<std::int64_t>(f.end));
        std::memcpy(&m_code[f.at], &rel, 4);
    }

    const long pageSize = sysconf(_SC_PAGESIZE);
    const size_t page = pageSize > 0 ? static_cast<size_t>(pageSize) : 4096;
    const size_t size = (m_code.size() + page - 1) / page * page;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    std::memcpy(memory, m_code.data(), m_code.size());
    if (mprotect(memory, size, PROT_READ | PROT_EXEC) != 0) {
        munmap(memory, size);
        return nullptr;
    }
    return std::make_unique<NativeCode>(memory, size);
}

} // namespace
#endif

std::unique_ptr<NativeCode> NativeCode::build(const Program& program) {
#if defined(ZQ_EVAL_NATIVE_X64)
    Emitter emitter(program);
    if (!emitter.translate())
        return nullptr;
    return emitter.finish();
#else
    (void)program;
    return nullptr;
#endif
}

NativeCode::Entry nativeEntryFor(const Program& program) {
    NativeState& state = *program.native;
    std::call_once(state.once, [&] {
        state.code = NativeCode::build(program);
        if (state.code)
            state.entry.store(state.code->entry(), std::memory_order_release);
    });
    return state.code ? state.code->entry() : nullptr;
}

} // namespace evaluator_detail

} // namespace zq::util
