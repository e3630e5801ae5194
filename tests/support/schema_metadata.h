#pragma once

// A database's own objects as its system tables describe them, as sorted
// text lines: what two databases made in different ways must agree on.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zq::test {

// The rows a select gives in its order, one line each, the columns
// (trimmed) joined by sep ("a|b|c").
inline QStringList selectRows(zq::db::Database& db, const QString& sql, QChar sep = u'|') {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, sql);
    q.open();
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.fieldCount(); ++i)
            cols << q.value(i).toString().trimmed();
        out << cols.join(sep);
    }
    return out;
}

// The same rows sorted.
inline QStringList sortedRows(zq::db::Database& db, const QString& sql) {
    QStringList out = selectRows(db, sql);
    out.sort();
    return out;
}

// Tables and views with their columns, procedures, functions, triggers,
// indexes, constraints, generators, exceptions, roles and rights. Names the
// engine makes up (RDB$..., INTEG_...) are left out where they depend on the
// order the objects were made in, and a flag left empty reads as its 0 (a
// restored database has some so).
inline QStringList schemaMetadata(zq::db::Database& db) {
    QStringList m;
    m << sortedRows(db, QStringLiteral("SELECT 'R', RDB$RELATION_NAME, RDB$VIEW_SOURCE FROM RDB$RELATIONS "
                                       "WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(
        db, QStringLiteral("SELECT 'C', RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, "
                           "F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, "
                           "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG), "
                           "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE), F.RDB$COMPUTED_SOURCE "
                           "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                           "RF.RDB$FIELD_SOURCE WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'P', RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM "
                                       "RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'PP', RDB$PROCEDURE_NAME, RDB$PARAMETER_NAME, "
                                       "RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER FROM "
                                       "RDB$PROCEDURE_PARAMETERS WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'F', RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE FROM "
                                       "RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(
        db, QStringLiteral("SELECT 'T', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                           "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM "
                           "RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(
        db,
        QStringLiteral("SELECT 'I', IIF(I.RDB$INDEX_NAME STARTING WITH 'RDB$', '', I.RDB$INDEX_NAME), "
                       "I.RDB$RELATION_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0), "
                       "COALESCE(I.RDB$INDEX_INACTIVE, 0), I.RDB$EXPRESSION_SOURCE, "
                       "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                       "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME ORDER "
                       "BY S2.RDB$FIELD_POSITION) S) FROM RDB$INDICES I WHERE I.RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'K', IIF(RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '', "
                                       "RDB$CONSTRAINT_NAME), RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME FROM "
                                       "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE <> 'NOT NULL'"));
    m << sortedRows(db, QStringLiteral("SELECT 'G', RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE "
                                       "RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'E', RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS "
                                       "WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(db, QStringLiteral("SELECT 'O', RDB$ROLE_NAME FROM RDB$ROLES WHERE RDB$SYSTEM_FLAG = 0"));
    m << sortedRows(
        db,
        QStringLiteral("SELECT 'U', RDB$USER, RDB$USER_TYPE, RDB$PRIVILEGE, COALESCE(RDB$GRANT_OPTION, 0), "
                       "RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES "
                       "WHERE RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND RDB$RELATION_NAME NOT "
                       "STARTING WITH 'MON$' AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"));
    return m;
}

// gfix -v -full: what the engine's validation of the whole file reports
// (nothing for a sound file). The file must not be open in this process.
inline QString validationReport(const QString& file) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                        QStringLiteral("-v"), QStringLiteral("-full"), file});
    gfix.waitForFinished(120000);
    return QString::fromLocal8Bit(gfix.readAll()).trimmed() +
           (gfix.exitCode() != 0 ? QStringLiteral(" (exit %1)").arg(gfix.exitCode()) : QString());
}

} // namespace zq::test
