/*
 * Drives the administrator's steps against a live test server and then logs in as the users they
 * made. The fixture gives a test its own server-side folder, a private ini reached through ZQ_INI
 * and user names with a random tag, and removes them all again in TearDown. One test calls
 * createServerInstallation and addInstallationUser directly, one feeds them input they must
 * refuse, and one runs the program as a separate process. The order matters: databases and ini
 * come first, users second, and TdmMainData is created last, because it works from what the
 * earlier steps wrote.
 */
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/installation_admin.h"
#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QDir>
#include <QProcess>
#include <QUuid>

#include <optional>

using namespace zq::test;
using namespace zq::maindata;
using zq::util::EZQError;

// The administrator's documented step on the private test server: the
// databases made there, users added with their roles, and each of them
// logging in through the main data module as the programs do.

namespace {

// Compared for equality with DbError::message(), so a change in the wording or in the table name
// shown to the user fails the test.
const QString kReaderRefusal =
    QStringLiteral("Tabeli FIRMAD andmeid ei saa muuta: kasutaja õigused lubavad neid ainult lugeda");

class InstallationAdminTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here bypasses the test body, but googletest still calls
    // TearDown, which therefore has to cope with a half-made fixture.
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        // Id128 is 32 hex digits without braces or dashes; the first ten, upper-cased, are legal
        // inside an unquoted SQL name. A tag such as 3F2A9C01BE gives the folder adm_3F2A9C01BE
        // and the user ADMB3F2A9C01BE.
        tag = QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        // A folder of its own: the demo's company files have fixed names.
        folder = server->dataDir + QStringLiteral("/adm_") + tag;
        // Made here through the local file system and later handed to the server as part of a
        // database path, so both must see the same directory under dataDir.
        ASSERT_TRUE(QDir().mkpath(folder));
        iniPath = local.file(QStringLiteral("zqini.ini"));
        m_savedIni = qgetenv("ZQ_INI");
        // TdmMainData is constructed and logged in without a path, so this variable is what leads
        // it to the test's own ini.
        qputenv("ZQ_INI", iniPath.toUtf8());
    }
    void TearDown() override {
        // The module holds dbMainData and dbFirma; it goes first so that its connections don't
        // stand in the way of dropping users and databases.
        dm.reset();
        if (!server)
            return;
        qputenv("ZQ_INI", m_savedIni);
        // Users go before the databases, since DROP USER needs an attachment to run on. When a
        // test never made the central database, the attach throws and the clean-up carries on with
        // the files.
        try {
            zq::db::Database central =
                zq::db::Database::attach(sysdba(folder + QStringLiteral("/zqkesk.fdb")));
            for (const QString& u : users) {
                // One transaction and one catch per name: a name recorded but never created on the
                // server fails alone and doesn't keep the others from being dropped.
                try {
                    zq::db::Transaction tr(central);
                    // DROP USER takes no parameter for the name, so it is pasted into the text;
                    // that holds because userName builds it from a fixed stem and hex digits.
                    zq::db::Query(tr, QStringLiteral("DROP USER %1").arg(u)).execute();
                    tr.commit();
                } catch (const zq::db::DbError&) {
                }
            }
        } catch (const zq::db::DbError&) {
        }
        for (const QString& f : QDir(folder).entryList({QStringLiteral("*.fdb")}, QDir::Files))
            try {
                // Dropping through an attachment makes the server itself give up and delete the
                // file; removeRecursively then takes whatever is left in the folder.
                zq::db::Database::attach(sysdba(folder + u'/' + f)).drop();
            } catch (const zq::db::DbError&) {
            }
        QDir(folder).removeRecursively();
    }

    // Builds a host/port:path string, for example localhost/3050:/data/adm_X/zqkesk.fdb, with the
    // server administrator's login.
    zq::db::ConnectionParams sysdba(const QString& path) const {
        zq::db::ConnectionParams p;
        p.database = QStringLiteral("%1/%2:%3").arg(server->host).arg(server->port).arg(path);
        p.user = server->user;
        p.password = server->password;
        return p;
    }
    ServerAdminAccount admin() const {
        return {QStringLiteral("%1/%2").arg(server->host).arg(server->port), server->user, server->password};
    }
    // Records the name before the user exists, so TearDown drops it even if the test stops
    // halfway.
    QString userName(const char* stem) {
        const QString name = QString::fromLatin1(stem) + tag;
        users << name;
        return name;
    }
    // A reader's write of the company's own data, as "Oma firma andmed"
    // stores it: refused with the text the user reads.
    static QString companyDataWrite(TdmMainData& dm) {
        try {
            zq::db::Transaction tr(dm.dbMainData);
            zq::db::Query q(
                tr, QStringLiteral("UPDATE FIRMAD SET TELEFON = '+372 600 0000' WHERE FIR_KOOD = 'DEMO'"));
            q.execute();
            tr.commit();
            return {};
        } catch (const zq::db::DbError& e) {
            // detail() carries the server's own words. Checking them shows that the refusal came
            // from the database's privileges, and any other error, such as a lost connection,
            // fails the test here.
            EXPECT_TRUE(
                e.detail().contains(QStringLiteral("no permission for UPDATE access to TABLE FIRMAD")))
                << e.detail().toStdString();
            return e.message();
        }
    }

    // Empty when no test server is configured; the test is then skipped and TearDown returns
    // early.
    std::optional<TestServer> server;
    QString tag, folder, iniPath;
    QStringList users;
    TempFolder local;
    std::unique_ptr<TdmMainData> dm;

