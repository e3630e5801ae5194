/*
 * Sets up an installation on a Firebird server and adds users to it. createServerInstallation
 * checks its input, creates the central database and then the company databases, records the
 * administrator in the tables and writes the ini last. addInstallationUser starts from such an
 * ini: it attaches to the central database, sets up the server account, writes the user's rows and
 * grants his role in the central and each chosen company database. Both work from CompanyDb, a
 * FIRMAD row in brief, whose file name is joined to the data folder. The work commits in small
 * transactions, so a failure midway leaves the earlier steps done.
 */
#include "core/maindata/installation_admin.h"

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"

#include <QRegularExpression>

#include <vector>

using namespace zq::util;

namespace zq::maindata {

namespace {

// Filled by position in companies() and in createServerInstallation, so the order of the members
// matters; the latter leaves leasing out and gets false.
struct CompanyDb {
    QString code;
    QString fileName;
    bool leasing = false;
};

// The roles of the installation that the login tries, one per kind of user:
// the one granted is the one he logs in under.
QString roleName(InstallationRole role) {
    // Accountant leaves the switch for the return after it, so that a value outside the enum gets
    // a role name as well.
    switch (role) {
    case InstallationRole::Admin:
        return QStringLiteral("REZUZO");
    case InstallationRole::Reader:
        return QStringLiteral("LUGEJA");
    case InstallationRole::Accountant:
        break;
    }
    return QStringLiteral("ACCOUNTANT");
}

// grantRole walks this list to revoke whatever is not the granted role, so it must hold the same
// names as roleName: one missing here would stay with a user whose role changes.
const QStringList& installationRoles() {
    static const QStringList roles{QStringLiteral("REZUZO"), QStringLiteral("ACCOUNTANT"),
                                   QStringLiteral("LUGEJA")};
    return roles;
}

// The server reads the path on its own machine: a relative one would be
// looked for in the server's own folder, not in the data folder.
bool isAbsoluteServerPath(const QString& path) {
    // "/srv/zq", "C:\data" and "C:/data" pass; "data" and "C:data" do not, as a drive letter needs
    // a slash after its colon. Both styles pass on any client, because the path belongs to the
    // server's machine.
    static const QRegularExpression drive(QStringLiteral(R"re(^[A-Za-z]:[\\/])re"));
    return path.startsWith(u'/') || drive.match(path).hasMatch();
}

// Server "srv/3051" with path "/data/a.fdb" gives "srv/3051:/data/a.fdb". The user name is
// upper-cased as Firebird does with unquoted names, so "sysdba" also matches the comparison below;
// the password goes in untouched, since spaces and case count in it.
zq::db::ConnectionParams adminParams(const ServerAdminAccount& admin, const QString& path) {
    zq::db::ConnectionParams p;
    p.database = admin.server.trimmed() + u':' + path;
    p.user = admin.user.trimmed().toUpper();
    p.password = admin.password;
    // A user who is not SYSDBA administers the server through the role.
    if (p.user != u"SYSDBA")
        p.role = QStringLiteral("RDB$ADMIN");
    return p;
}

// One statement in a transaction of its own: a grant takes effect with its
// commit, and the next statement may rely on it.
void execCommitted(zq::db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Transaction tr(db);
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
    tr.commit();
}

// With onlyCode empty the whole table comes back in code order, otherwise just the rows with that
// code. An empty result is no error here; the caller judges it.
std::vector<CompanyDb> companies(zq::db::Database& central, const QString& onlyCode = {}) {
    zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, onlyCode.isEmpty()
                            ? QStringLiteral("SELECT FIR_KOOD, FILE_NAME, KASUTA_LIISINGUT FROM FIRMAD "
                                             "ORDER BY FIR_KOOD")
                            : QStringLiteral("SELECT FIR_KOOD, FILE_NAME, KASUTA_LIISINGUT FROM FIRMAD "
                                             "WHERE FIR_KOOD = :K"));
    if (!onlyCode.isEmpty())
        q.setParam(QStringLiteral("K"), onlyCode);
    q.open();
    std::vector<CompanyDb> out;
    // A NULL in KASUTA_LIISINGUT reads as 0 and so means false. Trimming keeps padding out of the
    // code and out of the path built from the file name.
    while (q.next())
        out.push_back(
            {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toInt() > 0});
    return out;
}

QString companyPath(const QString& folder, const CompanyDb& c) {
    // The name comes from a table row, so it is checked before it is joined to the folder; the
    // error names the company whose row has to be corrected.
    if (!isPlainFileName(c.fileName))
        throw EZQError(QStringLiteral("Firma %1 andmebaasi failinimi '%2' ei ole andmekausta failinimi")
                           .arg(c.code, c.fileName));
    return joinDbPath(folder, c.fileName);
}

// The server's row gets the host the programs reach it by (the password
// change goes to every server of the table), and a new company goes there.
int serverRow(zq::db::Database& central, const QString& host) {
    // Committed before the look-up below starts its transaction, so that a row which has just
    // received its host is found and no second one is inserted.
    execCommitted(central, QStringLiteral("UPDATE SERVERS SET SERVER_HOST = :H WHERE SERVER_HOST = ''"),
                  {{QStringLiteral("H"), host}});
    zq::db::Transaction tr(central);
    const QVariant id = zq::db::selectValue(
        tr, QStringLiteral("SELECT FIRST 1 SERVER_ID FROM SERVERS WHERE SERVER_HOST = :H ORDER BY SERVER_ID"),
        {{QStringLiteral("H"), host}});
    if (id.isValid())
        return id.toInt();
    // RDB$DATABASE has exactly one row, so the generator steps once. Generators stand outside
    // transaction control: if the insert fails, the number is used up and leaves a gap.
    const int next =
        zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(GEN_SERVERS_ID, 1) FROM RDB$DATABASE")).toInt();
    zq::db::Query q(tr, QStringLiteral("INSERT INTO SERVERS (SERVER_ID, SERVER_NIMI, SERVER_HOST) "
                                       "VALUES (:S, 'Server', :H)"));
    q.setParam(QStringLiteral("S"), next);
    q.setParam(QStringLiteral("H"), host);
    q.execute();
    tr.commit();
    return next;
}

void addCompanyRow(zq::db::Database& central, int serverId, const QString& code, const QString& name,
                   const QString& fileName) {
    // The look-ups and the insert share this transaction, which commits only after the insert, so
    // a refused code leaves the table as it was.
    zq::db::Transaction tr(central);
    if (zq::db::selectValue(tr, QStringLiteral("SELECT 1 FROM FIRMAD WHERE FIR_KOOD = :K"),
                            {{QStringLiteral("K"), code}})
            .isValid())
        throw EZQError(QStringLiteral("Firma koodiga %1 on juba olemas").arg(code));
    // The first company of a server is its base database, through which the
    // password change reaches that server.
    const bool base = !zq::db::selectValue(tr,
                                           QStringLiteral("SELECT 1 FROM FIRMAD WHERE SERVER_ID = :S AND "
                                                          "ON_ALUSBAAS > 0"),
                                           {{QStringLiteral("S"), serverId}})
                           .isValid();
    // NIMI and FIR_KOGUNIMI both take :N and so start out equal. For the first company of a server
    // ON_ALUSBAAS becomes 1; the next one finds that row and gets 0.
    zq::db::Query q(tr,
                    QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, SERVER_ID, FILE_NAME, "
                                   "ON_ALUSBAAS) VALUES (:K, :N, :N, :S, :F, :B)"));
    q.setParam(QStringLiteral("K"), code);
    q.setParam(QStringLiteral("N"), name);
    q.setParam(QStringLiteral("S"), serverId);
    q.setParam(QStringLiteral("F"), fileName);
    q.setParam(QStringLiteral("B"), base ? 1 : 0);
    q.execute();
    tr.commit();
}

