#include "core/maindata/demo_setup.h"

#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/inifile.h"
#include "core/util/user_dialogs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zq::util;

namespace zq::maindata {

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

namespace {

QString Shown(const QString& path) {
    return quotedSettingValue(QDir::toNativeSeparators(path), 300);
}

// A company database to make: its file and whether the company leases
// (its database then has the contract register too).
struct CompanyFile {
    QString path;
    bool leasing = false;
};

// The company files FIRMAD names that do not exist yet.
std::vector<CompanyFile> missingCompanyFiles(zq::db::Database& central, const QString& dataDir) {
    zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral(
                "SELECT FIR_KOOD, FILE_NAME, KASUTA_LIISINGUT FROM FIRMAD WHERE SERVER_ID IS NULL OR "
                "SERVER_ID IN (SELECT SERVER_ID FROM SERVERS WHERE SERVER_HOST = '') ORDER BY FIR_KOOD"));
    q.open();
    std::vector<CompanyFile> files;
    while (q.next()) {
        const QString name = q.value(1).toString().trimmed();
        // Only plain file names inside the data folder.
        if (!isPlainFileName(name))
            continue;
        const QString path = joinDbPath(dataDir, name);
        if (!QFile::exists(path))
            files.push_back({path, q.value(2).toInt() > 0});
    }
    return files;
}

} // namespace

zq::db::SchemaRunner demoCompanyRunner(bool leasing) {
    const QString root = zq::db::schemaRoot() + u'/';
    demoSchemaRunner(QStringLiteral("company")); // the base folder must hold scripts
    if (!leasing) {
        // The demo company reports to a group abroad: it has the settings
        // of the group export and their demo rows.
        return zq::db::SchemaRunner::fromFolders(
            {root + QStringLiteral("company"), root + QStringLiteral("company_groupexport"),
             root + QStringLiteral("demo/company"), root + QStringLiteral("demo/company_groupexport")});
    }
    return zq::db::SchemaRunner::fromFolders(
        {root + QStringLiteral("company"), root + QStringLiteral("company_leasing"),
         root + QStringLiteral("demo/company"), root + QStringLiteral("demo/company_leasing")});
}

namespace {

// A template of the first start with the number of its scripts.
struct DemoTemplate {
    DemoTemplate(const QString& kind, zq::db::SchemaRunner runner)
        : scripts(int(runner.scripts().size()))
        , tmpl(kind, std::move(runner)) {}
    // The scripts its first copy runs: none when a template file is at
    // hand, else all of them, into the template that ensure builds.
    int toRun() const { return tmpl.existing().isEmpty() ? scripts : 0; }
    int scripts;
    zq::db::SchemaTemplate tmpl;
};

// The templates of the two kinds of demo company, made when first needed.
class CompanyTemplates {
public:
    const DemoTemplate& of(bool leasing) {
        std::unique_ptr<DemoTemplate>& t = leasing ? m_leasing : m_plain;
        if (!t)
            t = std::make_unique<DemoTemplate>(QStringLiteral("company"), demoCompanyRunner(leasing));
        return *t;
    }

private:
    std::unique_ptr<DemoTemplate> m_plain, m_leasing;
};

// The progress display of making databases. A copy of a template takes
// milliseconds and shows nothing; running the scripts takes many seconds
// (a program started where the build's templates are not beside it), so the
// display opens with the first script and counts the scripts of every
// database still to be run that way. A log line for each such database
// tells an unattended start (command mode) what it waits for.
class FirstStartProgress {
public:
    FirstStartProgress(QString caption, int scripts)
        : m_caption(std::move(caption))
        , m_scripts(scripts) {}

