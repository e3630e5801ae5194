// Parser of the formula language: builds the syntax tree of one formula or
// condition and raises TEvalExpError for every syntax error. It never calls
// the caller's hooks, so a failed attempt can be undone and read again.
//
// Numeric formulas and conditions read differently:
// - in a numeric part, comparison signs after a name belong to the name
//   ("R3:Sum2>0" is one name) and "!", "&", "|", TRUE and FALSE are no
//   operators;
// - in a condition they are operators, and a bare name is a truth value or a
//   number according to where it stands.
// A numeric part is the condition of a conditional when a conditional
// character follows it at the same parenthesis level; that is looked up
// before the part is read.
//
// ":" is a name character ("R5:Sum1") and also the usual alternative
// character. In "c ? x:y" the then-part is first read with ":" inside names;
// when that does not end at an alternative character, it is read again with
// ":" ending names.
//
// Every part is read once: what a part gives at a position, read either
// way, is remembered, so a then-part inside a then-part is not read again
// and again (without this, each nested "?" doubled the work). The look-ahead
// for a conditional character jumps over parenthesised groups by their
// remembered closing parentheses. Parentheses, calls and conditionals may
// nest kMaxEvalNesting deep; a deeper formula is refused before the
// recursion could exhaust the stack.

#include "core/util/evaluator_impl.h"
#include "core/util/nesting_guard.h"
#include "core/util/tags.h"
#include "core/util/translation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zq::util {

namespace evaluator_detail {
namespace {

enum class Ctx { Numeric, Condition };

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}
bool isCompareChar(QChar c) {
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!');
}

class Parser {
public:
    Parser(const QString& text, const EvalSyntax& syntax, bool condition)
        : m_text(text)
        , m_s(text.constData())
        , m_syntax(syntax)
        , m_condition(condition) {
        if (condition) {
            m_syntax.conditionalChar = QChar();
            m_syntax.alternativeChar = QChar();
        }
    }

    Ast run(int first, int last);

private:
    QChar at(int i) const { return i < m_end ? m_s[i] : QChar(); }
    int skipBlanksFrom(int i) const {
        while (i < m_end && m_s[i].isSpace())
            ++i;
        return i;
    }
    void skipBlanks() { m_pos = skipBlanksFrom(m_pos); }
    QString source(int begin, int end) const { return m_text.mid(begin, end - begin); }

    bool hasConditional() const {
        return !m_syntax.conditionalChar.isNull() && !m_syntax.alternativeChar.isNull();
    }
    bool isNameStart(QChar c) const {
        return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
               (!m_syntax.dollarChar.isNull() && c == m_syntax.dollarChar);
    }
    bool colonInNames() const {
        return m_colonInNames || m_syntax.alternativeChar != QLatin1Char(':') || !hasConditional();
    }
    int scanName(int i) const;
    int scanQuoted(int i) const;
    bool isDecimalPoint(QChar c) const {
        return c == QLatin1Char('.') || (c == m_syntax.decimalSeparator && c != m_syntax.argumentSeparator);
    }
    bool isNumberStart(int i) const {
        return IsDigit(at(i)) || (isDecimalPoint(at(i)) && IsDigit(at(i + 1)));
    }
    int scanNumber(int i, double& value) const;
    bool conditionalAhead(int i);

    int closeOf(int open);

    int add(Node n) {
        m_nodes.push_back(std::move(n));
        return static_cast<int>(m_nodes.size()) - 1;
    }
    int addBinary(NodeKind kind, int a, int b, int opPos);

    int parseConditional();
    int parseConditionalOnce();
    int parseThen();
    int parseOr();
    int parseAnd();
    int parseNot();
    int parseComparison();
    int parseAdditive(Ctx ctx);
    int parseMultiplicative(Ctx ctx);
    int parseUnary(Ctx ctx);
    int parsePrimary(Ctx ctx);
    int parseParen(Ctx ctx);
    int parseNameOrCall(Ctx ctx);
    int parseCall(const QString& name, int begin, int open);
    int absorbComparison(int nameEnd) const;

    [[noreturn]] void raise(int code, int pos, const QString& detail) const {
        throw TEvalExpError(code, pos, detail);
    }
    [[noreturn]] void raiseTooDeep(int pos);

