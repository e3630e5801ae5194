#pragma once

// A program's shell tests on a data folder that the last release made (the
// kept schema state of 30 December 2026): its central database, demo
// company and leasing demo company, whose database trigger on commit calls
// a procedure whose parameters changed since. The program must upgrade the
// central database and the company as an administrator opens them and then
// work as on a new installation; anybody else is refused and nothing
// changes.

#include "core/db/schema.h"
#include "core/maindata/schema_open.h"
#include "tests/support/earlier_schema.h"
#include "tests/support/kept_schema_states.h"
#include "tests/support/program_shell_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <vector>

namespace zq::test {

// The release whose data folder the tests start from.
inline const std::string kEarlierState = "20261230-d82611fd";

template <class ShellTest> class EarlierInstallation : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        this->sysCentral.detach();
        this->sysFirma.detach();
        const KeptSchemaStateFolder state(kEarlierState);
        ASSERT_TRUE(state.ok());
        for (const auto& [file, which] : {std::pair{"central.fdb", KeptDatabase::Central},
                                          std::pair{"demo.fdb", KeptDatabase::DemoCompany},
                                          std::pair{"liising.fdb", KeptDatabase::LeasingCompany}}) {
            const QString path = this->folder.file(QString::fromLatin1(file));
            QFile::remove(path);
            ASSERT_TRUE(state.makeFile(which, path)) << file;
        }
        // KATI works in the company but administers nothing.
        attachOwners();
        this->addUser(QStringLiteral("KATI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("REZUZO"));
        // The upgrade needs the databases to itself.
        this->sysCentral.detach();
        this->sysFirma.detach();
    }
    void attachOwners() {
        this->sysCentral = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(this->folder.file(QStringLiteral("central.fdb"))));
        this->sysFirma = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(this->folder.file(QStringLiteral("demo.fdb"))));
    }
    // Whether both databases have every script the program ships, and the
    // backups that the upgrade left beside them.
    bool upToDate() {
        attachOwners();
        return zq::maindata::openSchemaRunner(QStringLiteral("central"))
                   .status(this->sysCentral)
                   .upToDate() &&
               zq::maindata::openSchemaRunner(QStringLiteral("company")).status(this->sysFirma).upToDate();
    }
    QStringList backups() const {
        return QDir(this->folder.path()).entryList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name);
    }
    // The texts the upgrade's progress showed, one per script.
    int upgradeSteps() const {
        int steps = 0;
        for (const zq::util::RecordedDialog& d : this->dialogs.Recorded())
            steps += d.kind == zq::util::RecordedDialog::Kind::ProgressText &&
                     d.text.contains(QLatin1String(": skript "));
        return steps;
    }
};

// Calls seen once, from the program's event loop, as soon as ready holds
// (the program's main window shows with the company open). The caller's
// timer must outlive the program's run.
inline void whenProgramReady(QTimer& watch, std::function<bool()> ready, std::function<void()> seen) {
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&watch, ready = std::move(ready), seen = std::move(seen)] {
        if (!ready())
            return;
        watch.stop();
        seen();
    });
    watch.start();
    // A step that waits for an answer nobody gives ends the run, failed.
    QTimer::singleShot(180000, &watch, [] { QCoreApplication::exit(1); });
}

// Command mode on the earlier installation: the administrator's run
// upgrades and answers; anybody else's is refused at the login, with the
// reason in the log, and changes nothing; a company whose upgrade fails is
// a company that cannot be opened.
struct EarlierCommandCase {
    CommandCase run;
    bool upgraded;
    // A company script, added to the run's copy of the schema folder, that
    // fails: the company's upgrade cannot succeed. The line the case's log
    // gives as "ERROR: " alone stands for the upgrade's own message, which
    // must name this script.
    const char* failingCompanyScript = nullptr;
};

// A copy of the shipped schema folder in `into`, with one more company
// script that fails in a database that has the demo rows: an upgraded demo
// company. A new one (the leasing demo company that the central database's
// upgrade adds) gets its demo rows after the script and is made as before.
inline void copySchemaWithFailingCompanyScript(const TempFolder& into, const QString& script) {
    const QDir from(zq::db::schemaRoot());
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = into.file(from.relativeFilePath(file));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
    QFile bad(into.file(QStringLiteral("company/") + script));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("SET TERM ^ ;\n"
              "EXECUTE BLOCK AS\n"
              "DECLARE VARIABLE N INTEGER;\n"
              "BEGIN\n"
              "    IF (EXISTS (SELECT 1 FROM ZQ_SCHEMA_AJALUGU WHERE SKRIPT STARTING WITH 'demo_')) THEN\n"
              "        N = 1 / 0;\n"
              "END^\n"
              "SET TERM ; ^\n");
}

