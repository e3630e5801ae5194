#include "core/maindata/updater.h"

#include "core/db/dberror.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/schema_open.h"
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "core/util/file_version.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

using namespace zq::util;

namespace zq::maindata {

namespace {

const QString kMain = QStringLiteral("Main");
const QString kUpdaterName = QStringLiteral("zqupdater");
const QString kUpdateDbFile = QStringLiteral("FinUpdates.fdb");

VersionHistoryView& historyView() {
    static VersionHistoryView view;
    return view;
}

UpdateSplashMaker& updateSplashMaker() {
    static UpdateSplashMaker maker;
    return maker;
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The folder part of a database path as the server knows it, with its
// separator; the server's paths may be Windows paths.
QString folderOf(const QString& databasePath) {
    const qsizetype cut = std::max(databasePath.lastIndexOf(u'/'), databasePath.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : databasePath.left(cut + 1);
}

// The update splash: the file's title (its name when it has none) and the
// action, at 5, 90 and 100; gone at the end, also when an error ends it.
class UpdateProgress {
public:
    explicit UpdateProgress(const UpdateFileRow& row)
        : m_dialogs(getUserDialogs()) {
        const QString title = row.title.trimmed().isEmpty() ? row.fileName : row.title.trimmed();
        const QString action = _("Teostan versiooniuuendust, palun oodake...");
        if (updateSplashMaker())
            m_splash = updateSplashMaker()(title, action);
        if (m_splash)
            return;
        m_dialogs.ProgressStart(title, 100);
        m_dialogs.ProgressText(action);
    }
    ~UpdateProgress() {
        if (!m_splash)
            m_dialogs.ProgressFinish();
    }
    UpdateProgress(const UpdateProgress&) = delete;
    UpdateProgress& operator=(const UpdateProgress&) = delete;

    void Set(int position) {
        if (m_splash)
            m_splash->SetProgress(position);
        else if (position != m_position)
            m_dialogs.progressStep(position - m_position);
        m_position = position;
    }

private:
    UserDialogs& m_dialogs;
    std::unique_ptr<UpdateSplash> m_splash;
    int m_position = 0;
};

// The old file must be replaceable: a read-only one is made writable, and the
// folder must take the new file beside it.
void examineOldFile(const QString& targetPath) {
    const QFileInfo info(targetPath);
    if (info.exists() && !info.isWritable() &&
        !QFile::setPermissions(targetPath, QFile::permissions(targetPath) | QFile::WriteOwner))
        throw EZQError(_("Faili '%1' ei saa muuta").arg(Native(targetPath)));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        throw EZQError(
            _("Kausta '%1' ei saa kirjutada, versiooniuuendust ei saa teha").arg(Native(folder.filePath())));
}

// "update_done=1.2.3" names the version the update came from.
std::optional<QString> updateDoneArgument(const QStringList& arguments) {
    for (const QString& a : arguments) {
        const QString lower = a.toLower();
        if (lower.contains(QStringLiteral("update_done"))) {
            const qsizetype eq = a.indexOf(u'=');
            return eq < 0 ? QString() : a.mid(eq + 1).trimmed();
        }
    }
    return std::nullopt;
}

bool updateJustRan(const QStringList& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
        const QString lower = a.toLower();
        return lower.contains(QStringLiteral("update_err")) || lower.contains(QStringLiteral("update_done"));
    });
}

bool NewerVersionFirst(const VersionHistoryRow& a, const VersionHistoryRow& b) {
    const std::optional<int> cmp = compareVersions(a.VERSION_STR, b.VERSION_STR);
    return cmp ? *cmp > 0 : a.VERSION_STR > b.VERSION_STR;
}

bool versionAbove(const QString& version, const QString& floor) {
    const std::optional<int> cmp = compareVersions(version, floor);
    return cmp && *cmp > 0;
}

bool versionAtMost(const QString& version, const QString& ceiling) {
    const std::optional<int> cmp = compareVersions(version, ceiling);
    return !cmp || *cmp <= 0;
}

QString historyAsText(const std::vector<VersionHistoryRow>& rows) {
    QString text;
    QString group;
    for (const VersionHistoryRow& r : rows) {
        if (r.VERSION_STR != group || text.isEmpty()) {
            group = r.VERSION_STR;
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + r.VERSION_STR_DATE + u'\n';
        }
        text += QStringLiteral("- ") + r.CHANGE_DESCR + u'\n';
    }
    return text;
}

} // namespace

void setVersionHistoryView(VersionHistoryView view) {
    historyView() = std::move(view);
}

UpdateSplash::~UpdateSplash() = default;

void setUpdateSplashMaker(UpdateSplashMaker maker) {
    updateSplashMaker() = std::move(maker);
}

UpdaterEnvironment UpdaterEnvironment::current() {
    UpdaterEnvironment env;
    env.programFile = QCoreApplication::applicationFilePath();
    const QString dir = QCoreApplication::applicationDirPath();
    env.iniFileName = qEnvironmentVariableIsSet("ZQ_INI") ? qEnvironmentVariable("ZQ_INI")
                                                          : QDir(dir).filePath(QStringLiteral("zqini.ini"));
    // The version the build put into the program file (ZQ_FILE_VERSION);
    // a program may state another through the application object.
    env.runningVersion = QCoreApplication::applicationVersion();
    if (!parseVersion(env.runningVersion))
        env.runningVersion = GetFileVersionText(env.programFile);
    env.arguments = QCoreApplication::arguments().mid(1);
    env.processId = QCoreApplication::applicationPid();
    env.updaterProgram = QDir(dir).filePath(kUpdaterName);
    env.programTitle = QCoreApplication::applicationName();
    return env;
}

QString UpdaterEnvironment::programDir() const {
    return QFileInfo(programFile).absolutePath();
}

QString UpdaterEnvironment::programFileName() const {
    return QFileInfo(programFile).fileName();
}

TdmUpdater::TdmUpdater(UpdaterEnvironment environment)
    : m_env(std::move(environment)) {
    if (m_env.updaterProgram.isEmpty())
        m_env.updaterProgram = QDir(m_env.programDir()).filePath(kUpdaterName);
}

TdmUpdater::~TdmUpdater() {
    Disconnect();
}

QString TdmUpdater::readMain(const QString& key, const QString& def) const {
    return TUTF8IniFile(m_env.iniFileName).ReadString(kMain, key, def);
}

QString TdmUpdater::updateDatabaseName() const {
    const TMainIniSettings main = readMainIniSettings(m_env.iniFileName);
    QString central = main.mainDatabase;
    // Without a server the databases are local files, a relative name in the
    // data folder, reached without a redirector.
    if (main.mainServer.isEmpty()) {
        if (QDir::isRelativePath(central) && !main.dataDir.isEmpty())
            central = joinDbPath(main.dataDir, central);
        return folderOf(central) + kUpdateDbFile;
    }
    QString path = folderOf(central) + kUpdateDbFile;
    if (main.encodedDbNames > 0 && m_encoder)
        path = m_encoder(path, main.mainServer);
    return main.mainServer + u':' + path;
}

void TdmUpdater::Connect() {
    if (Connected())
        return;
    zq::db::ConnectionParams p;
    p.database = updateDatabaseName();
    p.user = readMain(QStringLiteral("UpdateUser")).trimmed();
    p.password = readMain(QStringLiteral("UpdatePassword"));
    p.role = readMain(QStringLiteral("UpdateRole")).trimmed();
    const QString charset = readMainIniSettings(m_env.iniFileName).mainCS;
    if (!charset.isEmpty())
        p.charset = charset;
    // The check runs before anybody logs in, so the installation names the
    // (read-only) account; a server is not asked without one.
    if (p.user.isEmpty() && zq::db::isRemoteConnectionString(p.database))
        throw EZQError(_("Uuenduste andmebaasi kasutaja on seadistamata (zqini.ini, [Main] UpdateUser)"));
    m_db = std::make_unique<zq::db::Database>(zq::db::Database::attach(p));
    try {
        ensureUpdateSchema(p);
    } catch (const zq::db::DbError& e) {
        // Reached, but not to be read as it is: not the same as an update
        // database that is not there.
        m_db.reset();
        throw EZQError(_("Uuenduste andmebaasi ei saa kontrollida: %1").arg(e.message()), e.detail());
    } catch (...) {
        m_db.reset();
        throw;
    }
    zq::db::TransactionOptions options;
    options.readOnly = true;
    m_tr = std::make_unique<zq::db::Transaction>(*m_db, options);
}

// The update database follows the program like the central and company
// databases: an older one is upgraded when the attachment may change its
// structure (nobody has logged in yet, so only the account the installation
// names counts), and is refused otherwise.
void TdmUpdater::ensureUpdateSchema(const zq::db::ConnectionParams& params) {
    if (!m_runner)
        m_runner = std::make_unique<zq::db::SchemaRunner>(openSchemaRunner(QStringLiteral("update")));
    TSchemaReattach attachment(*m_db, params, nullptr);
    ensureSchemaUpToDate(
        *m_db, {m_runner.get(), upgradeParams(params), &attachment, QStringLiteral("Uuenduste andmebaas")});
}

void TdmUpdater::Disconnect() {
    m_quVerHistory.reset();
    m_tr.reset();
    m_db.reset();
}

bool TdmUpdater::Connected() const {
    return m_db && m_db->isAttached();
}

zq::db::Query& TdmUpdater::quVerHistory() {
    Connect();
    if (!m_quVerHistory)
        m_quVerHistory = std::make_unique<zq::db::Query>(
            *m_tr, QStringLiteral("SELECT VERSION_STR, VERSION_STR_DATE, CHANGE_DESCR FROM VERSION_HISTORY "
                                  "ORDER BY VERSION_DATE DESC, CHANGE_NR, CHANGE_ID"));
    return *m_quVerHistory;
}

std::vector<VersionHistoryRow> TdmUpdater::versionHistory(bool onlyRecent, const QString& sinceVersion) {
    zq::db::Query& q = quVerHistory();
    std::vector<VersionHistoryRow> rows;
    q.open();
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    q.close();
    m_tr->commit();
    std::stable_sort(rows.begin(), rows.end(), NewerVersionFirst);
    if (!onlyRecent)
        return rows;
    const QString running = m_env.runningVersion;
    std::erase_if(rows, [&](const VersionHistoryRow& r) { return !versionAtMost(r.VERSION_STR, running); });
    if (sinceVersion.isEmpty()) {
        if (!rows.empty()) {
            const QString newest = rows.front().VERSION_STR;
            std::erase_if(rows, [&](const VersionHistoryRow& r) { return r.VERSION_STR != newest; });
        }
    } else {
        std::erase_if(rows,
                      [&](const VersionHistoryRow& r) { return !versionAbove(r.VERSION_STR, sinceVersion); });
    }
    return rows;
}

void TdmUpdater::ShowVersionHistory(bool onlyRecent, const QString& title, const QString& sinceVersion) {
    const std::vector<VersionHistoryRow> rows = versionHistory(onlyRecent, sinceVersion);
    if (rows.empty()) {
        getUserDialogs().Info(_("Pole midagi näidata"), title);
        return;
    }
    if (historyView())
        historyView()(title, rows);
    else
        getUserDialogs().Info(historyAsText(rows), title);
}

std::optional<UpdateFileRow> TdmUpdater::newestFile(const QString& fileName) {
    Connect();
    // Firebird's "=" ignores trailing blanks ("varuna " equals "varuna"), so the
    // rows are narrowed here to the exact name.
    zq::db::Query q(*m_tr, QStringLiteral("SELECT FILE_ID, FILE_VERSION, FILE_NAME FROM UPD_FILES "
                                          "WHERE FILE_NAME = :FILE_NAME"));
    q.setParam(QStringLiteral("FILE_NAME"), fileName);
    q.open();
    std::optional<std::pair<int, QString>> best;
    while (q.next()) {
        if (q.value(2).toString() != fileName)
            continue;
        const QString version = q.value(1).toString().trimmed();
        if (!best || versionAbove(version, best->second) || !parseVersion(best->second))
            best = std::make_pair(q.value(0).toInt(), version);
    }
    q.close();
    if (!best) {
        m_tr->commit();
        return std::nullopt;
    }
    zq::db::Query row(*m_tr,
                      QStringLiteral("SELECT FILE_ID, FILE_NAME, FILE_VERSION, FILE_TITLE, FILE_CONTENT, "
                                     "FILE_SIGNATURE FROM UPD_FILES WHERE FILE_ID = :FILE_ID"));
    row.setParam(QStringLiteral("FILE_ID"), best->first);
    row.execute();
    UpdateFileRow r;
    r.fileId = row.value(0).toInt();
    r.fileName = row.value(1).toString();
    r.version = row.value(2).toString().trimmed();
    r.title = row.value(3).toString();
    r.content = row.value(4).toByteArray();
    r.signature = row.value(5).toByteArray();
    row.close();
    m_tr->commit();
    return r;
}

void TdmUpdater::checkSignature(const UpdateFileRow& row) const {
    const UpdateSettings settings = readUpdateSettings(TUTF8IniFile(m_env.iniFileName), m_env.programDir());
    requireValidSignature(updateSignedMessage(row.fileName, row.version, row.content), row.signature,
                          settings.publicKeyPem, row.fileName + u' ' + row.version);
}

bool TdmUpdater::downgradeAllowed() const {
    return readUpdateSettings(TUTF8IniFile(m_env.iniFileName), m_env.programDir()).allowDowngrade;
}

void TdmUpdater::writeUpd(const UpdateFileRow& row, const QString& targetPath, bool replace) {
    // Nothing is written for a file that is not the publisher's.
    checkSignature(row);
    UpdateProgress progress(row);
    examineOldFile(targetPath);
    progress.Set(5);
    writeStagedUpdate(targetPath, row.version, row.content, row.signature);
    progress.Set(90);
    if (!replace)
        return;
    StagedUpdate staged;
    staged.targetPath = targetPath;
    replaceWithBackup(staged.updPath(), targetPath);
    QFile::remove(staged.sigPath());
    progress.Set(100);
}

void TdmUpdater::replaceFile(const UpdateFileRow& row, const QString& targetPath) {
    writeUpd(row, targetPath, true);
}

void TdmUpdater::stageFile(const UpdateFileRow& row, const QString& targetPath) {
    writeUpd(row, targetPath, false);
}

bool TdmUpdater::updateUpdaterProgram() {
    const std::optional<UpdateFileRow> row = newestFile(QFileInfo(m_env.updaterProgram).fileName());
    if (!row)
        return false;
    // The updater program carries its version (ZQ_FILE_VERSION) and follows
    // the program's rule: the same version stays, an older one is refused
    // unless the installation allows it. One that carries no version (built
    // before it did) can only be compared by its content.
    const QString installed = GetFileVersionText(m_env.updaterProgram);
    const std::optional<int> cmp = compareVersions(row->version, installed);
    if (cmp && *cmp == 0)
        return false;
    checkNotDowngrade(row->fileName, row->version, installed, downgradeAllowed());
    QFile current(m_env.updaterProgram);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == row->content)
        return false;
    current.close();
    replaceFile(*row, m_env.updaterProgram);
    return true;
}

