// A copy, a reversal, a cancel, a deletion or a step to the next or previous
// entry whose closing of the open entry fails answers that failure and goes
// no further: the entry that could not be closed stays current, nothing of
// the step is committed and nothing is thrown for the same failure.

#include "tests/ledger/journal/kanne_fixture.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <functional>

namespace zq::test {
namespace {

using zq::journal::KanneResult;
using zq::journal::TdmKanne;

class KanneCloseFailures : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // Commits of a transaction that asked for it fail in the database,
        // the way a commit the server refuses does. An attachment reads the
        // database's triggers when it connects, so the module logs in again.
        exec({QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"),
              QStringLiteral("CREATE TRIGGER TEST_COMMIT_REFUSED ON TRANSACTION COMMIT AS BEGIN "
                             "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT') = '1') THEN "
                             "EXCEPTION E_TEST_COMMIT; END")});
        kanne.reset();
        dm.reset();
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        kanne = std::make_unique<TestKanne>(zq());
    }
    // The entry's transaction will not commit.
    void refuseCommit() {
        zq::db::Query q(kanne->trKanne(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', "
                                                         "'REFUSE_COMMIT', '1') FROM RDB$DATABASE"));
        q.open();
        ASSERT_TRUE(q.next()); // the value is set when the row is fetched
        q.close();
    }
    // The open entry holds a row, not saved yet, that the database refuses:
    // its sub-account does not exist.
    void leaveUnsavableRow() {
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), kanne->HeadId());
        rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
        rows.setValue(QStringLiteral("ALLKONTO_NR"), 987654);
        rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        rows.setValue(QStringLiteral("D_SUM"), QVariant::fromValue(zq::Decimal::fromInt(5)));
    }
};

TEST_F(KanneCloseFailures, TheFailedCloseIsTheAnswer) {
    // An entry before every case's own, for the step to the next one.
    const int earliest = postedEntry();
    const struct {
        const char* name;
        // Opens the entry to close and makes its closing fail.
        std::function<void()> arrange;
        std::function<int(TdmKanne&, int source)> act;
    } cases[] = {
        {"copy, commit refused",
         [this] {
             kanne->NewKanne(0);
             refuseCommit();
         },
         [](TdmKanne& k, int source) { return k.CopyKanne(source, false); }},
        {"reversal, commit refused",
         [this] {
             kanne->NewKanne(0);
             refuseCommit();
         },
         [](TdmKanne& k, int source) { return k.StornoKanne(source, false); }},
        {"copy, unsaved row refused",
         [this] {
             kanne->NewKanne(0);
             leaveUnsavableRow();
         },
         [](TdmKanne& k, int source) { return k.CopyKanne(source, false); }},
        {"cancel of an edited version, commit refused",
         [this] {
             ASSERT_GT(kanne->EditKanne(), 0);
             refuseCommit();
         },
         [](TdmKanne& k, int) { return k.CancelKanne(true); }},
        {"deletion, commit refused", [this] { refuseCommit(); },
         [](TdmKanne& k, int) { return k.DeleteKanne(); }},
        {"next entry, commit refused",
         [this, &earliest] {
             ASSERT_EQ(kanne->CloseKanne(true), 0);
             ASSERT_EQ(kanne->OpenKanne(earliest), 0);
             refuseCommit();
         },
         [](TdmKanne& k, int) { return k.NextKanne(); }},
        {"previous entry, unsaved row refused",
         [this] {
             ASSERT_GT(kanne->EditKanne(), 0);
             leaveUnsavableRow();
         },
         [](TdmKanne& k, int) { return k.PrevKanne(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int source = postedEntry();
        ASSERT_EQ(kanne->CloseKanne(true), 0);
        ASSERT_EQ(kanne->OpenKanne(source), 0);
        c.arrange();
        const int open = kanne->HeadId();
        ASSERT_GT(open, 0);
        const int openState = state(open);
        const int lastHead = value(QStringLiteral("SELECT MAX(HEAD_ID) FROM KANDE_HEAD")).toInt();
        int answer = 0;
        EXPECT_NO_THROW(answer = c.act(*kanne, source));
        EXPECT_EQ(answer, int(KanneResult::CloseFailed));
        EXPECT_EQ(kanne->HeadId(), open);
        EXPECT_FALSE(kanne->LastErrorText().isEmpty());
        kanne->DiscardKanne();
        kanne->trKanne().rollback();
        // Nothing of the failed step reached the database.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID > :H"),
                        {{QStringLiteral("H"), lastHead}})
                      .toInt(),
                  0);
        EXPECT_EQ(state(open), openState);
    }
}

// Without a failure the same steps answer as before: the copy is open, the
// cancel returns to the valid version.
TEST_F(KanneCloseFailures, AClosableEntryIsCopiedAndCancelled) {
    const int source = postedEntry();
    ASSERT_EQ(kanne->CopyKanne(source, false), 0);
    EXPECT_GT(kanne->HeadId(), source);
    EXPECT_TRUE(kanne->DokKuupFollows);
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(source), 0);
    ASSERT_GT(kanne->EditKanne(), source);
    EXPECT_EQ(kanne->CancelKanne(true), 0);
    EXPECT_EQ(kanne->HeadId(), source);
}

} // namespace
} // namespace zq::test
