#pragma once

#include <QString>

#include <memory>

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db

namespace zq::edoc {

// What every import of received e-documents shares: its transaction
// `trImport` on the company database (read committed, no wait) and the
// import session rows IMP_SESS with their error rows IMP_SESS_ERRORS. Each
// session row and error row is committed (retaining) as it is written, so
// it outlives a later failure of the session.
class TdmEDocImpBase {
public:
    TdmEDocImpBase(zq::db::Database& firmaBaas, QString userName);
    virtual ~TdmEDocImpBase();
    TdmEDocImpBase(const TdmEDocImpBase&) = delete;
    TdmEDocImpBase& operator=(const TdmEDocImpBase&) = delete;

    zq::db::Transaction& trImport() { return *m_trImport; }

    // A new session (MADE_BY the user, STARTED now); its IMP_SESS_ID.
    int AlustaImpSessioon(const QString& name, int kind);
    // With finish, FINISHED now; a non-empty bookmark and comments are stored.
    void LopetaImpSessioon(bool finish, const QString& bookmark, const QString& comments);
    // An error row of the current session.
    void LisaImpViga(const QString& text);
    int CurrentImpSessId() const { return m_sessId; }

protected:
    // Commits what was written, keeping the transaction's context.
    virtual void commitImport();

private:
    QString m_userName;
    std::unique_ptr<zq::db::Transaction> m_trImport;
    int m_sessId = 0;
};

} // namespace zq::edoc