private:
    QByteArray m_savedIni;
};

// The demo on the server with a company of its own beside it; the ini
// names the server's full paths; the server's administrator, an accountant
// and a reader log in, and only the reader is refused the write.
TEST_F(InstallationAdminTest, TheDemoOnAServerWithAnAccountantAndAReader) {
    NewServerInstallation spec;
    spec.admin = admin();
    spec.folder = folder;
    spec.demo = true;
    spec.companyCode = QStringLiteral("UUS");
    spec.companyName = QStringLiteral("Uus Firma OÜ");
    spec.iniFile = iniPath;
    QStringList steps;
    const ServerInstallationResult made =
        createServerInstallation(spec, [&](const QString& s) { steps << s; });
    EXPECT_EQ(made.centralDatabase, folder + QStringLiteral("/zqkesk.fdb"));
    EXPECT_TRUE(made.companyDatabases.contains(folder + QStringLiteral("/demo.fdb")))
        << made.companyDatabases.join(u' ').toStdString();
    EXPECT_TRUE(made.companyDatabases.contains(folder + QStringLiteral("/uus.fdb")));
    // Two steps are reported beyond one per company database: with demo.fdb and uus.fdb alone that
    // makes four.
    EXPECT_EQ(steps.size(), made.companyDatabases.size() + 2);
    const TMainIniSettings ini = readMainIniSettings(iniPath);
    EXPECT_EQ(ini.mainServer, spec.admin.server);
    EXPECT_EQ(ini.mainDatabase, folder + QStringLiteral("/zqkesk.fdb"));
    EXPECT_EQ(ini.dataDir, folder);
    EXPECT_EQ(ini.encodedDbNames, 0);

    const QString accountant = userName("ADMB");
    const QString reader = userName("ADML");
    // Added in lower case but logged in below in upper case, so both spellings must reach the same
    // user. The apostrophe in the password would end an SQL string literal if it weren't escaped.
    addInstallationUser(iniPath, admin(),
                        {.name = accountant.toLower(),
                         .password = QStringLiteral("Raamat'1 pidaja"),
                         .role = InstallationRole::Accountant,
                         .firstName = QStringLiteral("Pille")});
    addInstallationUser(iniPath, admin(),
                        {.name = reader,
                         .password = QStringLiteral("Lugeja2"),
                         .role = InstallationRole::Reader,
                         .companyCode = QStringLiteral("DEMO")});

    // One module object serves all the logins below, so a new Login must fully replace the
    // previous user's role and rights.
    dm = std::make_unique<TdmMainData>();
    // The server's administrator administers the installation at once.
    ASSERT_EQ(dm->Login(server->user, server->password, {}), LoginResult::Ok);
    EXPECT_TRUE(dm->Kasutaja().IS_ADMIN);
    dm->OpenFirma(QStringLiteral("UUS"), {}, {}, {});
    EXPECT_TRUE(dm->isFirmaOpen());

    // A wrong password for an existing user is reported as UnknownUser, not as a result of its
    // own.
    EXPECT_EQ(dm->Login(accountant, QStringLiteral("vale"), {}), LoginResult::UnknownUser);
    ASSERT_EQ(dm->Login(accountant, QStringLiteral("Raamat'1 pidaja"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->Kasutaja().IS_ADMIN);
    EXPECT_EQ(dm->Kasutaja().EESNIMI, QStringLiteral("Pille"));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(dm->RoleName(), QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->Flags().Lugeja);
    // An empty string means the update was committed. The same statement is refused for the reader
    // below, so the role alone makes the difference.
    EXPECT_EQ(companyDataWrite(*dm), QString());

    ASSERT_EQ(dm->Login(reader, QStringLiteral("Lugeja2"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("LUGEJA"));
    // The installation has at least DEMO and UUS; the reader was added with the company code DEMO
    // and so counts one.
    EXPECT_EQ(dm->Kasutaja().LUBATUD_FIRMASID, 1);
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(dm->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_TRUE(dm->Flags().Lugeja);
    EXPECT_EQ(companyDataWrite(*dm), kReaderRefusal);
    // In the company database, too, the role only reads.
    try {
        zq::db::Transaction tr(dm->dbFirma);
        zq::db::Query(tr, QStringLiteral("DELETE FROM SETUP_PARAMS")).execute();
        ADD_FAILURE() << "the reader deleted the company's settings";
    } catch (const zq::db::DbError& e) {
        // The text follows the operation as well as the table: "kustutada" for this DELETE, where
        // the UPDATE on FIRMAD gave "muuta".
        EXPECT_EQ(e.message(),
                  QStringLiteral("Tabeli SETUP_PARAMS andmeid ei saa kustutada: kasutaja õigused "
                                 "lubavad neid ainult lugeda"));
    }

    // The reader made an accountant: the role he logs in under changes.
    addInstallationUser(
        iniPath, admin(),
        {.name = reader, .role = InstallationRole::Accountant, .companyCode = QStringLiteral("DEMO")});
    // The second call gave no password, and the old one must still work. A fresh Login is needed
    // because the role is picked up there.
    ASSERT_EQ(dm->Login(reader, QStringLiteral("Lugeja2"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->Flags().Lugeja);
    EXPECT_EQ(companyDataWrite(*dm), QString());
}

// What the step refuses before it changes anything.
TEST_F(InstallationAdminTest, RefusesWhatWouldNotWork) {
    NewServerInstallation spec;
    spec.admin = admin();
    spec.iniFile = iniPath;
    // Rows differ in the one field at fault, so the expected fragment identifies the rule that
    // fired: "../x" comes with a name, and the row without a name has a usable code.
    const struct {
        const char* what;
        QString folder;
        QString code;
        QString name;
        const char* message;
    } cases[] = {
        {"a relative folder", QStringLiteral("data"), {}, {}, "peab olema serveri täielik tee"},
        {"a code that is no file name", folder, QStringLiteral("../x"), QStringLiteral("X"), "ei sobi"},
        {"a company without a name", folder, QStringLiteral("UUS"), {}, "nimi on andmata"},
    };
    for (const auto& c : cases) {
        spec.folder = c.folder;
        spec.companyCode = c.code;
        spec.companyName = c.name;
        try {
            createServerInstallation(spec);
            ADD_FAILURE() << c.what;
        } catch (const EZQError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.what << ": " << e.message().toStdString();
        }
    }
    // Must stay ahead of the WriteString calls below, which create the ini themselves.
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());

    // A user name that would change the statement, and an ini without a
    // server, are refused.
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"),
                                                spec.admin.server);
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                                                QStringLiteral("zqkesk.fdb"));
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), folder);
    EXPECT_THROW(
        addInstallationUser(iniPath, admin(), {.name = QStringLiteral("A"), .password = QStringLiteral("x")}),
        EZQError); // MainDatabase relative: the server would look in its own folder
    // Made absolute first, so that the refusal just tested can't account for the ones that follow.
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                                                folder + QStringLiteral("/zqkesk.fdb"));
    // The first would add a clause of its own to the user statement; the others break the rules
    // for an unquoted name: a leading digit, a hyphen, no characters at all.
    for (const char* bad : {"X PASSWORD 'y'", "1ABC", "a-b", ""})
        EXPECT_THROW(addInstallationUser(iniPath, admin(),
                                         {.name = QString::fromLatin1(bad), .password = QStringLiteral("x")}),
                     EZQError)
            << bad;
}

// An exitCode of -1 stands for a run that didn't start, timed out or crashed, so it can't be
// mistaken for the program's own 0, 1 or 2.
struct AdminRun {
    int exitCode = -1;
    QString out, err;
};

AdminRun runZqadmin(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZQ_ZQADMIN_BIN), args);
    // Waits up to ten minutes, as making databases is slow. After kill() the second wait lets the
    // process end before the QProcess object is destroyed.
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The program itself as the README runs it: an empty central database with
// one company, then an accountant; the passwords only in the environment.
TEST_F(InstallationAdminTest, TheProgramMakesAnEmptyInstallationAndAUser) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_SCHEMA_DIR"), zq::db::schemaRoot());
    // Passwords set in the developer's own shell would be inherited and let the first run succeed,
    // so both are taken out.
    env.remove(QStringLiteral("ZQ_ADMIN_PASSWORD"));
    env.remove(QStringLiteral("ZQ_USER_PASSWORD"));
    const QStringList create{QStringLiteral("create"),
                             QStringLiteral("--server"),
                             admin().server,
                             QStringLiteral("--folder"),
                             folder,
                             QStringLiteral("--empty"),
                             QStringLiteral("--company"),
                             QStringLiteral("FIRMA"),
                             QStringLiteral("--name"),
                             QStringLiteral("Firma AS"),
                             QStringLiteral("--ini"),
                             iniPath};
    // No password, no terminal: refused, nothing made.
    AdminRun r = runZqadmin(create, env);
    // Exit code 1 is a command that was understood but couldn't be carried out. The child's input
    // is a pipe from QProcess, so it can't prompt for the password.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("ZQ_ADMIN_PASSWORD"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(iniPath));
    // Exit code 2 is for arguments that make no sense, here two choices that exclude each other;
    // an unknown role further down gives the same.
    EXPECT_EQ(runZqadmin({QStringLiteral("create"), QStringLiteral("--demo"), QStringLiteral("--empty")}, env)
                  .exitCode,
              2);

    env.insert(QStringLiteral("ZQ_ADMIN_PASSWORD"), server->password);
    // The same arguments as the refused run, which also shows that the refusal left nothing behind
    // to block a second try.
    r = runZqadmin(create, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(server->password));
    const QString user = userName("ADMP");
    env.insert(QStringLiteral("ZQ_USER_PASSWORD"), QStringLiteral("Kolmas3"));
    // ZQ_ADMIN_PASSWORD is still in env, so this run has both the administrator's password and the
    // new user's.
    r = runZqadmin({QStringLiteral("user"), QStringLiteral("add"), user, QStringLiteral("--role"),
                    QStringLiteral("accountant"), QStringLiteral("--ini"), iniPath},
                   env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Kolmas3")));
    EXPECT_EQ(runZqadmin({QStringLiteral("user"), QStringLiteral("add"), user, QStringLiteral("--role"),
                          QStringLiteral("boss"), QStringLiteral("--ini"), iniPath},
                         env)
                  .exitCode,
              2);

    dm = std::make_unique<TdmMainData>();
    ASSERT_EQ(dm->Login(user, QStringLiteral("Kolmas3"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    dm->OpenFirma(QStringLiteral("FIRMA"), {}, {}, {});
    EXPECT_TRUE(dm->isFirmaOpen());
    EXPECT_EQ(dm->RoleName(), QStringLiteral("ACCOUNTANT"));
}

} // namespace