// Called once the databases exist, so that the ini does not send programs to an installation that
// failed halfway. addInstallationUser later reads the server, MainDatabase and DataDir back and
// insists on absolute paths, hence centralPath and not the bare file name.
void writeServerIni(const NewServerInstallation& spec, const QString& centralPath) {
    TUTF8IniFile ini(spec.iniFile);
    const QString main = QString::fromLatin1(kMainSection);
    ini.WriteString(main, QStringLiteral("MainServer"), spec.admin.server.trimmed());
    ini.WriteString(main, QStringLiteral("MainDatabase"), centralPath);
    ini.WriteString(main, QStringLiteral("DataDir"), spec.folder);
    ini.WriteString(main, QStringLiteral("MainCS"), QStringLiteral("UTF8"));
    // No database redirector in front of this server: the names go plain.
    ini.WriteInteger(main, QStringLiteral("EncodedDbNames"), 0);
}

// The one spelling used for the rows, the SEC$USERS look-up and the grants: " mari " becomes
// "MARI". The comparisons with the administrator's name rely on the same trimming and
// upper-casing.
QString userRowName(const QString& name) {
    return name.trimmed().toUpper();
}

// The user's rows of the installation in the central database.
void writeUserRows(zq::db::Database& central, const InstallationUser& u,
                   const std::vector<CompanyDb>& firms) {
    const QString name = userRowName(u.name);
    // MATCHING lets a repeated call update the row that is there. The update covers all the listed
    // columns, so an empty first or last name puts NULL over an earlier one.
    execCommitted(
        central,
        QStringLiteral("UPDATE OR INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI, IS_ADMIN) "
                       "VALUES (:U, :C, :E, :P, :A) MATCHING (KASUTAJA)"),
        {{QStringLiteral("U"), name},
         {QStringLiteral("C"), name.left(20)},
         {QStringLiteral("E"), u.firstName.isEmpty() ? QVariant() : u.firstName},
         {QStringLiteral("P"), u.lastName.isEmpty() ? QVariant() : u.lastName},
         {QStringLiteral("A"), u.role == InstallationRole::Admin ? 1 : 0}});
    // An empty list leaves the user with his KASUTAJAD row alone. Rows for companies outside the
    // list stay as they are.
    for (const CompanyDb& c : firms)
        execCommitted(
            central,
            QStringLiteral("UPDATE OR INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, "
                           "LUGEJA) VALUES (:U, :K, :I, :R, :L) MATCHING (KASUTAJA, FIR_KOOD)"),
            {{QStringLiteral("U"), name},
             {QStringLiteral("K"), c.code},
             {QStringLiteral("I"), u.role == InstallationRole::Admin ? 1 : 0},
             {QStringLiteral("R"), roleName(u.role)},
             {QStringLiteral("L"), u.role == InstallationRole::Reader ? 1 : 0}});
}

