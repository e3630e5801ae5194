#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/log_capture.h"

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
    for (const char* name : {"zq1_kanded.txt", "pv_import.txt", "pangavaljavote_2027_01.xml"})
        EXPECT_TRUE(QFile::exists(QDir(docs).filePath(QLatin1String(name)))) << name;
    // and the time sheet the payroll import starts its file choice at
    EXPECT_TRUE(QFile::exists(QDir(docs).filePath(QStringLiteral("Palk/detsember_2026.csv"))));
}

// The build puts the public half of its publisher key beside the programs
// (it signed the demo's statement plug-in with it): a new demo installation
// pins it, an ini that pins a key keeps its own.
TEST(FirstStartIni, ANewDemoPinsThePublisherKeyBesideTheProgram) {
    const QString beside = QDir(GetProgramDir()).filePath(QStringLiteral("zq_publisher.pem"));
    if (QFile::exists(beside))
        GTEST_SKIP() << "a publisher key lies beside the test program already";
    struct Remove {
        QString file;
        ~Remove() { QFile::remove(file); }
    } remove{beside};
    QFile key(beside);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----\n");
    key.close();
    EnvScope templates("ZQ_TEMPLATE_DIR", sharedTemplates());
    const auto pinned = [](const QString& ini) {
        return zq::util::TUTF8IniFile(ini).ReadString(QStringLiteral("Main"),
                                                      QStringLiteral("UpdatePublicKey"), {});
    };
    TempFolder fresh;
    const QString ini = plainIni(fresh, iniText(fresh.file(QStringLiteral("andmed"))));
    ASSERT_TRUE(PrepareFirstStart(ini).created);
    EXPECT_EQ(pinned(ini), QStringLiteral("zq_publisher.pem"));

    TempFolder own;
    const QString ownIni = plainIni(own, iniText(own.file(QStringLiteral("andmed"))));
    zq::util::TUTF8IniFile(ownIni).WriteString(QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
                                               QStringLiteral("publisher.pem"));
    ASSERT_TRUE(PrepareFirstStart(ownIni).created);
    EXPECT_EQ(pinned(ownIni), QStringLiteral("publisher.pem"));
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

// --- a first start that has to run its scripts -------------------------

// A schema in the layout of the real one with a few scripts each, so that a
// first start that runs them (no template at hand) takes milliseconds: FIRMAD
// names a demo company and a leasing one, as the demo's rows do.
QString tinySchema(const TempFolder& f) {
    const QString root = f.file(QStringLiteral("schema"));
    const std::pair<const char*, const char*> scripts[] = {
        {"central/0100_tiny_central.sql",
         "CREATE TABLE SERVERS (SERVER_ID INTEGER NOT NULL PRIMARY KEY, SERVER_HOST VARCHAR(60));\n"
         "CREATE TABLE FIRMAD (FIR_KOOD VARCHAR(10) NOT NULL PRIMARY KEY, FILE_NAME VARCHAR(100),\n"
         "  KASUTA_LIISINGUT SMALLINT, SERVER_ID INTEGER);\n"},
        {"demo/central/0200_tiny_demo.sql",
         "INSERT INTO FIRMAD VALUES ('DEMO', 'demo.fdb', 0, NULL);\n"
         "INSERT INTO FIRMAD VALUES ('LIISING', 'liising.fdb', 1, NULL);\n"},
        {"company/0100_tiny_company.sql", "CREATE TABLE KANDED (ID INTEGER);\n"},
        {"company_leasing/0300_tiny_leasing.sql", "CREATE TABLE LEPINGUD (ID INTEGER);\n"},
    };
    for (const char* folder :
         {"company_groupexport", "demo/company", "demo/company_groupexport", "demo/company_leasing"})
        QDir().mkpath(root + u'/' + QLatin1String(folder));
    for (const auto& [name, text] : scripts) {
        const QString path = root + u'/' + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, text);
    }
    return root;
}

QList<RecordedDialog> progressShown(const ScriptedUserDialogs& dialogs) {
    QList<RecordedDialog> out;
    for (const RecordedDialog& r : dialogs.Recorded())
        if (r.kind != RecordedDialog::Kind::Message)
            out << r;
    return out;
}

QStringList linesWith(const zq::test::LogCapture& log, const QString& part) {
    return log.lines().filter(part);
}

constexpr const char* kCaption = "Andmebaaside loomine esimesel käivitusel …";

