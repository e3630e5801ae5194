/*
 * Turns report expressions into trees of nodes and works out their values against an
 * ExpressionContext. Building an Expression runs Parser over the text and keeps the root node
 * together with the flags gathered on the way. evaluate() only reads the tree, while accumulate()
 * feeds the current row to the aggregate nodes, whose running state lives in the tree itself, so
 * rows must be accumulated before evaluate() can show their totals, and resetAggregates() starts
 * them afresh. The value helpers decide how nulls, numbers and text mix and serve both steps.
 * Registered functions sit in one mutex-guarded table shared by all expressions and are looked up
 * by name at parsing and again at evaluation.
 */
#include "ui/report/expression.h"

#include "core/db/decimal.h"
#include "core/util/error.h"
#include "core/util/nesting_guard.h"
#include "core/util/translation.h"
#include "core/util/vardata.h"
#include "ui/report/datasource.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace zq::util;

namespace zq::report {

ExpressionContext::~ExpressionContext() = default;

namespace {

struct RegisteredFunction {
    ReportFunction function;
    QString description;
};

// The mutex and the table are function-local statics, built at first use, so a registration made
// during static initialisation elsewhere finds them ready.
QMutex& registryMutex() {
    static QMutex m;
    return m;
}

QHash<QString, RegisteredFunction>& registry() {
    static QHash<QString, RegisteredFunction> r;
    return r;
}

// Upper case, as the parser upper-cases a call's name before looking here. The parser accepts
// these names without asking the registry, and registerReportFunction() refuses them.
const QStringList& builtinNames() {
    static const QStringList names = {
        QStringLiteral("IF"),      QStringLiteral("STR"),           QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),   QStringLiteral("FORMATNUMERIC"), QStringLiteral("SUM"),
        QStringLiteral("COUNT"),   QStringLiteral("MIN"),           QStringLiteral("MAX"),
        QStringLiteral("AVERAGE"),
    };
    return names;
}

// Hands back a copy, so the lock is released before the function runs. A function that itself
// evaluates expressions or registers others therefore does not deadlock on this non-recursive
// mutex.
std::optional<ReportFunction> findFunction(const QString& upperName) {
    QMutexLocker lock(&registryMutex());
    auto it = registry().constFind(upperName);
    if (it == registry().constEnd())
        return std::nullopt;
    return it->function;
}

[[noreturn]] void valueError(const QString& what) {
    throw EZQError(_("Avaldise viga: ") + what);
}

bool isIntegral(const QVariant& v) {
    return zq::util::IsWholeNumberType(v.metaType());
}

bool isDecimal(const QVariant& v) {
    return v.userType() == qMetaTypeId<Decimal>();
}
bool isDouble(const QVariant& v) {
    return v.userType() == QMetaType::Double || v.userType() == QMetaType::Float;
}
bool isText(const QVariant& v) {
    return v.userType() == QMetaType::QString;
}

double toDouble(const QVariant& v) {
    if (isDecimal(v))
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

// Whatever is not a decimal is read as a whole number, so a double would lose its fraction here.
// Callers go by kindOf() first, which sends doubles to the Real branch.
Decimal toDecimal(const QVariant& v) {
    if (isDecimal(v))
        return v.value<Decimal>();
    return Decimal::fromInt(v.toLongLong());
}

// Which arithmetic two numbers meet in: integers stay integers, decimals
// stay exact, anything with a double becomes a double.
enum class NumKind { Integer, Exact, Real };
// Expects two numbers. Doubles are tested first, so a double beside a decimal gives Real, not
// Exact.
NumKind kindOf(const QVariant& a, const QVariant& b) {
    if (isDouble(a) || isDouble(b))
        return NumKind::Real;
    if (isDecimal(a) || isDecimal(b))
        return NumKind::Exact;
    return NumKind::Integer;
}

// The neutral value that stands in for a null operand of "+": empty text beside text, otherwise 0.
// Beside a date it is also 0, and the sum then fails in requireNumbers().
QVariant zeroLike(const QVariant& other) {
    return isText(other) ? QVariant(QString()) : QVariant(qlonglong(0));
}

void requireNumbers(const QVariant& a, const QVariant& b, const char* op) {
    if (!isNumberValue(a) || !isNumberValue(b))
        valueError(QString::fromLatin1(op) + QStringLiteral(" ") + _("nõuab arve"));
}

} // namespace

bool isNumberValue(const QVariant& v) {
    return isIntegral(v) || isDecimal(v) || isDouble(v);
}

// Text counts as true when it is not empty, whatever it says, so "0" and "false" are both true.
// Types not tested here, such as dates, are true when not null.
bool valueToBool(const QVariant& v) {
    if (v.isNull())
        return false;
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    if (isDecimal(v))
        return !v.value<Decimal>().isZero();
    if (isNumberValue(v))
        return toDouble(v) != 0.0;
    if (isText(v))
        return !v.toString().isEmpty();
    return true;
}

// A null operand is neutral: null + 5 gives 5, and only null + null stays null. Text on either
// side turns the sum into joining, which is why that test comes before the check for numbers.
QVariant addValues(const QVariant& a0, const QVariant& b0) {
    if (a0.isNull() && b0.isNull())
        return {};
    const QVariant a = a0.isNull() ? zeroLike(b0) : a0;
    const QVariant b = b0.isNull() ? zeroLike(a0) : b0;
    if (isText(a) || isText(b))
        return QString(plainValueText(a) + plainValueText(b));
    requireNumbers(a, b, "+");
    switch (kindOf(a, b)) {
    case NumKind::Integer: {
        qlonglong r;
        // The builtin returns true on overflow. The sum is then redone in doubles, so
        // 9223372036854775807 + 1 comes out near 9.22e18 with its low digits rounded instead of
        // wrapping to a negative number.
        if (!__builtin_add_overflow(a.toLongLong(), b.toLongLong(), &r))
            return r;
        return toDouble(a) + toDouble(b);
    }
    case NumKind::Exact:
        return (toDecimal(a) + toDecimal(b)).toVariant();
    case NumKind::Real:
        break;
    }
    return toDouble(a) + toDouble(b);
}

// A null operand counts as 0, so null - 5 gives -5, but null - null stays null. Unlike "+", text
// is an error here. Unary minus also comes through here, as 0 - x.
QVariant subtractValues(const QVariant& a0, const QVariant& b0) {
    if (a0.isNull() && b0.isNull())
        return {};
    const QVariant a = a0.isNull() ? QVariant(qlonglong(0)) : a0;
    const QVariant b = b0.isNull() ? QVariant(qlonglong(0)) : b0;
    requireNumbers(a, b, "-");
    switch (kindOf(a, b)) {
    case NumKind::Integer: {
        qlonglong r;
        if (!__builtin_sub_overflow(a.toLongLong(), b.toLongLong(), &r))
            return r;
        return toDouble(a) - toDouble(b);
    }
    case NumKind::Exact:
        return (toDecimal(a) - toDecimal(b)).toVariant();
    case NumKind::Real:
        break;
    }
    return toDouble(a) - toDouble(b);
}

// Unlike in a sum, one null operand makes the whole product null. Whole numbers that overflow fall
// back to doubles as in addValues().
QVariant multiplyValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return {};
    requireNumbers(a, b, "*");
    switch (kindOf(a, b)) {
    case NumKind::Integer: {
        qlonglong r;
        if (!__builtin_mul_overflow(a.toLongLong(), b.toLongLong(), &r))
            return r;
        return toDouble(a) * toDouble(b);
    }
    case NumKind::Exact:
        return (toDecimal(a) * toDecimal(b)).toVariant();
    case NumKind::Real:
        break;
    }
    return toDouble(a) * toDouble(b);
}

