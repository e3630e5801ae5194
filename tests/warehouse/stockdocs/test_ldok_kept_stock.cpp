// The kept stock of an item per warehouse (L_LAOSEIS) and the stock check of
// the cost look-up that starts from it (ART_SOETUS_SUMMA_INT, the check behind
// "$LAO_SOETUS_SUMMA"): both must agree with the stock rows themselves, summed
// here from the test's own list of what each document moved. The check
// counts the stock on its date, leaves out the row it is given and the
// caller's own uncommitted rows (a document being confirmed does not count
// for the stock it takes from), and a rolled-back document leaves every
// figure as it was. Two workstations on the private server each see only
// what the other has committed.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QDate>
#include <QUuid>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace zq::test {
namespace {

constexpr int kMain = 1, kShop = 2;

// One stock row as the test knows it: what it moves out of one warehouse
// and into another (0: none), on its date.
struct Move {
    int row = 0;
    int from = 0, to = 0;
    int quantity = 0;
    QDate day;
};

// The stock rows' journal: every valid row, summed by the test's own arithmetic.
struct Journal {
    std::vector<Move> moves;
    int stock(int ladu, const QDate& upTo = {}, const std::set<int>& leftOut = {}) const {
        int sum = 0;
        for (const Move& m : moves) {
            if ((upTo.isValid() && m.day > upTo) || leftOut.count(m.row))
                continue;
            sum += (m.to == ladu ? m.quantity : 0) - (m.from == ladu ? m.quantity : 0);
        }
        return sum;
    }
    void drop(int row) {
        std::erase_if(moves, [row](const Move& m) { return m.row == row; });
    }
};

zq::db::TransactionOptions workstationOptions() {
    return {
        .isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10};
}

class KeptStock : public ::testing::Test {
protected:
    void prepare(zq::db::Database& owner) {
        execAsOwner(
            owner,
            {QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Põhiladu')"),
             QStringLiteral("UPDATE OR INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Pood')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('KEPT', 'Kept', 1)")});
    }

