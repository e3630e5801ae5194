#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata.h"
#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

using namespace zq::util;
using namespace zq::maindata;

namespace {

using zq::test::TempFolder;

// Sets an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const QString& value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toUtf8());
    }
    ~EnvScope() {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_saved;
    bool m_had;
};

// Templates shared by the tests of this process (named by their scripts'
// hash, so sharing is safe).
QString sharedTemplates() {
    return QDir::tempPath() + QStringLiteral("/zq-test-first-start-templates");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray iniText(const QString& dataDir, const QString& mainDatabase = QStringLiteral("zqkesk.fdb")) {
    return (QStringLiteral("[Main]\nMainServer=\nMainDatabase=") + mainDatabase +
            QStringLiteral("\nDataDir=") + dataDir + u'\n')
        .toUtf8();
}

QByteArray utf16(const QByteArray& utf8, bool mark) {
    QStringEncoder enc(QStringConverter::Utf16LE);
    QByteArray out = enc.encode(QString::fromUtf8(utf8));
    return mark ? QByteArray("\xFF\xFE") + out : out;
}

// One refused start: the set-up of the folder, and a part of the message
// that names the cause.
struct RefusedStart {
    const char* name;
    std::function<QString(const TempFolder&)> prepare; // returns the ini to start with
    const char* cause;
};

QString plainIni(const TempFolder& f, const QByteArray& bytes) {
    const QString ini = f.file(QStringLiteral("zqini.ini"));
    writeBytes(ini, bytes);
    return ini;
}

// A data folder with a company database but without the central one.
QString centralGone(const TempFolder& f, const QString& mainDatabase) {
    QDir().mkpath(f.file(QStringLiteral("data")));
    writeBytes(f.file(QStringLiteral("data/demo.fdb")), "a company database");
    return plainIni(f, iniText(f.file(QStringLiteral("data")), mainDatabase));
}

const RefusedStart kRefusedStarts[] = {
    {"CorruptIni",
     [](const TempFolder& f) { return plainIni(f, "[Main]\nMainDatabase=zqkesk.fdb\n}}garbage{{\n"); },
     "on rikutud: rida 3"},
    {"BinaryIni",
     [](const TempFolder& f) {
         return plainIni(f, QByteArray("\x7f"
                                       "ELF\x02\x01\x00\x00\x00\x03",
                                       10));
     },
     "nullbaite"},
    {"Utf16IniWithoutMark",
     [](const TempFolder& f) { return plainIni(f, utf16(iniText(f.file(QStringLiteral("data"))), false)); },
     "UTF-16"},
    {"CentralDatabaseGone", [](const TempFolder& f) { return centralGone(f, QStringLiteral("zqkesk.fdb")); },
     "Keskandmebaasi"},
    {"IniFolderMissing", [](const TempFolder& f) { return f.file(QStringLiteral("puudub/zqini.ini")); },
     "ei ole olemas"},
    {"MainDatabaseClimbsOut",
     [](const TempFolder& f) {
         return plainIni(f, iniText(f.file(QStringLiteral("data")), "../../kesk.fdb"));
     },
     "andmekaustast välja"},
    {"SchemaFolderMissing",
     [](const TempFolder& f) {
         qputenv("ZQ_SCHEMA_DIR", f.file(QStringLiteral("no-schema")).toUtf8());
         return f.file(QStringLiteral("zqini.ini"));
     },
     "skriptide kausta"},
    {"SchemaFolderEmpty",
     [](const TempFolder& f) {
         for (const char* d : {"s/central", "s/company", "s/demo/central", "s/demo/company"})
             QDir().mkpath(f.file(QString::fromLatin1(d)));
         qputenv("ZQ_SCHEMA_DIR", f.file(QStringLiteral("s")).toUtf8());
         return f.file(QStringLiteral("zqini.ini"));
     },
     "ei ole ühtki skripti"},
};

class FirstStartRefuses : public ::testing::TestWithParam<RefusedStart> {};

// Each refusal names its cause, and no demo central database (with its
// password-less DEMO user) appears.
TEST_P(FirstStartRefuses, WithTheCauseAndWithoutANewDemoDatabase) {
    const RefusedStart& c = GetParam();
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    EnvScope schema("ZQ_SCHEMA_DIR", zq::db::schemaRoot());
    const QString ini = c.prepare(folder);
    try {
        PrepareFirstStart(ini);
        ADD_FAILURE() << c.name << ": started";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.cause))) << c.name << ": " << e.what();
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("data/zqkesk.fdb")))) << c.name;
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("data"))).entryList({QStringLiteral("*.part")}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstStartRefuses, ::testing::ValuesIn(kRefusedStarts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FirstStartCauses, LongValuesAreCutInMessages) {
    TempFolder folder;
    const QString huge(5 * 1024 * 1024, u'x');
    try {
        PrepareFirstStart(centralGone(folder, huge + QStringLiteral(".fdb")));
        ADD_FAILURE() << "started";
    } catch (const EZQError& e) {
        EXPECT_LT(e.message().size(), 2000);
        EXPECT_TRUE(e.message().contains(QStringLiteral("kärbitud, kokku")))
            << e.message().left(300).toStdString();
    }
    EXPECT_EQ(quotedSettingValue(QStringLiteral("lühike")), QStringLiteral("lühike"));
}

// A database file that is read-only or that another program holds locked:
// the start names that, not "Bad login" or a bare engine message.
TEST(FirstStartCauses, ReadOnlyOrLockedCentralDatabase) {
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    EnvScope useIni("ZQ_INI", ini);
    const TDemoSetupResult made = PrepareFirstStart(ini);
    ASSERT_TRUE(made.created);
    const QString central = made.centralPath;

    QFile::setPermissions(central, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    try {
        PrepareFirstStart(ini);
        ADD_FAILURE() << "a read-only central database was accepted";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("kirjutuskaitstud"))) << e.what();
    }
    QFile::setPermissions(central, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QFile file(central);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    {
        TdmMainData dm;
        EXPECT_EQ(dm.Login(QStringLiteral("demo"), {}, {}), LoginResult::TechnicalError);
        EXPECT_TRUE(databaseOpenFailureCause(dm.lastLoginError()).contains(QStringLiteral("lukus")))
            << dm.lastLoginError().toStdString();
    }
    ::flock(file.handle(), LOCK_UN);
    TdmMainData dm;
    EXPECT_EQ(dm.Login(QStringLiteral("demo"), {}, {}), LoginResult::Ok);
}

// The ini cases that do start: a UTF-16 ini with its mark reads as text, and
// an ini the program wrote, whose first start was cut off before the central
// database was placed, is finished.
TEST(FirstStartIni, Utf16WithMarkAndAnUnfinishedFolderStart) {
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    const QString data = folder.file(QStringLiteral("andmed"));
    const QString ini = plainIni(folder, utf16(iniText(data), true));
    EXPECT_TRUE(PrepareFirstStart(ini).created);
    EXPECT_FALSE(PrepareFirstStart(ini).created);
}

// The first start gives the demo company a documents folder in the data
// folder with the sample e-invoice, so that taking in "from a file" finds
// one; a later start leaves a folder the user chose.
TEST(FirstStartIni, TheDemoCompanysDocumentsFolderHoldsTheSampleInvoice) {
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    const QString data = folder.file(QStringLiteral("andmed"));
    const QString ini = plainIni(folder, iniText(data));
    ASSERT_TRUE(PrepareFirstStart(ini).created);
    const QString firmaIni = QFileInfo(ini).absolutePath() + QStringLiteral("/DEMO ini.ini");
    const QString docs = zq::util::TUTF8IniFile(firmaIni).ReadString(QStringLiteral("PREFERENCES"),
                                                                     QStringLiteral("Firmadok_kataloog"), {});
    EXPECT_EQ(QDir::cleanPath(docs), QDir::cleanPath(data + QStringLiteral("/dokumendid/DEMO")));
    QFile sample(QDir(docs).filePath(QStringLiteral("kontoriabi_e_arve.xml")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sample.readAll().contains("<FileName>KA-2026-0315.pdf</FileName>"));
    // the samples the entry and fixed-asset imports start their file choice at
    for (const char* name : {"zq1_kanded.txt", "pv_import.txt"})
        EXPECT_TRUE(QFile::exists(QDir(docs).filePath(QLatin1String(name)))) << name;
    // and the time sheet the payroll import starts its file choice at
    EXPECT_TRUE(QFile::exists(QDir(docs).filePath(QStringLiteral("Palk/detsember_2026.csv"))));
}

// A database made from a template records its scripts like one made by
// running them, so a script added later is applied to it as an upgrade.
TEST(SchemaTemplateCopy, LaterScriptsUpgradeTheCopy) {
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", folder.file(QStringLiteral("templates")));
    const auto all =
        zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + QStringLiteral("/company")}).scripts();
    ASSERT_GE(all.size(), 2u);
    const std::vector<zq::db::SchemaScript> older(all.begin(), all.end() - 1);
    const zq::db::SchemaTemplate tmpl(QStringLiteral("company"), zq::db::SchemaRunner(older));
    zq::db::Database db = tmpl.createCopy(zq::test::embeddedParams(folder, QStringLiteral("copy.fdb")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("templates/")) + tmpl.fileName()));
    zq::db::SchemaRunner current(all);
    EXPECT_EQ(current.pendingScripts(db), QStringList{all.back().name});
    EXPECT_EQ(current.apply(db), 1);
    EXPECT_TRUE(current.pendingScripts(db).isEmpty());
    // The template is not the copy: the copy's upgrade left it as it was.
    EXPECT_NE(zq::db::SchemaTemplate(QStringLiteral("company"), current).fileName(), tmpl.fileName());
}

