#pragma once

// A program's shell tests on a data folder that an earlier version made: the
// central database from before the demo user's payroll access, the demo
// company from before the later stock-document procedures, the payroll
// runs and the fixed assets. The program must upgrade both as an
// administrator opens them and then work as on a new installation; anybody
// else is refused and nothing changes.

#include "core/db/schema.h"
#include "core/maindata/schema_open.h"
#include "tests/support/earlier_schema.h"
#include "tests/support/program_shell_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <functional>
#include <vector>

namespace zq::test {

// The last scripts the earlier version had.
inline const QString kEarlierCentral = QStringLiteral("0810");
inline const QString kEarlierCompany = QStringLiteral("1470");

template <class ShellTest> class EarlierInstallation : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        this->sysCentral.detach();
        this->sysFirma.detach();
        makeEarlierDatabase(this->folder, QStringLiteral("central.fdb"), QStringLiteral("central"),
                            kEarlierCentral);
        makeEarlierDatabase(this->folder, QStringLiteral("demo.fdb"), QStringLiteral("company"),
                            kEarlierCompany);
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
// reason in the log, and changes nothing.
struct EarlierCommandCase {
    CommandCase run;
    bool upgraded;
};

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
        EXPECT_EQ(run(c.run.args), c.run.exitCode);
        EXPECT_EQ(this->logLines(), log);
        EXPECT_TRUE(this->dialogs.Questions().isEmpty());
        EXPECT_EQ(this->upToDate(), c.upgraded);
        EXPECT_EQ(this->backups().size(), c.upgraded ? 2 : 0) << this->backups().join(u' ').toStdString();
    }
};

} // namespace zq::test
