#include "core/maindata/maindata.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <vector>

using namespace zq::util;

namespace zq::maindata {

// The password is changed on every server of the installation, through each
// server's base company database. All servers are connected with the old
// password first, so that a wrong password changes nothing anywhere.

namespace {

struct ServerBase {
    QString host;
    QString path;
};

// A string literal with its quotes doubled.
QString sqlLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

bool TdmMainData::ChangeUserPassword(const QString& oldPassword, const QString& newPassword) {
    UserDialogs& dialogs = getUserDialogs();
    const QString user = m_kasutaja.UserName;
    if (!dbMainData.isAttached() || !zq::db::isPlainIdentifier(user)) {
        dialogs.Error(_("Parooli muutmine ei õnnestunud"));
        return false;
    }
    std::vector<ServerBase> servers;
    {
        zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query s(tr, QStringLiteral("SELECT SERVER_ID, SERVER_HOST FROM SERVERS ORDER BY SERVER_ID"));
        s.open();
        zq::db::Query b(tr, QStringLiteral("SELECT FIRST 1 FILE_NAME FROM FIRMAD WHERE SERVER_ID = :S "
                                           "AND ON_ALUSBAAS > 0 AND STAATUS = 0 ORDER BY FIR_KOOD"));
        while (s.next()) {
            const QString host = s.value(1).toString().trimmed();
            b.setParam(QStringLiteral("S"), s.value(0));
            b.open();
            if (!b.next())
                throw EZQError(QStringLiteral("Base db missing"));
            servers.push_back({host, joinDbPath(m_ini.dataDir, b.value(0).toString().trimmed())});
            b.close();
        }
    }
    // The embedded engine keeps no passwords.
    bool anyServer = false;
    for (const ServerBase& s : servers)
        anyServer = anyServer || !s.host.isEmpty();
    if (servers.empty() || !anyServer) {
        dialogs.Warning(_("Parooli muutmine ei ole toetatud"));
        return false;
    }
    std::vector<zq::db::Database> connections;
    try {
        for (const ServerBase& s : servers) {
            if (s.host.isEmpty())
                continue;
            zq::db::ConnectionParams p;
            p.database = makeDbConnectionName(s.host, s.path);
            p.user = user;
            p.password = oldPassword;
            connections.push_back(zq::db::Database::attach(p));
        }
    } catch (const zq::db::DbError&) {
        dialogs.Error(_("VIGA: Kasutajaõigused puuduvad või vale parool"));
        return false;
    }
    const QString statement = QStringLiteral("ALTER USER %1 PASSWORD %2").arg(user, sqlLiteral(newPassword));
    int changed = 0;
    for (zq::db::Database& db : connections) {
        try {
            zq::db::Transaction tr(db);
            zq::db::inTransaction(tr, [&] { zq::db::Query(tr, statement).execute(); });
            ++changed;
        } catch (const zq::db::DbError&) {
            dialogs.Error(
                changed > 0 ? _("VIGA: Parooli muutmine ebaõnnestus. Probleemi lahendamiseks võtke ühendust "
                                "Orvantis kasutajatoega")
                            : _("Parooli muutmine ei õnnestunud"));
            return false;
        }
    }
    m_kasutaja.Password = newPassword;
    dialogs.Info(_("Teie parool on muudetud"));
    return true;
}

} // namespace zq::maindata