inline std::vector<EarlierCommandCase>
earlierCommandCases(const QString& program, int returnValue,
                    const QString& successText = QStringLiteral("Test Success")) {
    const QString value =
        program + QStringLiteral("/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=%1").arg(returnValue);
    return {
        {{"AnAdministratorUpgradesAndRuns",
          {"-BACKGROUND", "-U:DEMO", "-C:" + value},
          returnValue,
          {commandLine(value, "START"),
           commandLine(value, QStringLiteral("RESULT=%1 ").arg(returnValue) + successText)}},
         true},
        // %1: the number of scripts the central database lacks.
        {{"AnyoneElseIsRefused",
          {"-BACKGROUND", "-U:KATI", "-C:" + value},
          -2,
          {commandLine(value, "START"),
           commandLine(value,
                       "ERROR: Keskandmebaas on programmi vanema versiooni oma ja vajab uuendamist (%1 uut "
                       "skripti). Administraator peab selle enne avama, siis see uuendatakse; andmebaasi "
                       "ei muudetud."),
           commandLine(value, "RESULT=-2 Bad login")}},
         false},
        // The central database is upgraded, the company's upgrade fails: the
        // company cannot be opened, and the log says why.
        {{"AFailingCompanyUpgradeCannotOpenTheCompany",
          {"-BACKGROUND", "-U:DEMO", "-C:" + value},
          -3,
          {commandLine(value, "START"), commandLine(value, "ERROR: "),
           commandLine(value, "RESULT=-3 Cannot open company database")}},
         false,
         "9000_bad.sql"},
    };
}

inline void PrintTo(const EarlierCommandCase& c, std::ostream* os) {
    *os << c.run.name;
}

inline std::string earlierCaseName(const ::testing::TestParamInfo<EarlierCommandCase>& info) {
    return std::string(info.param.run.name);
}

template <class ShellTest>
class EarlierCommandMode : public EarlierInstallation<ShellTest>,
                           public ::testing::WithParamInterface<EarlierCommandCase> {
protected:
    void runCase(const std::function<int(const QStringList&)>& run) {
        const EarlierCommandCase& c = this->GetParam();
        this->attachOwners();
        const auto missing =
            zq::maindata::openSchemaRunner(QStringLiteral("central")).status(this->sysCentral).pending.size();
        this->sysCentral.detach();
        this->sysFirma.detach();
        QStringList log = c.run.log;
        for (QString& line : log)
            line.replace(QStringLiteral("%1"), QString::number(missing));
        {
            TempFolder schema;
            const bool hadSchema = qEnvironmentVariableIsSet("ZQ_SCHEMA_DIR");
            const QByteArray schemaBefore = qgetenv("ZQ_SCHEMA_DIR");
            const auto restoreSchema = qScopeGuard([&] {
                if (hadSchema)
                    qputenv("ZQ_SCHEMA_DIR", schemaBefore);
                else
                    qunsetenv("ZQ_SCHEMA_DIR");
            });
            if (c.failingCompanyScript) {
                copySchemaWithFailingCompanyScript(schema, QString::fromLatin1(c.failingCompanyScript));
                qputenv("ZQ_SCHEMA_DIR", schema.path().toUtf8());
            }
            EXPECT_EQ(run(c.run.args), c.run.exitCode);
        }
        QStringList seen = this->logLines();
        for (qsizetype i = 0; c.failingCompanyScript && i < std::min(seen.size(), log.size()); ++i)
            if (log[i].endsWith(QLatin1String(" ERROR: ")) && seen[i].startsWith(log[i])) {
                EXPECT_TRUE(seen[i].contains(QLatin1String(c.failingCompanyScript))) << seen[i].toStdString();
                seen[i] = log[i];
            }
        EXPECT_EQ(seen, log);
        EXPECT_TRUE(this->dialogs.Questions().isEmpty());
        EXPECT_EQ(this->upToDate(), c.upgraded);
        // Both databases were backed up before their scripts ran.
        EXPECT_EQ(this->backups().size(), c.upgraded || c.failingCompanyScript ? 2 : 0)
            << this->backups().join(u' ').toStdString();
    }
};

} // namespace zq::test
