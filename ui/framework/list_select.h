#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// The SELECT text of the list windows, kept apart from the windows so that
// it is built and tested without widgets. A list window's BuildSelectSQL
// writes its statement with these; the list base runs it.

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