    // Before script `done` of `total` is run into the database `file`.
    void script(const QString& file, int done, int total, const QString& name) {
        // "Katkesta" stops between scripts; the half-made database is
        // dropped and the next start makes it again.
        if (!m_progress.next(m_caption, std::max(m_scripts, total)))
            throw EZQError(QStringLiteral("Andmebaaside loomine katkestati enne skripti %1 (%2): programmi "
                                          "järgmine käivitus loob andmebaasid uuesti")
                               .arg(name, file));
        if (file != m_file) {
            m_file = file;
            qInfo().noquote() << QStringLiteral("%1 %2: mall puudub, käivitatakse %3 skripti")
                                     .arg(m_caption, file)
                                     .arg(total);
        }
        getUserDialogs().ProgressText(
            QStringLiteral("%1\n%2: skript %3 (%4/%5)").arg(m_caption, file, name).arg(done + 1).arg(total));
    }

private:
    QString m_caption;
    int m_scripts;
    QString m_file;
    TStepProgressScope m_progress;
};

QString firstStartCaption() {
    return QStringLiteral("Andmebaaside loomine esimesel käivitusel …");
}

// Databases of the folder, other than the half-made ones of a first start.
QStringList databasesIn(const QString& folder) {
    QStringList out;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.fdb"), QStringLiteral("*.FDB")},
                                                     QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        out << QDir::cleanPath(QDir(folder).absoluteFilePath(n));
    return out;
}

void removePartFiles(const QString& folder) {
    QDir dir(folder);
    for (const QString& n :
         dir.entryList({QStringLiteral("*") + QLatin1String(kPartSuffix)}, QDir::Files | QDir::Hidden))
        dir.remove(n);
}

// A copy of the template under "<path>.part", renamed to `path` once `fill`
// is done with it.
void placeDatabase(const zq::db::SchemaTemplate& tmpl, const QString& path, const FirstStartStep& step,
                   FirstStartProgress& shown, const std::function<void(zq::db::Database&)>& fill = {}) {
    const QString part = path + QLatin1String(kPartSuffix);
    QFile::remove(part);
    const QString file = QFileInfo(path).fileName();
    auto progress = [&step, &shown, &file](int done, int total, const QString& name) {
        if (step)
            step(QStringLiteral("script ") + name);
        shown.script(file, done, total, name);
    };
    {
        zq::db::Database db = tmpl.createCopy(zq::db::embeddedOwnerParams(part), progress);
        if (fill)
            fill(db);
        db.detach();
    }
    if (step)
        step(QStringLiteral("placed ") + QFileInfo(path).fileName());
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw EZQError(QStringLiteral("Andmebaasi '%1' ei saa paigale panna (faili ei saa ümber nimetada)")
                           .arg(Shown(path)));
    }
}

bool isDemoCentral(zq::db::Database& central, const zq::db::SchemaRunner& runner) {
    const QStringList applied = zq::db::SchemaRunner(runner.scripts()).appliedScripts(central);
    const auto demo = zq::db::loadSchemaScripts(zq::db::schemaRoot() + QStringLiteral("/demo/central"));
    return !demo.empty() && std::all_of(demo.begin(), demo.end(), [&](const zq::db::SchemaScript& s) {
        return applied.contains(s.name);
    });
}

// The company databases of a demo central database that are missing, made
// as a first start makes them.
QStringList makeMissingDemoCompanies(const QString& centralPath, const QString& dataDir,
                                     const FirstStartStep& step, const QString& caption) {
    std::vector<CompanyFile> files;
    {
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        if (!isDemoCentral(central, demoSchemaRunner(QStringLiteral("central"))))
            return {};
        files = missingCompanyFiles(central, dataDir);
    }
    CompanyTemplates templates;
    int scripts = 0;
    for (const bool leasing : {false, true})
        if (std::any_of(files.begin(), files.end(),
                        [&](const CompanyFile& f) { return f.leasing == leasing; }))
            scripts += templates.of(leasing).toRun();
    FirstStartProgress progress(caption, scripts);
    QStringList made;
    for (const CompanyFile& f : files) {
        if (step)
            step(QStringLiteral("company ") + QFileInfo(f.path).fileName());
        placeDatabase(templates.of(f.leasing).tmpl, f.path, step, progress);
        made << f.path;
    }
    return made;
}

// A central database of the demo whose company databases are all gone (a
// first start of an older version that was cut off): they are made again.
QStringList restoreDemoCompanies(const QString& centralPath, const QString& dataDir,
                                 const FirstStartStep& step) {
    QStringList others = databasesIn(dataDir) + databasesIn(QFileInfo(centralPath).absolutePath());
    others.removeAll(QDir::cleanPath(QFileInfo(centralPath).absoluteFilePath()));
    if (!others.isEmpty())
        return {};
    return makeMissingDemoCompanies(centralPath, dataDir, step, firstStartCaption());
}

// The demo is made only for a new data folder: one without databases. The
// marker then says that a first start is under way there.
void beginFirstStart(const QString& marker, const QString& centralPath, const QString& dataDir,
                     const QString& centralDir) {
    QStringList present = databasesIn(dataDir) + databasesIn(centralDir);
    present.removeDuplicates();
    if (!present.isEmpty())
        throw EZQError(
            QStringLiteral("Keskandmebaasi '%1' ei ole, kuigi andmekaustas on andmebaase (%2). Uut "
                           "demoandmebaasi ei looda: taasta keskandmebaas varukoopiast või kontrolli "
                           "zqini.ini sätteid MainDatabase ja DataDir")
                .arg(Shown(centralPath), Shown(QFileInfo(present.front()).fileName())));
    QFile m(marker);
    if (!m.open(QIODevice::WriteOnly) || m.write("first start\n") < 0)
        throw EZQError(
            QStringLiteral("Andmekausta '%1' ei saa kirjutada: %2").arg(Shown(dataDir), m.errorString()));
}

} // namespace