// A user name cannot be bound in CREATE USER or GRANT: it has passed
// isPlainIdentifier and is upper case, and goes in quoted, so that a name
// that is a keyword stays a name.
QString quotedName(const QString& name) {
    return u'"' + name + u'"';
}

// The user's one role of the installation in one database.
void grantRole(zq::db::Database& db, const QString& name, InstallationRole role) {
    const QString granted = roleName(role);
    // For a Reader, REZUZO and ACCOUNTANT are revoked and LUGEJA is then granted. Each statement
    // has its own transaction, so a refused REVOKE does not take the GRANT down with it.
    for (const QString& other : installationRoles()) {
        if (other == granted)
            continue;
        try {
            execCommitted(db, QStringLiteral("REVOKE %1 FROM %2").arg(other, quotedName(name)));
        } catch (const zq::db::DbError&) {
            // not granted: nothing to take back
        }
    }
    execCommitted(db, QStringLiteral("GRANT %1 TO %2").arg(granted, quotedName(name)));
    // RDB$ADMIN is Firebird's own role and counts only in the database where it is granted, so it
    // is given wherever this method runs for an Admin.
    if (role == InstallationRole::Admin)
        execCommitted(db, QStringLiteral("GRANT RDB$ADMIN TO %1").arg(quotedName(name)));
}

