/*
 * Builds search conditions as SQL text, one function for each way of matching. The builders trim
 * the typed text and return an empty string when nothing is left, which appendCondition skips, so
 * a caller can pass every search field through without testing it first. Column names and the
 * collate clause go in unquoted and must come from the program, not from typed text.
 */
#include "registers/register_search.h"

#include "core/util/filter_sql.h"

namespace zq::registers {

namespace {

QString withCollate(const QString& column, const QString& collate) {
    return collate.trimmed().isEmpty() ? column : column + u' ' + collate.trimmed();
}

// The escape character of a LIKE pattern built from typed text.
constexpr char16_t kLikeEscape = u'\\';

// Typed text as a LIKE pattern that matches only itself: the wildcards and
// the escape character lose their meaning.
QString likeLiteral(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        // The escape character itself must be escaped too, or a typed backslash would change the
        // meaning of the character after it. The text 5%_a becomes 5\%\_a.
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            out += kLikeEscape;
        out += c;
    }
    return out;
}

} // namespace

QString codePrefixCondition(const QString& column, const QString& collate, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // The column is upper-cased like the text, so case does not matter: " ab1 " on KOOD without a
    // collation gives UPPER(KOOD) STARTING WITH 'AB1'.
    return QStringLiteral("UPPER(") + withCollate(column, collate) + QStringLiteral(") STARTING WITH ") +
           zq::util::sqlQuoteText(typed.toUpper());
}

QString codeExactCondition(const QString& column, const QString& text, CodeCase codeCase) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    switch (codeCase) {
    case CodeCase::AsTyped:
        return column + QStringLiteral(" = ") + zq::util::sqlQuoteText(typed);
    // Only the text is upper-cased, so a code stored in lower case is not found this way;
    // UpperBoth finds it.
    case CodeCase::UpperText:
        return column + QStringLiteral(" = ") + zq::util::sqlQuoteText(typed.toUpper());
    case CodeCase::UpperBoth:
        return QStringLiteral("UPPER(") + column + QStringLiteral(") = ") +
               zq::util::sqlQuoteText(typed.toUpper());
    }
    return {};
}

QString nameContainingCondition(const QStringList& columns, const QString& collate, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || columns.isEmpty())
        return {};
    QStringList parts;
    for (const QString& column : columns)
        parts << withCollate(column, collate) + QStringLiteral(" CONTAINING ") +
                     zq::util::sqlQuoteText(typed);
    // Parentheses are needed only around several parts: AND binds tighter than OR, so without them
    // a condition added later would apply to the last column alone.
    if (parts.size() == 1)
        return parts.front();
    return u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

QString namePatternCondition(const QString& column, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // The outer percent signs are added after escaping, so they stay wildcards while typed ones do
    // not.
    return QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(") +
           zq::util::sqlQuoteText(u'%' + likeLiteral(typed) + u'%') + QStringLiteral(") ESCAPE ") +
           zq::util::sqlQuoteText(QString(QChar(kLikeEscape)));
}

// hasWhere belongs to one statement: start it as false for a plain SELECT and pass the same
// variable with the same lines each time. Two conditions A and B give "WHERE A" and "AND B".
void appendCondition(QStringList& lines, bool& hasWhere, const QString& condition) {
    if (condition.isEmpty())
        return;
    lines << (hasWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condition;
    hasWhere = true;
}

} // namespace zq::registers