zq::db::SchemaRunner demoSchemaRunner(const QString& database) {
    const QString root = zq::db::schemaRoot();
    const QString base = root + u'/' + database;
    auto runner = zq::db::SchemaRunner::fromFolders({base, root + QStringLiteral("/demo/") + database});
    if (zq::db::loadSchemaScripts(base).empty())
        throw EZQError(QStringLiteral("Andmebaasi skriptide kaustas '%1' ei ole ühtki skripti (*.sql); "
                                      "andmebaasi ei saa luua (ZQ_SCHEMA_DIR)")
                           .arg(Shown(base)));
    return runner;
}

QString quotedSettingValue(const QString& value, int limit) {
    if (value.size() <= limit)
        return value;
    return value.left(limit) + QStringLiteral("… [kärbitud, kokku %1 märki]").arg(value.size());
}

QString databaseOpenFailureCause(const QString& engineText) {
    if (engineText.contains(QLatin1String("\"lock\" operation")) ||
        engineText.contains(QLatin1String("already opened")))
        return QStringLiteral("andmebaasi fail on lukus: teine programm (või Firebirdi server) hoiab seda "
                              "avatuna; sulge see ja proovi uuesti");
    if (engineText.contains(QLatin1String("no permission for read-write access")) ||
        engineText.contains(QLatin1String("read-only")))
        return QStringLiteral("andmebaasi fail on kirjutuskaitstud: programm peab saama sinna kirjutada");
    return {};
}

// The message with the cause the engine's text names (a locked or read-only
// database file) in front; the engine's text is searched in `message` too.
QString withDatabaseOpenFailureCause(const QString& message, const QString& engineText) {
    QString cause = databaseOpenFailureCause(engineText);
    if (cause.isEmpty())
        cause = databaseOpenFailureCause(message);
    if (cause.isEmpty())
        return message;
    return QStringLiteral("Andmebaasi ei saa avada: ") + cause + QStringLiteral("\n") + message +
           (engineText.isEmpty() ? QString() : QStringLiteral("\n") + engineText.section(u'\n', 0, 0));
}

QString shownFailureText(const QString& message, const QString& engineText) {
    const QString text = message.isEmpty() ? zq::util::unexpectedErrorText() : message;
    return quotedSettingValue(withDatabaseOpenFailureCause(text, engineText), kShownFailureLimit);
}

TDemoSetupResult ensureDemoDatabases(const QString& dataDir, const QString& centralFileName,
                                     const FirstStartStep& step) {
    TDemoSetupResult result;
    // An absolute name stands for itself; only a bare file name lives in the data folder.
    result.centralPath =
        QDir::isAbsolutePath(centralFileName) ? centralFileName : joinDbPath(dataDir, centralFileName);
    const QString centralDir = QFileInfo(result.centralPath).absolutePath();
    const QString marker = QDir(dataDir).filePath(QString::fromLatin1(kFirstStartMarker));
    if (QFile::exists(result.centralPath) && !QFile::exists(marker)) {
        zq::db::prepareEmbeddedEnvironment(dataDir);
        result.companyPaths = restoreDemoCompanies(result.centralPath, dataDir, step);
        return result;
    }
    // The scripts first: without them nothing is made, not even the folder.
    const DemoTemplate centralTemplate(QStringLiteral("central"),
                                       demoSchemaRunner(QStringLiteral("central")));
    CompanyTemplates companyTemplates;
    companyTemplates.of(false);
    if (!QDir().mkpath(dataDir) || !QDir().mkpath(centralDir))
        throw EZQError(QStringLiteral("Andmekausta ei saa luua: ") + Shown(dataDir));
    zq::db::prepareEmbeddedEnvironment(dataDir);
    // Two programs started at once on a new folder: the second waits and
    // finds the work done.
    QLockFile lock(QDir(dataDir).filePath(QStringLiteral(".zq-first-start.lock")));
    lock.setStaleLockTime(10 * 60 * 1000);
    if (!lock.tryLock(10 * 60 * 1000))
        throw EZQError(QStringLiteral("Andmekaust '%1' on lukus: teine programm loob seal andmebaase")
                           .arg(Shown(dataDir)));
    const bool resumed = QFile::exists(marker);
    if (QFile::exists(result.centralPath)) {
        // Cut off after the central database was placed: all was done.
        QFile::remove(marker);
        return result;
    }
    if (!resumed)
        beginFirstStart(marker, result.centralPath, dataDir, centralDir);
    removePartFiles(dataDir);
    removePartFiles(centralDir);

    // The demo central database names a company of each kind.
    FirstStartProgress progress(firstStartCaption(), centralTemplate.toRun() +
                                                         companyTemplates.of(false).toRun() +
                                                         companyTemplates.of(true).toRun());
    if (step)
        step(QStringLiteral("central"));
    placeDatabase(centralTemplate.tmpl, result.centralPath, step, progress, [&](zq::db::Database& central) {
        // Companies go into place before the central database that names them.
        for (const CompanyFile& f : missingCompanyFiles(central, dataDir)) {
            if (step)
                step(QStringLiteral("company ") + QFileInfo(f.path).fileName());
            placeDatabase(companyTemplates.of(f.leasing).tmpl, f.path, step, progress);
            result.companyPaths << f.path;
        }
    });
    QFile::remove(marker);
    result.created = true;
    return result;
}

