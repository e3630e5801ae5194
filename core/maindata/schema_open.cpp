#include "core/maindata/schema_open.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using namespace zq::util;

namespace zq::maindata {
namespace {

// What the user's attachment sees. A database from before the history
// table's read right for everybody: a local file is read as its owner (who
// also adds the right); on a server only an administrator's upgrade can.
zq::db::SchemaStatus readStatus(zq::db::Database& db, const SchemaCheck& check) {
    try {
        return check.runner->status(db);
    } catch (const zq::db::DbError&) {
    }
    // Only read: a user who is then refused must find the database as it was.
    zq::db::SchemaStatus unreadable;
    unreadable.pending << QStringLiteral("?");
    if (!db.isEmbedded())
        return unreadable;
    try {
        zq::db::Database owner = zq::db::Database::attach(check.upgrade);
        return check.runner->status(owner);
    } catch (const zq::db::DbError&) {
        return unreadable; // no history table yet: older than every script
    }
}

// One progress display for the whole upgrade; a log line per script.
class UpgradeProgress {
public:
    explicit UpgradeProgress(QString what)
        : m_what(std::move(what)) {}

    void operator()(int done, int total, const QString& name) {
        // "Katkesta" stops between scripts: the database keeps every script
        // finished so far, as after a kill, and the next open goes on.
        if (!m_progress.next(QStringLiteral("Andmebaasi uuendamine: ") + m_what, total))
            throw EZQError(QStringLiteral("%1 uuendamine katkestati enne skripti %2: andmebaas jäi viimase "
                                          "lõpetatud skripti järgi ja uuendatakse järgmisel avamisel edasi")
                               .arg(m_what, name));
        const QString line =
            QStringLiteral("%1: skript %2 (%3/%4)").arg(m_what, name).arg(done + 1).arg(total);
        getUserDialogs().ProgressText(line);
        // Unattended (command mode) the log says how far the upgrade came.
        qInfo().noquote() << QStringLiteral("Andmebaasi uuendamine:") << line;
    }

private:
    QString m_what;
    TStepProgressScope m_progress;
};

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// How to go back to the version before: every backup of the attempt back in
// place of its database at once (a company database of the earlier version
// does not fit the upgraded central database, nor the other way round).
QString howToPutBack(const std::vector<UpgradeBackup>& backups) {
    if (backups.empty())
        return {};
    const bool server = zq::db::isRemoteConnectionString(backups.front().database);
    QString text = backups.size() == 1 ? QStringLiteral("\nSelle katse varukoopia:")
                                       : QStringLiteral("\nSelle katse varukoopiad (kuuluvad kokku):");
    for (const UpgradeBackup& b : backups)
        text += QStringLiteral("\n  %1 → %2").arg(shownPath(b.backup), shownPath(b.database));
    text += server ? QStringLiteral("\nProgrammi eelmise versiooni juurde naasmiseks sulge kõik programmid "
                                    "ja taasta serveris iga varukoopia oma andmebaasi asemele "
                                    "(gbak -rep varukoopia andmebaas), kõik koos.")
                   : QStringLiteral("\nProgrammi eelmise versiooni juurde naasmiseks sulge kõik programmid "
                                    "ja kopeeri iga varukoopia oma andmebaasi faili asemele, kõik koos.");
    return text;
}

void runUpgrade(const SchemaCheck& check) {
    UpgradeProgress progress(check.what);
    std::vector<UpgradeBackup> noAttempt;
    std::vector<UpgradeBackup>& attempt = check.attemptBackups ? *check.attemptBackups : noAttempt;
    const QString database = zq::db::isRemoteConnectionString(check.upgrade.database)
                                 ? check.upgrade.database
                                 : QFileInfo(check.upgrade.database).absoluteFilePath();
    const auto remember = [&](const QString& backup) {
        if (backup.isEmpty())
            return;
        std::erase_if(attempt, [&](const UpgradeBackup& b) { return b.database == database; });
        attempt.push_back({database, backup});
    };
    QStringList along;
    for (const UpgradeBackup& b : attempt)
        if (b.database != database)
            along << b.backup;
    try {
        remember(zq::db::upgradeSchema(*check.runner, check.upgrade, std::ref(progress), along).backupFile);
    } catch (const zq::db::ESchemaUpgradeFailed& e) {
        // The backups that belong together: those the database recorded
        // from earlier attempts and this attempt's, its own last.
        std::vector<UpgradeBackup> together;
        for (const QString& other : e.backupsAlong())
            together.push_back({zq::db::databaseOfBackup(other), other});
        together.push_back({database, e.backupFile()});
        remember(e.backupFile());
        throw EZQError(QStringLiteral("%1: %2%3").arg(check.what, e.message(), howToPutBack(together)),
                       e.detail());
    } catch (const zq::db::DbError& e) {
        throw EZQError(QStringLiteral("%1 uuendamine ebaõnnestus: %2").arg(check.what, e.message()),
                       e.detail());
    }
}

} // namespace

zq::db::SchemaRunner openSchemaRunner(const QString& kind) {
    const QString root = zq::db::schemaRoot() + u'/';
    // The update database has no optional parts: the publisher fills it.
    QStringList optional;
    if (kind == QLatin1String("central"))
        optional = QStringList{root + QStringLiteral("demo/central")};
    else if (kind == QLatin1String("company"))
        optional = QStringList{
            root + QStringLiteral("company_leasing"), root + QStringLiteral("company_groupexport"),
            root + QStringLiteral("demo/company"), root + QStringLiteral("demo/company_leasing"),
            root + QStringLiteral("demo/company_groupexport")};
    // An open checks the database against the scripts' checksums; their
    // texts are read only when something is to run.
    zq::db::SchemaRunner runner =
        zq::db::SchemaRunner::forDatabase({root + kind}, optional, zq::db::SchemaTexts::WhenNeeded);
    // The demo company is made with the group export (the leasing demo
    // company is not); one from before the export gets it with its upgrade.
    if (kind == QLatin1String("company"))
        for (const QString& part :
             {QStringLiteral("company_groupexport"), QStringLiteral("demo/company_groupexport")})
            runner.addImpliedPart(root + part, root + QStringLiteral("demo/company"),
                                  root + QStringLiteral("company_leasing"));
    return runner;
}

zq::db::ConnectionParams upgradeParams(const zq::db::ConnectionParams& user) {
    if (!zq::db::isRemoteConnectionString(user.database))
        return zq::db::embeddedOwnerParams(user.database);
    zq::db::ConnectionParams p = user;
    p.role = QStringLiteral("RDB$ADMIN");
    return p;
}

bool isDatabaseOwner(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, QStringLiteral("SELECT IIF(CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = "
                                                  "'RDB$ADMIN', 1, 0) FROM RDB$DATABASE"))
               .toInt() == 1;
}

