#pragma once

#include "core/db/database.h"
#include "core/db/schema.h"
#include "core/util/error.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::db {

// What another user is told while a database is being upgraded.
QString schemaUpgradeBusyText();

// True while a process upgrades the local database file: it holds the
// upgrade lock beside the file. Always false for a server database.
bool schemaUpgradeRunning(const QString& database);
// The same for any local database file in the folder.
bool schemaUpgradeRunningIn(const QString& folder);

struct SchemaUpgradeReport {
    QString backupFile; // empty when nothing was pending
    // The backup is the one an unfinished upgrade of the same database made
    // (the database changed only by that upgrade since), not a new one.
    bool backupReused = false;
    int applied = 0;
};

// A script of an upgrade failed after the backup was made (or found).
class ESchemaUpgradeFailed : public zq::util::EZQError {
public:
    ESchemaUpgradeFailed(QString message, QString detail, QString backupFile, QStringList backupsAlong)
        : EZQError(std::move(message), std::move(detail))
        , m_backupFile(std::move(backupFile))
        , m_backupsAlong(std::move(backupsAlong)) {}
    const QString& backupFile() const noexcept { return m_backupFile; }
    // The backups of other databases that belong with it (see upgradeSchema).
    const QStringList& backupsAlong() const noexcept { return m_backupsAlong; }

private:
    QString m_backupFile;
    QStringList m_backupsAlong;
};

// Brings an existing database up to the runner's scripts:
//  - a local file: takes the upgrade lock beside it (another upgrader gets
//    schemaUpgradeBusyText());
//  - attaches with `params`, which must be allowed to change metadata, and
//    makes the runner's history table complete;
//  - refuses a database with a changed or an unknown script
//    (SchemaRunner::refuseForeign) and returns when nothing is pending;
//  - refuses while any other attachment is open;
//  - makes a backup beside the database under a dated name (unless an
//    unfinished upgrade's backup serves, see kUpgradeUnderWay): a copy of the
//    local file (which no one else has open now) with the folder's
//    permissions, or a gbak backup of a server database written by the
//    server through the services API, after taking the database for the
//    upgrade's whole length (single-user shutdown, given back also when the
//    upgrade fails); on a server only the owner or SYSDBA may upgrade;
//  - retires the table numbers whose pages an upgrade killed while
//    committing a new table left behind (the next new table under such a
//    number could not get its indexes);
//  - runs each pending script in its own transaction, progress(done, total,
//    name) before each.
// A failing script is rolled back whole; the EZQError names the script, the
// statement and the backup. Every script before it stays applied and
// recorded, so a cut-off upgrade is finished by the next one, which also
// writes a local file anew (backup and restore) so that nothing a kill left
// behind stays in it.
// The upgrade's attachment fires none of the database's own triggers.
// backupsAlong: the backups other databases got in the same attempt (the
// central database's, for a company's), recorded with the mark so that a
// failure, also one in a later attempt, names them with this backup.
SchemaUpgradeReport upgradeSchema(const SchemaRunner& runner, const ConnectionParams& params,
                                  const std::function<void(int, int, const QString&)>& progress = {},
                                  const QStringList& backupsAlong = {});

// The database an upgrade's backup was made of: "<file>" of
// "<file>.<yyyyMMdd-HHmmss>.bak" (or .fbk, or with a counter after the time).
QString databaseOfBackup(const QString& backupFile);

// A gbak backup of the database of params into `backupFile` through the
// services API: a server's database into a path as the server sees it, a
// local file through the embedded engine's own services.
void backupDatabase(const ConnectionParams& params, const QString& backupFile);

// The server's own exclusive mode for an upgrade: single-user shutdown (only
// the owner or SYSDBA, one attachment), refused at once while another
// attachment is open; and back online for everybody.
void setServerDatabaseSingleUser(const ConnectionParams& params);
void setServerDatabaseOnline(const ConnectionParams& params);
// MON$SHUTDOWN_MODE of the attached database: 0 online.
int serverShutdownMode(Database& db);
// Raises EZQError (nothing changed) unless the attachment's user is the
// database's owner or SYSDBA, the accounts whose upgrade leaves the objects
// and rights a new database has.
void refuseUpgradeByAnotherAccount(Database& db);

} // namespace zq::db
