#pragma once

#include "core/maindata/demo_setup.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An installation on a Firebird server, as its administrator makes it: the
// central database and the company databases made by the server from the
// schema scripts (the server writes the files, owned by the account that
// makes them), the zqini.ini that sends the programs there, and the users:
// a Firebird user with a password, his rows in KASUTAJAD and
// KASUTAJA_FIRMAD and his role granted in the central database and in each
// company database, as the login and the company open expect them.

namespace zq::maindata {

// The server's administrator (SYSDBA, or a user who holds RDB$ADMIN): the
// account that makes the databases and the users. The password is only
// held in memory.
struct ServerAdminAccount {
    QString server; // host[/port]
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

struct NewServerInstallation {
    ServerAdminAccount admin;
    // The server's data folder as the server sees it: an absolute path.
    QString folder;
    // The demo (its central rows and every demo company they name) or an
    // empty central database.
    bool demo = false;
    // A new, empty company beside them: its code (FIR_KOOD) and name; none
    // when the code is empty.
    QString companyCode;
    QString companyName;
    QString centralFile = QString::fromLatin1(kDefaultCentralDbName);
    // Written, or its keys of the server updated: MainServer, MainDatabase
    // (the server's full path), DataDir (the folder), MainCS, EncodedDbNames.
    QString iniFile;
};

struct ServerInstallationResult {
    QString centralDatabase;      // the full path on the server
    QStringList companyDatabases; // likewise
};

// Told each step ("keskandmebaas …", "firma DEMO andmebaas …") before it.
using InstallationStep = std::function<void(const QString& step)>;

// Makes the databases, gives the administrator account a KASUTAJAD row with
// IS_ADMIN and the administrator's role in every company, so that it can log
// in to the programs at once, and writes the ini. Raises EZQError naming the
// cause; a database it made before a later step failed stays and is named.
ServerInstallationResult createServerInstallation(const NewServerInstallation& spec,
                                                  const InstallationStep& step = {});

enum class InstallationRole { Accountant, Reader, Admin };
// "accountant", "reader", "admin" (any case); nullopt for another name.
std::optional<InstallationRole> installationRoleByName(const QString& name);

struct InstallationUser {
    QString name; // the Firebird user: letters, digits, "_" and "$"
    // Needed for a user the server does not have yet; for one it has, a
    // given password replaces his password, an empty one keeps it.
    QString password;
    InstallationRole role = InstallationRole::Accountant;
    // The company the user may open; empty: every company of the
    // installation.
    QString companyCode;
    QString firstName;
    QString lastName;
};

// Adds the user to the installation that the ini names, through the
// server's administrator account: the Firebird user, his KASUTAJAD row, a
// KASUTAJA_FIRMAD row per company (an accountant under ACCOUNTANT, a reader
// with LUGEJA = 1 under LUGEJA, an administrator under REZUZO with IS_ADMIN
// and RDB$ADMIN, so that his open may upgrade the databases) and the same
// role granted in the central and in each company database; the other two
// roles are revoked there, so that a changed role is the only one he has.
// Raises EZQError naming the cause.
void addInstallationUser(const QString& iniFile, const ServerAdminAccount& admin,
                         const InstallationUser& user, const InstallationStep& step = {});

} // namespace zq::maindata
