// An import killed after it committed its run's record and before it kept
// anything leaves the record alone; the next import of the same user
// removes it. Each run here is a program of its own on the private server,
// killed as a user's program is: a run still going, a run that kept a
// staged statement, one that finished and another user's run all stay.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "posting/payments/import_sessions.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace zq::test {
namespace {

class ImportSessionKill : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run under scripts/with-fbserver.sh)";
        file = QStringLiteral("impkill_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        company = createServerDatabase(*server, {QStringLiteral("company")}, file);
        execAsOwner(company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});
    }
    void TearDown() override {
        for (auto& [name, child] : runs)
            if (child->state() != QProcess::NotRunning) {
                child->kill();
                child->waitForFinished(10000);
            }
        runs.clear();
        if (company.isAttached())
            company.drop();
    }

    // Starts a run as the second (ordinary) user or the owner, and answers
    // its record's id once the record is committed.
    int startRun(const char* name, const char* stage, bool owner = false) {
        auto child = std::make_unique<QProcess>();
        child->start(QStringLiteral(ZQ_TEST_IMPORT_SESSION_CHILD),
                     {server->connectionString(file), owner ? server->user : server->user2,
                      owner ? server->password : server->password2,
                      owner ? QString() : QStringLiteral("ACCOUNTANT"), QLatin1String(stage)});
        EXPECT_TRUE(child->waitForReadyRead(30000)) << name << child->readAllStandardError().toStdString();
        const QByteArray line = child->readLine().trimmed();
        EXPECT_TRUE(line.startsWith("ready "))
            << name << line.toStdString() << child->readAllStandardError().toStdString();
        runs[name] = std::move(child);
        return line.mid(6).toInt();
    }
    void kill(const char* name) {
        QProcess& child = *runs.at(name);
        child.kill(); // SIGKILL: nothing of the program runs after it
        ASSERT_TRUE(child.waitForFinished(10000));
    }
    // The records left, by id, as the owner sees them.
    QString records() {
        return selectAsOwner(company,
                             QStringLiteral("SELECT LIST(IMP_SESS_ID, ',') FROM (SELECT IMP_SESS_ID FROM "
                                            "IMP_SESS ORDER BY IMP_SESS_ID)"))
            .toString();
    }
    // The next import of the user (the second user, or the owner) cleans up
    // first; answers how many records it removed.
    int nextImportCleansUp(bool owner = false) {
        zq::db::Database db = owner ? attachOwner() : attachAsSecondUser(*server, file);
        return zq::payments::removeDeadImportSessions(db);
    }
    zq::db::Database attachOwner() {
        zq::db::ConnectionParams p;
        p.database = server->connectionString(file);
        p.user = server->user;
        p.password = server->password;
        return zq::db::Database::attach(p);
    }

    std::optional<TestServer> server;
    QString file;
    zq::db::Database company;
    std::map<std::string, std::unique_ptr<QProcess>> runs;
};

TEST_F(ImportSessionKill, TheNextImportRemovesTheEmptyRecordOfAKilledRunAndNothingElse) {
    const int killed = startRun("killed", "empty");
    const int running = startRun("running", "empty");
    const int staged = startRun("staged", "staged");
    const int finished = startRun("finished", "finished");
    const int ownersRun = startRun("owner's", "empty", true);
    const auto list = [](std::initializer_list<int> ids) {
        QStringList out;
        for (const int id : ids)
            out << QString::number(id);
        return out.join(u',');
    };
    ASSERT_EQ(records(), list({killed, running, staged, finished, ownersRun}));
    // Nothing is removed while every run is going.
    EXPECT_EQ(nextImportCleansUp(), 0);
    EXPECT_EQ(records(), list({killed, running, staged, finished, ownersRun}));

    kill("killed");
    kill("staged");
    kill("finished");
    kill("owner's");
    EXPECT_EQ(nextImportCleansUp(), 1);
    EXPECT_EQ(records(), list({running, staged, finished, ownersRun}));
    // The staged statement stays with its record.
    EXPECT_EQ(selectAsOwner(
                  company, QStringLiteral("SELECT COUNT(*) FROM PVV_PAIS WHERE IMP_SESS_ID = %1").arg(staged))
                  .toInt(),
              1);

    // The run still going when the user imported ends the same way later.
    kill("running");
    EXPECT_EQ(nextImportCleansUp(), 1);
    EXPECT_EQ(records(), list({staged, finished, ownersRun}));
    // The owner's own killed run goes at the owner's next import.
    EXPECT_EQ(nextImportCleansUp(true), 1);
    EXPECT_EQ(records(), list({staged, finished}));
}

} // namespace
} // namespace zq::test
