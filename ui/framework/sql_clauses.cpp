/*
 * Edits SQL text by position instead of parsing it fully. tokenize splits a statement into words,
 * quoted runs and single other characters, leaves out comments and gives each token its
 * parenthesis depth; findTopLevel then looks for clause keywords at depth 0. addCondition and
 * replaceOrderBy turn the token indexes found into character offsets and splice the original
 * string, so the designer's layout survives around the change. isSortItem stands apart and checks
 * the form of one sort item with a pattern.
 */
#include "ui/framework/sql_clauses.h"

#include <QRegularExpression>

namespace zq::ui::sql {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// One past the end of a quoted run that starts at i with quote q; a doubled
// quote inside stays in the run.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar q, bool& closed) {
    // For 'it''s' the quote at 3 is followed by another at 4, so both are skipped and the run ends
    // at 7, one past the quote at 6. Without a closing quote the run takes the rest of the text
    // and closed turns false.
    closed = true;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != q)
            continue;
        if (j + 1 < s.size() && s.at(j + 1) == q) {
            ++j;
            continue;
        }
        return j + 1;
    }
    closed = false;
    return s.size();
}

const QString kLineBreak = QStringLiteral("\r\n");

// Where a designed WHERE condition ends (the first of these clauses after
// it), or where a new WHERE goes when the statement has none.
const QList<QStringList>& clausesAfterWhere() {
    static const QList<QStringList> clauses = {
        {QStringLiteral("GROUP"), QStringLiteral("BY")},
        {QStringLiteral("HAVING")},
        {QStringLiteral("PLAN")},
        {QStringLiteral("ORDER"), QStringLiteral("BY")},
        {QStringLiteral("ROWS")},
        {QStringLiteral("UNION")},
        {QStringLiteral("OFFSET")},
        {QStringLiteral("FETCH")},
        {QStringLiteral("FOR"), QStringLiteral("UPDATE")},
        {QStringLiteral("WITH"), QStringLiteral("LOCK")},
    };
    return clauses;
}

// Gives the token index of the clause that comes earliest in the statement, whatever its place in
// the list, or -1 when none is there.
int firstClause(const QString& sql, const std::vector<Token>& tokens, int from,
                const QList<QStringList>& clauses) {
    int first = -1;
    for (const QStringList& clause : clauses) {
        const int at = findTopLevel(sql, tokens, clause, from);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

} // namespace

// Tokens hold offsets into s, not text, so they are valid only for the very string they were made
// from. wellFormed may be null; it reports unclosed quotes, comments and parentheses and a stray
// closing one, but the tokens are returned either way.
std::vector<Token> tokenize(const QString& s, bool* wellFormed) {
    std::vector<Token> tokens;
    int depth = 0;
    bool ok = true;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            const qsizetype eol = s.indexOf(u'\n', i);
            i = eol < 0 ? n : eol + 1;
            // A line comment that runs to the end of the text counts as not well formed, since
            // anything appended on that line would become part of the comment.
            ok = ok && eol >= 0;
            continue;
        }
        if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype close = s.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            ok = ok && close >= 0;
            continue;
        }
        Token t;
        t.begin = i;
        if ((c == u'q' || c == u'Q') && i + 2 < n && s.at(i + 1) == u'\'' &&
            (i == 0 || !isWordChar(s.at(i - 1)))) {
            // Firebird's q'<...>' literal: it ends at the closing mark and a quote.
            t.kind = Token::Kind::Quoted;
            const QChar open = s.at(i + 2);
            const QString pairs = QStringLiteral("()[]{}<>");
            const qsizetype p = pairs.indexOf(open);
            // An opening bracket sits at an even index of pairs and its partner follows it;
            // another mark closes itself. So q'[it's]' ends at the ]' and the quote inside is
            // plain text, which is why this test comes before the ordinary quote branch.
            const QChar close = p >= 0 && p % 2 == 0 ? pairs.at(p + 1) : open;
            const qsizetype endMark = s.indexOf(QString(close) + u'\'', i + 3);
            t.end = endMark < 0 ? n : endMark + 2;
            ok = ok && endMark >= 0;
        } else if (c == u'\'' || c == u'"') {
            t.kind = Token::Kind::Quoted;
            bool closed = true;
            t.end = quotedEnd(s, i, c, closed);
            ok = ok && closed;
        } else if (isWordChar(c)) {
            t.kind = Token::Kind::Word;
            t.end = i + 1;
            while (t.end < n && isWordChar(s.at(t.end)))
                ++t.end;
        } else {
            t.end = i + 1;
            if (c == u')') {
                // A stray closing parenthesis clears ok but leaves depth at 0, so the keywords
                // after it can still be found at the top level.
                ok = ok && depth > 0;
                depth = std::max(0, depth - 1);
            }
        }
        // Both parentheses of a pair get the outer depth, because the closing one has lowered it
        // already and the opening one raises it only afterwards. In "a (b) c" the depths are 0, 0,
        // 1, 0, 0.
        t.depth = depth;
        if (c == u'(' && t.kind == Token::Kind::Other)
            ++depth;
        tokens.push_back(t);
        i = t.end;
    }
    if (wellFormed)
        *wellFormed = ok && depth == 0;
    return tokens;
}

