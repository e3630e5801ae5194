#pragma once

// Set-up of the login tests against the private test server: databases made
// from the schema folders on the server, and the ini file the login reads.

#include "core/db/database.h"
#include "core/db/schema.h"
#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zq::test {

// A database file in the server's data folder, made from the schema folders
// (relative to the schema root) as the server's administrator.
inline zq::db::Database createServerDatabase(const TestServer& server, const QStringList& folders,
                                             const QString& file) {
    QStringList dirs;
    for (const QString& f : folders)
        dirs << zq::db::schemaRoot() + u'/' + f;
    zq::db::ConnectionParams p;
    p.database = server.connectionString(file);
    p.user = server.user;
    p.password = server.password;
    return zq::db::SchemaRunner::fromFolders(dirs).createDatabase(p);
}

// A workstation's attachment to a database file of the server: the second,
// ordinary user with the given role, as a user on another computer.
inline zq::db::Database attachAsSecondUser(const TestServer& server, const QString& file,
                                           const QString& role = QStringLiteral("ACCOUNTANT")) {
    zq::db::ConnectionParams p;
    p.database = server.connectionString(file);
    p.user = server.user2;
    p.password = server.password2;
    p.role = role;
    return zq::db::Database::attach(p);
}

// Writes the ini file at iniPath that sends the login to the server's
// central database file (UTF8, names not encoded) and points ZQ_INI at it.
// Answers the ZQ_INI value it replaced, for the tear-down to put back.
inline QByteArray useServerIni(const QString& iniPath, const TestServer& server, const QString& centralFile) {
    zq::util::TUTF8IniFile ini(iniPath);
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"),
                    QStringLiteral("%1/%2").arg(server.host).arg(server.port));
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                    server.dataDir + u'/' + centralFile);
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainCS"), QStringLiteral("UTF8"));
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), server.dataDir);
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("EncodedDbNames"), 0);
    QByteArray saved = qgetenv("ZQ_INI");
    qputenv("ZQ_INI", iniPath.toUtf8());
    return saved;
}

} // namespace zq::test