    // One more level of nesting for its lifetime.
    zq::util::NestingGuard nest(int pos) {
        return {m_depth, kMaxEvalNesting, [&] { raiseTooDeep(pos); }};
    }

    // What parseConditional gave at a position, read with or without ":"
    // in names: kept once a then-part may be read both ways.
    struct Memo {
        enum State : std::uint8_t { Unknown, Parsed, Failed } state = Unknown;
        int node = -1; // Parsed: the node; Failed: the index in m_memoErrors
        int end = 0;
    };
    [[noreturn]] void raiseOperandExpected() const;
    [[noreturn]] void raiseOperatorExpected() const;

    const QString& m_text;
    const QChar* m_s;
    EvalSyntax m_syntax;
    bool m_condition;
    int m_pos = 0;
    int m_end = 0;
    bool m_colonInNames = true;
    std::vector<Node> m_nodes;
    int m_depth = 0;
    bool m_tooDeep = false;
    std::vector<int> m_closeOf; // by "(" position: its ")", kNoClose, or kUnknownClose
    std::vector<Memo> m_memo;   // two per position, empty until needed
    std::vector<TEvalExpError> m_memoErrors;
};

constexpr int kUnknownClose = -2;
constexpr int kNoClose = -1;

void Parser::raiseTooDeep(int pos) {
    m_tooDeep = true;
    raise(TEvalExpError::SyntaxError, pos, tooDeepDetail());
}

Ast Parser::run(int first, int last) {
    const int length = static_cast<int>(m_text.size());
    if (length == 0 || first < 0 || first >= length || last >= length || (last >= 0 && last < first))
        raise(TEvalExpError::InvalidExpressionLength, first < 0 ? 0 : first, QString());
    m_end = last < 0 ? length : last + 1;
    m_pos = skipBlanksFrom(first);
    if (m_pos >= m_end)
        raise(TEvalExpError::InvalidExpressionLength, first, QString());
    Ast ast;
    ast.root = m_condition ? parseOr() : parseConditional();
    skipBlanks();
    if (m_pos < m_end)
        raiseOperatorExpected();
    ast.nodes = std::move(m_nodes);
    return ast;
}

int Parser::scanName(int i) const {
    int j = i + 1;
    while (j < m_end) {
        const QChar c = m_s[j];
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$')) {
            ++j;
        } else if (c == QLatin1Char(':') && colonInNames() && j + 1 < m_end &&
                   (m_s[j + 1].isLetterOrNumber() || m_s[j + 1] == QLatin1Char('_'))) {
            ++j;
        } else {
            break;
        }
    }
    return j;
}

// The index after the closing apostrophe, or -1.
int Parser::scanQuoted(int i) const {
    for (int j = i + 1; j < m_end; ++j) {
        if (m_s[j] == QLatin1Char('\''))
            return j + 1;
    }
    return -1;
}

int Parser::scanNumber(int i, double& value) const {
    std::string chars;
    int j = i;
    while (IsDigit(at(j)))
        chars.push_back(static_cast<char>(m_s[j++].unicode()));
    if (isDecimalPoint(at(j)) && IsDigit(at(j + 1))) {
        chars.push_back('.');
        ++j;
        while (IsDigit(at(j)))
            chars.push_back(static_cast<char>(m_s[j++].unicode()));
    }
    if (at(j) == QLatin1Char('e') || at(j) == QLatin1Char('E')) {
        int k = j + 1;
        if (at(k) == QLatin1Char('+') || at(k) == QLatin1Char('-'))
            ++k;
        if (!IsDigit(at(k)))
            raise(TEvalExpError::ExponentExpected, j, source(i, k));
        chars.push_back('e');
        chars.append(m_text.mid(j + 1, k - j - 1).toStdString());
        j = k;
        while (IsDigit(at(j)))
            chars.push_back(static_cast<char>(m_s[j++].unicode()));
    }
    if (chars.front() == '.')
        chars.insert(chars.begin(), '0');
    auto res = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = chars.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return j;
}

