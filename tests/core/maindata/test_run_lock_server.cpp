// Two users at once on the private test server: a run of a period taken by
// one is refused to the other with who computes it, the database keeps one
// valid main card per person and period and one depreciation act per asset
// and date even when two transactions write them together, and new stock
// and cash documents get their numbers while another user's new document
// is still open.

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/run_lock.h"
#include "core/util/error.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QUuid>

#include <set>

namespace zq::test {
namespace {

using zq::maindata::RunLock;

// The schema runs once for the suite on the server (it takes most of a
// minute there); every case uses keys and rows of its own.
class RunLockServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = testServer();
        if (!server)
            return;
        file = QStringLiteral("runlock_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        company = new zq::db::Database(
            createServerDatabase(*server, {QStringLiteral("company"), QStringLiteral("demo/company")}, file));
        execAsOwner(*company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});
    }
    static void TearDownTestSuite() {
        if (company && company->isAttached())
            company->drop();
        delete company;
        company = nullptr;
    }
    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
    }
    static zq::db::Database workstation() {
        zq::db::ConnectionParams p;
        p.database = server->connectionString(file);
        p.user = server->user2;
        p.password = server->password2;
        p.role = QStringLiteral("ACCOUNTANT");
        return zq::db::Database::attach(p);
    }
    static QVariant one(zq::db::Transaction& tr, const QString& sql) {
        zq::db::Query q(tr, sql);
        q.open();
        return q.next() ? q.value(0) : QVariant();
    }

    static inline std::optional<TestServer> server;
    static inline QString file;
    static inline zq::db::Database* company = nullptr;
};

// The engine's own transaction settings of a document window.
constexpr zq::db::TransactionOptions kEngine{
    .isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = false};

TEST_F(RunLockServerTest, ASecondRunOfThePeriodIsToldWhoComputesIt) {
    zq::db::Database a = workstation();
    zq::db::Database b = workstation();
    const QString what = QStringLiteral("Palgaperioodi 01.01.2026 - 31.01.2026");
    {
        const RunLock first(a, RunLock::payrollKey(7), what);
        try {
            RunLock second(b, RunLock::payrollKey(7), what);
            FAIL() << "the second run took the period";
        } catch (const zq::util::EZQError& e) {
            const QString m = e.message();
            EXPECT_TRUE(m.startsWith(what + QStringLiteral(" arvutab praegu kasutaja ") +
                                     server->user2.toUpper()))
                << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("(alates "))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("proovi uuesti"))) << m.toStdString();
        }
        // Another period and the depreciation run are free.
        const RunLock other(b, RunLock::payrollKey(8), what);
        const RunLock assets(b, RunLock::depreciationKey(), QStringLiteral("Amortisatsiooni"));
    }
    // The first run ended: the period is free again, also for a third
    // connection that has never met the key.
    const RunLock again(b, RunLock::payrollKey(7), what);
    zq::db::Database c = workstation();
    EXPECT_THROW(RunLock(c, RunLock::payrollKey(7), what), zq::util::EZQError);
}

TEST_F(RunLockServerTest, AConnectionThatGoesAwayLeavesNoLock) {
    zq::db::Database b = workstation();
    {
        zq::db::Database a = workstation();
        // The run's transaction is still open when its connection goes, as
        // when the program is killed in the middle of a run.
        auto* held = new RunLock(a, RunLock::depreciationKey(), QStringLiteral("Amortisatsiooni"));
        EXPECT_THROW(RunLock(b, RunLock::depreciationKey(), QStringLiteral("Amortisatsiooni")),
                     zq::util::EZQError);
        a.detach();
        delete held;
    }
    const RunLock taken(b, RunLock::depreciationKey(), QStringLiteral("Amortisatsiooni"));
}

TEST_F(RunLockServerTest, TheDatabaseRefusesASecondValidMainCard) {
    const int per = selectAsOwner(*company, QStringLiteral("SELECT MIN(P_PER_ID) FROM PALGA_PERIOODID WHERE "
                                                          "P_PER_LOPETATUD = 0"))
                        .toInt();
    const int person = selectAsOwner(*company, QStringLiteral("SELECT MIN(I_K_ID) FROM ISIKUTE_POHI")).toInt();
    ASSERT_GT(per, 0);
    ASSERT_GT(person, 0);
    execAsOwner(*company, {QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND P_PER_ID = :P")},
                {{QStringLiteral("I"), person}, {QStringLiteral("P"), per}});
    const QString insert =
        QStringLiteral("INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, "
                       "STATE, LISAKAART, MAKSTA_KUUP) VALUES (GEN_ID(PALGA_AK_HEAD_ID_GEN, 1), "
                       "GEN_ID(PALGA_AK_NR_GEN, 1), %1, %2, 1, %3, %4, CURRENT_DATE)");
    zq::db::Database a = workstation();
    zq::db::Database b = workstation();
    // Two runs each make the person's card valid, neither seeing the other's.
    zq::db::Transaction trA(a, kEngine);
    zq::db::Query(trA, insert.arg(per).arg(person).arg(0).arg(0)).execute();
    {
        zq::db::Transaction trB(b, kEngine);
        EXPECT_THROW(zq::db::Query(trB, insert.arg(per).arg(person).arg(0).arg(0)).execute(),
                     zq::db::DbError);
    }
    trA.commit();
    zq::db::Transaction trB(b, kEngine);
    // Once committed, the trigger names the refusal; an extra card, a new
    // card not yet valid and a corrected version are allowed beside it.
    try {
        zq::db::Query(trB, insert.arg(per).arg(person).arg(0).arg(0)).execute();
        FAIL() << "a second valid main card was stored";
    } catch (const zq::db::DbError& e) {
        EXPECT_TRUE(e.firebirdText().contains(QStringLiteral("E_TOPELT_PEAKAART"))) << e.firebirdText().toStdString();
    }
    zq::db::Query(trB, insert.arg(per).arg(person).arg(0).arg(1)).execute();
    zq::db::Query(trB, insert.arg(per).arg(person).arg(5).arg(0)).execute();
    zq::db::Query(trB, insert.arg(per).arg(person).arg(1).arg(0)).execute();
    trB.commit();
    EXPECT_EQ(selectAsOwner(*company, QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = %1 AND "
                                                    "P_PER_ID = %2 AND STATE = 0 AND LISAKAART = 0")
                                         .arg(person)
                                         .arg(per))
                  .toInt(),
              1);
}

