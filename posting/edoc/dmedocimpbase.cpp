/*
 * Keeps the log of an import session in the database: a row when it starts, its outcome and
 * bookmark when it ends, and a row for each error. AlustaImpSessioon must come first, as it sets
 * the session id that the other two writers use. All of them work in the one import transaction
 * and end with commitImport, which a derived class may override.
 */
#include "posting/edoc/dmedocimpbase.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QDateTime>

namespace zq::edoc {

TdmEDocImpBase::TdmEDocImpBase(zq::db::Database& firmaBaas, QString userName)
    : m_userName(std::move(userName))
    , m_trImport(std::make_unique<zq::db::Transaction>(firmaBaas,
                                                       zq::db::TransactionOptions::readCommittedNoWait())) {}

TdmEDocImpBase::~TdmEDocImpBase() {
    // Whatever was not committed by now is dropped. The database given to the constructor must
    // therefore still exist when this object is destroyed.
    if (m_trImport->isActive())
        m_trImport->rollback();
}

void TdmEDocImpBase::commitImport() {
    if (m_trImport->isActive())
        m_trImport->commitRetaining();
}

int TdmEDocImpBase::AlustaImpSessioon(const QString& name, int kind) {
    zq::db::Transaction& tr = trImport();
    // The id is drawn before the insert, so it is known without reading the row back.
    const int id = int(zq::db::generatorValue(tr, QStringLiteral("GEN_IMP_SESS_ID")));
    zq::db::Query q(
        tr, QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, IMP_FILE_NAME, IMP_TYYP, MADE_BY, "
                           "STARTED) VALUES (:ID, :NIMI, :NIMI, :TYYP, :MADE_BY, :STARTED)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("NIMI"), name);
    q.setParam(QStringLiteral("TYYP"), kind);
    q.setParam(QStringLiteral("MADE_BY"), m_userName);
    q.setParam(QStringLiteral("STARTED"), QDateTime::currentDateTime());
    q.execute();
    commitImport();
    // Set only after the commit, so a failed insert leaves the former session current.
    m_sessId = id;
    return id;
}

void TdmEDocImpBase::LopetaImpSessioon(bool finish, const QString& bookmark, const QString& comments) {
    zq::db::Transaction& tr = trImport();
    // A null parameter makes COALESCE keep the column's value. With finish false, bookmark "A7"
    // and no comments, only IMP_BOOKMARK changes. An empty string therefore cannot clear a stored
    // bookmark or comment.
    zq::db::Query q(
        tr, QStringLiteral(
                "UPDATE IMP_SESS SET FINISHED = COALESCE(CAST(:FINISHED AS TIMESTAMP), FINISHED), "
                "IMP_BOOKMARK = COALESCE(CAST(:BOOKMARK AS VARCHAR(100)), IMP_BOOKMARK), "
                "COMMENTS = COALESCE(CAST(:COMMENTS AS VARCHAR(1000)), COMMENTS) WHERE IMP_SESS_ID = :ID"));
    q.setParam(QStringLiteral("FINISHED"), finish ? QVariant(QDateTime::currentDateTime()) : QVariant());
    q.setParam(QStringLiteral("BOOKMARK"), bookmark.isEmpty() ? QVariant() : QVariant(bookmark));
    q.setParam(QStringLiteral("COMMENTS"), comments.isEmpty() ? QVariant() : QVariant(comments));
    q.setParam(QStringLiteral("ID"), m_sessId);
    q.execute();
    commitImport();
}

void TdmEDocImpBase::LisaImpViga(const QString& text) {
    zq::db::Transaction& tr = trImport();
    zq::db::Query q(
        tr, QStringLiteral("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ID, ERR_TEXT) VALUES (:ID, :TEXT)"));
    // The id is 0 until AlustaImpSessioon has succeeded.
    q.setParam(QStringLiteral("ID"), m_sessId);
    q.setParam(QStringLiteral("TEXT"), text);
    q.execute();
    commitImport();
}

} // namespace zq::edoc
