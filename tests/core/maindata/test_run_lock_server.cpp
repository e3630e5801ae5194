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
#include "tests/support/server_installation.h"
#include "tests/support/server_setup.h"
#include "tests/support/shop_sales.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <iostream>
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
        // The central database too: the load test's users log in as the
        // programs do.
        site = new ServerInstallation(*server, QStringLiteral("runlock"), true);
        file = site->companyFile;
        company = &site->company;
        execAsOwner(*company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});
    }
    static void TearDownTestSuite() {
        company = nullptr;
        delete site;
        site = nullptr;
    }
    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
    }
    static zq::db::Database workstation() { return attachAsSecondUser(*server, file); }
    static QVariant one(zq::db::Transaction& tr, const QString& sql) {
        zq::db::Query q(tr, sql);
        q.open();
        return q.next() ? q.value(0) : QVariant();
    }

    static inline std::optional<TestServer> server;
    static inline QString file;
    static inline ServerInstallation* site = nullptr;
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
            EXPECT_TRUE(
                m.startsWith(what + QStringLiteral(" arvutab praegu kasutaja ") + server->user2.toUpper()))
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

// Two first runs of a key meet: the other's row of the key is written but
// not yet committed when this run looks for it. This run may not take the
// key for itself, or both would compute.
TEST_F(RunLockServerTest, AFirstRunMeetingAnotherFirstRunIsToldToWait) {
    const QString key = RunLock::payrollKey(4711);
    zq::db::Transaction first(*company, kEngine);
    zq::db::Query insert(first, QStringLiteral("INSERT INTO ARVUTUSE_LUKUD (LUKU_VOTI) VALUES (:V)"));
    insert.setParam(QStringLiteral("V"), key);
    insert.execute();
    zq::db::Database b = workstation();
    try {
        RunLock second(b, key, QStringLiteral("Palgaperioodi"));
        FAIL() << "the second first run took the key";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("arvutab praegu teine kasutaja")))
            << e.message().toStdString();
    }
    first.commit();
    const RunLock taken(b, key, QStringLiteral("Palgaperioodi"));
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
    const int person =
        selectAsOwner(*company, QStringLiteral("SELECT MIN(I_K_ID) FROM ISIKUTE_POHI")).toInt();
    ASSERT_GT(per, 0);
    ASSERT_GT(person, 0);
    execAsOwner(*company, {QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND P_PER_ID = :P")},
                {{QStringLiteral("I"), person}, {QStringLiteral("P"), per}});
    const QString insert = QStringLiteral(
        "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, "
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
        EXPECT_TRUE(e.firebirdText().contains(QStringLiteral("E_TOPELT_PEAKAART")))
            << e.firebirdText().toStdString();
    }
    zq::db::Query(trB, insert.arg(per).arg(person).arg(0).arg(1)).execute();
    zq::db::Query(trB, insert.arg(per).arg(person).arg(5).arg(0)).execute();
    zq::db::Query(trB, insert.arg(per).arg(person).arg(1).arg(0)).execute();
    trB.commit();
    EXPECT_EQ(
        selectAsOwner(*company, QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = %1 AND "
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
        return one(tr,
                   QString::fromLatin1(k.type[0] == 'L' ? "SELECT DOK_NR FROM L_DOK_HEAD WHERE "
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

INSTANTIATE_TEST_SUITE_P(Kinds, NumberingServerTest,
                         ::testing::Values(NumberedKind{"SELECT HEAD_ID FROM UUS_L_DOK(0, '%1', NULL, NULL)",
                                                        "SELECT PREV_HEAD_ID FROM CANCEL_L_DOK(%1)", "LT"},
                                           NumberedKind{
                                               "SELECT R_DOK_HEAD_ID FROM UUS_R_DOK(0, '%1', NULL, NULL)",
                                               "SELECT PREV_ID FROM CANCEL_R_DOK(%1)", "RT"}));

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// Ten users at once on the server, each a process of its own as on a
// computer of its own (zq_test_load_user): new stock and cash documents held
// open for a moment as a user edits them, balanced journal entries, and the
// programs' own runs: the payroll run of several periods, two users on each
// so that one is told to wait and repeats, beside the depreciation run up to
// different months, two users on it too. Nothing may be doubled or lost,
// every entry stays balanced, and under 1 % of the operations may be
// refused, each with an Estonian text.
TEST_F(RunLockServerTest, TenUsersAtOnceDoubleNothingAndLoseNothing) {
    constexpr int kUsers = 10;
    constexpr int kRounds = 30;
    constexpr int kPeriods = 4;
    constexpr int kPayrollUsers = 2 * kPeriods;
    // Payroll periods of their own after the demo's, and how many persons
    // each period's run makes a card of: those employed in the period with
    // a pay package valid in it.
    std::vector<int> employed;
    for (int p = 0; p < kPeriods; ++p) {
        const QDate from(2027, p + 1, 1);
        const QVariantMap dates{{QStringLiteral("A"), from},
                                {QStringLiteral("L"), from.addMonths(1).addDays(-1)}};
        execAsOwner(*company,
                    {QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP) "
                                    "VALUES (:P, :A, :L)")},
                    {{QStringLiteral("P"), 900 + p},
                     {QStringLiteral("A"), dates[QStringLiteral("A")]},
                     {QStringLiteral("L"), dates[QStringLiteral("L")]}});
        employed.push_back(
            selectAsOwner(*company,
                          QStringLiteral(
                              "SELECT COUNT(DISTINCT K.I_K_ID) FROM ISIKU_KAARDID K WHERE K.STATE IN (0, 4) "
                              "AND K.TOOSUHE_ALATES <= :L AND (K.TOOSUHTE_LOPP IS NULL OR K.TOOSUHTE_LOPP >= "
                              ":A) AND EXISTS (SELECT 1 FROM ISIKU_PALGAPAKETT PP WHERE PP.I_K_ID = K.I_K_ID "
                              "AND PP.KEHTIB_ALATES <= :L AND (PP.KEHTIB_KUNI IS NULL OR PP.KEHTIB_KUNI >= "
                              ":A))"),
                          dates)
                .toInt());
        ASSERT_GT(employed.back(), 0);
    }
    // The depreciation users' months, in the order each runs them: month
    // by month up to October 2027 (the demo's assets are depreciated
    // through 2026), the second a month ahead of the first.
    constexpr int kLastMonth = 10;
    QStringList depreciationUntil[2];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kRounds / 3; ++i)
            depreciationUntil[k] << QDate(2027, std::min(kLastMonth, i + 1 + k), 1)
                                        .addMonths(1)
                                        .addDays(-1)
                                        .toString(Qt::ISODate);
    // The five items every user sells from warehouse 1, brought in by one
    // receipt first; the users' sales take from that.
    constexpr int kReceived = 5000;
    execAsOwner(*company, shopItemsReceived(kReceived));
    ASSERT_EQ(
        selectAsOwner(*company, QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'LKS'"))
            .toInt(),
        0);
    const QString password = QStringLiteral("Koormus1x");
    for (int u = 0; u < kUsers; ++u)
        site->addUser({.name = QStringLiteral("RLU%1").arg(u) + site->tag,
                       .password = password,
                       .centralRole = QStringLiteral("ACCOUNTANT"),
                       .companyRole = QStringLiteral("ACCOUNTANT"),
                       .payroll = 1});
    site->useIni();
    // The users' entries are the ones made after this: the demo company has
    // entries of its own, some dated on a day the test may run on.
    const int lastEntryBefore =
        selectAsOwner(*company, QStringLiteral("SELECT COALESCE(MAX(HEAD_ID), 0) FROM KANDE_HEAD")).toInt();

    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> users;
    for (int u = 0; u < kUsers; ++u) {
        const bool payroll = u < kPayrollUsers;
        auto child = std::make_unique<QProcess>();
        child->start(
            QStringLiteral(ZQ_TEST_LOAD_USER),
            {QStringLiteral("RLU%1").arg(u) + site->tag, password, QString::number(u),
             QString::number(kRounds), payroll ? QStringLiteral("palk") : QStringLiteral("amort"),
             payroll ? QString::number(900 + u / 2) : depreciationUntil[u - kPayrollUsers].join(u',')});
        users.push_back(std::move(child));
    }
    int done = 0, refused = 0, waited = 0, stock = 0, cash = 0, entries = 0, stockRefused = 0;
    QMap<QString, int> moved;
    QStringList refusals, problems;
    for (int u = 0; u < kUsers; ++u) {
        QProcess& child = *users[u];
        ASSERT_TRUE(child.waitForFinished(180000)) << u;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << u;
        // What the user's program logged, to tell a failure by.
        const QString log = QString::fromUtf8(child.readAllStandardError());
        EXPECT_EQ(child.exitCode(), 0) << u << log.toStdString();
        QMap<QString, int> figures;
        const qsizetype before = problems.size();
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const qsizetype space = line.indexOf(' ');
            if (space < 0)
                continue;
            const QString key = QString::fromLatin1(line.left(space));
            const QByteArray rest = line.mid(space + 1);
            if (key == QLatin1String("moved")) {
                const QList<QByteArray> itemAndQuantity = rest.split(' ');
                moved[QString::fromLatin1(itemAndQuantity.value(0))] += itemAndQuantity.value(1).toInt();
            } else if (key == QLatin1String("refusal"))
                refusals << QUrl::fromPercentEncoding(rest);
            else if (key == QLatin1String("problem"))
                problems << QStringLiteral("user %1: ").arg(u) + QUrl::fromPercentEncoding(rest);
            else
                figures[key] = rest.toInt();
        }
        if (problems.size() > before && !log.isEmpty())
            problems << QStringLiteral("user %1 logged:\n").arg(u) + log;
        // Every run of the user was made.
        EXPECT_EQ(figures.value(QStringLiteral("runs")), kRounds / 3) << u;
        done += figures.value(QStringLiteral("done"));
        refused += figures.value(QStringLiteral("refused"));
        waited += figures.value(QStringLiteral("waited"));
        stock += figures.value(QStringLiteral("stock"));
        cash += figures.value(QStringLiteral("cash"));
        entries += figures.value(QStringLiteral("entries"));
        stockRefused += figures.value(QStringLiteral("stockrefused"));
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    const int operations = done + refused;
    EXPECT_LT(refused * 100, operations) << refusals.join(u'\n').toStdString();
    // A refused operation and a run told to wait both say why in Estonian.
    for (const QString& text : refusals)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Andmebaasi viga")) ||
                    text.contains(QStringLiteral("proovi")))
            << text.toStdString();
    // Nothing lost: every document and entry made is there, valid.
    auto owner = [&](const QString& sql) { return selectAsOwner(*company, sql).toInt(); };
    EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'LK'")), stock);
    EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE DOK_TYYP_KOOD = 'RK' AND STATE = 0")),
              cash);
    // The ten sellers' confirms over the same five items wait their turn:
    // fewer than one in a hundred is refused.
    EXPECT_GT(stock, 0);
    EXPECT_LT(stockRefused * 100, stock + stockRefused) << refusals.join(u'\n').toStdString();
    // Nothing doubled: the numbers of a type run from 1 without a gap; a
    // sale refused for good leaves at most its own number unused.
    EXPECT_EQ(
        owner(QStringLiteral("SELECT COUNT(DISTINCT DOK_NR) FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'LK'")),
        stock);
    EXPECT_LE(owner(QStringLiteral("SELECT MAX(DOK_NR) FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'LK'")),
              stock + stockRefused);
    EXPECT_EQ(
        selectAsOwner(*company, QStringLiteral("SELECT COUNT(DISTINCT DOK_NR) || '/' || MAX(DOK_NR) FROM "
                                               "R_DOK WHERE DOK_TYYP_KOOD = 'RK'"))
            .toString(),
        QStringLiteral("%1/%1").arg(cash));
    // The stock of each item is what came in less what the users say they
    // sold, and the valid rows of the warehouse sum to it.
    for (int i = 1; i <= kShopItems; ++i) {
        const QString item = QStringLiteral("LOAD%1").arg(i);
        SCOPED_TRACE(item.toStdString());
        EXPECT_GT(moved.value(item), 0);
        EXPECT_EQ(owner(QStringLiteral("SELECT CAST(KOGUS AS INTEGER) FROM L_LAOSEIS WHERE ART_ID = '%1' AND "
                                       "LADU_ID = 1")
                            .arg(item)),
                  kReceived - moved.value(item));
        EXPECT_EQ(owner(QStringLiteral(
                            "SELECT CAST(SUM(IIF(SIHT_LADU = 1, KOGUS, 0) - IIF(LAHTE_LADU = 1, KOGUS, 0)) "
                            "AS INTEGER) FROM L_DOK_READ WHERE ART_ID = '%1' AND STATE = 0 AND "
                            "MUUDAB_LADU = 1")
                            .arg(item)),
                  kReceived - moved.value(item));
    }
    EXPECT_EQ(
        owner(QStringLiteral("SELECT COUNT(*) FROM (SELECT KANDE_NR FROM KANDE_HEAD WHERE STATE = 0 GROUP BY "
                             "KANDE_NR HAVING COUNT(*) > 1)")),
        0);
    // Every entry balanced, and the users' entries all there (the
    // depreciation acts' entries are of the acts' dates).
    EXPECT_EQ(
        owner(QStringLiteral("SELECT COUNT(*) FROM (SELECT H.HEAD_ID FROM KANDE_HEAD H JOIN KANDE_READ R ON "
                             "R.HEAD_ID = H.HEAD_ID WHERE H.STATE = 0 GROUP BY H.HEAD_ID HAVING "
                             "SUM(COALESCE(R.D_SUM, 0)) <> SUM(COALESCE(R.K_SUM, 0)))")),
        0);
    EXPECT_EQ(
        owner(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND KANDE_KUUP = CURRENT_DATE "
                             "AND COALESCE(PARITOLU, 0) <> 71 AND HEAD_ID > %1 AND HEAD_ID IN (SELECT "
                             "HEAD_ID FROM KANDE_READ)")
                  .arg(lastEntryBefore)),
        entries);
    // One valid main card per person and period, for every person the
    // period employs.
    for (int p = 0; p < kPeriods; ++p) {
        const QString main = QStringLiteral("FROM PALGA_AK_HEAD WHERE P_PER_ID = %1 AND STATE = 0 AND "
                                            "COALESCE(LISAKAART, 0) = 0")
                                 .arg(900 + p);
        EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) ") + main), employed[p]) << 900 + p;
        EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(DISTINCT I_K_ID) ") + main), employed[p]) << 900 + p;
    }
    // One depreciation act per asset and month, and the straight-line
    // laptop's every month of 2027 up to the last run's, each posted.
    EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) FROM (SELECT PV_ID, DOK_KUUP FROM PV_AKT_HEAD WHERE "
                                   "PV_AKTI_LIIK = 4 AND DELETED IS NULL GROUP BY PV_ID, DOK_KUUP HAVING "
                                   "COUNT(*) > 1)")),
              0);
    EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K ON "
                                   "K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 WHERE H.PV_ID = 1 AND "
                                   "H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL AND H.DOK_KUUP BETWEEN "
                                   "'2027-01-01' AND '2027-10-31'")),
              kLastMonth);
    EXPECT_EQ(owner(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DELETED IS "
                                   "NULL AND DOK_KUUP > '2027-10-31'")),
              0);
    std::cout << "ten users: " << operations << " operations, " << refused << " refused, " << waited
              << " times a run was told to wait, " << timer.elapsed() << " ms\n";
}

} // namespace
} // namespace zq::test
