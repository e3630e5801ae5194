#pragma once

#include "core/db/database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zq::db {

// When a script runs among those of its database. A new database and an
// upgraded one alike get the versioned scripts first (the structure), then
// the repeatable definitions (procedures, triggers, views), then the rows that
// need them (demo data, rows whose keys or sums triggers give).
enum class SchemaStage {
    Versioned,  // the folder's own scripts: once each, in the order of their names
    Repeatable, // kRepeatableFolder: after every versioned script, again when changed
    Data,       // kDataFolder: once each, after the repeatable definitions
};

// One SQL script of a database's schema. Scripts are applied by stage, then
// in the order of their names ("0100_core.sql" before "0200_ledger.sql").
struct SchemaScript {
    QString name; // file name, the key under which it is recorded
    QString text;
    // Checksums of earlier texts of the script that databases made by older
    // versions recorded (see kEarlierChecksumsFile); they count as the script.
    QStringList earlierChecksums;
    // Empty for the scripts every database of the kind has; else the folder
    // of an optional part (demo rows, a module) that a database has once any
    // of its scripts is recorded there.
    QString part;
    // schemaScriptChecksum(text), filled in by the runner.
    QString checksum;
    SchemaStage stage = SchemaStage::Versioned;
    // Set while text is not read yet: the file it is read from when a
    // runner needs it (checksum then comes from the checksum cache).
    QString file;
    bool repeatable() const { return stage == SchemaStage::Repeatable; }
};

// When a runner reads its scripts' texts. Read: at once. WhenNeeded: a
// script whose file is as the checksum cache recorded it (its size, times
// and inode) takes its checksum from there, and its text is read only when
// the runner runs it or hands its scripts out; the check of a database's
// open needs the checksums alone. The cache (schemaChecksumCacheFile) is
// written when a file was read afresh.
enum class SchemaTexts { Read, WhenNeeded };

// A script folder's subfolder of repeatable definitions: procedures,
// triggers and views, one definition each ("CREATE OR ALTER", with the
// grants on them restated there, since they run after the versioned
// scripts). Recorded as "routines/<file>" with the checksum of the text last
// run; a changed text is run again, never an error.
inline constexpr const char* kRepeatableFolder = "routines";

// A script folder's subfolder of rows that need the repeatable definitions
// (a trigger that gives their keys, a procedure they are made by). Recorded
// under the file name alone, as versioned scripts are: a file moved here from
// the folder itself stays the script a database has recorded.
inline constexpr const char* kDataFolder = "data";

// The checksum recorded with a script: hex SHA-1 of its UTF-8 text.
QString schemaScriptChecksum(const QString& text);

// In a script folder: "<checksum>  <file name>" lines (the form of sha1sum)
// for earlier texts of its scripts. Scripts were edited before their
// checksums were checked; a database that recorded such a text is at that
// script all the same.
inline constexpr const char* kEarlierChecksumsFile = "earlier_checksums.txt";

// Splits a script into statements the way isql does: ';' ends a statement,
// "SET TERM x ;" changes the terminator for PSQL bodies, comments and quoted
// texts are kept intact. COMMIT and SET AUTODDL lines are dropped: the runner
// owns the transactions.
QStringList splitSqlScript(const QString& text);

// Every *.sql file of a folder, sorted by name, with the earlier checksums
// the folder lists, then those of its kRepeatableFolder and its kDataFolder.
// A folder that does not exist raises EZQError naming it (an empty one gives
// no scripts), and so does a data script named as a versioned one.
std::vector<SchemaScript> loadSchemaScripts(const QString& folder);
// The scripts the folder's kEarlierChecksumsFile lists that it no longer
// holds: name -> their checksums.
QHash<QString, QStringList> loadRetiredSchemaScripts(const QString& folder);

// What a database has recorded against the scripts a program ships.
struct SchemaStatus {
    QStringList pending; // shipped, not recorded (a repeatable one: or recorded with another text)
    QStringList unknown; // recorded, not shipped: made by a newer version
    QStringList changed; // recorded with a text other than the shipped one
    // What the database's stamp is once nothing is pending (see stampMatches).
    QString stamp;
    // The backup an unfinished upgrade made (kUpgradeUnderWay); empty when
    // none is under way. Such a database is not up to date even when no
    // script is left: the upgrade's end is still to come.
    QString upgradeBackup;
    // The backups of other databases that the same attempt made and that
    // belong with that backup (the central database's, for a company's).
    QStringList upgradeBackupsAlong;
    bool upToDate() const {
        return pending.isEmpty() && unknown.isEmpty() && changed.isEmpty() && upgradeBackup.isEmpty();
    }
};

