#pragma once

#include "core/db/database.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace zq::test {

// A fresh temporary folder per fixture; removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Creates an empty embedded UTF8 database in the folder.
zq::db::Database createEmbedded(const TempFolder& folder, const QString& name = QStringLiteral("test.fdb"));
zq::db::ConnectionParams embeddedParams(const TempFolder& folder,
                                        const QString& name = QStringLiteral("test.fdb"));

// Has the engine write the local database file without waiting for the
// disk at each commit (gfix -write async): a test's many commits of an
// upgrade need not. The file must not be open. True when that worked.
bool writeWithoutWaiting(const QString& file);

// Runs one statement in a transaction of its own and commits it: a test's
// tables and rows set up before the part under test.
void execCommitted(zq::db::Database& db, const char* sql);

// The private test server that test.sh starts, from the ZQ_TEST_FB_*
// variables; nullopt when it is not running (the test then skips).
struct TestServer {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString user2;
    QString password2;
    QString dataDir;
    // "host/port:dataDir/name"
    QString connectionString(const QString& fileName) const;
};
std::optional<TestServer> testServer();

} // namespace zq::test

namespace zq::db {
class SchemaRunner;
}

namespace zq::test {

// A database built from the schema scripts of the named folders under
// schema/ (e.g. {"company"}). The scripts run once into a template file that
// all test processes share (rebuilt when a script changes); each call copies
// the template, which is much faster than running the scripts per test.
zq::db::Database databaseFromSchema(const TempFolder& folder, const QStringList& schemaFolders,
                                    const QString& name = QStringLiteral("test.fdb"));
// The same for the scripts of a runner (a database as an earlier version
// left it: only some of the scripts).
zq::db::Database databaseFromScripts(const TempFolder& folder, const zq::db::SchemaRunner& runner,
                                     const QString& name = QStringLiteral("test.fdb"));

} // namespace zq::test
