/*
 * Tests what happens before normal work can begin: making the demo databases on a first start,
 * bringing an older database up to date script by script, and reading the ini file that says where
 * the databases are. The tests that write files work in temporary folders of their own. The path
 * of the ini file reaches the program through the environment variable ZQ_INI, which belongs to
 * the whole process, so a test that changes it puts the former value back at the end.
 */
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/maindata/demo_setup.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

// The first start points the embedded lock folder into the data folder; the
// temporary data folders of these tests disappear, so the tests keep the
// process on one lasting lock folder instead.
void keepLockFolder() {
    // A folder set from outside is kept, and so is the one set by the first test that gets here.
    // Tests that make demo databases call this before anything else.
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/zq-test-fblock");
        QDir().mkpath(dir);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    }
}

// The first start in an empty data folder makes both demo databases, and
// the demo user can work with them at once.
TEST(DemoSetup, FirstStartMakesTheDemoDatabasesFromTheScripts) {
    keepLockFolder();
    TempFolder folder;
    // The blank and the Estonian letters are there on purpose: the path has to survive every step
    // from the script runner to the database.
    const QString dataDir = folder.file(QStringLiteral("andmed ÕÄÖÜ"));
    const TDemoSetupResult r = ensureDemoDatabases(dataDir);
    ASSERT_TRUE(r.created);
    EXPECT_EQ(r.centralPath, dataDir + QStringLiteral("/zqkesk.fdb"));
    EXPECT_EQ(r.companyPaths,
              (QStringList{dataDir + QStringLiteral("/demo.fdb"), dataDir + QStringLiteral("/liising.fdb")}));
    EXPECT_TRUE(QFile::exists(r.centralPath));
    // The second call finds the databases in place and makes nothing, so it can run at every
    // start.
    EXPECT_FALSE(ensureDemoDatabases(dataDir).created);

    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    // The database name is relative and is completed with DataDir, written next.
    TUTF8IniFile(ini).WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                                  QStringLiteral("zqkesk.fdb"));
    TUTF8IniFile(ini).WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), dataDir);
    const QByteArray saved = qgetenv("ZQ_INI");
    // Has to be set before the data module is created and logs in, since this is how the new
    // databases are found.
    qputenv("ZQ_INI", ini.toUtf8());
    {
        // The inner block ends the module and its connections before the second user logs in with
        // a module of his own.
        TdmMainData m;
        ASSERT_EQ(m.Login(QStringLiteral("demo"), {}, {}), LoginResult::Ok);
        m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
        EXPECT_EQ(m.GetFirKoguNimi(), QStringLiteral("Demo OÜ"));
        EXPECT_EQ(m.settings().GetSetupParamInt(QStringLiteral("ARVE_MAKSETAHTAEG"), 0), 14);
        // The contract register is what sets the two companies apart: it is missing here and
        // present in LIIS below.
        EXPECT_FALSE(m.HasLepingIse());
    }
    {
        // The leasing demo, its own user's: Demo OÜ's rows with the contract
        // register, the memo's account lists and a lease with its pledge and
        // surety.
        TdmMainData m;
        ASSERT_EQ(m.Login(QStringLiteral("liising"), {}, {}), LoginResult::Ok);
        m.OpenFirma(QStringLiteral("LIIS"), {}, {}, {});
        EXPECT_EQ(m.GetFirKoguNimi(), QStringLiteral("Demo Liising OÜ"));
        EXPECT_TRUE(m.HasLepingIse());
        EXPECT_EQ(m.settings().GetSetupParamStr(QStringLiteral("LEPINGUJAAGID")), QStringLiteral("1280"));
        // The three counts are joined into one text, so a single comparison covers them and a
        // failure shows which one is off: two rows in VOLA_GRUPID, one in LEP_KAENDUSED and one in
        // LEPINGU_OBJEKTID.
        zq::db::Transaction tr(m.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        EXPECT_EQ(zq::db::selectValue(
                      tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM VOLA_GRUPID) || '/' || "
                                         "(SELECT COUNT(*) FROM LEP_KAENDUSED) || '/' || "
                                         "(SELECT COUNT(*) FROM LEPINGU_OBJEKTID) FROM RDB$DATABASE"))
                      .toString(),
                  QStringLiteral("2/1/1"));
    }
    qputenv("ZQ_INI", saved);
}