void TdmUpdater::startUpdaterProgram(bool restartApp) {
    const QFileInfo updater(m_env.updaterProgram);
    if (!updater.isAbsolute() || !updater.isFile() || !updater.isExecutable())
        throw EZQError(_("Uuendusprogrammi '%1' ei leitud").arg(Native(m_env.updaterProgram)));
    QStringList args{QStringLiteral("--pid=%1").arg(m_env.processId),
                     QStringLiteral("--ini=") + m_env.iniFileName,
                     QStringLiteral("--installed-version=") + m_env.runningVersion, m_env.programFile};
    if (!restartApp)
        args << QStringLiteral("dont_start_app_after_update");
    if (!QProcess::startDetached(updater.absoluteFilePath(), args, m_env.programDir()))
        throw EZQError(_("Uuendusprogrammi '%1' ei saa käivitada").arg(Native(m_env.updaterProgram)));
}

bool TdmUpdater::CheckUpdates(bool restartApp) {
    if (!parseVersion(m_env.runningVersion))
        throw EZQError(_("Programmi versioon on teadmata, versiooniuuendust ei saa kontrollida"));
    const std::optional<UpdateFileRow> row = newestFile(m_env.programFileName());
    if (!row)
        return false;
    const std::optional<int> cmp = compareVersions(row->version, m_env.runningVersion);
    if (cmp && *cmp == 0)
        return false;
    checkNotDowngrade(row->fileName, row->version, m_env.runningVersion, downgradeAllowed());
    updateUpdaterProgram();
    stageFile(*row, m_env.programFile);
    startUpdaterProgram(restartApp);
    return true;
}