// A password goes into CREATE USER and ALTER USER as a literal (it cannot
// be bound there): its quotes doubled, and no control character in it.
QString passwordLiteral(const QString& password) {
    for (QChar c : password)
        if (c.category() == QChar::Other_Control)
            throw EZQError(QStringLiteral("Parool ei tohi sisaldada juhtmärke"));
    // o'neil becomes 'o''neil', outer quotes included. replace changes its string in place, so it
    // works on a copy of the const parameter.
    return u'\'' + QString(password).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void ensureServerUser(zq::db::Database& central, const ServerAdminAccount& admin, const QString& name,
                      const InstallationUser& u) {
    if (name == admin.user.trimmed().toUpper())
        return; // the administrator himself: his password is the server's
    bool known = false;
    {
        zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
        known = zq::db::selectValue(tr, QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = :N"),
                                    {{QStringLiteral("N"), name}})
                    .isValid();
    }
    // Tested before CREATE or ALTER USER runs, so a refusal leaves the server's accounts
    // unchanged.
    if (!known && u.password.isEmpty())
        throw EZQError(QStringLiteral("Uuel kasutajal %1 peab olema parool").arg(name));
    const bool isAdmin = u.role == InstallationRole::Admin;
    // ALTER USER gets one of the two clauses, so that a user who is no longer Admin loses the
    // server's admin role. CREATE USER knows only the GRANT form, and a new account has nothing to
    // revoke, so there the clause is left out for the other roles.
    const QString adminRole =
        isAdmin ? QStringLiteral(" GRANT ADMIN ROLE") : QStringLiteral(" REVOKE ADMIN ROLE");
    if (!known)
        execCommitted(central, QStringLiteral("CREATE USER %1 PASSWORD %2%3")
                                   .arg(quotedName(name), passwordLiteral(u.password),
                                        isAdmin ? adminRole : QString()));
    else if (!u.password.isEmpty())
        execCommitted(central, QStringLiteral("ALTER USER %1 PASSWORD %2%3")
                                   .arg(quotedName(name), passwordLiteral(u.password), adminRole));
    else
        execCommitted(central, QStringLiteral("ALTER USER %1%2").arg(quotedName(name), adminRole));
}

// The step parameter is an empty std::function by default, and calling an empty one throws
// std::bad_function_call.
void tell(const InstallationStep& step, const QString& text) {
    if (step)
        step(text);
}

} // namespace

// The checks stand before the first createDatabase, as the work after it is not rolled back as a
// whole. An empty company code is valid and skips the company along with the check of its name.
// The SERVERS row comes before the company row that refers to it.
ServerInstallationResult createServerInstallation(const NewServerInstallation& spec,
                                                  const InstallationStep& step) {
    if (spec.admin.server.trimmed().isEmpty())
        throw EZQError(QStringLiteral("Server on andmata (host või host/port)"));
    if (!isAbsoluteServerPath(spec.folder))
        throw EZQError(QStringLiteral("Andmekaust '%1' peab olema serveri täielik tee").arg(spec.folder));
    if (!isPlainFileName(spec.centralFile))
        throw EZQError(QStringLiteral("Keskandmebaasi failinimi '%1' ei sobi").arg(spec.centralFile));
    const QString code = spec.companyCode.trimmed();
    if (!code.isEmpty() && !isValidFirKood(code))
        throw EZQError(
            QStringLiteral("Firma kood '%1' ei sobi (1–5 tähte, numbrit, \"_\" või \"-\")").arg(code));
    if (!code.isEmpty() && spec.companyName.trimmed().isEmpty())
        throw EZQError(QStringLiteral("Firma %1 nimi on andmata").arg(code));
    if (spec.iniFile.isEmpty())
        throw EZQError(QStringLiteral("zqini.ini asukoht on andmata"));

    const QString root = zq::db::schemaRoot() + u'/';
    ServerInstallationResult result;
    result.centralDatabase = joinDbPath(spec.folder, spec.centralFile);
    tell(step, QStringLiteral("keskandmebaas %1").arg(result.centralDatabase));
    // This connection stays open for the row work below; the company databases are detached as
    // soon as they are made.
    zq::db::Database central =
        (spec.demo ? demoSchemaRunner(QStringLiteral("central"))
                   : zq::db::SchemaRunner::fromFolders({root + QStringLiteral("central")}))
            .createDatabase(adminParams(spec.admin, result.centralDatabase));
    const int serverId = serverRow(central, spec.admin.server.trimmed());
    std::vector<CompanyDb> made;
    if (spec.demo) {
        // The list is read from the central database just created, so each company its demo rows
        // name gets a database.
        for (const CompanyDb& c : companies(central)) {
            const QString path = companyPath(spec.folder, c);
            tell(step, QStringLiteral("firma %1 andmebaas %2").arg(c.code, path));
            demoCompanyRunner(c.leasing).createDatabase(adminParams(spec.admin, path)).detach();
            result.companyDatabases << path;
            made.push_back(c);
        }
    }
    if (!code.isEmpty()) {
        // Code "ABC" gives the file "abc.fdb"; the code itself keeps its case in the row.
        const CompanyDb c{code, code.toLower() + QStringLiteral(".fdb")};
        const QString path = companyPath(spec.folder, c);
        // The row goes in before the database is made, because this call refuses a code already
        // taken, such as that of a demo company.
        addCompanyRow(central, serverId, code, spec.companyName.trimmed(), c.fileName);
        tell(step, QStringLiteral("firma %1 andmebaas %2").arg(c.code, path));
        zq::db::SchemaRunner::fromFolders({root + QStringLiteral("company")})
            .createDatabase(adminParams(spec.admin, path))
            .detach();
        result.companyDatabases << path;
        made.push_back(c);
    }
    // The account that made the databases can log in to the programs and
    // administer the installation at once; it grants the others their roles.
    InstallationUser admin;
    admin.name = spec.admin.user;
    admin.role = InstallationRole::Admin;
    admin.firstName = QStringLiteral("Administraator");
    writeUserRows(central, admin, made);
    central.detach();
    tell(step, QStringLiteral("zqini.ini %1").arg(spec.iniFile));
    writeServerIni(spec, result.centralDatabase);
    return result;
}

