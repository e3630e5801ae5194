/*
 * Turns typed search text into SQL conditions whose text holds only :Sn references, while the
 * typed values go into the SearchSelect's params. Each condition function returns a string,
 * appendCondition adds it to the statement as a WHERE or AND line, and sql joins the lines. Empty
 * input is turned away before a parameter is made, so no value is left in params without a place
 * in a condition. bindSearchParams then copies the values to the dataset that runs the statement.
 */
#include "core/db/search_select.h"

#include "core/db/querydataset.h"

#include <algorithm>

namespace zq::db {

QString withCollate(const QString& column, const QString& collate) {
    return collate.trimmed().isEmpty() ? column : column + u' ' + collate.trimmed();
}

namespace {

// The escape character of a LIKE pattern built from typed text.
constexpr char16_t kLikeEscape = u'\\';

// Typed text as a LIKE pattern that matches only itself: the wildcards and
// the escape character lose their meaning.
QString likeLiteral(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    // Typed 5%_a becomes 5\%\_a. A typed backslash is doubled, or it would escape the character
    // after it.
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            out += kLikeEscape;
        out += c;
    }
    return out;
}

// The longest text Firebird's VARCHAR holds in UTF8.
constexpr qsizetype kMaxTextParam = 8191;

} // namespace

QString SearchSelect::param(const QVariant& value) {
    // The counter is raised first, so the names run S1, S2 and on. params is keyed by the bare
    // name; the colon belongs to the statement's text.
    const QString name = u'S' + QString::number(++made);
    params.insert(name, value);
    return u':' + name;
}

QString SearchSelect::textParam(const QString& text) {
    // VARCHAR(0) is not a valid type, so an empty text gets length 1. The text abc as first
    // parameter gives CAST(:S1 AS VARCHAR(3)).
    const qsizetype length = std::clamp<qsizetype>(text.size(), 1, kMaxTextParam);
    return QStringLiteral("CAST(") + param(text) + QStringLiteral(" AS VARCHAR(") + QString::number(length) +
           QStringLiteral("))");
}

QString SearchSelect::sql() const {
    return lines.join(u'\n');
}

void bindSearchParams(zq::db::QueryDataSet& query, const SearchSelect& select) {
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

QString codePrefixCondition(SearchSelect& select, const QString& column, const QString& collate,
                            const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // The text is upper-cased before textParam measures it: ß1 becomes SS1 and needs length 3, not
    // 2.
    return QStringLiteral("UPPER(") + withCollate(column, collate) + QStringLiteral(") STARTING WITH ") +
           select.textParam(typed.toUpper());
}

QString codeExactCondition(SearchSelect& select, const QString& column, const QString& text,
                           CodeCase codeCase) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    switch (codeCase) {
    case CodeCase::AsTyped:
        return column + QStringLiteral(" = ") + select.textParam(typed);
    // The column stays bare, so a plain index on it can serve, but codes stored in lower case are
    // not found.
    case CodeCase::UpperText:
        return column + QStringLiteral(" = ") + select.textParam(typed.toUpper());
    case CodeCase::UpperBoth:
        return QStringLiteral("UPPER(") + column + QStringLiteral(") = ") + select.textParam(typed.toUpper());
    }
    return {};
}

QString nameContainingCondition(SearchSelect& select, const QStringList& columns, const QString& collate,
                                const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || columns.isEmpty())
        return {};
    // Made once, before the loop: with two columns :S1 stands twice in the text and has one entry
    // in params.
    const QString value = select.textParam(typed);
    QStringList parts;
    for (const QString& column : columns)
        parts << withCollate(column, collate) + QStringLiteral(" CONTAINING ") + value;
    if (parts.size() == 1)
        return parts.front();
    // AND binds tighter than OR, so without the parentheses a condition appended later would limit
    // the last column only.
    return u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

QString namePatternCondition(SearchSelect& select, const QString& column, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    return QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(") +
           select.textParam(u'%' + likeLiteral(typed) + u'%') + QStringLiteral(") ESCAPE '\\'");
}

QString patternOrContainingCondition(SearchSelect& select, const QString& fieldExpression,
                                     const QString& text) {
    if (text.isEmpty())
        return {};
    // %% alone has two characters and goes to CONTAINING; %a% goes to LIKE, which unlike
    // CONTAINING heeds letter case.
    if (text.size() > 2 && text.startsWith(u'%') && text.endsWith(u'%'))
        return fieldExpression + QStringLiteral(" LIKE ") + select.textParam(text);
    return fieldExpression + QStringLiteral(" CONTAINING ") + select.textParam(text);
}

void appendCondition(SearchSelect& select, const QString& condition) {
    if (condition.isEmpty())
        return;
    // A builder that writes a WHERE line of its own into lines has to set hasWhere too, or a
    // second WHERE follows here.
    select.lines << (select.hasWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condition;
    select.hasWhere = true;
}

} // namespace zq::db
