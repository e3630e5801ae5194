/*
 * Builds SQL text for changing a single table out of lists of column and key names. Values stay
 * named parameters, while the table and column names enter the text exactly as given and so must
 * already be valid SQL.
 */
#include "core/db/update_sql.h"

#include "core/db/field.h"

namespace zq::db {

UpdateSql tableUpdateSql(const QString& table, const QStringList& columns, const QStringList& keys,
                         RefreshStatement refresh) {
    QStringList values, sets, where, current;
    for (const QString& c : columns) {
        values << u':' + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    // Key ID gives "ID = :OLD_ID" in match and "ID = :ID" in current, so an edit that changes the
    // key still finds its row. At least one key is needed, or WHERE has no condition.
    for (const QString& k : keys) {
        where << k + QStringLiteral(" = :OLD_") + k;
        current << k + QStringLiteral(" = :") + k;
    }
    const QString match = where.join(QStringLiteral(" AND "));
    UpdateSql u;
    u.insertSql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), values.join(u','));
    u.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(u','), match);
    u.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, match);
    if (refresh == RefreshStatement::Generate)
        u.refreshSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(columns.join(u','), table, current.join(QStringLiteral(" AND ")));
    return u;
}

QString insertOfColumns(const QString& table, const QSet<QString>& allowed, const QStringList& columns,
                        const QString& key, const QString& keyValue, const QString& tail) {
    // The key is written here and skipped in the loop, so it appears once even when columns names
    // it too. The others keep the order of columns, and tail must bring its own leading space.
    QStringList written{key}, values{keyValue};
    for (const QString& c : columns)
        if (c != key && allowed.contains(c)) {
            written << c;
            values << u':' + c;
        }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, written.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))) +
           tail;
}

UpdateSql tableUpdateSql(const QString& table, const QString& columns, const QString& keys,
                         RefreshStatement refresh) {
    return tableUpdateSql(table, splitFieldNames(columns), splitFieldNames(keys), refresh);
}

} // namespace zq::db