namespace {

QString iniFolderProblem(const QString& iniFileName) {
    const QFileInfo fi(iniFileName);
    const QFileInfo folder(fi.absolutePath());
    const bool fromEnv = !qEnvironmentVariable("ZQ_INI").isEmpty();
    if (!folder.isDir())
        return QStringLiteral("Seadistusfaili '%1' kausta '%2' ei ole olemas%3")
            .arg(Shown(iniFileName), Shown(folder.filePath()),
                 fromEnv ? QStringLiteral(" (ZQ_INI); loo kaust või paranda ZQ_INI") : QString());
    if (!fi.exists() && !folder.isWritable())
        return QStringLiteral("Seadistusfaili '%1' ei saa luua: kausta '%2' ei saa kirjutada")
            .arg(Shown(iniFileName), Shown(folder.filePath()));
    return {};
}

// A relative MainDatabase lives in the data folder; "../" would put the
// central database anywhere.
bool climbsOut(const QString& relativeName) {
    const QStringList parts = QString(relativeName).replace(u'\\', u'/').split(u'/');
    return parts.contains(QStringLiteral(".."));
}

void writeMain(TUTF8IniFile& ini, const QString& key, const QString& value) {
    try {
        ini.WriteString(QString::fromLatin1(kMainSection), key, value);
    } catch (const EZQError& e) {
        throw EZQError(QStringLiteral("Seadistusfaili '%1' ei saa kirjutada (säte %2): %3")
                           .arg(Shown(ini.FileName()), key, e.message()));
    }
}

void requireWritableDatabase(const QString& path) {
    const QFileInfo fi(path);
    const bool anyWriteBit =
        fi.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!fi.isWritable() || !anyWriteBit)
        throw EZQError(QStringLiteral("Andmebaasi fail '%1' on kirjutuskaitstud: programm peab saama sinna "
                                      "kirjutada (muuda faili õigusi)")
                           .arg(Shown(path)));
}

// The demo company's documents folder in the data folder, named in its
// company ini beside the program's, with the sample files a user takes in
// from there (the received e-invoice with its PDF inside, the entries and
// fixed assets to import, the time sheet of December). A folder the
// company ini names already is left as it is.
void placeDemoDocuments(const QString& iniFileName, const QString& dataDir) {
    const QString demo = QStringLiteral("DEMO");
    const QString firmaIni =
        QFileInfo(iniFileName).absolutePath() + u'/' + QFileInfo(GetFirmaIniFileName(demo)).fileName();
    TUTF8IniFile ini(firmaIni);
    const QString section = QString::fromLatin1(kPreferencesSection);
    if (!ini.ReadString(section, QStringLiteral("Firmadok_kataloog"), {}).trimmed().isEmpty())
        return;
    const QString folder = QDir(dataDir).absoluteFilePath(QStringLiteral("dokumendid/") + demo);
    if (!QDir().mkpath(folder))
        throw EZQError(QStringLiteral("Demofirma dokumentide kausta ei saa luua: ") + Shown(folder));
    for (const QString& name :
         {QStringLiteral("kontoriabi_e_arve.xml"), QStringLiteral("zq1_kanded.txt"),
          QStringLiteral("pv_import.txt"), QStringLiteral("pangavaljavote_2027_01.xml")}) {
        const QString from = zq::db::schemaRoot() + QStringLiteral("/demo/samples/") + name;
        const QString to = QDir(folder).filePath(name);
        if (QFile::exists(from) && !QFile::exists(to) && !QFile::copy(from, to))
            throw EZQError(QStringLiteral("Demofaili ei saa kopeerida: ") + Shown(to));
    }
    // The payroll import's file choice starts in the documents' "Palk" folder.
    const QString palk = QDir(folder).absoluteFilePath(QStringLiteral("Palk"));
    const QString sheet =
        zq::db::schemaRoot() + QStringLiteral("/demo/company/tooyhikute_import/detsember_2026.csv");
    if (QFile::exists(sheet)) {
        const QString to = QDir(palk).filePath(QStringLiteral("detsember_2026.csv"));
        if (!QDir().mkpath(palk) || (!QFile::exists(to) && !QFile::copy(sheet, to)))
            throw EZQError(QStringLiteral("Demofaili ei saa kopeerida: ") + Shown(to));
    }
    ini.WriteString(section, QStringLiteral("Firmadok_kataloog"), folder);
}

