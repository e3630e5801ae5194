// A seller's confirm that meets another seller's on the same item's stock
// row waits for it and goes through on what the other committed: the
// document is confirmed under the number it had, no number is taken on the
// way, and the stock is both documents' sum. So also when neither has the
// item in the warehouse yet and both add its first row, and when the other
// user changed a document the confirm writes to.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

namespace zq::test {
namespace {

class LDokConfirmWaits : public LDokTest {
protected:
    // A new item, and the book's stock row in warehouse 1, where no
    // document has moved it yet.
    void prepareDatabases() override {
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES "
                                    "('OOTEL', 'Ootel kaup', 1)"),
                     QStringLiteral("UPDATE OR INSERT INTO L_LAOSEIS (ART_ID, LADU_ID, KOGUS) VALUES "
                                    "('RAAMAT', 1, 0)")});
    }
    int stockOf(const QString& art) {
        return value(QStringLiteral("SELECT CAST(COALESCE(SUM(KOGUS), 0) AS INTEGER) FROM L_LAOSEIS WHERE "
                                    "ART_ID = :A AND LADU_ID = 1"),
                     {{QStringLiteral("A"), art}})
            .toInt();
    }
    // Confirms the open document while another user's change, made by the
    // statement on an attachment of its own and not committed yet, is
    // committed after a moment; the confirm's result and the message of an
    // error it raised.
    std::pair<int, QString> confirmWhileTheOtherCommits(const QString& theirChange,
                                                        const QVariantMap& params) {
        zq::db::Database other = zq::db::Database::attach(sysFirma.params());
        zq::db::Transaction theirs(other, {.isolation = zq::db::Isolation::ReadCommitted,
                                           .readOnly = false,
                                           .wait = true,
                                           .lockTimeout = 10});
        zq::db::Query change(theirs, theirChange);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            change.setParam(it.key(), it.value());
        change.execute();
        std::thread committer([&theirs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            theirs.commit();
        });
        std::pair<int, QString> outcome{-1, QString()};
        try {
            outcome.first = engine->PostDok();
        } catch (const zq::util::EZQError& e) {
            outcome.second = e.message();
        }
        committer.join();
        return outcome;
    }
    QVariant headValue(const char* column, int id) {
        return value(
            QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID").arg(QLatin1String(column)),
            {{QStringLiteral("ID"), id}});
    }
    QString numbersTaken() {
        return value(QStringLiteral("SELECT LIST(DOK_TYYP_KOOD || '=' || LAST_NR) FROM L_DOK_TYYP_NUMBRID"))
            .toString();
    }
};

TEST_F(LDokConfirmWaits, AConfirmThatWaitedForAnotherSellersStockGoesThroughUnderItsNumber) {
    const struct {
        const char* what;
        const char* art;
        int theirs;
        int mine;
    } cases[] = {
        {"an item the warehouse has", "RAAMAT", 2, 3},
        {"an item whose first stock row both add", "OOTEL", 4, 6},
    };
    selectType("SL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString art = QLatin1String(c.art);
        const int before = stockOf(art);
        const int id = newDok("SIHT_LADU");
        addRow(art, QString::number(c.mine), QStringLiteral("10"));
        const QVariant number = headValue("DOK_NR", id);
        const QString taken = numbersTaken();
        // The other seller's confirm has changed the row and not committed yet.
        const auto [posted, thrown] =
            confirmWhileTheOtherCommits(QStringLiteral("EXECUTE PROCEDURE L_LAOSEIS_LISA(:A, 1, :Q)"),
                                        {{QStringLiteral("A"), art}, {QStringLiteral("Q"), c.theirs}});
        EXPECT_EQ(thrown, QString());
        EXPECT_EQ(posted, 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
        EXPECT_EQ(headState(id), 0);
        EXPECT_EQ(headValue("DOK_NR", id), number);
        EXPECT_EQ(numbersTaken(), taken);
        EXPECT_EQ(stockOf(art), before + c.theirs + c.mine);
    }
}

// A consolidating document names itself on its sources when it is
// confirmed. When another user has just changed such a source and commits
// while the confirm waits for it, the whole confirm is made again from its
// savepoint on what the other committed: both changes stay.
TEST_F(LDokConfirmWaits, AConfirmThatWaitedForAnotherUsersChangeOfItsSourceIsMadeAgain) {
    selectType("SL");
    const int source = newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const QVariant sourceRow =
        value(QStringLiteral("SELECT MIN(L_DOK_READ_ID) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
              {{QStringLiteral("ID"), source}});
    const int before = stockOf(QStringLiteral("RAAMAT"));

    const int id = newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("3"), QStringLiteral("10"));
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.edit();
    rows.setValue(QStringLiteral("KOONDATAV_DOK"), sourceRow);
    rows.post();

    const auto [posted, thrown] = confirmWhileTheOtherCommits(
        QStringLiteral(
            "UPDATE L_DOK_HEAD SET SELGITUS = 'Teise kasutaja selgitus' WHERE L_DOK_HEAD_ID = :ID"),
        {{QStringLiteral("ID"), source}});
    EXPECT_EQ(thrown, QString());
    EXPECT_EQ(posted, 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(headState(id), 0);
    EXPECT_EQ(headValue("KOONDAV_DOK || ' ' || SELGITUS", source).toString(),
              QStringLiteral("%1 Teise kasutaja selgitus").arg(id));
    // The stock step ran once in what was kept.
    EXPECT_EQ(stockOf(QStringLiteral("RAAMAT")), before + 3);
}

// A transaction that does not wait is refused the held stock row at once,
// as it asked: the stock step is not made again until the other commits.
TEST_F(LDokConfirmWaits, AStockStepThatDoesNotWaitIsRefusedWhileTheRowIsHeld) {
    const int before = stockOf(QStringLiteral("RAAMAT"));
    zq::db::Database other = zq::db::Database::attach(sysFirma.params());
    zq::db::Transaction theirs(
        other,
        {.isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true, .lockTimeout = 10});
    zq::db::Query(theirs, QStringLiteral("EXECUTE PROCEDURE L_LAOSEIS_LISA('RAAMAT', 1, 2)")).execute();
    std::thread committer([&theirs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        theirs.commit();
    });
    zq::db::Database mine = zq::db::Database::attach(sysFirma.params());
    zq::db::Transaction noWait(mine, zq::db::TransactionOptions::readCommittedNoWait());
    QString refusal;
    try {
        zq::db::Query(noWait, QStringLiteral("EXECUTE PROCEDURE L_LAOSEIS_LISA('RAAMAT', 1, 3)")).execute();
    } catch (const zq::db::DbError& e) {
        refusal = e.message();
    }
    committer.join();
    noWait.rollback();
    EXPECT_EQ(refusal, QStringLiteral("Kirjet muutis samal ajal teine kasutaja, proovi uuesti"));
    EXPECT_EQ(stockOf(QStringLiteral("RAAMAT")), before + 2);
}

} // namespace
} // namespace zq::test
