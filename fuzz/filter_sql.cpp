// FilterExprToSql (core/util/filter_sql): search criteria typed by users and
// stored in saved list states, turned into SQL conditions.
//
// Input: one option byte (quote, keep blanks, value kind), then the
// criteria text as UTF-8.
// Checks: only EZQError comes out; outside the quoted literals the condition
// holds nothing but the column, the keywords, operators and number literals
// that Firebird 3 reads (the digits without the point fit in 64 bits, at most
// 18 of them after the point).

#include "core/util/filter_sql.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>

using namespace zq::util;

namespace {

const int kKinds[] = {fvkNone, fvkInteger, fvkDate, fvkTime, fvkDateTime, fvkReal, fvkText};

bool firebirdReadsNumber(const QString& literal) {
    QString digits = literal;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) {
        if (digits.size() - point - 1 > 18)
            return false;
        digits.remove(point, 1);
    }
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok);
    return ok && value <= (negative ? quint64(1) << 63 : (quint64(1) << 63) - 1);
}

void checkCondition(const QString& sql, const QString& typed) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression token(
        QStringLiteral("\\G(?:(\\s+)|(\\bC\\b|\\bBETWEEN\\b|\\bAND\\b|\\bOR\\b|\\bNOT\\b|\\bIN\\b)|"
                       "([+-]?(?:\\d+\\.?\\d*|\\.\\d+))|(<>|<=|>=|<|>|=|\\(|\\)|,|\\x{1}))"));
    QString rest = sql;
    rest.replace(literal, QStringLiteral("\x01"));
    zqfuzz::check(!rest.contains(u'\''), "an unbalanced quote in the condition", typed + u'\n' + sql);
    qsizetype pos = 0;
    while (pos < rest.size()) {
        const QRegularExpressionMatch m = token.match(rest, pos);
        zqfuzz::check(m.hasMatch() && m.capturedLength() > 0, "typed text outside a literal in the condition",
                      typed + u'\n' + sql);
        if (m.capturedLength(3) > 0)
            zqfuzz::check(firebirdReadsNumber(m.captured(3)), "a number literal Firebird cannot read",
                          typed + u'\n' + sql);
        pos += m.capturedLength();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t options = input.takeByte();
    const bool quote = (options & 1) != 0;
    const bool keepBlanks = (options & 2) != 0;
    const int kind = kKinds[(options >> 2) % std::size(kKinds)];
    const QString text = QString::fromUtf8(input.rest());
    try {
        checkCondition(FilterExprToSql(text, QStringLiteral("C"), quote, kind, keepBlanks), text);
    } catch (const EZQError&) {
        // Refused criteria: the expected answer to bad input.
    }
    (void)IsNumericFilterExpr(text);
    (void)HasFilterOperators(text);
    return 0;
}