TEST(DemoSetup, PrepareFirstStartFillsTheIniForAnEmbeddedInstallation) {
    keepLockFolder();
    TempFolder folder;
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    // The ini file does not name a server or a database yet. The call chooses the folder "data"
    // beside the file, writes the settings into it and makes the databases there.
    const TDemoSetupResult r = PrepareFirstStart(ini);
    EXPECT_TRUE(r.created);
    const TMainIniSettings s = readMainIniSettings(ini);
    EXPECT_EQ(s.dataDir, folder.file(QStringLiteral("data")));
    EXPECT_EQ(s.mainDatabase, QStringLiteral("zqkesk.fdb"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("data/demo.fdb"))));
    // A server installation is left alone.
    TempFolder other;
    // A MainServer entry alone decides this: nothing is created, not even an empty data folder.
    const QString ini2 = other.file(QStringLiteral("zqini.ini"));
    TUTF8IniFile(ini2).WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"),
                                   QStringLiteral("db.example"));
    EXPECT_FALSE(PrepareFirstStart(ini2).created);
    EXPECT_FALSE(QDir(other.file(QStringLiteral("data"))).exists());
    // An absolute central database name is used as it stands.
    TempFolder third;
    const QString ini3 = third.file(QStringLiteral("zqini.ini"));
    const QString central = third.file(QStringLiteral("keskne/zqkesk.fdb"));
    // The test makes the folder of the central database itself; only the file in it is left to the
    // call.
    QDir().mkpath(third.file(QStringLiteral("keskne")));
    TUTF8IniFile(ini3).WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"), central);
    const TDemoSetupResult r3 = PrepareFirstStart(ini3);
    EXPECT_TRUE(r3.created);
    EXPECT_EQ(r3.centralPath, central);
    EXPECT_TRUE(QFile::exists(central));
}

// A database made by an older set of scripts gets exactly the missing ones:
// here the database is one made before the grants script and every script
// after it.
TEST(SchemaUpgrade, OlderCentralDatabaseIsBroughtUpToDate) {
    TempFolder folder;
    const QString dir = zq::db::schemaRoot() + QStringLiteral("/central");
    std::vector<zq::db::SchemaScript> all = zq::db::loadSchemaScripts(dir);
    // The scripts are split at the grants script by its name, and this relies on the list being in
    // the order in which the scripts are run.
    const auto grants = std::find_if(all.begin(), all.end(), [](const zq::db::SchemaScript& s) {
        return s.name == QLatin1String("0190_grants.sql");
    });
    // Not found would leave nothing missing, and found at the very start would leave no script to
    // make the older database from. In both cases the test would prove nothing.
    ASSERT_NE(grants, all.end());
    ASSERT_NE(grants, all.begin());
    std::vector<zq::db::SchemaScript> older(all.begin(), grants);
    QStringList missing;
    for (auto it = grants; it != all.end(); ++it)
        missing << it->name;
    zq::db::Database db =
        zq::db::SchemaRunner(older).createDatabase(embeddedParams(folder, QStringLiteral("old.fdb")));
    // The trigger comes from one of the held-back scripts, so its count goes from 0 to 1 with the
    // upgrade. Each call opens a new transaction and so sees what has been committed since.
    auto triggerCount = [&db] {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(
                   tr,
                   QStringLiteral(
                       "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'FIRMAD_BIUD_OIGUSED'"))
            .toInt();
    };
    EXPECT_EQ(triggerCount(), 0);
    zq::db::SchemaRunner current(all);
    // The names are compared in order, so a script that is skipped, repeated or misplaced fails
    // the test.
    EXPECT_EQ(current.pendingScripts(db), missing);
    EXPECT_EQ(current.apply(db), int(missing.size()));
    EXPECT_EQ(triggerCount(), 1);
    EXPECT_TRUE(current.pendingScripts(db).isEmpty());
    // With nothing pending a second run applies no script, so apply can be called on a current
    // database.
    EXPECT_EQ(current.apply(db), 0);
}

