#pragma once

#include "core/db/querydataset.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace zq::db {

// Whether the generated statements include a refresh select.
enum class RefreshStatement { Generate, None };

// Insert, modify, delete and (optionally) refresh statements over one table:
// every column is written; the modify and delete statements match the key
// columns by their values before the edit (:OLD_KEY), the refresh select by
// the current ones.
UpdateSql tableUpdateSql(const QString& table, const QStringList& columns, const QStringList& keys,
                         RefreshStatement refresh = RefreshStatement::Generate);
// The same with columns and keys written as "A;B".
UpdateSql tableUpdateSql(const QString& table, const QString& columns, const QString& keys,
                         RefreshStatement refresh = RefreshStatement::Generate);

// An insert into the table of those of the given columns that `allowed`
// holds, the key column first with its value expression (":KEY", or a
// generator's); `tail` follows the values (a RETURNING clause). What an
// UpdateSql::insertSqlFor gives.
QString insertOfColumns(const QString& table, const QSet<QString>& allowed, const QStringList& columns,
                        const QString& key, const QString& keyValue, const QString& tail = QString());

} // namespace zq::db
