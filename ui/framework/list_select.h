#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// The SELECT text of the list windows, kept apart from the windows so that
// it is built and tested without widgets. A list window's BuildSelectSQL
// writes its statement with these; the list base runs it.

// Turns one typed search text into a condition on the field expression:
// "%…%" of more than two characters gives LIKE, any other text CONTAINING;
// empty text gives an empty condition. The text is quoted as an SQL string.
QString BuildSearchCondition(const QString& fieldExpression, const QString& text);

namespace zq::ui {

// An SQL string literal: every apostrophe doubled, the whole in apostrophes.
QString quotedSqlText(const QString& text);

// The title-click sort state a list saves with its search values.
struct ListSort {
    QString field; // the field name last sorted on
    QString order; // "ASC" or "DESC"
};

// The sort after a click on the title of fieldName: the same field (exactly,
// after trimming) turns "ASC" into "DESC" and anything else into "ASC";
// another field sorts ascending.
ListSort sortedBy(const ListSort& current, const QString& fieldName);

// "ORDER BY " + prefix + "." + column + " " + order; without the prefix and
// its dot when the trimmed prefix is empty.
QString orderByClause(const QString& prefix, const QString& column, const QString& order);

// The statement a list runs: its lines joined by line breaks.
QString listStatement(const QStringList& lines);

// The statement of a list, one line per part. Conditions come after the
// SELECT and FROM lines and before the order line; each is a line of its
// own, the first begins with "WHERE ", the others with "AND ".
class ListSelectBuilder {
public:
    ListSelectBuilder& addLine(const QString& line);
    // An empty condition adds nothing.
    ListSelectBuilder& addCondition(const QString& condition);
    // The condition BuildSearchCondition gives for a typed text.
    ListSelectBuilder& addSearch(const QString& fieldExpression, const QString& text);
    const QStringList& lines() const { return m_lines; }
    QString sql() const { return listStatement(m_lines); }

private:
    QStringList m_lines;
    bool m_hasCondition = false;
};

// What a failed list query tells: the user a clean message (an EZQError's
// own message, a generic text for anything else, never the statement), the
// log the statement with the failure's class and detail.
struct ListQueryFailure {
    QString shown;
    QString logged;
};
ListQueryFailure describeListQueryFailure(const std::exception* failure, const QString& statement);
// Writes the logged part to the log category "zq.lists".
void logListQueryFailure(const ListQueryFailure& failure);

} // namespace zq::ui