TEST(MainIni, EstonianValuesAndDefaults) {
    TempFolder folder;
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    {
        // The block ends the writing object before the file is read back.
        TUTF8IniFile f(ini);
        // The blanks around the server name are there to be trimmed off in reading.
        f.WriteString(QStringLiteral("Main"), QStringLiteral("MainServer"),
                      QStringLiteral(" server.ee/3051 "));
        f.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"),
                      QStringLiteral("/srv/Põhibaas/kesk.fdb"));
        f.WriteString(QStringLiteral("Main"), QStringLiteral("MainCS"), QStringLiteral("UTF8"));
        f.WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), QStringLiteral("/srv/Äriühingud/"));
        f.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_juurkataloog"),
                      QStringLiteral("/srv/Dokumendid"));
    }
    TMainIniSettings s = readMainIniSettings(ini);
    EXPECT_EQ(s.mainServer, QStringLiteral("server.ee/3051"));
    EXPECT_EQ(s.mainDatabase, QStringLiteral("/srv/Põhibaas/kesk.fdb"));
    EXPECT_EQ(s.dataDir, QStringLiteral("/srv/Äriühingud/"));
    EXPECT_EQ(s.mainCS, QStringLiteral("UTF8"));
    // Neither of these two keys was written, so these are the defaults: both are on until the file
    // says otherwise.
    EXPECT_EQ(s.encodedDbNames, 1);
    EXPECT_EQ(s.checkUpdates, 1);
    TUTF8IniFile(ini).WriteInteger(QStringLiteral("Main"), QStringLiteral("CheckUpdates"), 0);
    EXPECT_EQ(readMainIniSettings(ini).checkUpdates, 0);
    // DataDir keeps its closing slash, and joining must not add another. In the next check both
    // parts bring a backslash and one remains.
    EXPECT_EQ(joinDbPath(s.dataDir, QStringLiteral("demo.fdb")), QStringLiteral("/srv/Äriühingud/demo.fdb"));
    EXPECT_EQ(joinDbPath(QStringLiteral("C:\\data\\"), QStringLiteral("\\a.fdb")),
              QStringLiteral("C:\\data\\a.fdb"));

    const QByteArray saved = qgetenv("ZQ_INI");
    qputenv("ZQ_INI", ini.toUtf8());
    // ZQ_INI wins for both names; once it is removed, the file beside the program is used.
    EXPECT_EQ(GetMainIniFileName(), ini);
    EXPECT_EQ(GetIniFileName(), ini);
    qunsetenv("ZQ_INI");
    EXPECT_EQ(GetMainIniFileName(), GetProgramDir() + QStringLiteral("/zqini.ini"));
    qputenv("ZQ_INI", saved);
}

TEST(MainIni, CompanyIniNamesAcceptOnlySafeCodes) {
    const QString dir = QFileInfo(GetMainIniFileName()).absolutePath() + u'/';
    // A code of two characters is used as it is, while one of three to five is filled up with
    // blanks to five: "ABC" gives "ABC  ini.ini", and "A_B-C" is already full.
    EXPECT_EQ(GetFirmaIniFileName(QStringLiteral("AB")), dir + QStringLiteral("ABini.ini"));
    EXPECT_EQ(GetFirmaIniFileName(QStringLiteral("ABC")), dir + QStringLiteral("ABC  ini.ini"));
    EXPECT_EQ(GetFirmaIniFileName(QStringLiteral("ABCD ")), dir + QStringLiteral("ABCD ini.ini"));
    EXPECT_EQ(GetFirmaIniFileName(QStringLiteral("A_B-C")), dir + QStringLiteral("A_B-Cini.ini"));
    // Refused are path separators, dots, a blank inside the code, letters outside ASCII, more than
    // five characters and an empty code. The result is then an empty name, which a caller has to
    // take as no file.
    for (const char* bad : {"../x", "A B", "ÕUN", "ABCDEF", "", "a/b", "a\\b", "x.y"})
        EXPECT_EQ(GetFirmaIniFileName(QString::fromUtf8(bad)), QString()) << bad;
}

} // namespace
