#include "core/db/schema_upgrade.h"

#include "core/db/dberror.h"
#include "core/db/fbapi.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <ibase.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace zq::util;

namespace zq::db {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

const QString& lockSuffix() {
    static const QString suffix = QStringLiteral(".uuendus.lock");
    return suffix;
}

QString lockFileName(const QString& database) {
    return database + lockSuffix();
}

// "<file>.<yyyyMMdd-HHmmss><suffix>", with a counter when that exists.
QString datedName(const QString& path, const QString& suffix, bool local) {
    const QString base =
        path + u'.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base + suffix;
    for (int i = 2; local && QFileInfo::exists(name); ++i)
        name = base + QStringLiteral("-%1").arg(i) + suffix;
    return name;
}

// The permissions of the folder the data lives in, without its search
// rights, and no wider than those of the database file itself.
QFileDevice::Permissions backupPermissions(const QString& database) {
    using P = QFileDevice;
    const auto folder = QFileInfo(QFileInfo(database).absolutePath()).permissions();
    const auto file = QFileInfo(database).permissions();
    P::Permissions out;
    for (P::Permission p :
         {P::ReadOwner, P::WriteOwner, P::ReadGroup, P::WriteGroup, P::ReadOther, P::WriteOther})
        if (folder.testFlag(p) && file.testFlag(p))
            out |= p;
    return out | P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
}

// The copy is written under a temporary name, made with its final
// permissions from the start, synced and only then renamed.
// The copies of a killed upgrade that never became whole: "<file>.<time>.bak.part".
void removeStaleCopies(const QString& database) {
    const QFileInfo fi(database);
    QDir dir = fi.absoluteDir();
    const QStringList parts = dir.entryList({fi.fileName() + QStringLiteral(".*.bak.part")}, QDir::Files);
    for (const QString& name : parts)
        dir.remove(name);
}

QString copyLocalDatabase(const QString& database) {
    // The upgrade's lock is held: a part copy of this database is a dead one.
    removeStaleCopies(database);
    const QString target = datedName(database, QStringLiteral(".bak"), true);
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QFile in(database);
    QFile out(part);
    auto fail = [&](const QString& why) {
        out.close();
        QFile::remove(part);
        return EZQError(QStringLiteral("Andmebaasist '%1' ei saa enne uuendamist varukoopiat teha (%2): %3")
                            .arg(shown(database), shown(target), why));
    };
    if (!in.open(QIODevice::ReadOnly))
        throw fail(in.errorString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, backupPermissions(database)))
        throw fail(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw fail(in.errorString());
        if (out.write(chunk) != chunk.size())
            throw fail(out.errorString());
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throw fail(out.errorString());
    out.close();
    if (!QFile::rename(part, target))
        throw fail(QStringLiteral("faili ei saa ümber nimetada"));
    return target;
}

// "host:path" / "host/port:path" -> {host part, path on the server}.
std::pair<QString, QString> splitServerName(const QString& database) {
    const qsizetype colon = database.indexOf(u':');
    if (database.contains(QStringLiteral("://")) || colon <= 1)
        throw EZQError(
            QStringLiteral("Andmebaasi '%1' varukoopiat ei saa teha: serveri nimi peab olema kujul "
                           "server:tee või server/port:tee")
                .arg(database));
    return {database.left(colon), database.mid(colon + 1)};
}

int otherAttachments(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                          "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"))
        .toInt();
}

// A table made and dropped at once, only to use up a table number; the
// name is the runner's own.
constexpr const char* kRetireTable = "ZQ_KATKENUD_UUENDUS";

void executeCommitted(Database& db, const QString& sql) {
    Transaction tr(db);
    Query(tr, sql).execute();
    tr.commit();
}

// Whether a table number that the next new table would get has pages that
// no table owns. The server gives a new table its pages during the commit
// and records them at once, outside the transaction; when the process is
// killed in that commit, the table is rolled back but its number and page
// records stay, and the next table made under that number cannot get its
// indexes ("cannot create index").
bool orphanTablePages(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT 1 FROM RDB$PAGES P CROSS JOIN RDB$DATABASE D WHERE "
                                          "P.RDB$RELATION_ID >= D.RDB$RELATION_ID AND NOT EXISTS (SELECT 1 "
                                          "FROM RDB$RELATIONS R WHERE R.RDB$RELATION_ID = P.RDB$RELATION_ID) "
                                          "ROWS 1"))
        .isValid();
}