// The ")" that closes the "(" at `open` by the look-ahead's reading
// (apostrophes quote, names are skipped whole), or kNoClose when the text
// ends first or an apostrophe is not closed. Reads iteratively and
// remembers every group it passes, so each character is read once.
int Parser::closeOf(int open) {
    if (m_closeOf.empty())
        m_closeOf.assign(static_cast<size_t>(m_end), kUnknownClose);
    if (m_closeOf[static_cast<size_t>(open)] != kUnknownClose)
        return m_closeOf[static_cast<size_t>(open)];
    std::vector<int> opens{open};
    int i = open + 1;
    while (!opens.empty() && i >= 0 && i < m_end) {
        const QChar c = m_s[i];
        if (c == QLatin1Char('\'')) {
            i = scanQuoted(i);
        } else if (isNameStart(c)) {
            i = scanName(i);
        } else if (c == QLatin1Char('(')) {
            const int known = m_closeOf[static_cast<size_t>(i)];
            if (known == kNoClose)
                break;
            if (known >= 0) {
                i = known + 1;
            } else {
                opens.push_back(i);
                ++i;
            }
        } else if (c == QLatin1Char(')')) {
            m_closeOf[static_cast<size_t>(opens.back())] = i;
            opens.pop_back();
            ++i;
        } else {
            ++i;
        }
    }
    for (int o : opens)
        m_closeOf[static_cast<size_t>(o)] = kNoClose;
    return m_closeOf[static_cast<size_t>(open)];
}

// Whether a conditional character follows at this parenthesis level before
// the part ends (argument separator, unmatched ")", alternative character).
bool Parser::conditionalAhead(int i) {
    if (!hasConditional())
        return false;
    while (i < m_end) {
        const QChar c = m_s[i];
        if (c == QLatin1Char('\'')) {
            i = scanQuoted(i);
            if (i < 0)
                return false;
            continue;
        }
        if (isNameStart(c)) {
            i = scanName(i); // a ":" inside a name is no alternative character
            continue;
        }
        if (c == QLatin1Char('(')) {
            const int close = closeOf(i);
            if (close < 0)
                return false;
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char(')') || c == m_syntax.argumentSeparator || c == m_syntax.alternativeChar)
            return false;
        if (c == m_syntax.conditionalChar)
            return true;
        ++i;
    }
    return false;
}

int Parser::addBinary(NodeKind kind, int a, int b, int opPos) {
    Node n;
    n.kind = kind;
    n.a = a;
    n.b = b;
    n.opPos = opPos;
    n.begin = m_nodes[static_cast<size_t>(a)].begin;
    n.end = m_nodes[static_cast<size_t>(b)].end;
    return add(std::move(n));
}

int Parser::parseConditional() {
    skipBlanks();
    if (m_memo.empty())
        return parseConditionalOnce();
    const size_t key = 2 * static_cast<size_t>(m_pos) + (m_colonInNames ? 1 : 0);
    const Memo known = m_memo[key];
    if (known.state == Memo::Parsed) {
        m_pos = known.end;
        return known.node;
    }
    if (known.state == Memo::Failed)
        throw m_memoErrors[static_cast<size_t>(known.node)];
    try {
        const int node = parseConditionalOnce();
        m_memo[key] = Memo{Memo::Parsed, node, m_pos};
        return node;
    } catch (const TEvalExpError& e) {
        if (!m_tooDeep) {
            m_memo[key] = Memo{Memo::Failed, static_cast<int>(m_memoErrors.size()), 0};
            m_memoErrors.push_back(e);
        }
        throw;
    }
}

int Parser::parseConditionalOnce() {
    if (!conditionalAhead(m_pos))
        return parseAdditive(Ctx::Numeric);
    const int begin = m_pos;
    const int cond = parseOr();
    skipBlanks();
    if (at(m_pos) != m_syntax.conditionalChar)
        raiseOperatorExpected();
    const auto nesting = nest(m_pos);
    ++m_pos;
    const int then = parseThen();
    skipBlanks();
    if (m_pos >= m_end)
        raise(TEvalExpError::UnexpectedEnd, m_end, QString());
    if (m_s[m_pos] != m_syntax.alternativeChar)
        raiseOperatorExpected();
    ++m_pos;
    const int otherwise = parseConditional();
    Node n;
    n.kind = NodeKind::Conditional;
    n.a = cond;
    n.b = then;
    n.c = otherwise;
    n.begin = begin;
    n.end = m_nodes[static_cast<size_t>(otherwise)].end;
    return add(std::move(n));
}

