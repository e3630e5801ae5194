/*
 * Builds the SQL for the list of import sessions, decides whether the logged-in user may delete a
 * session, and carries out the deletion. The functions share no state. KustutaSessiooniKanded does
 * not consult impSessDeleteRefusal itself, so a caller has to ask for the refusal first. The
 * deletion runs in the caller's transaction but begins and commits its own unit of work there.
 */
#include "posting/desktop/impsessions.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"

namespace zq::posting {

using zq::util::_;

QString cleanImpSessDateFilter(const QString& text, const QString& dateSeparators) {
    return zq::ledger::normalizeDateTextWithSeparators(text, dateSeparators);
}

zq::db::SearchSelect buildImpSessSelect(const TImpSessSearch& search, const QString& dateSeparators) {
    zq::db::SearchSelect s;
    s.lines << QStringLiteral(
                   "SELECT imp_sess.IMP_SESS_ID, imp_sess.MADE_BY, imp_sess.STARTED, "
                   "imp_sess.FINISHED, imp_sess.IMP_FILE_NAME, imp_sess.DELETED, imp_sess.DELETED_BY, "
                   "imp_sess.IMP_DEF_ID, imp_sess.IMP_CHECKSUM, imp_sess.COMMENTS,")
            << QStringLiteral("(SELECT C.KANNETE_ARV FROM LOENDA_IMP_SESS_KANDED(imp_sess.IMP_SESS_ID) C) AS "
                              "KANDEID,")
            << QStringLiteral("(SELECT COUNT(*) FROM IMP_SESS_ERRORS E WHERE E.IMP_SESS_ID = "
                              "imp_sess.IMP_SESS_ID) AS VIGADE_ARV")
            << QStringLiteral("from imp_sess");
    // A filter of blanks counts as no filter. STARTED is cast to a date because the filter holds
    // whole days: compared with its time of day, a session started at 14:30 would not equal the
    // day typed.
    if (const QString started = search.started.trimmed(); !started.isEmpty()) {
        // Each typed date is checked and written as a date literal; the
        // brackets keep the later conditions on every alternative.
        const QString condition = zq::util::FilterExprToSql(cleanImpSessDateFilter(started, dateSeparators),
                                                            QStringLiteral("cast(imp_sess.STARTED as date)"),
                                                            false, zq::util::fvkDate);
        zq::db::appendCondition(s, u'(' + condition + u')');
    }
    // The user name is not trimmed here, so a name of blanks is still a condition.
    if (!search.user.isEmpty())
        zq::db::appendCondition(s, QStringLiteral("imp_sess.MADE_BY = ") + s.textParam(search.user));
    if (!search.showDeleted)
        zq::db::appendCondition(s, QStringLiteral("imp_sess.DELETED IS NULL"));
    // Added after the conditions, since ORDER BY has to follow them in the statement.
    s.lines << QStringLiteral("ORDER BY imp_sess.IMP_SESS_ID desc");
    return s;
}

// The deleted state is tested first, so a deleted session of another user is reported as already
// deleted and not as a matter of rights. Only the ACCOUNTANT role is held to its own sessions.
// Names are compared trimmed and in upper case: "mari " owns a session made by "MARI".
std::optional<TImpSessRefusal> impSessDeleteRefusal(const zq::ledger::TdmZQMainData& dm, bool deleted,
                                                    const QString& madeBy) {
    if (deleted)
        return TImpSessRefusal{_("Impordisessioon on juba kustutatud"), true};
    if (dm.Kasutaja().LoginRole.compare(QLatin1String("ACCOUNTANT"), Qt::CaseInsensitive) == 0 &&
        madeBy.trimmed().toUpper() != dm.Kasutaja().UserName.trimmed().toUpper())
        return TImpSessRefusal{_("Võõra impordi kustutamiseks on vaja administraatori õigusi"), false};
    return std::nullopt;
}

// Uncommitted work the caller has in tr is dropped, not saved, so it must be committed before the
// call. dm is needed only when no statement module is given.
int KustutaSessiooniKanded(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr, int impSessId,
                           bool deleteCorrected, TdmPvvImport* pvvImport) {
    // The whole deletion is one unit: a failure of any step rolls back the
    // procedure's work as well, so a session is deleted whole or not at all.
    // Whatever the transaction held before is not part of it.
    if (tr.isActive())
        tr.rollback();
    zq::db::TransactionScope scope(tr);
    zq::db::Query sp(tr, QStringLiteral("SELECT KUSTUTATUD FROM KUSTUTA_SESSIOONI_KANDED(:IMP_SESS_ID, "
                                        ":KUSTUTA_PARANDATUD)"));
    sp.setParam(QStringLiteral("IMP_SESS_ID"), impSessId);
    sp.setParam(QStringLiteral("KUSTUTA_PARANDATUD"), deleteCorrected ? 1 : 0);
    sp.open();
    // No row from the procedure counts as 0 entries deleted; the statement headers are deleted all
    // the same.
    const int deleted = sp.next() ? sp.value(0).toInt() : 0;
    sp.close();
    if (pvvImport) {
        pvvImport->deleteSessionStatements(impSessId, &tr);
    } else {
        // The module made here is still handed tr, which keeps its deletions in the same unit as
        // the procedure's.
        TdmPvvImport own(dm.GetFirmaBaas());
        own.deleteSessionStatements(impSessId, &tr);
    }
    scope.commit();
    return deleted;
}

} // namespace zq::posting
