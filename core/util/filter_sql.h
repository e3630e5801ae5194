#pragma once

#include <QDate>
#include <QString>

namespace zq::util {

// Search criteria typed by users, and the small SQL text builders.
//
// Every value that reaches SQL text here is either a quoted literal with its
// quotes doubled or a number literal the builder has checked (digits, an
// optional sign and decimal point, and within what Firebird reads as an
// exact number: its digits, without leading zeros and zeros after the
// point, fit in 64 bits, at most 18 after the point). A value that would have to go in unquoted
// and is not such a number is refused, whatever the caller passes: typed and
// stored criteria can never change the statement around them.

// Value kinds of FilterExprToSql.
enum FilterValueKind {
    fvkNone = 0,     // no kind check (unquoted values must still be numbers)
    fvkInteger = 1,  // whole numbers
    fvkDate = 2,     // dates, written as 'dd.mm.yyyy'
    fvkTime = 3,     // times, written as 'hh:mm:ss'
    fvkDateTime = 4, // date-times, written as 'dd.mm.yyyy hh:mm:ss'
    fvkReal = 5,     // reals, written with a decimal point
    fvkText = 10,    // texts, always written as quoted literals
};

// Turns a search-criteria text into an SQL condition on the column.
// Syntax: ";" separates alternatives (joined with " OR ", no outer
// parentheses, so callers bracket the result); "a..b" is a range
// (col BETWEEN a AND b); "<", "<=", ">", ">=", "=" before a value compare;
// a plain value gives col = v; values after "<>" are excluded, one as
// col <> v and several as col NOT IN (v1,v2), joined as (rest) AND exclusion.
// Without keepBlanks all white space is removed first; with it each value is
// trimmed. An empty text gives an empty condition.
// With quote every value becomes a quoted literal. Dates, times, date-times
// and texts are always quoted; integers and reals are written as checked
// numbers, one of more than 18 digits without its leading zeros and its
// trailing zeros after the point. Bad values (also integers and reals that
// Firebird cannot take) are collected as lines "VIGA: '<value>' ei ole sobiv
// <format>" and a malformed text (a range without both values, an operator
// without a value, an unquoted value that is no number, or none Firebird
// can take) as "vigane avaldis";
// all lines are raised together as one EZQError after the whole text is read.
QString FilterExprToSql(const QString& text, const QString& column, bool quote = false, int kind = fvkNone,
                        bool keepBlanks = false);
void FilterExprToSql(QString& result, const QString& text, const QString& column, bool quote,
                     int kind = fvkNone, bool keepBlanks = false);
// Short form with the kind only: unquoted (text kinds are quoted anyway).
QString FilterExprToSql(const QString& text, const QString& column, int kind);

// Only digits, blanks and the operator characters ">=<;^" (".." counts as "^").
bool IsNumericFilterExpr(const QString& text);
// Any of ">", "=", "<", ";", "^" or "..".
bool HasFilterOperators(const QString& text);

// The text as a quoted SQL string literal with its quotes doubled.
QString sqlQuoteText(const QString& text);

// 'dd.mm.yyyy', or "" for the null date.
QString DateToSqlLiteral(const QDate& date);
// dd.mm.yyyy unquoted; the null date gives "" or, with keepEmpty, "31.12.1899".
QString DateToSqlText(const QDate& date, bool keepEmpty = false);
// A typed date as DateToSqlText gives it; "" stays ""; a bad date raises the
// conversion error of ParseDateText.
QString StrDateToSqlText(const QString& text);
// Pattern "#0.########" with a point: at most eight decimals, no trailing zeros.
QString FloatToSqlText(double value);

// A condition on a date column from an optional start and end (null dates):
// col=d for the same day, col BETWEEN s AND e, col>=s, col<=e, and for no
// bound col IS NOT NULL when notNullWhenEmpty, else "".
QString DateRangeToSql(const QString& column, bool notNullWhenEmpty, const QDate& start, const QDate& end);
QString DateRangeToSql(const QString& column, const QDate& start, const QDate& end);

// The condition that the interval held in two date columns overlaps the range
// [from, to] (null dates are open ends): endCol >= from AND startCol <= to.
// A column that may be null passes its half also when null, as
// (col IS NULL OR col ...); with both columns nullable the whole condition is
// bracketed. With one date only its half is given; with none, "".
QString DateSpanOverlapToSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                             bool endNeverNull, const QDate& from, const QDate& to);
// The same condition under the other names it is called by. Note the order
// of the dates of IntervalOverlapSql: the range end comes first.
QString ValidityOverlapSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                           bool endNeverNull, const QDate& from, const QDate& to);
QString IntervalOverlapSql(const QString& startColumn, const QString& endColumn, bool startNeverNull,
                           bool endNeverNull, const QDate& rangeEnd, const QDate& rangeStart);

// A range condition from typed "from" and "to" values (empty = not given):
// (field >= from AND field <= to), (field = from), (field <= to), or "" when
// neither is given (the prefix then stays). With quote the values become
// quoted literals; without it they must be integers (record identifiers),
// else "Sobimatu väärtus täisarvule: <value>" is raised. A condition is
// returned as prefix + " " + condition; with setAnd the prefix then becomes
// " AND " for the caller's next condition.
QString MakeRangeCondition(const QString& field, const QString& from, const QString& to, bool quote,
                           QString& prefix, bool setAnd);

// Order options: whether a document of option newOpt delivers against an
// order of option baseOpt (1 by 2 or 5, 3 by 4 or 6).
bool IsTellOptDelivery(int baseOpt, int newOpt);
// Whether a document of option newOpt may follow one of baseOpt in a chain
// (5 by 7, 19, 22; 6 by 11, 20; 7 by 8; 9 and 17 by 10; 11 by 12; 13 and 18 by 14).
bool IsTellOptFollower(int baseOpt, int newOpt);
// " IN(2,5)" for 1, " IN(4,6)" for 3, "" otherwise.
QString GetTellOptDeliverySql(int opt);
// " IN(1,2,5)" for 1, " IN(3,4,6)" for 3, " IN(1,2,3,4,5,6)" for 0, "" otherwise.
QString GetTellOptChainSql(int opt);

} // namespace zq::util
