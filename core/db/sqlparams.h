#pragma once

#include <QString>
#include <QStringList>

namespace zq::db {

// A statement with its :NAME parameters replaced by '?' and the name of each
// position, in order (a name used twice has two positions).
struct ParsedSql {
    QString sql;
    QStringList names;
};

// Finds :NAME parameters outside quoted strings, quoted identifiers and
// comments. The body of a stored procedure, trigger or function uses :NAME for
// its own variables, so such DDL has no parameters; EXECUTE BLOCK takes them
// only in its header, before AS. Names are returned in upper case, as
// Firebird folds unquoted identifiers.
ParsedSql parseNamedParams(const QString& sql);

} // namespace zq::db