// Uses up each such number with a table that is dropped again: the drop
// removes every page record of its number, and later tables get new numbers.
// A helper table left by a kill in between is dropped first.
void retireOrphanTableNumbers(Database& db) {
    const QString table = QString::fromLatin1(kRetireTable);
    const bool left = [&] {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        return selectValue(
                   tr,
                   QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(table))
            .isValid();
    }();
    if (left)
        executeCommitted(db, QStringLiteral("DROP TABLE %1").arg(table));
    // Each round moves the database's next table number on, so the rounds
    // end after the highest such number.
    while (orphanTablePages(db)) {
        executeCommitted(db, QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(table));
        executeCommitted(db, QStringLiteral("DROP TABLE %1").arg(table));
    }
}

} // namespace

QString databaseOfBackup(const QString& backupFile) {
    static const QRegularExpression dated(QStringLiteral("\\.\\d{8}-\\d{6}(-\\d+)?\\.(bak|fbk)$"));
    QString database = backupFile;
    return database.remove(dated);
}

QString schemaUpgradeBusyText() {
    return QStringLiteral("Andmebaasi uuendatakse, proovi hiljem uuesti");
}

bool schemaUpgradeRunning(const QString& database) {
    if (isRemoteConnectionString(database))
        return false;
    QLockFile lock(lockFileName(database));
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

bool schemaUpgradeRunningIn(const QString& folder) {
    const QDir dir(folder);
    const QString& suffix = lockSuffix();
    for (const QString& lock : dir.entryList({u'*' + suffix}, QDir::Files | QDir::Hidden))
        if (schemaUpgradeRunning(dir.filePath(lock.chopped(suffix.size()))))
            return true;
    return false;
}

namespace {

// Runs one action of the server's services for the database of params
// (fill adds the action and its options after the database's name) and
// waits until the server has carried it out.
void runServiceAction(const ConnectionParams& params, const char* what,
                      const std::function<void(fb::OptionBuffer&, const QString& path)>& fill) {
    // The embedded engine's own services manager serves a local file.
    const bool local = !isRemoteConnectionString(params.database);
    const auto [host, path] = local ? std::pair<QString, QString>{} : splitServerName(params.database);
    fb::OptionBuffer spb(Firebird::IXpbBuilder::SPB_ATTACH, "service options");
    spb.text(isc_spb_user_name, params.user);
    if (!params.password.isEmpty())
        spb.text(isc_spb_password, params.password);
    if (!params.role.isEmpty())
        spb.text(isc_spb_sql_role_name, params.role);
    spb.tag(isc_spb_utf8_filename);
    const QByteArray service =
        (local ? QStringLiteral("service_mgr") : host + QStringLiteral(":service_mgr")).toUtf8();
    fb::Status st;
    FbRef<Firebird::IService> svc(
        fb::dispatcher()->attachServiceManager(&st, service.constData(), spb.length(), spb.data()));
    st.check("attach service manager");
    fb::OptionBuffer start(Firebird::IXpbBuilder::SPB_START, what);
    fill(start, local ? params.database : path);
    svc->start(&st, start.length(), start.data());
    st.check(what);
    // Without the verbose option the service gives no lines: the query
    // returns an empty one when the action is done, or its failure.
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char buffer[4096];
    for (;;) {
        svc->query(&st, 0, nullptr, sizeof(items), items, sizeof(buffer), buffer);
        st.check(what);
        if (buffer[0] != isc_info_svc_line)
            break;
        const unsigned length = unsigned(buffer[1]) | (unsigned(buffer[2]) << 8);
        if (length == 0)
            break;
    }
    svc->detach(&st);
    if (!st.failed())
        svc.forget();
}

} // namespace

void backupDatabase(const ConnectionParams& params, const QString& backupFile) {
    runServiceAction(params, "backup", [&](fb::OptionBuffer& start, const QString& path) {
        start.tag(isc_action_svc_backup);
        start.text(isc_spb_dbname, path);
        start.text(isc_spb_bkp_file, backupFile);
    });
}

void setServerDatabaseSingleUser(const ConnectionParams& params) {
    // Refused at once (no waiting) while any other attachment is open.
    runServiceAction(params, "database shutdown", [](fb::OptionBuffer& start, const QString& path) {
        start.tag(isc_action_svc_properties);
        start.text(isc_spb_dbname, path);
        start.byte(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_single);
        start.integer(isc_spb_prp_attachments_shutdown, 0);
    });
}

void setServerDatabaseOnline(const ConnectionParams& params) {
    runServiceAction(params, "database online", [](fb::OptionBuffer& start, const QString& path) {
        start.tag(isc_action_svc_properties);
        start.text(isc_spb_dbname, path);
        start.byte(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    });
}

int serverShutdownMode(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt();
}

void refuseUpgradeByAnotherAccount(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    Query q(tr, QStringLiteral("SELECT TRIM(CURRENT_USER), TRIM(MON$OWNER) FROM MON$DATABASE"));
    q.open();
    if (!q.next())
        return;
    const QString user = q.value(0).toString();
    const QString owner = q.value(1).toString();
    // What an upgrade makes belongs to the account that makes it, and only
    // the owner may take back the rights the scripts revoke: another account,
    // also one with the administrator role, would leave a half-run upgrade
    // and objects that are its own.
    if (user.compare(owner, Qt::CaseInsensitive) != 0 &&
        user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0) {
        const QString who = owner.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("omanik SYSDBA")
                                : QStringLiteral("omanik %1 või SYSDBA").arg(owner);
        throw EZQError(QStringLiteral("Andmebaasi '%1' saab serveris uuendada ainult selle %2; "
                                      "kasutaja %3 seda teha ei saa. Andmebaasi ei muudetud.")
                           .arg(shown(db.params().database), who, user));
    }
}

namespace {

QString underWayRow(const QString& what) {
    return QString::fromLatin1(kUpgradeUnderWay) + what;
}

// The backup of an unfinished upgrade, when it can serve this one: named in
// the history table and, for a local file, still beside the database. A
// server's backup lies on the server's disk, which only the server sees.
QString backupToGoOnFrom(const SchemaStatus& status, const ConnectionParams& params, bool local) {
    if (status.upgradeBackup.isEmpty())
        return {};
    if (!local) {
        const QString path = splitServerName(params.database).second;
        return QFileInfo(path).path() + u'/' + status.upgradeBackup;
    }
    const QString file = QFileInfo(params.database).absoluteDir().filePath(status.upgradeBackup);
    return QFileInfo(file).isFile() ? file : QString();
}

void removeUnderWay(Transaction& tr) {
    Query q(tr, QStringLiteral("DELETE FROM %1 WHERE SKRIPT STARTING WITH :P")
                    .arg(QString::fromLatin1(kSchemaHistoryTable)));
    q.setParam(QStringLiteral("P"), QString::fromLatin1(kUpgradeUnderWay));
    q.execute();
}

// Marks the database as upgraded from this backup, with the backups that go
// with it (see kUpgradeUnderWay), in place of an earlier mark. A row has
// room for a backup beside any database the programs name; one that does
// not fit is left out, and then the next attempt makes its own backup.
void markUnderWay(Database& db, const QString& backupFile, const QStringList& along) {
    constexpr int kScriptNameLength = 120;
    Transaction tr(db);
    removeUnderWay(tr);
    const QString own = underWayRow(QLatin1String(kUpgradeUnderWayBackup) + QFileInfo(backupFile).fileName());
    if (own.size() <= kScriptNameLength) {
        QStringList rows{own};
        for (const QString& other : along)
            if (const QString row = underWayRow(QLatin1String(kUpgradeUnderWayAlong) + other);
                row.size() <= kScriptNameLength)
                rows << row;
        // A history table of the first versions wants a checksum in every row.
        Query mark(tr,
                   QStringLiteral("INSERT INTO %1 (SKRIPT, RAKENDATUD, KONTROLLSUMMA) VALUES (:S, :T, '')")
                       .arg(QString::fromLatin1(kSchemaHistoryTable)));
        for (const QString& row : rows) {
            mark.setParam(QStringLiteral("S"), row);
            mark.setParam(QStringLiteral("T"), QDateTime::currentDateTime());
            mark.execute();
        }
    }
    tr.commit();
}

void unmarkUnderWay(Database& db) {
    Transaction tr(db);
    removeUnderWay(tr);
    tr.commit();
}

// A process killed while the engine wrote a commit can leave pages that no
// table owns and index nodes missing on an upper level of a system table's
// index: harmless, but the engine's validation reports them ever after and
// cannot mend them. A backup and restore writes the file anew, as clean as
// a new one: done after an upgrade that went on from an unfinished one,
// while the upgrade has the file to itself. The restored file replaces the
// database only once it is whole.
void rewriteLocalDatabase(const QString& file) {
    const QString backup = file + QStringLiteral(".uuendus.fbk");
    const QString fresh = file + QStringLiteral(".uuendus.fdb");
    QFile::remove(backup);
    QFile::remove(fresh);
    const auto cleanUp = qScopeGuard([&] {
        QFile::remove(backup);
        QFile::remove(fresh);
    });
    backupDatabase(embeddedOwnerParams(file), backup);
    runServiceAction(embeddedOwnerParams(fresh), "restore",
                     [&](fb::OptionBuffer& start, const QString& path) {
                         start.tag(isc_action_svc_restore);
                         start.text(isc_spb_bkp_file, backup);
                         start.text(isc_spb_dbname, path);
                         start.integer(isc_spb_options, isc_spb_res_create);
                     });
    QFile::setPermissions(fresh, QFileInfo(file).permissions());
    QFile restored(fresh);
    if (!restored.open(QIODevice::ReadWrite) || ::fsync(restored.handle()) != 0)
        throw EZQError(QStringLiteral("Andmebaasi '%1' uuendatud faili ei saa kirjutada").arg(shown(file)));
    restored.close();
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) != 0)
        throw EZQError(
            QStringLiteral("Andmebaasi '%1' uuendatud faili ei saa selle asemele panna").arg(shown(file)));
}

} // namespace

