#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::db {

class QueryDataSet;

// A list's search statement (the register lists, the description choosers): its lines and the values of the
// parameters its conditions use. Typed text is never part of the text: each
// condition built here adds a parameter of its own (:S1, :S2 ...) and the
// window binds them to its dataset after setting the statement, so nothing
// typed can change what the statement does.
struct SearchSelect {
    QStringList lines;
    QVariantMap params;
    // A condition line is in the statement (the next one starts with "AND ").
    bool hasWhere = false;
    // The parameters param and textParam have made (named parameters of a
    // builder's own, such as :ID, are not counted).
    int made = 0;

    // A new parameter holding the value; its reference (":Sn") for the text.
    QString param(const QVariant& value);
    // A new parameter holding the text, cast to a text of its own length: a
    // parameter compared with a column would otherwise take the column's
    // length and refuse a longer typed text instead of finding nothing.
    QString textParam(const QString& text);
    // The statement's text, one line a line.
    QString sql() const;
};

// Sets every parameter of the statement on the dataset (its other
// parameters, those of a master, stay as they are).
void bindSearchParams(QueryDataSet& query, const SearchSelect& select);

// A column with the database collation a search compares it in ("NIMI
// COLLATE ET_EE"), the column alone without one.
QString withCollate(const QString& column, const QString& collate);

// The condition lines of a register list's search statement. collate is the
// database's collation clause ("COLLATE X") and may be empty. An empty
// (blank) typed text gives an empty condition.

// UPPER(column collate) STARTING WITH the upper-cased, trimmed text.
QString codePrefixCondition(SearchSelect& select, const QString& column, const QString& collate,
                            const QString& text);
// column = the trimmed text; upper-cases the text, or both sides, as asked.
enum class CodeCase { AsTyped, UpperText, UpperBoth };
QString codeExactCondition(SearchSelect& select, const QString& column, const QString& text,
                           CodeCase codeCase);
// column collate CONTAINING the trimmed text; several columns are joined by
// OR inside parentheses, all comparing the one parameter.
QString nameContainingCondition(SearchSelect& select, const QStringList& columns, const QString& collate,
                                const QString& text);
// UPPER(column) LIKE UPPER('%text%') ESCAPE '\': the text is found as typed, its
// "%" and "_" are no wildcards.
QString namePatternCondition(SearchSelect& select, const QString& column, const QString& text);

// The description choosers' rule for a typed text: a text of more than two
// characters that begins and ends with "%" is a LIKE pattern as typed (its
// wildcards are the user's), any other text is looked for with CONTAINING.
// The text is not trimmed; an empty text gives an empty condition.
QString patternOrContainingCondition(SearchSelect& select, const QString& fieldExpression,
                                     const QString& text);

// Appends a condition as the next line of the statement: the first condition
// after the SELECT starts with "WHERE ", each later one with "AND ". An empty
// condition adds nothing.
void appendCondition(SearchSelect& select, const QString& condition);

} // namespace zq::db