int Parser::parseThen() {
    skipBlanks();
    if (!m_colonInNames || m_syntax.alternativeChar != QLatin1Char(':'))
        return parseConditional();
    // From here on every part is remembered: it may be read twice.
    if (m_memo.empty())
        m_memo.resize(2 * (static_cast<size_t>(m_end) + 1));
    const int save = m_pos;
    try {
        const int then = parseConditional();
        skipBlanks();
        if (at(m_pos) == m_syntax.alternativeChar)
            return then;
    } catch (const TEvalExpError&) {
        if (m_tooDeep)
            throw;
        // read again below with ":" ending names
    }
    m_pos = save;
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{m_colonInNames};
    m_colonInNames = false;
    return parseConditional();
}

int Parser::parseOr() {
    int left = parseAnd();
    while (true) {
        skipBlanks();
        if (at(m_pos) != QLatin1Char('|'))
            return left;
        const int op = m_pos++;
        if (at(m_pos) == QLatin1Char('|'))
            ++m_pos;
        left = addBinary(NodeKind::Or, left, parseAnd(), op);
    }
}

int Parser::parseAnd() {
    int left = parseNot();
    while (true) {
        skipBlanks();
        if (at(m_pos) != QLatin1Char('&'))
            return left;
        const int op = m_pos++;
        if (at(m_pos) == QLatin1Char('&'))
            ++m_pos;
        left = addBinary(NodeKind::And, left, parseNot(), op);
    }
}

int Parser::parseNot() {
    skipBlanks();
    if (at(m_pos) != QLatin1Char('!'))
        return parseComparison();
    const int begin = m_pos++;
    skipBlanks();
    if (at(m_pos) == QLatin1Char('!'))
        raise(TEvalExpError::UnexpectedUnary, m_pos, QStringLiteral("!"));
    Node n;
    n.kind = NodeKind::Not;
    n.a = parseNot();
    n.begin = begin;
    n.end = m_nodes[static_cast<size_t>(n.a)].end;
    return add(std::move(n));
}

int Parser::parseComparison() {
    const int left = parseAdditive(Ctx::Condition);
    skipBlanks();
    if (!isCompareChar(at(m_pos)))
        return left;
    const int op = m_pos;
    while (isCompareChar(at(m_pos)))
        ++m_pos;
    const QString sign = source(op, m_pos);
    CompareOp cmp;
    if (sign == QLatin1String("=") || sign == QLatin1String("=="))
        cmp = CompareOp::Eq;
    else if (sign == QLatin1String("<>") || sign == QLatin1String("!="))
        cmp = CompareOp::Ne;
    else if (sign == QLatin1String("<"))
        cmp = CompareOp::Lt;
    else if (sign == QLatin1String("<="))
        cmp = CompareOp::Le;
    else if (sign == QLatin1String(">"))
        cmp = CompareOp::Gt;
    else if (sign == QLatin1String(">="))
        cmp = CompareOp::Ge;
    else
        raise(TEvalExpError::UnknownComparison, op, sign);
    const int n = addBinary(NodeKind::Compare, left, parseAdditive(Ctx::Condition), op);
    m_nodes[static_cast<size_t>(n)].compare = cmp;
    return n;
}

int Parser::parseAdditive(Ctx ctx) {
    int left = parseMultiplicative(ctx);
    while (true) {
        skipBlanks();
        const QChar c = at(m_pos);
        if (c != QLatin1Char('+') && c != QLatin1Char('-'))
            return left;
        const int op = m_pos++;
        const int right = parseMultiplicative(ctx);
        left = addBinary(c == QLatin1Char('+') ? NodeKind::Add : NodeKind::Sub, left, right, op);
    }
}

int Parser::parseMultiplicative(Ctx ctx) {
    int left = parseUnary(ctx);
    while (true) {
        skipBlanks();
        const QChar c = at(m_pos);
        if (c != QLatin1Char('*') && c != QLatin1Char('/'))
            return left;
        const int op = m_pos++;
        const int right = parseUnary(ctx);
        left = addBinary(c == QLatin1Char('*') ? NodeKind::Mul : NodeKind::Div, left, right, op);
    }
}

