#pragma once

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The program updater. At start every program asks the update database
// whether it holds another version of the program's own file. When it does,
// the program writes the new file next to itself as "<file>.upd", starts the
// separate updater program `zqupdater` and ends; `zqupdater` waits for it to
// end, replaces the file and starts the program again. Files that the running
// program does not hold (the updater program itself) are replaced at once, in
// process. Every file must carry the publisher's signature (see
// core/maindata/signature.h) before anything is written, and an older version
// is refused unless the installation allows it. Files are looked up by their
// exact name.

namespace zq::maindata {

// The running program as the updater sees it.
struct UpdaterEnvironment {
    QString iniFileName;    // the program's zqini.ini
    QString programFile;    // full path of the running program file
    QString runningVersion; // dotted numbers
    QStringList arguments;  // the command line without the program
    qint64 processId = 0;
    QString updaterProgram; // full path of zqupdater (default: in the program folder)
    QString programTitle;   // the caption of the version history

    // From QCoreApplication (ZQ_INI names another ini file).
    static UpdaterEnvironment current();
    QString programDir() const;
    QString programFileName() const;
};

// One row of the update database's files.
struct UpdateFileRow {
    int fileId = 0;
    QString fileName;
    QString version;
    QString title;
    QByteArray content;
    QByteArray signature;
};

// One change of the version history, as `quVerHistory` gives it.
struct VersionHistoryRow {
    QString VERSION_STR;      // the version, the group key
    QString VERSION_STR_DATE; // version and date as text
    QString CHANGE_DESCR;
};

// Turns the update database's path into the name the connection uses (the
// database redirector's encoder); given the path and "MainServer".
using UpdateDbNameEncoder = std::function<QString(const QString& path, const QString& server)>;

// Shows the single version-history window (installed by the program's UI).
using VersionHistoryView =
    std::function<void(const QString& title, const std::vector<VersionHistoryRow>& rows)>;
void setVersionHistoryView(VersionHistoryView view);

// The window an update shows while it replaces a file: the program's name,
// what is being done, and a bar from 0 to 100. The program's UI installs
// the maker; without one the progress goes through the user dialogs.
class UpdateSplash {
public:
    virtual ~UpdateSplash();
    virtual void SetProgress(int position) = 0;
};
using UpdateSplashMaker =
    std::function<std::unique_ptr<UpdateSplash>(const QString& programName, const QString& action)>;
void setUpdateSplashMaker(UpdateSplashMaker maker);

// How the start-up update check behaves. A program in interactive mode sets
// all three; command mode none.
struct UpdateCheckOptions {
    // After an update, show the recent changes.
    bool showHistory = false;
    // A failing check raises instead of answering false.
    bool reportErrors = false;
    // The updater starts the program again when it has replaced the files.
    bool restartApp = false;

    static constexpr UpdateCheckOptions interactive() {
        return {.showHistory = true, .reportErrors = true, .restartApp = true};
    }
};

class TdmUpdater {
public:
    explicit TdmUpdater(UpdaterEnvironment environment = UpdaterEnvironment::current());
    ~TdmUpdater();
    TdmUpdater(const TdmUpdater&) = delete;
    TdmUpdater& operator=(const TdmUpdater&) = delete;

    // The program's start-up hands in the redirector's encoder, the same one
    // the main data module gets. None: the plain path.
    void setDbNameEncoder(UpdateDbNameEncoder encoder) { m_encoder = std::move(encoder); }
    const UpdaterEnvironment& Environment() const { return m_env; }

    // The database name Connect opens: "MainServer" + ":" + the folder of
    // "MainDatabase" + "FinUpdates.fdb" (encoded when "EncodedDbNames" > 0);
    // without a server the local file.
    QString updateDatabaseName() const;
    // Connects with the account of the settings ("UpdateUser",
    // "UpdatePassword", "UpdateRole" of section "Main"); none is built in.
    // An update database older than the program's scripts is upgraded
    // first when that account may change its structure (the embedded
    // engine's SYSDBA, a server's SYSDBA or RDB$ADMIN), else refused with an
    // EZQError; so is one made by a newer version (see ensureSchemaUpToDate).
    void Connect();
    void Disconnect();
    bool Connected() const;

    // VERSION_STR, VERSION_STR_DATE, CHANGE_DESCR of every change.
    zq::db::Query& quVerHistory();
    // The changes, newest version first. onlyRecent: the versions after
    // sinceVersion up to the running one, or only the running program's
    // newest version when sinceVersion is empty.
    std::vector<VersionHistoryRow> versionHistory(bool onlyRecent, const QString& sinceVersion = {});
    // Shows the history through the installed view; "Pole midagi näidata"
    // when there is nothing to show.
    void ShowVersionHistory(bool onlyRecent, const QString& title, const QString& sinceVersion = {});

    // The highest version of the file in the update database.
    std::optional<UpdateFileRow> newestFile(const QString& fileName);

    // Replaces a file that the running program does not hold, at once. The
    // signature is checked first; nothing is written when it fails. Shows the
    // update progress (5 after examining the old file, 90 after writing
    // "<file>.upd", 100 after the replacement).
    void replaceFile(const UpdateFileRow& row, const QString& targetPath);
    // The same up to "<file>.upd" and its signature, which `zqupdater` installs.
    void stageFile(const UpdateFileRow& row, const QString& targetPath);
    // Brings the updater program up to date when the update database holds
    // another version of it, validly signed, by the program's version rule:
    // the version embedded in the installed file (GetFileVersionText) is
    // left alone when equal, and an older one raises EZQError unless
    // "AllowUpdateDowngrade" is set. True when it was replaced.
    bool updateUpdaterProgram();
    // Starts `zqupdater` by its full path with an argument list (no shell).
    void startUpdaterProgram(bool restartApp);

    // The start-up check; true when the updater program was started and the
    // caller has to end at once. Does nothing after an update (an argument
    // holding "update_done" or "update_err"; after "update_done" the recent
    // changes are shown when showHistory), with "CheckUpdates" = 0, and on a
    // server ("MainServer") when "UpdateUser" is empty: such an installation
    // has no update database, as one whose update database is gone. With
    // reportErrors false a failing check answers false; otherwise it raises.
    bool RunUpdateCheck(const UpdateCheckOptions& options);

private:
    void checkSignature(const UpdateFileRow& row) const;
    void writeUpd(const UpdateFileRow& row, const QString& targetPath, bool replace);
    bool CheckUpdates(bool restartApp);
    bool downgradeAllowed() const;
    void ensureUpdateSchema(const zq::db::ConnectionParams& params);
    QString readMain(const QString& key, const QString& def = {}) const;

    UpdaterEnvironment m_env;
    UpdateDbNameEncoder m_encoder;
    std::unique_ptr<zq::db::SchemaRunner> m_runner; // the update database's scripts, read once
    std::unique_ptr<zq::db::Database> m_db;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::Query> m_quVerHistory;
};

// The start-up check and the history window with an updater module of the
// running program (`dmUpdater`), made for the call, connecting through the
// given encoder.
bool RunUpdateCheck(const UpdateCheckOptions& options, UpdateDbNameEncoder encoder = {});
void ShowVersionHistory(bool onlyRecent, const QString& title, UpdateDbNameEncoder encoder = {});

} // namespace zq::maindata