// Returns a token index, not a character offset. Quoted names and words inside parentheses never
// match, so the WHERE of a subquery is passed over, and as comments leave no tokens, one between
// ORDER and BY does no harm.
int findTopLevel(const QString& sql, const std::vector<Token>& tokens, const QStringList& phrase, int from) {
    for (int i = std::max(0, from); i + phrase.size() <= qsizetype(tokens.size()); ++i) {
        bool match = true;
        for (int k = 0; k < phrase.size() && match; ++k) {
            const Token& t = tokens[size_t(i + k)];
            match =
                t.kind == Token::Kind::Word && t.depth == 0 &&
                QStringView(sql).mid(t.begin, t.end - t.begin).compare(phrase.at(k), Qt::CaseInsensitive) ==
                    0;
        }
        if (match)
            return i;
    }
    return -1;
}

QString addCondition(const QString& sql, const QString& condition) {
    if (condition.trimmed().isEmpty())
        return sql;
    const std::vector<Token> tokens = tokenize(sql);
    const int where = findTopLevel(sql, tokens, {QStringLiteral("WHERE")});
    if (where >= 0) {
        const int after = firstClause(sql, tokens, where + 1, clausesAfterWhere());
        // The designed condition runs from the token after WHERE to the one before the next
        // clause, or to the last token. Ending at a token puts the closing parenthesis ahead of a
        // trailing line comment, which would otherwise swallow it.
        const int lastOfDesigned = (after < 0 ? int(tokens.size()) : after) - 1;
        const qsizetype whereEnd = tokens[size_t(where)].end;
        if (lastOfDesigned <= where) // "WHERE" with nothing after it: the statement is broken anyway
            return sql.left(whereEnd) + QStringLiteral(" (") + condition + u')' + sql.mid(whereEnd);
        const qsizetype designedBegin = tokens[size_t(where + 1)].begin;
        const qsizetype designedEnd = tokens[size_t(lastOfDesigned)].end;
        // Both parts are bracketed so that an OR in either keeps its meaning: "WHERE A=1 OR B=2
        // ORDER BY C" with D=3 becomes "WHERE (D=3) AND (A=1 OR B=2) ORDER BY C".
        return sql.left(whereEnd) + QStringLiteral(" (") + condition + QStringLiteral(") AND (") +
               sql.mid(designedBegin, designedEnd - designedBegin) + u')' + sql.mid(designedEnd);
    }
    const int insertAt = firstClause(sql, tokens, 0,
                                     {{QStringLiteral("GROUP"), QStringLiteral("BY")},
                                      {QStringLiteral("PLAN")},
                                      {QStringLiteral("ORDER"), QStringLiteral("BY")},
                                      {QStringLiteral("ROWS")}});
    if (insertAt >= 0) {
        // The new clause goes right before the keyword found, and the line break keeps the two
        // apart: "FROM T ORDER BY A" becomes "FROM T WHERE D=3", then "ORDER BY A" on the next
        // line.
        const qsizetype at = tokens[size_t(insertAt)].begin;
        return sql.left(at) + QStringLiteral("WHERE ") + condition + kLineBreak + sql.mid(at);
    }
    // At the end, on a line of its own: a line comment at the end of the
    // statement must not swallow it.
    QString out = sql;
    if (!out.endsWith(u'\n'))
        out += kLineBreak;
    return out + QStringLiteral("WHERE ") + condition + kLineBreak;
}

QString replaceOrderBy(const QString& sql, const QStringList& items) {
    if (items.isEmpty())
        return sql;
    const std::vector<Token> tokens = tokenize(sql);
    const int order = findTopLevel(sql, tokens, {QStringLiteral("ORDER"), QStringLiteral("BY")});
    // The text from the first top-level ORDER BY to the end gives way to the new list; an ORDER BY
    // inside parentheses, as in a window function, stays. The items are inserted as they come.
    QString out = order < 0 ? sql : sql.left(tokens[size_t(order)].begin);
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += kLineBreak;
    return out + QStringLiteral("ORDER BY ") + items.join(QStringLiteral(", ")) + kLineBreak;
}

// Accepts a column number or a plain or quoted name, with an optional qualifier, direction and
// NULLS placement. "3 DESC" and "T.NAME NULLS LAST" pass; "UPPER(A)" and "A, B" do not, as the
// pattern is anchored at both ends.
bool isSortItem(const QString& item) {
    static const QString name = QStringLiteral(R"((?:"(?:[^"]|"")+"|[A-Za-z][A-Za-z0-9_$]*))");
    // The last raw string begins with the parenthesis that closes the group opened in the first,
    // so the pieces only make a valid pattern together. Being static, it is built once.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(?:\d+|(?:)") + name + QStringLiteral(R"(\.)?)") + name +
            QStringLiteral(R"()(?:\s+(?:ASC|DESC|ASCENDING|DESCENDING))?(?:\s+NULLS\s+(?:FIRST|LAST))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(item).hasMatch();
}

} // namespace zq::ui::sql
