#pragma once

#include <QString>
#include <QStringList>

namespace zq::registers {

// The condition lines of a register list's search statement. Typed text
// reaches the statement only as a quoted string literal (every single quote
// doubled), so nothing typed can change what the statement does. collate is
// the database's collation clause ("COLLATE X") and may be empty.

// UPPER(column collate) STARTING WITH 'TEXT': the code begins with the
// upper-cased, trimmed text.
QString codePrefixCondition(const QString& column, const QString& collate, const QString& text);
// column = 'text' (trimmed); upper-cases the text, or both sides, as asked.
enum class CodeCase { AsTyped, UpperText, UpperBoth };
QString codeExactCondition(const QString& column, const QString& text, CodeCase codeCase);
// column collate CONTAINING 'text'; several columns are joined by OR inside
// parentheses.
QString nameContainingCondition(const QStringList& columns, const QString& collate, const QString& text);
// UPPER(column) LIKE UPPER('%text%') ESCAPE '\': the text is found as typed, its
// "%" and "_" are no wildcards.
QString namePatternCondition(const QString& column, const QString& text);

// Appends a condition as the next line of the statement: the first condition
// after the SELECT starts with "WHERE ", each later one with "AND ". An empty
// condition adds nothing.
void appendCondition(QStringList& lines, bool& hasWhere, const QString& condition);

} // namespace zq::registers
