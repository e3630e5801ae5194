// Two workstations editing one entry on the private test server: each has
// its own attachment and an ordinary user's rights, as two entry windows on
// two computers would.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QElapsedTimer>
#include <QUuid>

namespace zq::test {
namespace {

class KanneServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        file = QStringLiteral("kanne_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        company =
            createServerDatabase(*server, {QStringLiteral("company"), QStringLiteral("demo/company")}, file);
        execAsOwner(company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});
        zq::db::Transaction tr(company);
        zq::db::Query q(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(0)"));
        q.open();
        q.next();
        headId = q.value(0).toInt();
        q.close();
        tr.commit();
        execAsOwner(
            company,
            {QStringLiteral(
                 "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL) VALUES (:H, '1200', 5, 5)"),
             QStringLiteral(
                 "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL) VALUES (:H, '4000', 5, 5)"),
             QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:H)")},
            {{QStringLiteral("H"), headId}});
    }
    void TearDown() override {
        if (company.isAttached())
            company.drop();
    }
    zq::db::Database workstation() { return attachAsSecondUser(*server, file); }
    static int run(zq::db::Transaction& tr, const QString& sql, int id) {
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("H"), id);
        q.open();
        const int result = q.next() ? q.value(0).toInt() : 0;
        q.close();
        return result;
    }

    std::optional<TestServer> server;
    QString file;
    zq::db::Database company;
    int headId = 0;
};

// The journal module's own transaction settings.
constexpr zq::db::TransactionOptions kKanne{
    .isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10};

TEST_F(KanneServerTest, TheSecondEditorGetsMinus4WithoutHanging) {
    const QString edit = QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE(:H)");
    zq::db::Database a = workstation();
    zq::db::Database b = workstation();

    // The first editor has claimed the entry but not committed yet: the
    // second one waits for the lock at most the module's ten seconds.
    zq::db::Transaction trA(a, kKanne);
    const int newId = run(trA, edit, headId);
    ASSERT_GT(newId, headId);
    {
        zq::db::Transaction trB(b, kKanne);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(run(trB, edit, headId), -4);
        EXPECT_LT(timer.elapsed(), 13000);
        trB.commit();
    }
    trA.commit();

    // Once committed, the entry is being corrected and says so at once.
    {
        zq::db::Transaction trB(b, kKanne);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(run(trB, edit, headId), -4);
        EXPECT_LT(timer.elapsed(), 2000);
        trB.commit();
    }
    // The first editor gives up; now the second may edit.
    {
        zq::db::Transaction tr(a, kKanne);
        EXPECT_EQ(run(tr, QStringLiteral("SELECT PREV_HEAD_ID FROM CANCEL_KANNE(:H)"), newId), headId);
        tr.commit();
    }
    zq::db::Transaction trB(b, kKanne);
    const int second = run(trB, edit, headId);
    EXPECT_GT(second, newId);
    zq::db::Query(trB, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(%1)").arg(second)).execute();
    trB.commit();
    EXPECT_EQ(
        selectAsOwner(company, QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = %1").arg(headId))
            .toInt(),
        1);
}

} // namespace
} // namespace zq::test
