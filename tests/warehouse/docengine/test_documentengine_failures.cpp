// A failure of a document's step reaches the caller once: thrown, or shown
// by the engine with a failing answer, or answered with its reason in
// LastPostError for the caller to show, never two of them. The failures are
// forced by a commit the database refuses.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <functional>
#include <memory>
#include <optional>

namespace zq::test {
namespace {

using zq::docengine::DokResult;

class DocumentEngineFailures : public RDokEngine {
protected:
    void SetUp() override {
        RDokEngine::SetUp();
        // Commits of a transaction that asked for it fail in the database.
        // An attachment reads the triggers when it connects: log in again.
        execAsOwner(sysFirma,
                    {QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"),
                     QStringLiteral("CREATE TRIGGER TEST_COMMIT_REFUSED ON TRANSACTION COMMIT AS BEGIN "
                                    "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT') = '1') THEN "
                                    "EXCEPTION E_TEST_COMMIT; END")});
        engine.reset();
        otsija.reset();
        dm.reset();
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        engine = std::make_unique<zq::sales::TdmRDokDesktop>(zq(), *otsija);
    }
    void TearDown() override {
        stock.reset();
        RDokEngine::TearDown();
    }
    // The transaction will not commit.
    static void refuseCommit(zq::db::Transaction& tr) {
        tr.ensureStarted();
        zq::db::Query q(tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT', "
                                           "'1') FROM RDB$DATABASE"));
        q.open();
        ASSERT_TRUE(q.next()); // the value is set when the row is fetched
        q.close();
    }
    // A confirmed receipt with its posted entry, open again.
    int postedReceipt() {
        selectType("KSO");
        const int id = newDok("12.50");
        EXPECT_EQ(engine->PostDok(), 0);
        engine->CloseDok();
        EXPECT_EQ(engine->OpenDok(id), 0);
        EXPECT_TRUE(engine->LinkedEntryOpen());
        return id;
    }
    int entryState(int headId) {
        return value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }
    // A new stock receipt of one row on a stock engine of its own.
    int newStockReceipt() {
        stock = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("SL"), QStringLiteral("SL"));
        EXPECT_NE(desc, nullptr);
        if (!desc)
            return 0;
        stock->SelectTehLiik(*desc);
        const int id = stock->CreateDok(0, QString());
        EXPECT_GT(id, 0);
        zq::db::QueryDataSet& head = stock->quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 15));
        head.setValue(QStringLiteral("SIHT_LADU"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = stock->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("RAAMAT"));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("10"));
        rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(QStringLiteral("20"));
        rows.post();
        return id;
    }

    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> stock;
};

TEST_F(DocumentEngineFailures, EachFailureIsReportedOnce) {
    const struct {
        const char* name;
        // Makes the document and the step's commit fail; gives the
        // document's id.
        std::function<int()> arrange;
        std::function<int()> act;
        // How the failure is reported: thrown, or the answer with the
        // messages shown (the engine's own) and the reason kept for the
        // caller.
        bool throws;
        int answer;
        int shown;
        bool reasonKept;
        // After the failure, with the transaction rolled back.
        std::function<void(int id)> unchanged;
    } cases[] = {
        {"cash: a deletion whose entry cannot be committed",
         [this] {
             const int id = postedReceipt();
             refuseCommit(engine->trKanne());
             return id;
         },
         [this] { return engine->DeleteDok(); }, true, 0, 0, false,
         [this](int id) {
             EXPECT_EQ(state(id), 0);
             EXPECT_EQ(entryState(kanne(id)), 0);
             EXPECT_EQ(engine->GetOpenId(), id) << "the document stays open as it is stored";
         }},
        {"cash: a cancel of an edit whose close cannot be committed",
         [this] {
             EXPECT_GT(postedReceipt(), 0);
             const int copy = engine->EditDok(false);
             EXPECT_GT(copy, 0);
             refuseCommit(engine->trKanne());
             return copy;
         },
         [this] { return engine->CancelEdit(); }, false, int(DokResult::CloseFailed), 1, false,
         [this](int copy) {
             EXPECT_EQ(state(copy), 3) << "the edited version stays";
             EXPECT_EQ(engine->GetOpenId(), copy) << "the earlier version is not opened over it";
         }},
        {"stock: a confirm whose closing commit is refused",
         [this] {
             const int id = newStockReceipt();
             refuseCommit(stock->trKanne());
             return id;
         },
         [this] { return stock->PostDok(zq::stockdocs::LDokAfterPost::Close); }, false,
         int(DokResult::CloseFailed), 0, true,
         [this](int id) {
             EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
                           .toInt(),
                       5)
                 << "nothing of the confirm stays";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = c.arrange();
        ASSERT_GT(id, 0);
        const qsizetype before = dialogs.Messages().size();
        std::optional<int> answer;
        bool threw = false;
        try {
            answer = c.act();
        } catch (const zq::util::EZQError& e) {
            threw = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(threw, c.throws);
        if (!c.throws) {
            EXPECT_EQ(answer.value_or(0), c.answer);
        }
        EXPECT_EQ(dialogs.Messages().size() - before, c.shown)
            << dialogs.Messages().join(u'\n').toStdString();
        if (c.reasonKept) {
            EXPECT_FALSE(stock->LastPostError().isEmpty());
        }
        for (zq::db::Transaction* tr : {&engine->trKanne(), stock ? &stock->trKanne() : nullptr})
            if (tr && tr->isActive())
                tr->rollback();
        c.unchanged(id);
    }
}

// Without a refused commit the same steps go through: the cancel returns
// to the valid version, and the deletion takes the entry with it.
TEST_F(DocumentEngineFailures, ACommittableCancelAndDeletionGoThrough) {
    const int id = postedReceipt();
    const int entry = kanne(id);
    ASSERT_GT(engine->EditDok(false), 0);
    EXPECT_EQ(engine->CancelEdit(), 0);
    EXPECT_EQ(engine->GetOpenId(), id);
    EXPECT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(state(id), 2);
    EXPECT_EQ(entryState(entry), 2);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
