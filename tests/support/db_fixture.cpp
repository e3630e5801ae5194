/*
 * Gives tests their databases, either empty or copied from a ready template, and reads the test
 * server's settings from the environment. databaseFromSchema turns folder names into a script
 * runner for databaseFromScripts, which finds or builds the template under a lock file, copies it
 * into the test's folder and attaches the copy. The TempFolder must outlive the database, because
 * its destructor removes the folder with the file.
 */
#include "tests/support/db_fixture.h"

#include <QProcess>

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QUuid>

namespace zq::test {

TempFolder::TempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/zqtest-XXXXXX")) {}

zq::db::ConnectionParams embeddedParams(const TempFolder& folder, const QString& name) {
    return zq::db::embeddedOwnerParams(folder.file(name));
}

zq::db::Database createEmbedded(const TempFolder& folder, const QString& name) {
    return zq::db::Database::create(embeddedParams(folder, name));
}

// If execute() throws, the commit is never reached and the exception goes to the test.
void execCommitted(zq::db::Database& db, const char* sql) {
    zq::db::Transaction tr(db);
    zq::db::Query(tr, QString::fromUtf8(sql)).execute();
    tr.commit();
}

QString TestServer::connectionString(const QString& fileName) const {
    // The last arg() fills %3 and %4 in one pass, so a "%4" inside dataDir stays as it is.
    return QStringLiteral("%1/%2:%3/%4").arg(host).arg(port).arg(dataDir, fileName);
}

std::optional<TestServer> testServer() {
    // The port variable alone decides whether there is a server; other unset variables leave empty
    // strings, except the host.
    if (!qEnvironmentVariableIsSet("ZQ_TEST_FB_PORT"))
        return std::nullopt;
    TestServer s;
    s.host = qEnvironmentVariable("ZQ_TEST_FB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("ZQ_TEST_FB_PORT");
    s.user = qEnvironmentVariable("ZQ_TEST_FB_USER");
    s.password = qEnvironmentVariable("ZQ_TEST_FB_PASSWORD");
    s.user2 = qEnvironmentVariable("ZQ_TEST_FB_USER2");
    s.password2 = qEnvironmentVariable("ZQ_TEST_FB_PASSWORD2");
    s.dataDir = qEnvironmentVariable("ZQ_TEST_FB_DATADIR");
    return s;
}

} // namespace zq::test

#include "core/db/schema.h"
#include "core/util/error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>

namespace zq::test {

zq::db::Database databaseFromSchema(const TempFolder& folder, const QStringList& schemaFolders,
                                    const QString& name) {
    QStringList dirs;
    for (const QString& f : schemaFolders)
        dirs << zq::db::schemaRoot() + u'/' + f;
    return databaseFromScripts(folder, zq::db::SchemaRunner::fromFolders(dirs), name);
}

zq::db::Database databaseFromScripts(const TempFolder& folder, const zq::db::SchemaRunner& runner,
                                     const QString& name) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Templates of a runner from before the history table's read right or
    // its trigger for the stamp's quick mark are not used.
    hash.addData(QByteArrayView("history readable, its trigger"));
    // Names, texts and their order all enter the hash, so a changed script leads to another
    // template file name.
    for (const auto& s : runner.scripts()) {
        hash.addData(s.name.toUtf8());
        hash.addData(s.text.toUtf8());
    }
    const QString cacheDir =
        qEnvironmentVariable("ZQ_TEST_TEMPLATE_DIR", QDir::tempPath() + QStringLiteral("/zq-templates"));
    QDir().mkpath(cacheDir);
    const QString tmpl =
        cacheDir + u'/' + QString::fromLatin1(hash.result().toHex().left(20)) + QStringLiteral(".fdb");
    {
        QLockFile lock(tmpl + QStringLiteral(".lock"));
        lock.setStaleLockTime(120000);
        lock.lock();
        // Checked under the lock: a process that waited here finds the finished template and skips
        // the build.
        if (!QFile::exists(tmpl)) {
            const QString building = tmpl + QStringLiteral(".building");
            QFile::remove(building);
            // Built under another name and renamed after detaching, so an interrupted build never
            // passes for a template.
            runner.createDatabase(zq::db::embeddedOwnerParams(building)).detach();
            QFile::rename(building, tmpl);
        }
    }
    const QString target = folder.file(name);
    if (!QFile::copy(tmpl, target))
        throw zq::util::EZQError(QStringLiteral("Cannot copy the template database to ") + target);
    // QFile::copy carries over the template's permissions; the test needs to write its copy.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return zq::db::Database::attach(embeddedParams(folder, name));
}

bool writeWithoutWaiting(const QString& file) {
    // A gfix that cannot be started gives a negative result, hence false.
    return QProcess::execute(QStringLiteral("gfix"),
                             {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-write"),
                              QStringLiteral("async"), file}) == 0;
}

} // namespace zq::test