// --- a first start killed part-way ------------------------------------

// Kills this process (SIGKILL: no clean-up of any kind) before the step.
FirstStartStep killBefore(const QString& stepPrefix) {
    return [stepPrefix](const QString& step) {
        if (step.startsWith(stepPrefix))
            ::kill(::getpid(), SIGKILL);
    };
}

int runProgram(const QString& ini, const QString& templates) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_INI"), ini);
    env.insert(QStringLiteral("ZQ_TEMPLATE_DIR"), templates);
    env.insert(QStringLiteral("ZQ_SCHEMA_DIR"), zq::db::schemaRoot());
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZQ_KONTIVA2_BIN),
            {QStringLiteral("-BACKGROUND"), QStringLiteral("-U:DEMO"),
             QStringLiteral("-C:KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7")});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1000;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1001;
}

// At each point a first start is killed; the next start of the real program
// (command mode, user DEMO, company DEMO) succeeds, and what it left is a
// complete demo company with nothing half-made beside it.
TEST(FirstStartKilled, TheNextStartFinishesIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const QStringList points{QStringLiteral("script "), QStringLiteral("central"),
                             QStringLiteral("company demo.fdb"), QStringLiteral("placed demo.fdb"),
                             QStringLiteral("placed zqkesk.fdb")};
    TempFolder folder;
    // A private template folder: the first point kills the template's build.
    const QString templates = folder.file(QStringLiteral("templates"));
    QStringList dataDirs;
    for (int i = 0; i < points.size(); ++i) {
        const QString dir = folder.file(QStringLiteral("start%1").arg(i));
        QDir().mkpath(dir);
        const QString ini = dir + QStringLiteral("/zqini.ini");
        EXPECT_EXIT(
            {
                qputenv("ZQ_TEMPLATE_DIR", templates.toUtf8());
                qputenv("FIREBIRD_LOCK", (dir + QStringLiteral("/data/.fblock")).toUtf8());
                QDir().mkpath(dir + QStringLiteral("/data/.fblock"));
                PrepareFirstStart(ini, killBefore(points[i]));
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "")
            << points[i].toStdString();
        EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/data/zqkesk.fdb")) &&
                     !QFile::exists(dir + QStringLiteral("/data/demo.fdb")))
            << points[i].toStdString();
        EXPECT_EQ(runProgram(ini, templates), 7) << points[i].toStdString();
        dataDirs << dir + QStringLiteral("/data");
    }
    const auto companyScripts = zq::db::SchemaRunner::fromFolders(
                                    {zq::db::schemaRoot() + QStringLiteral("/company"),
                                     zq::db::schemaRoot() + QStringLiteral("/company_groupexport"),
                                     zq::db::schemaRoot() + QStringLiteral("/demo/company"),
                                     zq::db::schemaRoot() + QStringLiteral("/demo/company_groupexport")})
                                    .scripts()
                                    .size();
    for (const QString& data : dataDirs) {
        const QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, (QStringList{QStringLiteral("demo.fdb"), QStringLiteral("liising.fdb"),
                                     QStringLiteral("zqkesk.fdb")}))
            << data.toStdString();
        zq::db::Database company =
            zq::db::Database::attach(zq::db::embeddedOwnerParams(data + QStringLiteral("/demo.fdb")));
        zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
        EXPECT_EQ(zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM ZQ_SCHEMA_AJALUGU")).toInt(),
                  int(companyScripts))
            << data.toStdString();
    }
}

// A central database of the demo whose company database is gone (an older
// version's first start cut off after the central database): the next start
// makes the company again.
TEST(FirstStartKilled, DemoCompanyMissingBesideADemoCentralIsMadeAgain) {
    TempFolder folder;
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    EnvScope useIni("ZQ_INI", ini);
    const TDemoSetupResult made = PrepareFirstStart(ini);
    ASSERT_EQ(made.companyPaths.size(), 2) << "Demo OÜ and the leasing demo";
    for (const QString& path : made.companyPaths)
        ASSERT_TRUE(QFile::remove(path));
    const TDemoSetupResult again = PrepareFirstStart(ini);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.companyPaths, made.companyPaths);
    TdmMainData dm;
    ASSERT_EQ(dm.Login(QStringLiteral("demo"), {}, {}), LoginResult::Ok);
    dm.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(dm.GetFirKoguNimi(), QStringLiteral("Demo OÜ"));
}

} // namespace