// The result is a double for whole numbers and decimals too: 7 / 2 gives 3.5, not 3. Nulls are
// tested before the divisor, so null / 0 is null and not an error.
QVariant divideValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return {};
    requireNumbers(a, b, "/");
    const double d = toDouble(b);
    if (d == 0.0)
        valueError(_("jagamine nulliga"));
    return toDouble(a) / d;
}

// Negative, zero or positive, as in a sort. Null stands below everything else and equals null: for
// null against 5 the line below gives 0 - 1 = -1, for two nulls 0 - 0 = 0.
int compareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (isNumberValue(a) && isNumberValue(b)) {
        if (kindOf(a, b) == NumKind::Real) {
            const double x = toDouble(a), y = toDouble(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // Two whole numbers also go through Decimal, so whole and exact values share one
        // comparison that rounds nothing.
        const auto c = toDecimal(a) <=> toDecimal(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.userType() == QMetaType::QDate && b.userType() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    if (a.userType() == QMetaType::QDateTime && b.userType() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : (a.toDateTime() > b.toDateTime() ? 1 : 0);
    if (a.userType() == QMetaType::Bool && b.userType() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    // Text, and pairs of unlike types, compare as plain text, with case significant. Digits held
    // as text thus order as text: "10" comes before "9".
    return plainValueText(a).compare(plainValueText(b));
}

// ---------------------------------------------------------------------------

// A run of operators of one precedence ("1+2-3", "a AND b AND c") is one
// Binary node over all its operands, ops[i] standing between args[i] and
// args[i + 1]; a comparison is a Binary node of two. A run of the same
// prefix operator ("NOT NOT x", "- - x") is one Unary node applied `repeat`
// times. So long runs cost no depth: only parentheses and calls nest, and
// the parser bounds them.
struct Expression::Node {
    // Literal is the default, so the parser only fills in `literal` for strings, numbers and TRUE
    // or FALSE.
    enum Kind { Literal, Name, Unary, Binary, Call, Aggregate } kind = Literal;
    QVariant literal;
    // The part before the dot in "Source.Field"; empty for an unqualified name.
    QString qualifier;
    QString name; // upper case for calls, variables and unary operators
    QStringList ops;
    int repeat = 1;
    std::vector<std::unique_ptr<Node>> args;
    // Aggregate state.
    QVariant acc;
    // Rows collected so far. With an argument only its non-null values count, and this is the
    // number AVERAGE divides by.
    qint64 count = 0;
};

namespace {

using Node = Expression::Node;

// How deep parentheses and calls may nest in an expression.
constexpr int kMaxNesting = 256;

// Recursive descent in which each level calls the next tighter one: OR, AND, NOT, comparison, +
// and -, * and /, signs, then operands. For "1 + 2 * 3 - 4" parseAdd() builds one run with the
// operands 1, the run 2 * 3, and 4, and the operators "+" and "-"; evaluated from left to right it
// gives 7, then 3.
class Parser {
public:
    explicit Parser(const QString& text)
        : m_s(text) {}

    // Blank text gives no tree, and evaluate() then returns an invalid QVariant. Anything left
    // after a complete expression is an error, so "1 2" fails instead of quietly yielding 1.
    std::unique_ptr<Node> parse() {
        skipBlanks();
        if (atEnd())
            return nullptr;
        auto n = parseOr();
        skipBlanks();
        if (!atEnd())
            fail(_("ootamatu märk"));
        return n;
    }
    // Filled in while names and calls are parsed and copied by the Expression constructor, so they
    // are complete only after parse() has returned.
    int aggregates = 0;
    bool usesPageCount = false;
    bool usesPageNumber = false;

private:
    // The position in the message counts from 1.
    [[noreturn]] void fail(const QString& what) const {
        throw EZQError(_("Vigane avaldis: ") + what + QStringLiteral(" (") + QString::number(m_pos + 1) +
                           QStringLiteral(")"),
                       m_s);
    }
    bool atEnd() const { return m_pos >= m_s.size(); }
    // Gives a null character at the end of the text, so callers can compare the result without a
    // bounds check of their own.
    QChar peek() const { return atEnd() ? QChar() : m_s[m_pos]; }
    void skipBlanks() {
        while (!atEnd() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    // Skips blanks even when the token does not follow, but consumes nothing else then, so callers
    // can try one token after another.
    bool take(QStringView token) {
        skipBlanks();
        if (m_s.mid(m_pos, token.size()) == token) {
            m_pos += token.size();
            return true;
        }
        return false;
    }
    // A keyword operator (AND, OR, NOT) standing as a whole word.
    bool takeWord(QStringView word) {
        skipBlanks();
        if (m_s.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The character after the word must not continue an identifier; otherwise "ORDER" would be
        // read as OR followed by "DER".
        const qsizetype after = m_pos + word.size();
        if (after < m_s.size() && (m_s[after].isLetterOrNumber() || m_s[after] == u'_'))
            return false;
        m_pos = after;
        return true;
    }

    // One more level of parentheses or call for its lifetime.
    zq::util::NestingGuard nest() {
        // The limit protects more than the parser: evaluating, accumulating, resetting and
        // collecting names all recurse over the same tree, as does destroying it, so its depth
        // must stay bounded.
        return {m_depth, kMaxNesting, [&] {
                    fail(_("sulud ja funktsioonid on pesastatud sügavamalt kui %1 taset").arg(kMaxNesting));
                }};
    }

    // A run of operators of one precedence, read in a loop.
    template <class Next, class TakeOp> std::unique_ptr<Node> parseRun(Next next, TakeOp takeOp) {
        auto first = (this->*next)();
        std::unique_ptr<Node> run;
        QString op;
        while (!(op = (this->*takeOp)()).isEmpty()) {
            // The Binary node is made only once an operator turns up. A lone operand is returned
            // as it is, so passing through all the levels adds no nodes around it.
            if (!run) {
                run = std::make_unique<Node>();
                run->kind = Node::Binary;
                run->args.push_back(std::move(first));
            }
            run->ops.append(op);
            run->args.push_back((this->*next)());
        }
        return run ? std::move(run) : std::move(first);
    }
    QString takeOr() { return takeWord(u"OR") ? QStringLiteral("OR") : QString(); }
    QString takeAnd() { return takeWord(u"AND") ? QStringLiteral("AND") : QString(); }
    QString takeAddOp() {
        if (take(u"+"))
            return QStringLiteral("+");
        return take(u"-") ? QStringLiteral("-") : QString();
    }
    QString takeMulOp() {
        if (take(u"*"))
            return QStringLiteral("*");
        return take(u"/") ? QStringLiteral("/") : QString();
    }

    std::unique_ptr<Node> parseOr() { return parseRun(&Parser::parseAnd, &Parser::takeOr); }
    std::unique_ptr<Node> parseAnd() { return parseRun(&Parser::parseNot, &Parser::takeAnd); }
    // NOT binds looser than a comparison: "NOT a = b" means NOT (a = b).
    std::unique_ptr<Node> parseNot() {
        int count = 0;
        while (takeWord(u"NOT"))
            ++count;
        return prefixed(QStringLiteral("NOT"), count, parseCompare());
    }
    std::unique_ptr<Node> parseCompare() {
        auto l = parseAdd();
        // Two-character operators come first, or "<=" would be taken as "<" and leave a stray "=".
        // Only one comparison is read at this level, so "a < b < c" is a syntax error, while "(a <
        // b) = c" works.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (take(QString::fromLatin1(op))) {
                auto n = std::make_unique<Node>();
                n->kind = Node::Binary;
                n->ops.append(QString::fromLatin1(op));
                n->args.push_back(std::move(l));
                n->args.push_back(parseAdd());
                return n;
            }
        }
        return l;
    }
    std::unique_ptr<Node> parseAdd() { return parseRun(&Parser::parseMul, &Parser::takeAddOp); }
    std::unique_ptr<Node> parseMul() { return parseRun(&Parser::parseUnary, &Parser::takeMulOp); }
    // Signs before an operand: "+" changes nothing, each "-" negates.
    std::unique_ptr<Node> parseUnary() {
        // Signs bind tighter than "*", so "-2 * 3" is (-2) * 3. In "- + - x" the count reaches 2.
        int negations = 0;
        for (;;) {
            if (take(u"-"))
                ++negations;
            else if (!take(u"+"))
                break;
        }
        return prefixed(QStringLiteral("-"), negations, parsePrimary());
    }
    static std::unique_ptr<Node> prefixed(const QString& op, int count, std::unique_ptr<Node> operand) {
        if (count == 0)
            return operand;
        auto n = std::make_unique<Node>();
        n->kind = Node::Unary;
        n->name = op;
        n->repeat = count;
        n->args.push_back(std::move(operand));
        return n;
    }

    std::unique_ptr<Node> parsePrimary() {
        skipBlanks();
        if (atEnd())
            fail(_("avaldis lõppes ootamatult"));
        // Read before take() so the character is still known for the branches below. Blanks are
        // already skipped, so a failed take() leaves the position on this very character, where
        // parseString(), parseNumber() and parseName() expect to start.
        const QChar c = peek();
        if (take(u"(")) {
            const auto nesting = nest();
            auto n = parseOr();
            if (!take(u")"))
                fail(_("puudub \")\""));
            return n;
        }
        if (c == u'\'' || c == u'"')
            return parseString(c);
        if (c.isDigit())
            return parseNumber();
        if (c.isLetter() || c == u'_')
            return parseName();
        fail(_("ootamatu märk"));
    }

    std::unique_ptr<Node> parseString(QChar quote) {
        ++m_pos;
        QString out;
        for (;;) {
            if (atEnd())
                fail(_("tekst on lõpetamata"));
            const QChar ch = m_s[m_pos++];
            if (ch == quote) {
                // A doubled quote stands for one quote character: 'it''s' gives it's. The other
                // kind of quote needs no doubling.
                if (peek() == quote) {
                    out += quote;
                    ++m_pos;
                    continue;
                }
                break;
            }
            out += ch;
        }
        auto n = std::make_unique<Node>();
        n->literal = out;
        return n;
    }

    // Without a fraction the literal is a 64-bit integer, and one too large for that is an error.
    // With a fraction it becomes a Decimal, so 0.1 enters the arithmetic exactly. The dot belongs
    // to the number only when a digit follows, so "5." leaves the dot unread and fails later.
    std::unique_ptr<Node> parseNumber() {
        const qsizetype start = m_pos;
        while (!atEnd() && m_s[m_pos].isDigit())
            ++m_pos;
        bool fraction = false;
        if (peek() == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit()) {
            fraction = true;
            ++m_pos;
            while (!atEnd() && m_s[m_pos].isDigit())
                ++m_pos;
        }
        const QString digits = m_s.mid(start, m_pos - start);
        auto n = std::make_unique<Node>();
        if (fraction) {
            auto d = Decimal::parse(digits);
            if (!d)
                fail(_("vigane arv"));
            n->literal = d->toVariant();
        } else {
            bool ok = false;
            const qlonglong v = digits.toLongLong(&ok);
            if (!ok)
                fail(_("vigane arv"));
            n->literal = v;
        }
        return n;
    }

    // Checks no first character, so callers must make sure that a letter or "_" comes next.
    QString identifier() {
        const qsizetype start = m_pos;
        while (!atEnd() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == u'_'))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    std::unique_ptr<Node> parseName() {
        QString first = identifier();
        const QString upper = first.toUpper();
        auto n = std::make_unique<Node>();
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
            n->literal = upper == QLatin1String("TRUE");
            return n;
        }
        // No blanks may stand around the dot, as peek() does not skip them. A qualified name sets
        // no page flags, which matches evaluateNode(), where it bypasses the report variables.
        if (peek() == u'.' && m_pos + 1 < m_s.size() &&
            (m_s[m_pos + 1].isLetter() || m_s[m_pos + 1] == u'_')) {
            ++m_pos;
            n->kind = Node::Name;
            n->qualifier = first;
            n->name = identifier();
            return n;
        }
        if (take(u"("))
            return parseCall(upper);
        n->kind = Node::Name;
        n->name = first;
        if (upper == QLatin1String("PAGECOUNT"))
            usesPageCount = true;
        if (upper == QLatin1String("PAGECOUNT") || upper == QLatin1String("PAGENUMBER"))
            usesPageNumber = true;
        // COUNT without parentheses is an aggregate without arguments, counting every row. A field
        // of that name is reached only with a qualifier.
        if (upper == QLatin1String("COUNT")) {
            n->kind = Node::Aggregate;
            n->name = upper;
            ++aggregates;
        }
        return n;
    }

    // The opening parenthesis has already been taken by parseName().
    std::unique_ptr<Node> parseCall(const QString& upper) {
        const auto nesting = nest();
        auto n = std::make_unique<Node>();
        static const QStringList aggs = {QStringLiteral("SUM"), QStringLiteral("COUNT"),
                                         QStringLiteral("MIN"), QStringLiteral("MAX"),
                                         QStringLiteral("AVERAGE")};
        const bool aggregate = aggs.contains(upper);
        n->kind = aggregate ? Node::Aggregate : Node::Call;
        n->name = upper;
        if (aggregate) {
            // accumulateNode() evaluates an aggregate's argument but does not descend into it, so
            // an inner aggregate would never collect a row.
            if (m_inAggregate)
                fail(_("koondfunktsioon koondfunktsiooni sees"));
            m_inAggregate = true;
            ++aggregates;
        }
        // Tried first so that an empty list is allowed; after that at least one argument must be
        // present, and a trailing comma is an error.
        if (!take(u")")) {
            do
                n->args.push_back(parseOr());
            while (take(u","));
            if (!take(u")"))
                fail(_("puudub \")\""));
        }
        // Only the aggregate that set the flag clears it. In "SUM(STR(x) + y)" the end of STR
        // leaves it set, and the end of SUM clears it.
        m_inAggregate = m_inAggregate && !aggregate;
        // COUNT is exempt because it also works without an argument.
        if (aggregate && upper != QLatin1String("COUNT") && n->args.size() != 1)
            fail(upper + _(" vajab ühte argumenti"));
        // Unknown names are refused at parsing, so a function must be registered before an
        // expression that calls it is built.
        if (!aggregate && !builtinNames().contains(upper) && !findFunction(upper))
            fail(_("tundmatu funktsioon ") + upper);
        return n;
    }

    QString m_s;
    qsizetype m_pos = 0;
    bool m_inAggregate = false;
    int m_depth = 0;
};

QVariant evaluateNode(const Node& n, const ExpressionContext& ctx);

QVariant callBuiltin(const Node& n, const ExpressionContext& ctx) {
    const QString& f = n.name;
    // Evaluates the argument anew at each call, so an argument nobody asks for is never worked
    // out.
    auto arg = [&](size_t i) { return i < n.args.size() ? evaluateNode(*n.args[i], ctx) : QVariant(); };
    auto need = [&](size_t count) {
        if (n.args.size() != count)
            valueError(f + _(": vale arv argumente"));
    };
    if (f == QLatin1String("IF")) {
        need(3);
        // Only the chosen branch is evaluated: "IF(x = 0, 0, 1 / x)" does not divide by zero when
        // x is 0.
        return valueToBool(arg(0)) ? arg(1) : arg(2);
    }
    if (f == QLatin1String("STR")) {
        need(1);
        return plainValueText(arg(0));
    }
    if (f == QLatin1String("UPPER")) {
        need(1);
        return plainValueText(arg(0)).toUpper();
    }
    if (f == QLatin1String("LOWER")) {
        need(1);
        return plainValueText(arg(0)).toLower();
    }
    if (f == QLatin1String("FORMATNUMERIC")) {
        need(2);
        // The expression names the format first and the value second, the reverse of
        // formatValue().
        return formatValue(arg(1), plainValueText(arg(0)));
    }
    // Registered functions get all their arguments evaluated, from left to right. Their number is
    // not checked here, so each function has to cope with a list of any length.
    QVariantList values;
    for (size_t i = 0; i < n.args.size(); ++i)
        values << arg(i);
    // Looked up again because the function may have been unregistered or replaced since parsing.
    auto fn = findFunction(f);
    if (!fn)
        valueError(_("tundmatu funktsioon ") + f);
    return (*fn)(values);
}

// Before any value has been collected COUNT and SUM give 0, while AVERAGE, MIN and MAX give null.
// AVERAGE is a double even over whole numbers: a sum of 10 over 4 rows gives 2.5.
QVariant aggregateResult(const Node& n) {
    if (n.name == QLatin1String("COUNT"))
        return qlonglong(n.count);
    if (n.name == QLatin1String("AVERAGE"))
        return n.count == 0 ? QVariant() : QVariant(toDouble(n.acc) / double(n.count));
    if (n.name == QLatin1String("SUM") && n.acc.isNull())
        return qlonglong(0);
    return n.acc;
}

QVariant applyBinary(const QString& op, const QVariant& a, const QVariant& b) {
    if (op == QLatin1String("+"))
        return addValues(a, b);
    if (op == QLatin1String("-"))
        return subtractValues(a, b);
    if (op == QLatin1String("*"))
        return multiplyValues(a, b);
    if (op == QLatin1String("/"))
        return divideValues(a, b);
    // The six comparisons share one three-way result. The last return stands for ">=", the only
    // operator left by then, since AND and OR are handled in evaluateNode().
    const int c = compareValues(a, b);
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

QVariant evaluateNode(const Node& n, const ExpressionContext& ctx) {
    switch (n.kind) {
    case Node::Literal:
        return n.literal;
    case Node::Name: {
        // Report variables win over fields of the same name; writing the qualifier is the way to
        // reach such a field. Variables are asked for in upper case, fields as they were spelled.
        if (n.qualifier.isEmpty()) {
            if (auto v = ctx.variable(n.name.toUpper()))
                return *v;
        }
        return ctx.field(n.qualifier, n.name);
    }
    case Node::Unary: {
        QVariant v = evaluateNode(*n.args[0], ctx);
        // A Unary node is either NOT or minus. NOT always yields a truth value, so "NOT NOT 5"
        // gives true and not 5. Minus subtracts from 0, so a negated null becomes 0.
        const bool negation = n.name == QLatin1String("NOT");
        for (int i = 0; i < n.repeat; ++i)
            v = negation ? QVariant(!valueToBool(v)) : subtractValues(qlonglong(0), v);
        return v;
    }
    case Node::Binary: {
        // AND and OR each have a precedence of their own, so the first operator speaks for the
        // whole run.
        const QString& first = n.ops.front();
        // Each side's truth value decides as soon as it can: a run of AND
        // stops at the first false operand, a run of OR at the first true.
        if (first == QLatin1String("AND") || first == QLatin1String("OR")) {
            const bool stopAt = first == QLatin1String("OR");
            bool result = valueToBool(evaluateNode(*n.args[0], ctx));
            for (size_t i = 1; i < n.args.size() && result != stopAt; ++i)
                result = valueToBool(evaluateNode(*n.args[i], ctx));
            return result;
        }
        // Folds from the left, which "-" and "/" depend on: 10 - 4 - 3 goes 6, then 3. "+" and "-"
        // may mix in one run, so the operator is taken anew for each step.
        QVariant acc = evaluateNode(*n.args[0], ctx);
        for (size_t i = 1; i < n.args.size(); ++i)
            acc = applyBinary(n.ops[static_cast<qsizetype>(i - 1)], acc, evaluateNode(*n.args[i], ctx));
        return acc;
    }
    case Node::Call:
        return callBuiltin(n, ctx);
    case Node::Aggregate:
        return aggregateResult(n);
    }
    return {};
}

// Walks the whole tree without evaluating what lies outside aggregates. In "IF(a, SUM(b), SUM(c))"
// both sums therefore collect every row, whichever branch is shown later.
void accumulateNode(Node& n, const ExpressionContext& ctx) {
    if (n.kind != Node::Aggregate) {
        for (auto& a : n.args)
            accumulateNode(*a, ctx);
        return;
    }
    if (n.args.empty()) { // COUNT: every row
        ++n.count;
        return;
    }
    const QVariant v = evaluateNode(*n.args[0], ctx);
    // Null values are neither added nor counted: for 4, null and 8 the average is 12 / 2 = 6.
    if (v.isNull())
        return;
    ++n.count;
    if (n.name == QLatin1String("SUM") || n.name == QLatin1String("AVERAGE")) {
        // The first value is stored as it is, and later ones go through addValues(), so decimals
        // are summed exactly and whole numbers stay whole until they overflow.
        n.acc = n.acc.isNull() ? v : addValues(n.acc, v);
    } else if (n.name == QLatin1String("MIN")) {
        if (n.acc.isNull() || compareValues(v, n.acc) < 0)
            n.acc = v;
    } else if (n.name == QLatin1String("MAX")) {
        if (n.acc.isNull() || compareValues(v, n.acc) > 0)
            n.acc = v;
    }
}

void resetNode(Node& n) {
    if (n.kind == Node::Aggregate) {
        n.acc = QVariant();
        n.count = 0;
    }
    for (auto& a : n.args)
        resetNode(*a);
}

// Lists names in order of first appearance. Spellings that differ only in case are one name, and
// the first is kept.
void collectNames(const Node& n, QStringList& out) {
    if (n.kind == Node::Name) {
        const QString full = n.qualifier.isEmpty() ? n.name : n.qualifier + u'.' + n.name;
        if (!out.contains(full, Qt::CaseInsensitive))
            out << full;
    }
    for (const auto& a : n.args)
        collectNames(*a, out);
}

} // namespace

// Defaulted here, where Node is a complete type, because destroying the tree needs its full
// definition.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// A syntax error throws out of the constructor. Assigning a newly built Expression over an
// existing one thus leaves the old one unchanged when the text is wrong.
Expression::Expression(const QString& text)
    : m_text(text) {
    Parser p(text);
    m_root = p.parse();
    m_aggregates = p.aggregates;
    m_usesPageCount = p.usesPageCount;
    m_usesPageNumber = p.usesPageNumber;
}

QStringList Expression::names() const {
    QStringList out;
    if (m_root)
        collectNames(*m_root, out);
    // Removing the variables leaves the names that have to come from data sources. The comparison
    // is with the full name, so "Source.PageNumber" stays in the list.
    static const QStringList variables = {QStringLiteral("PAGENUMBER"), QStringLiteral("COLUMNNUMBER"),
                                          QStringLiteral("REPORTTITLE"), QStringLiteral("PAGECOUNT"),
                                          QStringLiteral("DETAILNO")};
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const QString& s) { return variables.contains(s, Qt::CaseInsensitive); }),
              out.end());
    return out;
}

QVariant Expression::evaluate(const ExpressionContext& context) const {
    return m_root ? evaluateNode(*m_root, context) : QVariant();
}

// Call once per row, while the context still shows that row. Expressions without aggregates skip
// the walk.
void Expression::accumulate(const ExpressionContext& context) {
    if (m_root && m_aggregates > 0)
        accumulateNode(*m_root, context);
}

void Expression::resetAggregates() {
    if (m_root)
        resetNode(*m_root);
}

// Names are stored in upper case, which makes calls case-insensitive. Registering a name again
// replaces its function, also for expressions already parsed, as they look it up at each
// evaluation.
void registerReportFunction(const QString& name, ReportFunction function, const QString& description) {
    const QString upper = name.toUpper();
    if (builtinNames().contains(upper))
        throw EZQError(_("Sisseehitatud funktsiooni ei saa asendada: ") + upper);
    QMutexLocker lock(&registryMutex());
    registry().insert(upper, RegisteredFunction{std::move(function), description});
}

// An expression already parsed with this function stays valid but throws when evaluation reaches
// the call. An unknown name is ignored.
void unregisterReportFunction(const QString& name) {
    QMutexLocker lock(&registryMutex());
    registry().remove(name.toUpper());
}

QStringList registeredReportFunctions() {
    QMutexLocker lock(&registryMutex());
    QStringList names = registry().keys();
    // A QHash returns its keys in no fixed order, so sorting gives callers a stable list.
    names.sort();
    return names;
}

} // namespace zq::report