TEST_F(RunLockServerTest, TheDatabaseRefusesASecondDepreciationActOfADate) {
    const int asset = selectAsOwner(*company, QStringLiteral("SELECT MIN(PV_ID) FROM POHIVARA")).toInt();
    ASSERT_GT(asset, 0);
    const QString insert = QStringLiteral(
        "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, TEH_LIIK_KOOD, SELGITUS) "
        "VALUES (GEN_ID(GEN_PV_AKT_HEAD_ID, 1), DATE '2031-03-31', %1, %2, 'AMORT', 'Arvutatud amort')");
    zq::db::Database a = workstation();
    zq::db::Database b = workstation();
    zq::db::Transaction trA(a, kEngine);
    zq::db::Query(trA, insert.arg(4).arg(asset)).execute();
    {
        zq::db::Transaction trB(b, kEngine);
        EXPECT_THROW(zq::db::Query(trB, insert.arg(4).arg(asset)).execute(), zq::db::DbError);
    }
    trA.commit();
    zq::db::Transaction trB(b, kEngine);
    EXPECT_THROW(zq::db::Query(trB, insert.arg(4).arg(asset)).execute(), zq::db::DbError);
    // An act of another kind on the same date is no depreciation act.
    zq::db::Query(trB, insert.arg(2).arg(asset)).execute();
    trB.commit();
}

struct NumberedKind {
    const char* create;
    const char* cancel;
    const char* type;
};

class NumberingServerTest : public RunLockServerTest, public ::testing::WithParamInterface<NumberedKind> {};

// The second user starts a new document while the first user's new one is
// still open in its engine transaction: both get a number at once, the two
// differ, and a dropped last document gives its number back.
TEST_P(NumberingServerTest, TwoUsersMakeNewDocumentsAtOnce) {
    const NumberedKind k = GetParam();
    const QString create = QString::fromLatin1(k.create).arg(QString::fromLatin1(k.type));
    zq::db::Database a = workstation();
    zq::db::Database b = workstation();
    auto number = [&](zq::db::Transaction& tr, int id) {
        return one(tr, QString::fromLatin1(k.type[0] == 'L' ? "SELECT DOK_NR FROM L_DOK_HEAD WHERE "
                                                              "L_DOK_HEAD_ID = %1"
                                                            : "SELECT DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = %1")
                               .arg(id))
            .toInt();
    };
    std::set<int> numbers;
    zq::db::Transaction trA(a, kEngine);
    const int idA = one(trA, create).toInt();
    numbers.insert(number(trA, idA));
    zq::db::Transaction trB(b, kEngine);
    for (int i = 0; i < 3; ++i) {
        const int idB = one(trB, create).toInt();
        ASSERT_GT(idB, 0);
        numbers.insert(number(trB, idB));
    }
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(*numbers.rbegin() - *numbers.begin(), 3);
    trB.commit();
    // The first user drops the new document: its number is not the last
    // one given, so it stays a gap...
    EXPECT_EQ(one(trA, QString::fromLatin1(k.cancel).arg(idA)).toInt(), 0);
    trA.commit();
    // ...while the last new document dropped gives its number back.
    zq::db::Transaction trC(a, kEngine);
    const int idC = one(trC, create).toInt();
    const int nrC = number(trC, idC);
    EXPECT_EQ(nrC, *numbers.rbegin() + 1);
    EXPECT_EQ(one(trC, QString::fromLatin1(k.cancel).arg(idC)).toInt(), 0);
    trC.commit();
    zq::db::Transaction trD(b, kEngine);
    EXPECT_EQ(number(trD, one(trD, create).toInt()), nrC);
    trD.commit();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberingServerTest,
    ::testing::Values(
        NumberedKind{"SELECT HEAD_ID FROM UUS_L_DOK(0, '%1', NULL, NULL)",
                     "SELECT PREV_HEAD_ID FROM CANCEL_L_DOK(%1)", "LT"},
        NumberedKind{"SELECT R_DOK_HEAD_ID FROM UUS_R_DOK(0, '%1', NULL, NULL)",
                     "SELECT PREV_ID FROM CANCEL_R_DOK(%1)", "RT"}));

} // namespace
} // namespace zq::test
