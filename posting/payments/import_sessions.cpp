/*
 * Records the start of an import run in IMP_SESS and clears out records of runs that ended without
 * leaving anything. The two functions meet in IMP_ATTACHMENT_ID and IMP_DB_USER: the insert stores
 * the connection and user, and the cleanup compares them with the attachments that still exist.
 * The insert works in the caller's transaction and leaves the commit to it.
 */
#include "posting/payments/import_sessions.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QDateTime>

namespace zq::payments {

int insertImportSession(zq::db::Transaction& tr, const ImportSessionStart& start) {
    tr.ensureStarted();
    const int id = int(zq::db::generatorValue(tr, QStringLiteral("GEN_IMP_SESS_ID")));
    // :FAIL appears twice, so one bound value fills both FAIL and IMP_FILE_NAME. The server
    // evaluates CURRENT_CONNECTION and CURRENT_USER, so they describe the connection that tr runs
    // on.
    zq::db::Query ins(
        tr, QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, FAIL, MADE_BY, IMP_FILE_NAME, STARTED, "
                           "IMP_DEF_ID, COMMENTS, IMP_CHECKSUM, IMP_ATTACHMENT_ID, IMP_DB_USER) VALUES (:ID, "
                           ":NIMI, :FAIL, :MADE_BY, :FAIL, :STARTED, :DEF, :COMMENTS, :CHECKSUM, "
                           "CURRENT_CONNECTION, CURRENT_USER)"));
    const QVariant file = start.fileName.isEmpty() ? QVariant() : QVariant(start.fileName.left(250));
    ins.setParam(QStringLiteral("ID"), id);
    ins.setParam(QStringLiteral("NIMI"), start.name.left(100));
    ins.setParam(QStringLiteral("FAIL"), file);
    ins.setParam(QStringLiteral("MADE_BY"), start.madeBy.left(63));
    ins.setParam(QStringLiteral("STARTED"), QDateTime::currentDateTime());
    ins.setParam(QStringLiteral("DEF"), start.impDefId);
    ins.setParam(QStringLiteral("COMMENTS"), start.comments.left(300));
    ins.setParam(QStringLiteral("CHECKSUM"),
                 start.checksum.isEmpty() ? QVariant() : QVariant(start.checksum));
    ins.execute();
    return id;
}

int removeDeadImportSessions(zq::db::Database& db) {
    // The monitoring tables show a user his own attachments only: so only
    // his own runs can be judged, and an attachment that is not there has
    // ended. Attachment ids are not given twice in a database's life.
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedNoWait());
    // A record without an attachment id cannot be judged and stays, as does one of the current
    // connection. A row in E_ARVE_IMP also keeps its record.
    zq::db::Query del(
        tr,
        QStringLiteral(
            "DELETE FROM IMP_SESS S WHERE S.IMP_DB_USER = CURRENT_USER AND S.IMP_ATTACHMENT_ID IS NOT NULL "
            "AND S.IMP_ATTACHMENT_ID <> CURRENT_CONNECTION AND S.FINISHED IS NULL AND S.DELETED IS NULL "
            "AND NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = "
            "S.IMP_ATTACHMENT_ID) "
            "AND NOT EXISTS (SELECT 1 FROM PVV_PAIS P WHERE P.IMP_SESS_ID = S.IMP_SESS_ID) "
            "AND NOT EXISTS (SELECT 1 FROM KANDE_HEAD H WHERE H.IMP_SESS_ID = S.IMP_SESS_ID) "
            "AND NOT EXISTS (SELECT 1 FROM IMP_SESS_ERRORS E WHERE E.IMP_SESS_ID = S.IMP_SESS_ID) "
            "AND NOT EXISTS (SELECT 1 FROM E_ARVE_IMP I WHERE I.IMP_SESS_ID = S.IMP_SESS_ID)"));
    del.execute();
    const int removed = int(del.rowsAffected());
    tr.commit();
    return removed;
}

} // namespace zq::payments