SchemaUpgradeReport upgradeSchema(const SchemaRunner& runner, const ConnectionParams& userParams,
                                  const std::function<void(int, int, const QString&)>& progress,
                                  const QStringList& backupsAlong) {
    ConnectionParams params = userParams;
    // A trigger of the database compiled against its earlier routines must
    // not fire while they change, not even at the commits of the runner's
    // own bookkeeping.
    params.withoutDatabaseTriggers = true;
    const bool local = !isRemoteConnectionString(params.database);
    std::unique_ptr<QLockFile> lock;
    if (local) {
        lock = std::make_unique<QLockFile>(lockFileName(params.database));
        // A lock whose process is gone (a killed upgrade) counts as stale at once.
        if (!lock->tryLock(0))
            throw EZQError(schemaUpgradeBusyText());
    }
    if (!local) {
        // Asked before anything else: an attachment without the triggers
        // is itself refused to anybody but the owner, and the account is
        // to be told why.
        Database probe = Database::attach(userParams);
        refuseUpgradeByAnotherAccount(probe);
    }
    Database db = Database::attach(params);
    SchemaRunner::ensureHistoryTable(db);
    const SchemaStatus status = runner.status(db);
    SchemaRunner::refuseForeign(status);
    SchemaUpgradeReport report;
    const bool leftShutDown = !local && serverShutdownMode(db) != 0;
    // An upgrade that was killed, or failed, after its backup: this one goes
    // on from the same backup, and ends by cleaning up after the kill.
    const QString earlierBackup = backupToGoOnFrom(status, params, local);
    const bool goesOn = !status.upgradeBackup.isEmpty();
    if (status.pending.isEmpty() && !goesOn) {
        // A killed upgrade's last step: the database back for everybody.
        if (leftShutDown) {
            db.detach();
            setServerDatabaseOnline(params);
        }
        return report;
    }
    const auto othersMustClose = [&](int others) {
        return EZQError(
            QStringLiteral("Andmebaasi '%1' uuendamiseks peavad kõik teised selle sulgema: avatud "
                           "on veel %2 ühendust. Palu neil programm sulgeda ja ava andmebaas siis "
                           "uuesti.")
                .arg(shown(params.database))
                .arg(others));
    };
    if (const int others = otherAttachments(db); others > 0)
        throw othersMustClose(others);
    // On a server the database is taken for the upgrade's whole length: in
    // single-user mode nobody else attaches until it is given back, also
    // after a failure; after a kill the administrator's next open gives it
    // back (above, or when it finishes the upgrade).
    std::optional<QScopeGuard<std::function<void()>>> online;
    if (!local) {
        db.detach();
        if (!leftShutDown) {
            try {
                setServerDatabaseSingleUser(params);
            } catch (const DbError&) {
                Database again = Database::attach(params);
                throw othersMustClose(std::max(1, otherAttachments(again)));
            }
        }
        online.emplace(std::function<void()>([&params] {
            try {
                setServerDatabaseOnline(params);
            } catch (...) {
                // The next administrator's open tries again.
            }
        }));
        if (earlierBackup.isEmpty()) {
            report.backupFile =
                datedName(splitServerName(params.database).second, QStringLiteral(".fbk"), false);
            backupDatabase(params, report.backupFile);
        }
        db = Database::attach(params);
    } else if (earlierBackup.isEmpty()) {
        report.backupFile = copyLocalDatabase(params.database);
    }
    QStringList along = status.upgradeBackupsAlong;
    for (const QString& b : backupsAlong)
        if (!along.contains(b))
            along << b;
    if (!earlierBackup.isEmpty()) {
        report.backupFile = earlierBackup;
        report.backupReused = true;
    }
    if (earlierBackup.isEmpty() || along != status.upgradeBackupsAlong)
        markUnderWay(db, report.backupFile, along);
    try {
        // The state a killed upgrade left is in the backup as it was found.
        retireOrphanTableNumbers(db);
        report.applied = runner.apply(db, progress);
        // Cleaned while the mark still stands: a kill in between leaves the
        // next open to do it again.
        if (local && goesOn) {
            db.detach();
            rewriteLocalDatabase(params.database);
            db = Database::attach(params);
        }
        unmarkUnderWay(db);
        // The stamp names the history without the mark.
        runner.apply(db);
        db.detach();
    } catch (const EZQError& e) {
        db.detach();
        throw ESchemaUpgradeFailed(e.message() + QStringLiteral("\nVarukoopia enne uuendamist: ") +
                                       shown(report.backupFile),
                                   e.detail(), report.backupFile, along);
    }
    return report;
}

} // namespace zq::db