    // How a document's row gets valid: written unconfirmed and confirmed by
    // POST_L_DOK (the confirm adds its stock itself), or written valid (the
    // rows' trigger adds it) under a head that is then confirmed or is left
    // being edited (whose rows may still change).
    enum class Way { confirm, valid, editing };
    // A document of one row moving the quantity, in the transaction; the
    // journal gets the move.
    Move document(zq::db::Transaction& tr, Journal* journal, int from, int to, int quantity, const QDate& day,
                  Way way) {
        const Move m{m_next++, from, to, quantity, day};
        const QVariantMap p{{QStringLiteral("ID"), m.row},
                            {QStringLiteral("K"), day},
                            {QStringLiteral("Q"), quantity},
                            {QStringLiteral("ST"), way == Way::confirm ? 5 : 0},
                            {QStringLiteral("L"), from ? QVariant(from) : QVariant()},
                            {QStringLiteral("S"), to ? QVariant(to) : QVariant()}};
        const bool confirm = way == Way::confirm;
        run(tr,
            QStringLiteral(
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                "DOK_KUUP, LAHTE_LADU, SIHT_LADU, MUUDAB_LADU) VALUES (:ID, :ID, 'TST', 1, 5, :K, :L, "
                ":S, 1)"),
            p);
        run(tr,
            QStringLiteral(
                "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, STATE, "
                "MUUDAB_LADU, DOK_KUUP, LAHTE_LADU, SIHT_LADU) VALUES (:ID, :ID, 1, 'KEPT', :Q, :ST, 1, "
                ":K, :L, :S)"),
            p);
        if (way == Way::valid)
            run(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID"), p);
        if (confirm) {
            zq::db::Query q(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(:ID)"));
            q.setParam(QStringLiteral("ID"), m.row);
            q.open();
            EXPECT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0) << "row " << m.row;
            q.close();
        }
        if (journal)
            journal->moves.push_back(m);
        return m;
    }
    static void run(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
        zq::db::Query q(tr, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (q.hasParam(it.key()))
                q.setParam(it.key(), it.value());
        q.execute();
    }

    static zq::Decimal kept(zq::db::Transaction& tr, int ladu) {
        return zq::db::selectValue(tr,
                                   QStringLiteral("SELECT COALESCE(SUM(KOGUS), 0) FROM L_LAOSEIS "
                                                  "WHERE ART_ID = 'KEPT' AND LADU_ID = :L"),
                                   {{QStringLiteral("L"), ladu}})
            .value<zq::Decimal>();
    }
    // Whether the cost look-up finds the quantity in stock on the date.
    static bool covered(zq::db::Transaction& tr, int ladu, const QDate& day, const zq::Decimal& quantity,
                        int leftOutRow) {
        return zq::db::selectValue(
                   tr,
                   QStringLiteral("SELECT KOKKU_SUMMA FROM ART_SOETUS_SUMMA_INT('KEPT', :L, :K, :Q, "
                                  ":R, NULL, NULL, NULL)"),
                   {{QStringLiteral("L"), ladu},
                    {QStringLiteral("K"), day},
                    {QStringLiteral("Q"), QVariant::fromValue(quantity)},
                    {QStringLiteral("R"), leftOutRow}})
                   .value<zq::Decimal>() != zq::Decimal::fromInt(-4);
    }
    // The check's stock is exactly `expected`: that much is covered, a ten
    // thousandth more is not.
    static void expectCheckedStock(zq::db::Transaction& tr, int ladu, const QDate& day, int expected,
                                   int leftOutRow = 0) {
        SCOPED_TRACE(QStringLiteral("warehouse %1 on %2, expected %3")
                         .arg(ladu)
                         .arg(day.toString())
                         .arg(expected)
                         .toStdString());
        if (expected > 0) {
            EXPECT_TRUE(covered(tr, ladu, day, zq::Decimal::fromInt(expected), leftOutRow));
        }
        const zq::Decimal more = zq::Decimal::fromInt(std::max(expected, 0)) + zq::Decimal(1, 4);
        EXPECT_FALSE(covered(tr, ladu, day, more, leftOutRow));
    }
    static void expectKept(zq::db::Transaction& tr, const Journal& journal) {
        for (int ladu : {kMain, kShop})
            EXPECT_EQ(kept(tr, ladu).rescaled(4).toString(),
                      zq::Decimal::fromInt(journal.stock(ladu)).rescaled(4).toString())
                << "warehouse " << ladu;
    }

    int m_next = 9001;
};

class KeptStockEmbedded : public KeptStock {
protected:
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company")});
        prepare(db);
    }
    TempFolder folder;
    zq::db::Database db;
};

TEST_F(KeptStockEmbedded, TheKeptStockAndTheCheckAgreeWithTheRowsOwnRowsLeftOutARollbackUndoesAll) {
    const QDate jan10(2026, 1, 10), jan11(2026, 1, 11), jan12(2026, 1, 12), jan14(2026, 1, 14),
        jan15(2026, 1, 15), jan20(2026, 1, 20), feb1(2026, 2, 1), feb5(2026, 2, 5);
    Journal journal;
    int sale = 0, late = 0;
    {
        zq::db::Transaction tr(db, workstationOptions());
        tr.start();
        document(tr, &journal, 0, kMain, 20, jan10, Way::confirm);
        sale = document(tr, &journal, kMain, 0, 3, jan12, Way::confirm).row;
        document(tr, &journal, kMain, kShop, 2, jan14, Way::confirm);
        late = document(tr, &journal, 0, kMain, 5, feb1, Way::valid).row;
        // Unconfirmed: it moves nothing.
        document(tr, nullptr, kMain, 0, 4, jan12, Way::valid);
        run(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 5 WHERE L_DOK_READ_ID = :ID"),
            {{QStringLiteral("ID"), m_next - 1}});
        // Valid under a head being edited, then its quantity corrected; a
        // confirmed one then taken back.
        const int corrected = document(tr, &journal, kMain, 0, 1, jan11, Way::editing).row;
        run(tr, QStringLiteral("UPDATE L_DOK_READ SET KOGUS = 2 WHERE L_DOK_READ_ID = :ID"),
            {{QStringLiteral("ID"), corrected}});
        journal.moves.back().quantity = 2;
        const int undone = document(tr, &journal, kMain, 0, 1, jan11, Way::confirm).row;
        run(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 1 WHERE L_DOK_READ_ID = :ID"),
            {{QStringLiteral("ID"), undone}});
        journal.drop(undone);
        tr.commit();
    }

    const Journal committed = journal;
    {
        zq::db::Transaction tr(db, workstationOptions());
        tr.start();
        expectKept(tr, journal);
        for (const QDate& day : {jan11, jan12, jan14, jan20, feb1, feb5})
            for (int ladu : {kMain, kShop})
                expectCheckedStock(tr, ladu, day, journal.stock(ladu, day));
        // The row given is left out, on its date and after it.
        expectCheckedStock(tr, kMain, jan12, journal.stock(kMain, jan12, {sale}), sale);
        expectCheckedStock(tr, kMain, feb5, journal.stock(kMain, feb5, {sale}), sale);
        expectCheckedStock(tr, kMain, feb5, journal.stock(kMain, feb5, {late}), late);
        tr.commit();
    }

    // The caller's own rows: two documents of this transaction (one through
    // the confirm, one through the rows' trigger) and a committed row it
    // takes back. The kept stock holds them as the transaction sees it;
    // the check leaves all three out.
    {
        zq::db::Transaction tr(db, workstationOptions());
        tr.start();
        Journal own = journal;
        const int a = document(tr, &own, kMain, 0, 4, jan15, Way::confirm).row;
        document(tr, &own, kMain, kShop, 1, jan15, Way::valid);
        run(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 1 WHERE L_DOK_READ_ID = :ID"),
            {{QStringLiteral("ID"), late}});
        own.drop(late);
        expectKept(tr, own);
        for (const QDate& day : {jan14, jan15, jan20, feb5})
            for (int ladu : {kMain, kShop})
                expectCheckedStock(tr, ladu, day, journal.stock(ladu, day, {late}));
        // A row of its own that it names is left out once, not twice.
        expectCheckedStock(tr, kMain, jan20, journal.stock(kMain, jan20, {late}), a);
        tr.rollback();
    }
    {
        zq::db::Transaction tr(db, workstationOptions());
        tr.start();
        expectKept(tr, committed);
        for (const QDate& day : {jan15, feb5})
            expectCheckedStock(tr, kMain, day, committed.stock(kMain, day));
        EXPECT_EQ(zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM L_LAOSEIS_OMA")).toInt(), 0);
        tr.commit();
    }

    // Committed, the same documents count like any other.
    {
        zq::db::Transaction tr(db, workstationOptions());
        tr.start();
        document(tr, &journal, kMain, 0, 4, jan15, Way::confirm);
        document(tr, &journal, kMain, kShop, 1, jan15, Way::valid);
        tr.commit();
    }
    zq::db::Transaction tr(db, workstationOptions());
    tr.start();
    expectKept(tr, journal);
    for (const QDate& day : {jan15, jan20, feb5})
        for (int ladu : {kMain, kShop})
            expectCheckedStock(tr, ladu, day, journal.stock(ladu, day));
    tr.commit();
}

// Two workstations confirming sales of the same item at once on the server:
// neither's check counts the other's uncommitted rows, each leaves out its
// own, and what both leave agrees with the rows.
class KeptStockServer : public KeptStock {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        file = QStringLiteral("kept_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        company = createServerDatabase(*server, {QStringLiteral("company")}, file);
        execAsOwner(company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});
        prepare(company);
    }
    void TearDown() override {
        if (company.isAttached())
            company.drop();
    }
    std::optional<TestServer> server;
    QString file;
    zq::db::Database company;
};

TEST_F(KeptStockServer, TwoWorkstationsEachSeeOnlyWhatTheOtherCommitted) {
    const QDate day(2026, 3, 2), later(2026, 3, 3);
    Journal journal;
    {
        zq::db::Transaction tr(company, workstationOptions());
        tr.start();
        document(tr, &journal, 0, kMain, 10, day, Way::confirm);
        tr.commit();
    }
    zq::db::Database a = attachAsSecondUser(*server, file);
    zq::db::Database b = attachAsSecondUser(*server, file);

    zq::db::Transaction trA(a, workstationOptions());
    trA.start();
    Journal seenByA = journal;
    document(trA, &seenByA, kMain, 0, 4, day, Way::confirm);
    {
        zq::db::Transaction trB(b, workstationOptions());
        trB.start();
        expectKept(trB, journal);
        expectCheckedStock(trB, kMain, later, journal.stock(kMain));
        trB.commit();
    }
    expectKept(trA, seenByA);
    expectCheckedStock(trA, kMain, later, journal.stock(kMain));
    trA.commit();
    journal = seenByA;

    // B now sees A's sale, and its own sale of another warehouse's goods
    // runs beside A's next one.
    zq::db::Transaction trB(b, workstationOptions());
    trB.start();
    expectCheckedStock(trB, kMain, later, journal.stock(kMain));
    Journal seenByB = journal;
    document(trB, &seenByB, kMain, kShop, 5, later, Way::confirm);
    zq::db::Transaction trA2(a, workstationOptions());
    trA2.start();
    expectCheckedStock(trA2, kShop, later, journal.stock(kShop));
    expectCheckedStock(trB, kMain, later, journal.stock(kMain));
    trB.commit();
    journal = seenByB;
    expectCheckedStock(trA2, kMain, later, journal.stock(kMain));
    expectCheckedStock(trA2, kShop, later, journal.stock(kShop));
    document(trA2, &journal, kShop, 0, 5, later, Way::confirm);
    trA2.commit();

    zq::db::Transaction tr(company, workstationOptions());
    tr.start();
    expectKept(tr, journal);
    EXPECT_EQ(journal.stock(kMain), 1);
    EXPECT_EQ(journal.stock(kShop), 0);
    tr.commit();
}

} // namespace
} // namespace zq::test