int Parser::parseUnary(Ctx ctx) {
    skipBlanks();
    const QChar c = at(m_pos);
    const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
    const bool negation = c == QLatin1Char('!');
    if (!sign && !negation)
        return parsePrimary(ctx);
    if (negation && ctx == Ctx::Numeric)
        raise(TEvalExpError::UnexpectedUnary, m_pos, QStringLiteral("!"));
    const int begin = m_pos++;
    skipBlanks();
    const QChar next = at(m_pos);
    if (next == QLatin1Char('+') || next == QLatin1Char('-') || next == QLatin1Char('!'))
        raise(TEvalExpError::UnexpectedUnary, m_pos, QString(next));
    Node n;
    n.kind = negation ? NodeKind::Not : c == QLatin1Char('-') ? NodeKind::Neg : NodeKind::Plus;
    n.a = parsePrimary(ctx);
    n.begin = begin;
    n.end = m_nodes[static_cast<size_t>(n.a)].end;
    return add(std::move(n));
}

int Parser::parsePrimary(Ctx ctx) {
    skipBlanks();
    if (m_pos >= m_end)
        raise(TEvalExpError::UnexpectedEnd, m_end, QString());
    const QChar c = m_s[m_pos];
    if (isNumberStart(m_pos)) {
        Node n;
        n.kind = NodeKind::Number;
        n.begin = m_pos;
        m_pos = scanNumber(m_pos, n.number);
        n.end = m_pos;
        return add(std::move(n));
    }
    if (c == QLatin1Char('('))
        return parseParen(ctx);
    if (c == QLatin1Char('\'') || isNameStart(c))
        return parseNameOrCall(ctx);
    raiseOperandExpected();
}

int Parser::parseParen(Ctx ctx) {
    const int open = m_pos++;
    const auto nesting = nest(open);
    int inner;
    if (ctx == Ctx::Numeric)
        inner = parseConditional();
    else
        inner = conditionalAhead(skipBlanksFrom(m_pos)) ? parseConditional() : parseOr();
    skipBlanks();
    if (m_pos >= m_end)
        raise(TEvalExpError::MissingCloseParenthesis, open, source(open, m_end));
    if (m_s[m_pos] != QLatin1Char(')'))
        raiseOperatorExpected();
    ++m_pos;
    // Operator parts take their parentheses into their extent (for the
    // error details); names and calls keep pointing at themselves. A part
    // read once serves every reading, so the outermost parentheses win
    // whatever the order.
    Node& n = m_nodes[static_cast<size_t>(inner)];
    if (n.kind != NodeKind::Name && n.kind != NodeKind::Call && n.kind != NodeKind::Dollar) {
        n.begin = std::min(n.begin, open);
        n.end = std::max(n.end, m_pos);
    }
    return inner;
}

int Parser::parseNameOrCall(Ctx ctx) {
    const int begin = m_pos;
    const bool quoted = m_s[begin] == QLatin1Char('\'');
    int end;
    if (quoted) {
        end = scanQuoted(begin);
        if (end < 0)
            raise(TEvalExpError::UnexpectedEnd, m_end, source(begin, m_end));
    } else {
        end = scanName(begin);
    }
    if (end - begin > kMaxEvalNameLength)
        raise(TEvalExpError::NameTooLong, begin, source(begin, end));
    const QString name = source(begin, end);
    if (!quoted) {
        const int open = skipBlanksFrom(end);
        if (at(open) == QLatin1Char('(')) {
            if (!m_syntax.dollarChar.isNull() && m_s[begin] == m_syntax.dollarChar) {
                const int close = FindCallEnd(m_text, open, m_end);
                if (close < 0)
                    raise(TEvalExpError::MissingCloseParenthesis, open, source(begin, m_end));
                m_pos = close + 1;
                Node n;
                n.kind = NodeKind::Dollar;
                n.begin = begin;
                n.end = m_pos;
                n.text = source(begin, m_pos);
                return add(std::move(n));
            }
            return parseCall(name, begin, open);
        }
        if (ctx == Ctx::Condition && (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                                      name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)) {
            m_pos = end;
            Node n;
            n.kind = NodeKind::BoolConst;
            n.number = name.size() == 4 ? 1.0 : 0.0;
            n.begin = begin;
            n.end = end;
            return add(std::move(n));
        }
    }
    m_pos = ctx == Ctx::Numeric ? absorbComparison(end) : end;
    Node n;
    n.kind = NodeKind::Name;
    n.begin = begin;
    n.end = m_pos;
    n.text = m_pos == end ? name : source(begin, m_pos);
    return add(std::move(n));
}