bool isInstallationAdmin(zq::db::Database& central) {
    try {
        zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(tr, QStringLiteral("SELECT ZQ_ON_ADMIN() FROM RDB$DATABASE")).toInt() == 1;
    } catch (const zq::db::DbError&) {
        // A central database older than the function: its owner only.
        return isDatabaseOwner(central);
    }
}

bool TSchemaReattach::isAdmin() {
    return m_central ? isInstallationAdmin(*m_central) : isDatabaseOwner(m_db);
}

void TSchemaReattach::detach() {
    m_db.detach();
}

void TSchemaReattach::reattach() {
    m_db = zq::db::Database::attach(m_params);
}

bool ensureSchemaUpToDate(zq::db::Database& db, const SchemaCheck& check) {
    if (check.runner->stampMatches(db)) {
        // An upgrade killed after its last script left the server's database
        // to its administrator alone: the administrator's open gives it back.
        if (!db.isEmbedded() && zq::db::serverShutdownMode(db) != 0 && check.attachment->isAdmin()) {
            check.attachment->detach();
            zq::db::setServerDatabaseOnline(check.upgrade);
            check.attachment->reattach();
        }
        return false;
    }
    const zq::db::SchemaStatus status = readStatus(db, check);
    if (status.upToDate()) {
        // A database from before the stamp: a local file gets it from its
        // owner (nothing else changes), so the next open is quick again.
        if (db.isEmbedded()) {
            zq::db::Database owner = zq::db::Database::attach(check.upgrade);
            check.runner->apply(owner);
        }
        return false;
    }
    zq::db::SchemaRunner::refuseForeign(status);
    if (zq::db::schemaUpgradeRunning(check.upgrade.database))
        throw EZQError(zq::db::schemaUpgradeBusyText());
    if (!check.attachment->isAdmin())
        throw EZQError(
            QStringLiteral("%1 on programmi vanema versiooni oma ja vajab uuendamist (%2 uut skripti). "
                           "Administraator peab selle enne avama, siis see uuendatakse; andmebaasi ei "
                           "muudetud.")
                .arg(check.what)
                .arg(status.pending.size()));
    check.attachment->detach();
    runUpgrade(check);
    check.attachment->reattach();
    return true;
}

} // namespace zq::maindata
