#pragma once

// An installation on the private test server, as the login, reader and
// two-user tests need one: the demo central database and, when asked, the
// demo company made there from the schema scripts, the central database
// sending the company's users to that file on the server, Firebird users
// with passwords, their rows in KASUTAJAD and KASUTAJA_FIRMAD and their
// roles, and the zqini.ini the login reads. Everything it made goes with it.

#include "core/db/database.h"
#include "tests/support/db_fixture.h"
#include "tests/support/kept_schema_states.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace zq::test {

// One user of the installation.
struct ServerUser {
    QString name; // the Firebird user, made with the password
    QString password;
    QString firstName = QStringLiteral("Nimi");
    QString lastName; // none when empty
    int isAdmin = 0;
    // Granted in the central database when not empty.
    QString centralRole;
    // When not empty, the user's access to the demo company under this role:
    // the row of KASUTAJA_FIRMAD and, in the company database when there is
    // one, the role granted (LUGEJA to a reader).
    QString companyRole;
    int reader = 0;
    int payroll = 0; // PALGAMOODULI_KASUTUS
};

class ServerInstallation {
public:
    // prefix starts the names of the files, so that a file left behind
    // tells which tests made it.
    // earlier: the databases as that kept state's program made them, not
    // today's.
    ServerInstallation(const TestServer& on, const QString& prefix, bool withCompany,
                       const KeptSchemaStateFolder* earlier = nullptr)
        : server(on)
        , tag(QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper())
        , centralFile(QStringLiteral("%1_%2_central.fdb").arg(prefix, tag)) {
        central = earlier ? earlier->make(KeptDatabase::Central, ownerParams(centralFile))
                          : createServerDatabase(server,
                                                 {QStringLiteral("central"), QStringLiteral("demo/central")},
                                                 centralFile);
        if (!withCompany)
            return;
        companyFile = QStringLiteral("%1_%2_demo.fdb").arg(prefix, tag);
        company = earlier ? earlier->make(KeptDatabase::DemoCompany, ownerParams(companyFile))
                          : createServerDatabase(server,
                                                 {QStringLiteral("company"), QStringLiteral("demo/company")},
                                                 companyFile);
        execAsOwner(central,
                    {QStringLiteral("UPDATE FIRMAD SET FILE_NAME = :F WHERE FIR_KOOD = 'DEMO'"),
                     QStringLiteral("UPDATE SERVERS SET SERVER_HOST = :H WHERE SERVER_ID = 1")},
                    {{QStringLiteral("F"), companyFile},
                     {QStringLiteral("H"), QStringLiteral("%1/%2").arg(server.host).arg(server.port)}});
    }
    ~ServerInstallation() {
        if (m_savedIni)
            qputenv("ZQ_INI", *m_savedIni);
        for (const QString& u : m_users)
            try {
                execAsOwner(central, {QStringLiteral("DROP USER %1").arg(u)});
            } catch (...) {
            }
        for (zq::db::Database* db : {&company, &central})
            if (db->isAttached())
                db->drop();
    }
    ServerInstallation(const ServerInstallation&) = delete;
    ServerInstallation& operator=(const ServerInstallation&) = delete;

    void addUser(const ServerUser& u) {
        execAsOwner(central, {QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(u.name, u.password)});
        m_users << u.name;
        addUserRows(u);
    }
    // A user the server has already (its administrator SYSDBA): the rows and
    // rights of the installation only.
    void addUserRows(const ServerUser& u) {
        const QVariantMap params{{QStringLiteral("U"), u.name},
                                 {QStringLiteral("E"), u.firstName},
                                 {QStringLiteral("P"), u.lastName.isEmpty() ? QVariant() : u.lastName},
                                 {QStringLiteral("A"), u.isAdmin},
                                 {QStringLiteral("R"), u.companyRole},
                                 {QStringLiteral("L"), u.reader},
                                 {QStringLiteral("K"), u.payroll}};
        QStringList rows{
            QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI, IS_ADMIN) "
                           "VALUES (:U, :U, :E, :P, :A)")};
        if (!u.companyRole.isEmpty())
            rows << QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME, LUGEJA, "
                                   "PALGAMOODULI_KASUTUS) VALUES (:U, 'DEMO', :R, :L, :K)");
        if (!u.centralRole.isEmpty())
            rows << QStringLiteral("GRANT %1 TO %2").arg(u.centralRole, u.name);
        execAsOwner(central, rows, params);
        if (!u.companyRole.isEmpty() && company.isAttached())
            execAsOwner(company, {QStringLiteral("GRANT %1 TO %2")
                                      .arg(u.reader ? QStringLiteral("LUGEJA") : u.companyRole, u.name)});
    }

    // Writes the installation's zqini.ini and points ZQ_INI at it until the
    // installation goes.
    void useIni() {
        iniPath = m_local.file(QStringLiteral("zqini.ini"));
        const QByteArray saved = useServerIni(iniPath, server, centralFile);
        if (!m_savedIni)
            m_savedIni = saved;
    }

    // The owner's attachment to a database file of the installation.
    zq::db::ConnectionParams ownerParams(const QString& file) const {
        zq::db::ConnectionParams p;
        p.database = server.connectionString(file);
        p.user = server.user;
        p.password = server.password;
        return p;
    }

    const TestServer server;
    const QString tag;
    const QString centralFile;
    QString companyFile, iniPath;
    zq::db::Database central, company;

private:
    TempFolder m_local;
    QStringList m_users;
    std::optional<QByteArray> m_savedIni;
};

} // namespace zq::test