bool TdmUpdater::RunUpdateCheck(const UpdateCheckOptions& options) {
    if (updateJustRan(m_env.arguments)) {
        const std::optional<QString> since = updateDoneArgument(m_env.arguments);
        if (options.showHistory && since) {
            try {
                ShowVersionHistory(true, m_env.programTitle, *since);
            } catch (const EZQError&) {
                if (options.reportErrors)
                    throw;
            }
        }
        return false;
    }
    const TMainIniSettings main = readMainIniSettings(m_env.iniFileName);
    if (main.checkUpdates == 0)
        return false;
    // A server installation that names no update account keeps no update
    // database for its programs: there is nothing to update from, and the
    // program starts as it does when the update database cannot be reached.
    if (!main.mainServer.isEmpty() && readMain(QStringLiteral("UpdateUser")).trimmed().isEmpty())
        return false;
    try {
        Connect();
    } catch (const zq::db::DbError&) {
        // No update database to ask (none installed here, or its server
        // cannot be reached): there is nothing to update from.
        Disconnect();
        return false;
    } catch (const EZQError&) {
        // One the program may not read as it is (older and not upgraded
        // here, or made by a newer version).
        Disconnect();
        if (options.reportErrors)
            throw;
        return false;
    }
    try {
        const bool started = CheckUpdates(options.restartApp);
        Disconnect();
        return started;
    } catch (const EZQError&) {
        Disconnect();
        if (options.reportErrors)
            throw;
        return false;
    }
}

bool RunUpdateCheck(const UpdateCheckOptions& options, UpdateDbNameEncoder encoder) {
    TdmUpdater dmUpdater;
    dmUpdater.setDbNameEncoder(std::move(encoder));
    return dmUpdater.RunUpdateCheck(options);
}

void ShowVersionHistory(bool onlyRecent, const QString& title, UpdateDbNameEncoder encoder) {
    TdmUpdater dmUpdater;
    dmUpdater.setDbNameEncoder(std::move(encoder));
    dmUpdater.ShowVersionHistory(onlyRecent, title,
                                 updateDoneArgument(dmUpdater.Environment().arguments).value_or(QString()));
}

} // namespace zq::maindata