// Without a template at hand the first start shows one progress display
// over the scripts of all three databases and logs each database it runs
// the scripts of; the next first start copies the templates then made and
// shows nothing.
TEST(FirstStartProgress, ShownWhileScriptsRunNotForACopy) {
    TempFolder folder;
    EnvScope schema("ZQ_SCHEMA_DIR", tinySchema(folder));
    EnvScope templates("ZQ_TEMPLATE_DIR", folder.file(QStringLiteral("templates")));
    const QString caption = QString::fromUtf8(kCaption);
    {
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        zq::test::LogCapture log;
        ASSERT_TRUE(
            PrepareFirstStart(plainIni(folder, iniText(folder.file(QStringLiteral("data1"))))).created);
        const QList<RecordedDialog> shown = progressShown(dialogs);
        ASSERT_EQ(shown.size(), 7);
        EXPECT_EQ(shown.front().kind, RecordedDialog::Kind::ProgressStart);
        EXPECT_EQ(shown.front().caption, caption);
        EXPECT_EQ(shown.front().text, QStringLiteral("5")) << "2 + 1 + 2 scripts";
        const QStringList texts{
            QStringLiteral("zqkesk.fdb: skript 0100_tiny_central.sql (1/2)"),
            QStringLiteral("zqkesk.fdb: skript 0200_tiny_demo.sql (2/2)"),
            QStringLiteral("demo.fdb: skript 0100_tiny_company.sql (1/1)"),
            QStringLiteral("liising.fdb: skript 0100_tiny_company.sql (1/2)"),
            QStringLiteral("liising.fdb: skript 0300_tiny_leasing.sql (2/2)"),
        };
        for (int i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(shown[i + 1].kind, RecordedDialog::Kind::ProgressText);
            EXPECT_EQ(shown[i + 1].text, caption + u'\n' + texts[i]);
        }
        EXPECT_EQ(shown.back().kind, RecordedDialog::Kind::ProgressFinish);
        EXPECT_EQ(dialogs.progressPosition(), 4);
        const QStringList logged = linesWith(log, QStringLiteral("mall puudub"));
        EXPECT_EQ(logged, (QStringList{
                              QStringLiteral("default: ") + caption +
                                  QStringLiteral(" zqkesk.fdb: mall puudub, käivitatakse 2 skripti"),
                              QStringLiteral("default: ") + caption +
                                  QStringLiteral(" demo.fdb: mall puudub, käivitatakse 1 skripti"),
                              QStringLiteral("default: ") + caption +
                                  QStringLiteral(" liising.fdb: mall puudub, käivitatakse 2 skripti"),
                          }));
    }
    EXPECT_EQ(QDir(folder.file(QStringLiteral("templates"))).entryList({QStringLiteral("*.fdb")}).size(), 3);
    TempFolder second;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    zq::test::LogCapture log;
    ASSERT_TRUE(PrepareFirstStart(plainIni(second, iniText(second.file(QStringLiteral("data"))))).created);
    EXPECT_TRUE(progressShown(dialogs).isEmpty());
    EXPECT_TRUE(linesWith(log, QStringLiteral("mall puudub")).isEmpty()) << log.text().toStdString();
}

// "Katkesta" stops between two scripts: nothing half-made stays, neither a
// database nor a template, and the next start makes them all.
TEST(FirstStartProgress, CancelStopsBetweenScriptsAndTheNextStartFinishes) {
    TempFolder folder;
    EnvScope schema("ZQ_SCHEMA_DIR", tinySchema(folder));
    EnvScope templates("ZQ_TEMPLATE_DIR", folder.file(QStringLiteral("templates")));
    const QString data = folder.file(QStringLiteral("data"));
    const QString ini = plainIni(folder, iniText(data));
    {
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        dialogs.cancelProgressAfter(0);
        try {
            PrepareFirstStart(ini);
            ADD_FAILURE() << "not cancelled";
        } catch (const EZQError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("katkestati enne skripti 0200_tiny_demo.sql")))
                << e.what();
        }
        ASSERT_FALSE(dialogs.Recorded().isEmpty());
        EXPECT_EQ(dialogs.Recorded().back().kind, RecordedDialog::Kind::ProgressFinish);
    }
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("*.fdb"), QStringLiteral("*.part")}).isEmpty());
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("templates")))
                    .entryList({QStringLiteral("*.fdb"), QStringLiteral("*.building")})
                    .isEmpty());
    const TDemoSetupResult made = PrepareFirstStart(ini);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(QDir(data).entryList({QStringLiteral("*.fdb")}),
              (QStringList{QStringLiteral("demo.fdb"), QStringLiteral("liising.fdb"),
                           QStringLiteral("zqkesk.fdb")}));
}

// --- the templates the build ships -------------------------------------

// The sets of scripts the first start copies, with their kinds.
std::vector<std::pair<QString, zq::db::SchemaRunner>> firstStartScripts() {
    std::vector<std::pair<QString, zq::db::SchemaRunner>> sets;
    sets.emplace_back(QStringLiteral("central"), demoSchemaRunner(QStringLiteral("central")));
    sets.emplace_back(QStringLiteral("company"), demoCompanyRunner(false));
    sets.emplace_back(QStringLiteral("company"), demoCompanyRunner(true));
    return sets;
}

// The names of their templates for today's scripts, sorted.
QStringList currentTemplateNames() {
    QStringList names;
    for (const auto& [kind, runner] : firstStartScripts())
        names << zq::db::SchemaTemplate(kind, runner).fileName();
    names.sort();
    return names;
}

struct Program {
    const char* name;
    const char* executable;
};

void PrintTo(const Program& p, std::ostream* out) {
    *out << p.name;
}