// The table in every database that records which scripts it has.
inline constexpr const char* kSchemaHistoryTable = "ZQ_SCHEMA_AJALUGU";

// Rows of the history table that no script makes, all starting with
// kUpgradeUnderWay: "<it>varukoopia <backup file>", written by an upgrade
// once its backup is made, and "<it>koos <path>" for each backup of another
// database that belongs with it; removed when the upgrade ends. While they
// stand the database has changed only by that upgrade since the backup:
// this version lets nobody open it until the upgrade ends, and an older
// version takes the rows for scripts it does not know and refuses it. So a
// retry, or the open after a killed upgrade, goes on from the same backup
// instead of making another, and still names the backups that go with it.
inline constexpr const char* kUpgradeUnderWay = "uuendus pooleli: ";
// After kUpgradeUnderWay: the row of the upgrade's own backup, and a row of
// a backup that belongs with it.
inline constexpr const char* kUpgradeUnderWayBackup = "varukoopia ";
inline constexpr const char* kUpgradeUnderWayAlong = "koos ";

// Brings a database up to date: every script not yet recorded runs in a
// transaction of its own, together with the row that records it. A failing
// script is rolled back whole and reported with its name and statement; the
// scripts before it stay applied.
//
// Firebird only makes a new table usable for data after the transaction that
// created it commits, so a script that creates objects does not also fill
// them: data goes into a later script.
class SchemaRunner {
public:
    // retired: scripts no longer shipped (name -> their checksums) that a
    // database of an older version may have recorded.
    explicit SchemaRunner(std::vector<SchemaScript> scripts, QHash<QString, QStringList> retired = {});
    static SchemaRunner fromFolders(const QStringList& folders);
    // The scripts a program knows for one kind of database: the base folders'
    // and those of optional parts (SchemaScript::part).
    static SchemaRunner forDatabase(const QStringList& baseFolders, const QStringList& optionalFolders,
                                    SchemaTexts texts = SchemaTexts::Read);

    // Every script with its text (read now when it was left for later).
    const std::vector<SchemaScript>& scripts() const;
    QStringList appliedScripts(Database& db) const;
    QStringList pendingScripts(Database& db) const;
    // One select of the history table and nothing else: the check of every
    // open. Raises DbError when the table cannot be read (a database older
    // than the table, or a user without the right to read it).
    SchemaStatus status(Database& db) const;
    // The quick check of every open: the stamp the runner leaves in the
    // database's description (RDB$DATABASE, read by everybody, written only
    // by its owner, in a transaction) when it has every script of its parts
    // and no foreign one. The stamp names this version's scripts and a
    // digest of the history rows it was written over, so it matches only
    // while the history is exactly that; the runner clears it before the
    // first script of an upgrade. A trigger of the history table takes the
    // stamp's quick mark off with any change of the history, so while the
    // mark stands the check reads that one row alone, else it reads the
    // history and compares its digest. False means that status() must tell
    // (an older or newer database, a history changed since, or one from
    // before stamps).
    bool stampMatches(Database& db) const;
    // Raises EZQError naming the first changed or unknown script.
    static void refuseForeign(const SchemaStatus& status);
    // Makes the history table, its checksum column, its read right for
    // everybody and its trigger that takes the stamp's quick mark off where
    // they are missing: the runner's own structure, in any database the
    // owner opens.
    static void ensureHistoryTable(Database& db);
    // Returns how many scripts ran. progress(done, total, name) is called
    // before each script. A database with a changed or unknown script is
    // refused (refuseForeign) before anything runs.
    int apply(Database& db, const std::function<void(int, int, const QString&)>& progress = {}) const;
    // An optional part that a database upgraded for other scripts gets with
    // part `when`, unless it has part `unless` (the demo company, which a
    // first start makes with the group export, gets it when it is upgraded).
    void addImpliedPart(QString part, QString when, QString unless);
    // For tests that kill an upgrade at a fixed point: called with a
    // script's name once its statements and its history row ran, just
    // before its commit.
    void setBeforeCommit(std::function<void(const QString&)> hook) { m_beforeCommit = std::move(hook); }
    // Creates the database and applies every script.
    Database createDatabase(const ConnectionParams& params,
                            const std::function<void(int, int, const QString&)>& progress = {}) const;

private:
    void applyScript(Database& db, const SchemaScript& script) const;
    QString stampOf(const QSet<QString>& parts) const;
    void makeStamps() const;
    // Reads the texts left for later; a file changed since its checksum was
    // recorded gives its new checksum, and the stamps follow.
    void readTexts() const;
    mutable std::vector<SchemaScript> m_scripts;
    QHash<QString, QStringList> m_retired;
    mutable QStringList m_stamps; // one for each set of optional parts
    struct ImpliedPart {
        QString part, when, unless;
    };
    std::vector<ImpliedPart> m_implied;
    std::function<void(const QString&)> m_beforeCommit;
};