// The build signs the demo's statement import plug-in with a key of its own
// build tree and puts the key's public half beside the programs: a new demo
// installation pins it, so that the plug-in it ships can be loaded. An ini
// that pins a key already keeps its own.
void pinBuildPublisherKey(TUTF8IniFile& ini) {
    const QString name = QStringLiteral("zq_publisher.pem");
    if (!QFileInfo::exists(QDir(GetProgramDir()).filePath(name)) ||
        !ini.ReadString(QString::fromLatin1(kMainSection), QStringLiteral("UpdatePublicKey"), {})
             .trimmed()
             .isEmpty())
        return;
    writeMain(ini, QStringLiteral("UpdatePublicKey"), name);
}

} // namespace

TDemoSetupResult PrepareFirstStart(const QString& iniFileName, const FirstStartStep& step) {
    if (const QString problem = iniFolderProblem(iniFileName); !problem.isEmpty())
        throw EZQError(problem);
    if (const QString problem = mainIniFileProblem(iniFileName); !problem.isEmpty())
        throw EZQError(problem);
    // The settings from one reading of the file; what is written goes to it.
    const TMainIniSettings settings = readMainIniSettings(iniFileName);
    TUTF8IniFile ini(iniFileName);
    if (!settings.mainServer.isEmpty())
        return {};
    QString dataDir = settings.dataDir;
    if (dataDir.isEmpty()) {
        dataDir = QFileInfo(iniFileName).absolutePath() + QStringLiteral("/data");
        writeMain(ini, QStringLiteral("DataDir"), dataDir);
    }
    QString mainDatabase = settings.mainDatabase;
    if (mainDatabase.isEmpty()) {
        mainDatabase = QString::fromLatin1(kDefaultCentralDbName);
        writeMain(ini, QStringLiteral("MainDatabase"), mainDatabase);
        // The demo user keeps the demo's administrator-only registers.
        if (settings.adminUserCode.isEmpty())
            writeMain(ini, QStringLiteral("AdminUserCode"), QStringLiteral("DEMO"));
    }
    TDemoSetupResult result;
    if (!QDir::isRelativePath(mainDatabase)) {
        const QFileInfo fi(mainDatabase);
        result =
            ensureDemoDatabases(dataDir.isEmpty() ? fi.absolutePath() : dataDir, fi.absoluteFilePath(), step);
    } else {
        if (climbsOut(mainDatabase))
            throw EZQError(QStringLiteral("Säte MainDatabase '%1' viitab andmekaustast välja ('..' ei ole "
                                          "lubatud); anna faili nimi andmekaustas või täielik tee")
                               .arg(Shown(mainDatabase)));
        result = ensureDemoDatabases(dataDir, mainDatabase, step);
    }
    requireWritableDatabase(result.centralPath);
    if (result.created) {
        pinBuildPublisherKey(ini);
        placeDemoDocuments(iniFileName,
                           dataDir.isEmpty() ? QFileInfo(result.centralPath).absolutePath() : dataDir);
    }
    return result;
}

QStringList makeDemoCompaniesAddedByUpgrade(const QString& centralPath, const QString& dataDir) {
    if (zq::db::isRemoteConnectionString(centralPath) || dataDir.isEmpty())
        return {};
    return makeMissingDemoCompanies(centralPath, dataDir, {},
                                    QStringLiteral("Demofirmade andmebaaside loomine …"));
}

} // namespace zq::maindata
