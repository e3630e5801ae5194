#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The clauses of a designed SELECT, found by a tokenizer that knows string
// literals, quoted identifiers, comments, parentheses and word boundaries:
// a "WHERE" inside a literal, a name or a sub-select is never taken for the
// statement's own.
namespace zq::ui::sql {

struct Token {
    enum class Kind { Word, Quoted, Other };
    Kind kind = Kind::Other;
    qsizetype begin = 0; // first character
    qsizetype end = 0;   // one past the last character
    int depth = 0;       // parentheses open around the token
};

// The tokens of the statement, comments and white space left out. An
// unterminated literal or comment runs to the end of the text; wellFormed,
// when given, tells whether none did and the parentheses balance.
std::vector<Token> tokenize(const QString& sql, bool* wellFormed = nullptr);

// The token index where the words of phrase (upper case, e.g. {"ORDER",
// "BY"}) follow one another outside parentheses, from token `from` on; -1
// when they do not.
int findTopLevel(const QString& sql, const std::vector<Token>& tokens, const QStringList& phrase,
                 int from = 0);

// A statement with the condition added: "WHERE (condition) AND (designed)"
// when the statement has a WHERE of its own, else "WHERE condition" before
// its GROUP BY, PLAN, ORDER BY or ROWS, or at its end. An empty condition
// gives the statement unchanged.
QString addCondition(const QString& sql, const QString& condition);

// The statement without its top-level ORDER BY clause (and what follows it)
// and with "ORDER BY <items>" at the end, items joined by ", ". Empty items
// leave the statement's own ORDER BY cut off only when items is non-empty.
QString replaceOrderBy(const QString& sql, const QStringList& items);

// Whether a sort item is a plain column reference: a column number, a name
// or a quoted name, optionally qualified by a table alias, optionally with
// ASC or DESC. Stored sort settings are checked with it before they reach
// the statement.
bool isSortItem(const QString& item);

} // namespace zq::ui::sql