// A new database is a copy of a template file that the scripts were run into
// once: running the scripts statement by statement takes the engine about a
// second, copying a file a few milliseconds. A template is named by the kind
// of database and a hash of its scripts' names and texts, so a changed script
// makes a new template and a stale one is never used.
class SchemaTemplate {
public:
    SchemaTemplate(QString kind, SchemaRunner runner);

    // "<kind>-<hash>.fdb"
    QString fileName() const { return m_fileName; }
    // The template file, made first when it is missing (under a temporary
    // name, renamed when every script ran; a lock keeps two processes from
    // building it at once). Empty when the cache folder cannot be written:
    // the caller then runs the scripts itself.
    QString ensure(const std::function<void(int, int, const QString&)>& progress = {}) const;
    // The template file ensure() finds without making it (beside the
    // program, then in the cache); empty when it would have to run the
    // scripts.
    QString existing() const;
    // Copies the template to `path` (which must not exist) and attaches to
    // it; scripts the template does not have yet are applied. Without a usable
    // template the scripts run into a new database at `path`.
    Database createCopy(const ConnectionParams& params,
                        const std::function<void(int, int, const QString&)>& progress = {}) const;

    // ZQ_TEMPLATE_DIR, else "zq/schema-templates" in the user's cache folder.
    static QString cacheFolder();
    // "schema-templates" beside the program: the templates the build made
    // (never written at run time). ensure() looks there first.
    static QString shippedFolder();
    // For the build, which ships the templates: the template in `folder`,
    // made there from the scripts unless that folder holds the file already.
    // Unlike ensure() it never takes the shipped folder's or the cache's
    // copy, so a program's folder always gets a file of its own. Raises
    // EZQError naming the folder when it cannot be written there.
    QString makeIn(const QString& folder,
                   const std::function<void(int, int, const QString&)>& progress = {}) const;

private:
    // Runs the scripts into `file` under a temporary name, renamed once
    // every script ran and the file is on the disk; false when it cannot be
    // written (nothing is left behind then).
    bool build(const QString& file, const std::function<void(int, int, const QString&)>& progress) const;
    QString m_kind;
    mutable SchemaRunner m_runner;
    QString m_fileName;
};

// The checksum cache of SchemaTexts::WhenNeeded: in the template cache
// folder (ZQ_SCHEMA_CHECKSUMS names another file).
QString schemaChecksumCacheFile();

// A line of that cache: a script's checksum, the stamp of the file it was
// computed from (size, modification and change times in nanoseconds, inode)
// and the file's path, space-separated, the path last.
struct ScriptChecksumEntry {
    QString checksum;
    qint64 size = 0, mtimeNs = 0, ctimeNs = 0, inode = 0;
    QString path;
    bool operator==(const ScriptChecksumEntry&) const = default;
};
// The cache file's entries; a line that is none (a checksum not of 40
// characters, too few fields) is left out, as a stale cache costs only a read.
std::vector<ScriptChecksumEntry> parseScriptChecksumCache(const QByteArray& bytes);
// The entry as the cache writes it, with its line end.
QByteArray scriptChecksumCacheLine(const ScriptChecksumEntry& entry);

// A hex hash of the scripts' names and texts (order included).
QString schemaScriptsHash(const std::vector<SchemaScript>& scripts);

// Where the schema folders are: ZQ_SCHEMA_DIR, else "schema" beside the
// executable, else the source tree the program was built from.
QString schemaRoot();

} // namespace zq::db
