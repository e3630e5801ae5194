#include "core/maindata/demo_setup.h"

#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

zq::db::ConnectionParams ownerParams(const QString& path) {
    zq::db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

QStringList schemaFolders(const QString& database) {
    const QString root = zq::db::schemaRoot();
    return {root + u'/' + database, root + QStringLiteral("/demo/") + database};
}

// The company files FIRMAD names that do not exist yet.
QStringList missingCompanyFiles(zq::db::Database& central, const QString& dataDir) {
    zq::db::Transaction tr(central, {zq::db::Isolation::ReadCommitted, true});
    zq::db::Query q(
        tr, QStringLiteral("SELECT FIR_KOOD, FILE_NAME FROM FIRMAD WHERE SERVER_ID IS NULL OR SERVER_ID IN "
                           "(SELECT SERVER_ID FROM SERVERS WHERE SERVER_HOST = '') ORDER BY FIR_KOOD"));
    q.open();
    QStringList files;
    while (q.next()) {
        const QString name = q.value(1).toString().trimmed();
        // Only plain file names inside the data folder.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
            name.contains(QStringLiteral("..")))
            continue;
        const QString path = JoinDbPath(dataDir, name);
        if (!QFile::exists(path))
            files << path;
    }
    return files;
}

} // namespace

TDemoSetupResult EnsureDemoDatabases(const QString& dataDir, const QString& centralFileName) {
    TDemoSetupResult result;
    // An absolute name stands for itself; only a bare file name lives in the data folder.
    result.centralPath =
        QDir::isAbsolutePath(centralFileName) ? centralFileName : JoinDbPath(dataDir, centralFileName);
    if (QFile::exists(result.centralPath))
        return result;
    if (!QDir().mkpath(dataDir))
        throw EZQError(QStringLiteral("Andmekausta ei saa luua: ") + dataDir);
    zq::db::prepareEmbeddedEnvironment(dataDir);
    zq::db::Database central = zq::db::SchemaRunner::fromFolders(schemaFolders(QStringLiteral("central")))
                                   .createDatabase(ownerParams(result.centralPath));
    try {
        const QStringList files = missingCompanyFiles(central, dataDir);
        auto company = zq::db::SchemaRunner::fromFolders(schemaFolders(QStringLiteral("company")));
        for (const QString& path : files) {
            company.createDatabase(ownerParams(path)).detach();
            result.companyPaths << path;
        }
    } catch (...) {
        for (const QString& path : result.companyPaths)
            QFile::remove(path);
        try {
            central.drop();
        } catch (...) {
        }
        throw;
    }
    central.detach();
    result.created = true;
    return result;
}

TDemoSetupResult PrepareFirstStart(const QString& iniFileName) {
    TUTF8IniFile ini(iniFileName);
    const QString section = QString::fromLatin1(kMainSection);
    const TMainIniSettings settings = ReadMainIniSettings(ini);
    if (!settings.mainServer.isEmpty())
        return {};
    QString dataDir = settings.dataDir;
    if (dataDir.isEmpty()) {
        dataDir = QFileInfo(iniFileName).absolutePath() + QStringLiteral("/data");
        ini.WriteString(section, QStringLiteral("DataDir"), dataDir);
    }
    QString mainDatabase = settings.mainDatabase;
    if (mainDatabase.isEmpty()) {
        mainDatabase = QString::fromLatin1(kDefaultCentralDbName);
        ini.WriteString(section, QStringLiteral("MainDatabase"), mainDatabase);
    }
    if (!QDir::isRelativePath(mainDatabase)) {
        const QFileInfo fi(mainDatabase);
        return EnsureDemoDatabases(dataDir.isEmpty() ? fi.absolutePath() : dataDir, fi.absoluteFilePath());
    }
    return EnsureDemoDatabases(dataDir, mainDatabase);
}