std::optional<InstallationRole> installationRoleByName(const QString& name) {
    // Spaces around the word do not count either, so " Admin " gives Admin. An unknown word gives
    // no default role, so a typing error cannot pass for Accountant.
    const QString n = name.trimmed().toLower();
    if (n == u"accountant")
        return InstallationRole::Accountant;
    if (n == u"reader")
        return InstallationRole::Reader;
    if (n == u"admin")
        return InstallationRole::Admin;
    return std::nullopt;
}

// The steps can be repeated with the same input after a run that broke off: for an account already
// there CREATE USER turns into ALTER USER, the rows are updated and the role is granted again.
void addInstallationUser(const QString& iniFile, const ServerAdminAccount& account,
                         const InstallationUser& user, const InstallationStep& step) {
    const TMainIniSettings ini = readMainIniSettings(iniFile);
    if (ini.mainServer.trimmed().isEmpty())
        throw EZQError(
            QStringLiteral("%1 ei nimeta serverit ([Main] MainServer): kasutajaid on ainult serveril")
                .arg(iniFile));
    if (!isAbsoluteServerPath(ini.mainDatabase) || !isAbsoluteServerPath(ini.dataDir))
        throw EZQError(
            QStringLiteral("%1: MainDatabase ja DataDir peavad olema serveri täielikud teed").arg(iniFile));
    const QString name = userRowName(user.name);
    // The upper-cased form is tested, because that is what goes unbound into the SQL text; the
    // message shows the name as it was typed.
    if (!zq::db::isPlainIdentifier(name) || name.size() > 63)
        throw EZQError(
            QStringLiteral("Kasutajanimi '%1' ei sobi (tähed, numbrid, \"_\" ja \"$\", algab tähega)")
                .arg(user.name));
    const QString code = user.companyCode.trimmed();
    if (!code.isEmpty() && !isValidFirKood(code))
        throw EZQError(QStringLiteral("Firma kood '%1' ei sobi").arg(code));
    ServerAdminAccount admin = account;
    // The ini decides the server: one carried by the account is overwritten, so that the user is
    // made where the programs connect.
    admin.server = ini.mainServer;
    zq::db::Database central = zq::db::Database::attach(adminParams(admin, ini.mainDatabase));
    const std::vector<CompanyDb> firms = companies(central, code);
    if (!code.isEmpty() && firms.empty())
        throw EZQError(QStringLiteral("Firmat koodiga %1 ei ole").arg(code));
    tell(step, QStringLiteral("kasutaja %1").arg(name));
    // Comes before the rows and grants because it refuses a new user without a password, and then
    // none of them has been written.
    ensureServerUser(central, admin, name, user);
    writeUserRows(central, user, firms);
    if (name != admin.user.trimmed().toUpper())
        grantRole(central, name, user.role);
    for (const CompanyDb& c : firms) {
        tell(step, QStringLiteral("firma %1 õigused").arg(c.code));
        // Roles belong to a single Firebird database, so the grant in the central one does not
        // reach the companies and each is attached in turn.
        zq::db::Database company = zq::db::Database::attach(adminParams(admin, companyPath(ini.dataDir, c)));
        if (name != admin.user.trimmed().toUpper())
            grantRole(company, name, user.role);
    }
}

} // namespace zq::maindata