const Program kPrograms[] = {
    {"kontiva2", ZQ_KONTIVA2_BIN},
    {"varuna", ZQ_VARUNA_BIN},
    {"tasuro", ZQ_TASURO_BIN},
    {"kestra", ZQ_KESTRA_BIN},
};

QString shippedFolderOf(const char* executable) {
    return QFileInfo(QString::fromUtf8(executable)).absolutePath() + QStringLiteral("/schema-templates");
}

class ShippedTemplates : public ::testing::TestWithParam<Program> {};

// Each program's folder holds the three templates of its first start as
// files of its own (a program without them runs every script on a fresh
// machine's first start) and no stale ones; each is a database with every
// script of its set.
TEST_P(ShippedTemplates, BesideTheProgramForTodaysScripts) {
    const QString shipped = shippedFolderOf(GetParam().executable);
    ASSERT_EQ(QDir(shipped).entryList({QStringLiteral("*.fdb")}, QDir::Files, QDir::Name),
              currentTemplateNames())
        << shipped.toStdString();
    TempFolder copies;
    for (const auto& [kind, runner] : firstStartScripts()) {
        const QString name = zq::db::SchemaTemplate(kind, runner).fileName();
        const QFileInfo file(shipped + u'/' + name);
        EXPECT_TRUE(file.isFile() && !file.isSymLink()) << name.toStdString();
        // A copy is checked: an attach would change the shipped file.
        const QString copy = copies.file(name);
        ASSERT_TRUE(QFile::copy(file.filePath(), copy)) << name.toStdString();
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(copy));
        const zq::db::SchemaStatus status = runner.status(db);
        EXPECT_TRUE(status.upToDate())
            << name.toStdString() << ": " << status.pending.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedTemplates, ::testing::ValuesIn(kPrograms),
                         [](const auto& p) { return std::string(p.param.name); });

struct ToolRun {
    int exitCode = -1;
    QString errors;
};

ToolRun runTemplatesTool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(ZQ_MAKE_SCHEMA_TEMPLATES_BIN), arguments);
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The build step takes a template of today's scripts from another
// program's folder as a copy of its own and removes a stale one.
TEST(SchemaTemplatesTool, CopiesFromAnotherProgramsFolderAndRemovesStaleOnes) {
    TempFolder folder;
    const QString out = folder.file(QStringLiteral("varuna/schema-templates"));
    QDir().mkpath(out);
    writeBytes(out + QStringLiteral("/company-00000000000000000000.fdb"), "a template of older scripts");
    const QString stamp = folder.file(QStringLiteral("schema-templates.stamp"));
    const QString from = shippedFolderOf(ZQ_KONTIVA2_BIN);
    const ToolRun run = runTemplatesTool({out, zq::db::schemaRoot(), stamp, from});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(stamp));
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), currentTemplateNames());
    for (const QString& name : currentTemplateNames()) {
        QFile made(out + u'/' + name), source(from + u'/' + name);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(made.size() == source.size() && made.readAll() == source.readAll()) << name.toStdString();
    }
}

// An output folder the step cannot write fails the step (and so the build)
// before any script runs, naming the folder, and leaves no stamp, so the
// next build tries again.
struct UnwritableOutput {
    const char* name;
    std::function<QString(const TempFolder&)> prepare; // returns the output folder
    bool needsPermissions;                             // root writes a read-only folder all the same
};

void PrintTo(const UnwritableOutput& c, std::ostream* out) {
    *out << c.name;
}

const UnwritableOutput kUnwritableOutputs[] = {
    {"ParentIsAFile",
     [](const TempFolder& f) {
         writeBytes(f.file(QStringLiteral("kestra")), "a file where the program's folder would be");
         return f.file(QStringLiteral("kestra/schema-templates"));
     },
     false},
    {"OutputIsAFile",
     [](const TempFolder& f) {
         writeBytes(f.file(QStringLiteral("schema-templates")), "a file, not a folder");
         return f.file(QStringLiteral("schema-templates"));
     },
     false},
    {"ReadOnlyFolder",
     [](const TempFolder& f) {
         const QString out = f.file(QStringLiteral("schema-templates"));
         QDir().mkpath(out);
         QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return out;
     },
     true},
};

class SchemaTemplatesToolFails : public ::testing::TestWithParam<UnwritableOutput> {};

TEST_P(SchemaTemplatesToolFails, WhenItCannotWriteTheOutputFolder) {
    const UnwritableOutput& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root writes a read-only folder";
    TempFolder folder;
    const QString out = c.prepare(folder);
    const QString stamp = folder.file(QStringLiteral("schema-templates.stamp"));
    writeBytes(stamp, ""); // of an earlier build
    const ToolRun run =
        runTemplatesTool({out, zq::db::schemaRoot(), stamp, shippedFolderOf(ZQ_KONTIVA2_BIN)});
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QDir::toNativeSeparators(out)))
        << c.name << ": " << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(stamp)) << c.name;
    EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.fdb")}).isEmpty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaTemplatesToolFails, ::testing::ValuesIn(kUnwritableOutputs),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