// In a numeric part, "name <comparison> number" is one name; returns the end
// of that name (nameEnd when no comparison follows).
int Parser::absorbComparison(int nameEnd) const {
    const int op = skipBlanksFrom(nameEnd);
    if (!isCompareChar(at(op)))
        return nameEnd;
    int j = op;
    while (isCompareChar(at(j)))
        ++j;
    const int signEnd = j;
    j = skipBlanksFrom(j);
    if (at(j) == QLatin1Char('+') || at(j) == QLatin1Char('-'))
        j = skipBlanksFrom(j + 1);
    if (isNumberStart(j)) {
        double unused = 0;
        return scanNumber(j, unused);
    }
    if (j >= m_end)
        raise(TEvalExpError::UnexpectedEnd, m_end, QString());
    raise(TEvalExpError::UnexpectedSymbol, op, source(op, signEnd));
}

int Parser::parseCall(const QString& name, int begin, int open) {
    const auto nesting = nest(open);
    Node n;
    n.kind = NodeKind::Call;
    n.text = name;
    n.begin = begin;
    n.opPos = open;
    m_pos = skipBlanksFrom(open + 1);
    if (at(m_pos) == QLatin1Char(')')) {
        n.closePos = m_pos++;
        n.end = m_pos;
        return add(std::move(n));
    }
    while (true) {
        skipBlanks();
        if (m_pos >= m_end)
            raise(TEvalExpError::MissingCloseParenthesis, open, source(begin, m_end));
        if (m_s[m_pos] == m_syntax.argumentSeparator || m_s[m_pos] == QLatin1Char(')'))
            raise(TEvalExpError::MissingParameter, m_pos, name);
        n.argPos.push_back(m_pos);
        n.args.push_back(parseConditional());
        skipBlanks();
        if (m_pos >= m_end)
            raise(TEvalExpError::MissingCloseParenthesis, open, source(begin, m_end));
        if (m_s[m_pos] == m_syntax.argumentSeparator) {
            ++m_pos;
            continue;
        }
        if (m_s[m_pos] != QLatin1Char(')'))
            raiseOperatorExpected();
        n.closePos = m_pos++;
        n.end = m_pos;
        return add(std::move(n));
    }
}

// An operand was expected at m_pos (not at the end).
void Parser::raiseOperandExpected() const {
    const QChar c = m_s[m_pos];
    if (c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('&') || c == QLatin1Char('|') ||
        c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('='))
        raise(TEvalExpError::UnexpectedOperationSymbol, m_pos, QString(c));
    if (c == QLatin1Char('!'))
        raise(TEvalExpError::UnexpectedUnary, m_pos, QString(c));
    raise(TEvalExpError::UnexpectedSymbol, m_pos, QString(c));
}

// An operand ended and m_pos holds something that is no operator here.
void Parser::raiseOperatorExpected() const {
    const QChar c = m_s[m_pos];
    if (c == QLatin1Char('('))
        raise(TEvalExpError::UnexpectedOpenParenthesis, m_pos, QStringLiteral("("));
    if (c == QLatin1Char('\'') || isNameStart(c) || isNumberStart(m_pos)) {
        int j = m_pos + 1;
        while (j < m_end &&
               (m_s[j].isLetterOrNumber() || m_s[j] == QLatin1Char('_') || m_s[j] == QLatin1Char('.')))
            ++j;
        raise(TEvalExpError::OperationSymbolExpected, m_pos, source(m_pos, j));
    }
    raise(TEvalExpError::UnexpectedSymbol, m_pos, QString(c));
}

} // namespace

QString tooDeepDetail() {
    return _("valemi sulud, funktsioonid ja tingimused on pesastatud sügavamalt kui %1 taset")
        .arg(kMaxEvalNesting);
}

Ast parseFormula(const QString& text, int first, int last, const EvalSyntax& syntax, bool condition) {
    return Parser(text, syntax, condition).run(first, last);
}

} // namespace evaluator_detail

} // namespace zq::util
