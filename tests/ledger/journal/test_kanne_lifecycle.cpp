// The journal-entry module driving one entry through its life: new, posted,
// edited as a new version, cancelled, copied, reversed, deleted and restored.

#include "ledger/journal/kanne_sums.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QMap>

namespace zq::test {
namespace {

using zq::journal::TdmKanne;

// Adds nothing to KanneTest; the subclass gives these tests a suite name of their own, while the
// module under test and the row helpers come from the base fixture.
class KanneLifecycle : public KanneTest {};

// Follows one entry from NewKanne to CloseKanne. The head id stays the same while the state goes
// from 5 to 0, so the first post turns the new entry valid in place and makes no second version.
TEST_F(KanneLifecycle, NewPostedEntryIsValidAndReadOnly) {
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->GetState(), 5);
    EXPECT_EQ(kanne->GetVersioon(), 1);
    addRow(QStringLiteral("1200"), QStringLiteral("100"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("100"));
    EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromInt(100));
    EXPECT_EQ(kanne->PostKanne(true), 0);
    // The state is asked both by id and through the open module, so a post that changed one and
    // left the other stale would fail here.
    EXPECT_EQ(state(id), 0);
    EXPECT_EQ(kanne->GetState(), 0);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("KEHTIV"));
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("STATE_STR")).toString(), QStringLiteral("KEHTIV"));
    // One post must report one pair of head id and entry number. The size is asserted first
    // because posted[0] and its fields are read right after.
    ASSERT_EQ(kanne->posted.size(), 1);
    EXPECT_EQ(kanne->posted[0].first, id);
    EXPECT_EQ(kanne->posted[0].second, headInt(id, QStringLiteral("KANDE_NR")));
    // The posted entry is still open at this point, but its header no longer accepts changes.
    // Changing it takes EditKanne, which opens a modifiable copy.
    EXPECT_FALSE(kanne->quKandeHead().canModify());
    EXPECT_EQ(kanne->CloseKanne(true), 0);
    // With nothing open the id is 0, but state and version are -1, because 0 is already the state
    // of a valid entry.
    EXPECT_EQ(kanne->HeadId(), 0);
    EXPECT_EQ(kanne->GetState(), -1);
    EXPECT_EQ(kanne->GetVersioon(), -1);
    EXPECT_EQ(kanne->OpenKanne(987654), -1);
}

// A batch is one transaction: nobody else sees its entries before it is
// committed as a whole; rolled back, none of them exists; an entry refused
// inside it is reverted alone.
TEST_F(KanneLifecycle, ABatchCommitsItsEntriesTogetherOrNone) {
    // Counts one id at a time, and valid entries alone. The count does not see the module's
    // uncommitted work, which is what lets the test tell a pending batch from a committed one.
    auto headCount = [this](const QList<int>& ids) {
        int n = 0;
        for (int id : ids)
            n += value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE = 0"),
                       {{QStringLiteral("H"), id}})
                     .toInt();
        return n;
    };
    // The committing pass runs first, so the rolled back one works on a database that already
    // holds its entries. The id list is new in each pass, so the earlier three cannot be counted
    // again.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit);
        kanne->BeginBatch();
        EXPECT_TRUE(kanne->InBatch());
        QList<int> ids;
        for (const char* amount : {"10", "20"})
            ids << postedEntry(QLatin1String(amount));
        // An unbalanced entry is refused and reverted; the batch goes on.
        const int refused = kanne->NewKanne(0);
        addRow(QStringLiteral("1200"), QStringLiteral("5"), {});
        // A single debit of 5 with no credit leaves a difference of 5, so the post is refused. The
        // enum is cast because PostKanne returns a plain int.
        EXPECT_EQ(kanne->PostKanne(true), int(zq::journal::KanneResult::Unbalanced));
        // The refused entry is new and has no earlier version to go back to. Cancelling therefore
        // reports NothingToReturn, which here is the expected outcome and does not end the batch.
        EXPECT_EQ(kanne->CancelKanne(true), int(zq::journal::KanneResult::NothingToReturn));
        ids << postedEntry(QStringLiteral("30"));
        EXPECT_EQ(headCount(ids), 0); // nothing committed yet
        EXPECT_EQ(kanne->EndBatch(commit), 0);
        EXPECT_FALSE(kanne->InBatch());
        // The three ids are the entries of 10, 20 and 30. The refused one was never added to the
        // list and is checked separately below.
        EXPECT_EQ(headCount(ids), commit ? 3 : 0);
        // There is no filter on the state here, so a leftover row in state 5 would be found too.
        // The expected 0 holds in the committing pass as well, which shows that the entry was
        // taken out before the commit.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                        {{QStringLiteral("H"), refused}})
                      .toInt(),
                  0);
    }
    // Outside a batch every post commits again.
    const int id = postedEntry();
    // The entry is visible without EndBatch, so the rolled back batch before it did not leave the
    // module in batch mode.
    EXPECT_EQ(headCount({id}), 1);
}

// A batch that commits retaining between two entries: the transaction goes
// on after the commit, and its second entry must not add to the turnover rows
// its first one committed (the next fold would wait on them until the lock
// timeout and fail). The turnover, monthly and daily, stays the journal's
// own sums, and no fold failed.
TEST_F(KanneLifecycle, ACommitRetainingBetweenEntriesKeepsTheTurnoverAndNoFoldFails) {
    // Debit and credit per account: "account D K", from a grouping statement.
    auto lines = [this](const QString& sql) {
        // A new read-only transaction for each call, so the same lambda can read the turnover
        // before the batch and again after it, seeing what is committed at that moment.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, sql);
        q.open();
        QMap<QString, std::pair<zq::Decimal, zq::Decimal>> sums;
        // Account numbers are trimmed so that the keys match the plain "1200" and "4000" looked up
        // later, even if the column pads them.
        while (q.next())
            sums[q.value(0).toString().trimmed()] = {*zq::Decimal::fromVariant(q.value(1)),
                                                     *zq::Decimal::fromVariant(q.value(2))};
        return sums;
    };
    auto turnover = [&](const char* table) {
        // A table name cannot be a bound parameter, so it is put into the text. Summing per
        // account makes the result independent of how many rows the turnover is spread over,
        // folded or not.
        return lines(QStringLiteral("SELECT KONTO_NR, SUM(D_SUM), SUM(K_SUM) FROM %1 GROUP BY KONTO_NR")
                         .arg(QLatin1String(table)));
    };
    const auto journal = [&] {
        // A row can have just one side filled. Without COALESCE an account with debits alone would
        // have a NULL credit sum, which could not be compared with the turnover's 0.
        return lines(QStringLiteral("SELECT KONTO_NR, SUM(COALESCE(D_SUM, 0)), SUM(COALESCE(K_SUM, 0)) "
                                    "FROM KANDE_READ WHERE STATE = 0 GROUP BY KONTO_NR"));
    };
    // The demo company's entries may already have turnover on these accounts, so the checks below
    // compare growth against this snapshot and not absolute amounts.
    const auto before = turnover("KONTO_KAIBED");
    const zq::Decimal none = zq::Decimal::fromInt(0);
    // An account without turnover has no row in the map; it counts as zero on both sides, so the
    // end iterator is never dereferenced.
    auto at = [&](const auto& sums, const char* account) {
        const auto it = sums.find(QLatin1String(account));
        return it == sums.end() ? std::pair{none, none} : *it;
    };

    // Each of the first two entries is committed before the next is posted, while the third is
    // left for EndBatch. This order puts the three posts on different sides of a commit within one
    // batch.
    kanne->BeginBatch();
    postedEntry(QStringLiteral("12.34"));
    kanne->trKanne().commitRetaining();
    postedEntry(QStringLiteral("100.01"));
    kanne->trKanne().commitRetaining();
    postedEntry(QStringLiteral("0.65"));
    ASSERT_EQ(kanne->EndBatch(true), 0);

    const auto months = turnover("KONTO_KAIBED");
    // 12.34 + 100.01 + 0.65 on the debit of 1200 and the credit of 4000.
    const zq::Decimal posted = zq::Decimal::fromString(QStringLiteral("113.00"));
    // The untouched side of each account is compared too, so an amount booked on the wrong side
    // fails even if the totals still balance.
    EXPECT_EQ(at(months, "1200").first, at(before, "1200").first + posted);
    EXPECT_EQ(at(months, "1200").second, at(before, "1200").second);
    EXPECT_EQ(at(months, "4000").second, at(before, "4000").second + posted);
    EXPECT_EQ(at(months, "4000").first, at(before, "4000").first);
    // Whole maps are compared, so accounts this test never posts to must agree as well, and an
    // account present on one side alone is a failure.
    EXPECT_EQ(months, journal());
    EXPECT_EQ(turnover("KONTO_PAEVAKAIBED"), journal());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED_KOONDA_VEAD")).toInt(), 0)
        << "a fold failed";
    // The rows the first two entries committed are folded by the commits
    // after them: only the last entry's own rows are still open. Had the
    // later entries added to the first one's rows, those would hold all
    // three amounts, and no fold could have claimed them.
    for (const char* table : {"KONTO_KAIBED", "KONTO_PAEVAKAIBED"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT TRANS_ID) FROM %1 WHERE TRANS_ID >= 0")
                            .arg(QLatin1String(table)))
                      .toInt(),
                  1);
        // The first two amounts, 12.34 and 100.01, must be missing from the open rows. If they
        // were still there, the sum would be 113.00.
        EXPECT_EQ(*zq::Decimal::fromVariant(value(
                      QStringLiteral("SELECT SUM(D_SUM) FROM %1 WHERE TRANS_ID >= 0 AND KONTO_NR = '1200'")
                          .arg(QLatin1String(table)))),
                  zq::Decimal::fromString(QStringLiteral("0.65")));
    }
}

// EditKanne copies a valid entry (state 0) to a new head in state 3 and sets the old one to 4.
// Cancelling removes the copy and brings the old version back to 0; posting makes the new version
// 0 and the old one 1.
TEST_F(KanneLifecycle, EditMakesANewVersionAndCancelReturnsToTheValidOne) {
    const int id = postedEntry();
    const int v2 = kanne->EditKanne();
    ASSERT_GT(v2, id);
    EXPECT_EQ(kanne->HeadId(), v2);
    EXPECT_EQ(kanne->GetState(), 3);
    EXPECT_EQ(kanne->GetVersioon(), 2);
    // State 4 on the original marks that a newer version is in work.
    // ASecondModuleCannotEditAnEntryBeingEdited relies on it to see the second editor refused.
    EXPECT_EQ(state(id), 4);
    // The two rows of the posted entry were copied along with the header, in contrast to
    // EditKanneEmpty below.
    EXPECT_EQ(kanne->quKandeRead().recordCount(), 2);
    EXPECT_TRUE(kanne->quKandeHead().canModify());
    // Cancel returns 0 because there is a valid version to reopen. For an entry that was never
    // posted it returns -11.
    EXPECT_EQ(kanne->CancelKanne(true), 0);
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->GetState(), 0);
    // The edited version is gone.
    EXPECT_TRUE(value(QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                      {{QStringLiteral("H"), v2}})
                    .isNull());

    // This variant starts the new version without rows, so a balanced pair has to be added before
    // it can be posted.
    const int v3 = kanne->EditKanneEmpty();
    ASSERT_GT(v3, 0);
    EXPECT_EQ(kanne->quKandeRead().recordCount(), 0);
    addRow(QStringLiteral("1200"), QStringLiteral("30"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("30"));
    EXPECT_EQ(kanne->PostKanne(true), 0);
    // After the post, of these two versions the new one alone is valid. The old one stays in the
    // table as PARANDATUD, so the history of the entry is kept.
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(state(v3), 0);
    EXPECT_EQ(kanne->EditKanne() > 0, true);
}

TEST_F(KanneLifecycle, ASecondModuleCannotEditAnEntryBeingEdited) {
    const int id = postedEntry();
    TestKanne other(zq());
    // The second module opens the entry while it is still valid, before the first starts editing.
    // The refusal must therefore come from EditKanne checking the present state, not from what was
    // read on opening.
    ASSERT_EQ(other.OpenKanne(id), 0);
    ASSERT_GT(kanne->EditKanne(), 0);
    EXPECT_EQ(other.EditKanne(), -4);
    EXPECT_EQ(other.GetResultText(-4), QStringLiteral("KANNE ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"));
    // It keeps showing the old version, read-only.
    EXPECT_EQ(other.HeadId(), id);
    // The module opened the entry in state 0 and now shows 4, so the refused edit also brought its
    // view of the entry up to date.
    EXPECT_EQ(other.GetState(), 4);
    EXPECT_FALSE(other.quKandeHead().canModify());
}

TEST_F(KanneLifecycle, CancellingANewEntryLeavesNothingOpen) {
    const int id = kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("5"), {});
    // Negative although the cancel was carried out: the code says that there is no earlier version
    // to return to. A caller that treats each negative result as a failure would be wrong here.
    EXPECT_EQ(kanne->CancelKanne(true), -11);
    EXPECT_EQ(kanne->HeadId(), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                      {{QStringLiteral("H"), id}})
                    .isNull());
}

// A reversal is a separate entry that points back through PARANDUS_KANDELE. The original keeps
// state 0, so its text STORNEERITUD comes from the existence of the reversal and not from the
// state.
TEST_F(KanneLifecycle, AReversedEntryShowsStorneeritud) {
    const int id = postedEntry();
    ASSERT_EQ(kanne->StornoKanne(id, false), 0);
    const int storno = kanne->HeadId();
    ASSERT_NE(storno, id);
    // StornoKanne leaves the reversal open as a new entry in state 5; it still has to be posted
    // like any other.
    EXPECT_EQ(kanne->GetState(), 5);
    EXPECT_TRUE(kanne->DokKuupFollows);
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("PARANDUS_KANDELE")).toInt(), id);
    EXPECT_EQ(kanne->PostKanne(true), 0);
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    EXPECT_EQ(kanne->GetState(), 0);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("STORNEERITUD"));
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("STATE_STR")).toString(),
              QStringLiteral("STORNEERITUD"));
    // Even with the state passed in, the text for 0 depends on the entry that is open. In
    // StateTextsOfEveryState, where none is open, the same call gives KEHTIV.
    EXPECT_EQ(kanne->GetStateText(0), QStringLiteral("STORNEERITUD"));
    // Both editing and deleting are refused with -8, and the refused edit leaves the original
    // open.
    EXPECT_EQ(kanne->EditKanne(), -8);
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->DeleteKanne(), -8);
    // Another entry in the same state without a reversal is valid.
    ASSERT_EQ(kanne->OpenKanne(storno), 0);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("KEHTIV"));
}

// No entry is open here, so the texts depend on the number alone. Values outside 0 to 5, such as 6
// and -7, fall through to TUNDMATU.
TEST_F(KanneLifecycle, StateTextsOfEveryState) {
    const struct {
        int state;
        const char* text;
    } cases[] = {{0, "KEHTIV"},       {1, "PARANDATUD"}, {2, "KUSTUTATUD"}, {3, "REDIGEERIMISEL"},
                 {4, "PARANDAMISEL"}, {5, "UUS"},        {6, "TUNDMATU"},   {-7, "TUNDMATU"}};
    for (const auto& c : cases)
        EXPECT_EQ(kanne->GetStateText(c.state), QString::fromUtf8(c.text)) << c.state;
    // Positive codes read OK because calls such as NewKanne and EditKanne return the new head id
    // on success, so 17 is a result like any other.
    const struct {
        int code;
        const char* text;
    } results[] = {{0, "OK"},
                   {1, "OK"},
                   {17, "OK"},
                   {-2, "OLEMASOLEVAT KANNET EI TOHI REDIGEERIDA"},
                   {-4, "KANNE ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"},
                   {-5, "KANNE ON TUNDMATU"},
                   {-6, "KANNE ON KUSTUTATUD"},
                   {-7, "KANNE ON PARANDATUD"},
                   {-8, "KANNE ON STORNEERITUD"},
                   {-3, "EBAÕNNESTUS"}};
    // EBAÕNNESTUS has a letter outside ASCII, which takes two bytes in UTF-8. Reading the table as
    // Latin-1 would turn it into two characters and the comparison would fail.
    for (const auto& r : results)
        EXPECT_EQ(kanne->GetResultText(r.code), QString::fromUtf8(r.text)) << r.code;
}

// Deleting keeps the row: it gets state 2 and a value in DELETED. That is why the entry can be
// opened again afterwards and restored to state 0.
TEST_F(KanneLifecycle, DeleteAndRestore) {
    const int id = postedEntry();
    EXPECT_EQ(kanne->DeleteKanne(), 0);
    EXPECT_EQ(kanne->HeadId(), 0);
    EXPECT_EQ(state(id), 2);
    EXPECT_FALSE(value(QStringLiteral("SELECT DELETED FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                       {{QStringLiteral("H"), id}})
                     .isNull());
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("KUSTUTATUD"));
    // A second delete and an edit both give -6, the deleted entry's own code, and the entry stays
    // open so that it can still be restored.
    EXPECT_EQ(kanne->DeleteKanne(), -6);
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->EditKanne(), -6);
    EXPECT_EQ(kanne->RestoreKanne(), 0);
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->GetState(), 0);
    // The entry is valid again after the first restore, so there is nothing left to restore and
    // the call is refused.
    EXPECT_EQ(kanne->RestoreKanne(), -2);
}

TEST_F(KanneLifecycle, NextAndPreviousSkipEntriesThatAreNotValid) {
    // The order of creation matters: the deleted and the never posted entry lie between a and c,
    // so one step forward or back has to pass over both.
    const int a = postedEntry();
    const int deleted = postedEntry();
    // No id is given: DeleteKanne works on the entry that is open, which is the one postedEntry
    // has just left there.
    ASSERT_EQ(kanne->DeleteKanne(), 0);
    kanne->NewKanne(0); // a new entry, never posted
    kanne->CloseKanne(true);
    const int c = postedEntry();
    ASSERT_EQ(kanne->OpenKanne(a), 0);
    EXPECT_EQ(kanne->NextKanne(), 0);
    EXPECT_EQ(kanne->HeadId(), c);
    // At the end of the list the call returns -16 and stays on c. The list of errors must hold
    // this one message, so the successful step before it reported nothing.
    EXPECT_EQ(kanne->NextKanne(), -16);
    EXPECT_EQ(kanne->errors, QStringList{QStringLiteral("Ei leidnud järgmist kannet")});
    EXPECT_EQ(kanne->HeadId(), c);
    EXPECT_EQ(kanne->PrevKanne(), 0);
    EXPECT_EQ(kanne->HeadId(), a);
    EXPECT_NE(kanne->HeadId(), deleted);
    // Entries of the demo company come before.
    while (kanne->PrevKanne() == 0) {
    }
    // The loop above stops at the first result other than 0. Since the earlier message of
    // NextKanne is still in the list, the last element is checked and not the whole list.
    EXPECT_EQ(kanne->errors.last(), QStringLiteral("Ei leidnud eelmist kannet"));
}

TEST_F(KanneLifecycle, EditingKeepsACurrencyAccountingOrigin) {
    const int id = postedEntry();
    // The value is written directly to the table, so the entry has to be opened again before the
    // module can know about the 7.
    exec({QStringLiteral("UPDATE KANDE_HEAD SET PARITOLU = 7 WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    // The procedure gives the new version another origin; the module puts 7 back.
    exec({QStringLiteral("CREATE TRIGGER T_PARITOLU FOR KANDE_HEAD ACTIVE BEFORE INSERT POSITION 20 AS "
                         "BEGIN NEW.PARITOLU = 1; END")});
    // The trigger was created after the original was stored, so it acts on the head inserted here.
    // Without the module's correction the new version would have 1.
    const int v2 = kanne->EditKanne();
    ASSERT_GT(v2, 0);
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("PARITOLU")).toInt(), 7);
    EXPECT_EQ(kanne->PostKanne(true), 0);
    // The stored row is checked as well as the dataset. A correction that was merely shown and
    // never saved would pass the check above and fail this one.
    EXPECT_EQ(headInt(v2, QStringLiteral("PARITOLU")), 7);
}

TEST_F(KanneLifecycle, CopyTakesRowsAndAttachmentLinks) {
    const int id = postedEntry(QStringLiteral("12.34"));
    exec({QStringLiteral(
              "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (900, 'Arve.pdf')"),
          QStringLiteral(
              "INSERT INTO ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) VALUES (900, 900, :H)")},
         {{QStringLiteral("H"), id}});
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    // With true the attachment links are copied too; the call with false further down leaves them
    // out.
    ASSERT_EQ(kanne->CopyCurrent(true), 0);
    const int copy = kanne->HeadId();
    ASSERT_NE(copy, id);
    EXPECT_EQ(kanne->GetState(), 5);
    EXPECT_EQ(kanne->quKandeRead().recordCount(), 2);
    EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"12.34"));
    // The copy links to the same document 900, so the document itself is shared and not
    // duplicated.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = :H AND ATTD_DOCUMENT_ID = 900"),
              {{QStringLiteral("H"), copy}})
            .toInt(),
        1);
    // Copying the rows once more appends them.
    kanne->CopyRowsFrom(id);
    EXPECT_EQ(kanne->quKandeRead().recordCount(), 4);
    // The totals follow the appended rows: 12.34 + 12.34 = 24.68 on the debit side.
    EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"24.68"));
    EXPECT_EQ(kanne->CopyKanne(id, false), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne->HeadId()}})
                  .toInt(),
              0);
}

TEST_F(KanneLifecycle, SeveralCurrenciesHaveNoEntryCurrencyDifference) {
    kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("10"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("4"));
    // One currency so far: 10 - 4 = 6, both in the entry's currency and in the accounting one.
    EXPECT_EQ(kanne->Sums().ValVahe(), zq::Decimal::fromInt(6));
    EXPECT_EQ(kanne->Sums().Vahe(), zq::Decimal::fromInt(6));
    EXPECT_FALSE(kanne->Sums().SeveralCurrencies());
    addRow(QStringLiteral("4000"), {}, QStringLiteral("5"),
           {{QStringLiteral("VAL_KOOD"), QStringLiteral("USD")}});
    EXPECT_TRUE(kanne->Sums().SeveralCurrencies());
    // Amounts in different currencies cannot be added, so the difference is given as zero. That
    // zero does not mean balanced: Vahe() still shows 10 - 4 - 5 = 1, so SeveralCurrencies() has
    // to be looked at first.
    EXPECT_EQ(kanne->Sums().ValVahe(), zq::Decimal());
    EXPECT_EQ(kanne->Sums().Vahe(), zq::Decimal::fromInt(1));
    // The row added last is the current one: a credit of 5 counts as -5, and without it the
    // difference is 1 - (-5) = 6.
    EXPECT_EQ(kanne->Sums().CurrentRowVahe(), zq::Decimal::fromInt(-5));
    EXPECT_EQ(kanne->Sums().VaheIlmaCurrentRow(), zq::Decimal::fromInt(6));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(KanneLifecycle, TheDemoCompanysEntriesArePostedAndBalanced) {
    // Every valid entry the demo scripts make, the first three among them.
    const QStringList ids =
        value(QStringLiteral("SELECT LIST(HEAD_ID, ',') FROM (SELECT HEAD_ID FROM KANDE_HEAD WHERE STATE = 0 "
                             "ORDER BY HEAD_ID)"))
            .toString()
            .split(u',', Qt::SkipEmptyParts);
    // LIST gives all ids as one text, hence the split. These checks also make sure the list is not
    // empty, in which case the loop below would pass without testing anything.
    for (const char* first : {"1001", "1002", "1003"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(first))) << first;
    for (const QString& text : ids) {
        const int id = text.toInt();
        SCOPED_TRACE(id);
        ASSERT_EQ(kanne->OpenKanne(id), 0);
        EXPECT_EQ(kanne->GetStateText(), QStringLiteral("KEHTIV"));
        // Without a window a valid entry's totals are computed on request.
        kanne->Sums().CalcSums();
        EXPECT_TRUE(kanne->Sums().Vahe().isZero());
        // A zero difference would hold for an entry without amounts too, so the debit must also be
        // above zero.
        EXPECT_GT(kanne->Sums().SumDeebet(), zq::Decimal());
    }
    // The rows carry their headers' values: every valid row does.
    const int validRows = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE STATE = 0")).toInt();
    // The lower bound keeps the comparison below from passing as 0 = 0.
    EXPECT_GE(validRows, 8);
    // The join counts the rows whose number and date equal their header's. A differing or NULL
    // value drops the row from the count, so equality with validRows means that none deviates.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                             "WHERE R.KANDE_NR = H.KANDE_NR AND R.KANDE_KUUP = H.KANDE_KUUP AND R.STATE = 0"))
            .toInt(),
        validRows);
    // New entries and document numbers continue after them.
    const int lastMa =
        value(QStringLiteral("SELECT MAX(DOK_NR) FROM KANDE_HEAD WHERE TRIM(DOK_TYYP) = 'MA'")).toInt();
    EXPECT_EQ(kanne->MakeDokNr(QStringLiteral("MA")), lastMa + 1);
    // Read before NewKanne, so the new entry cannot raise the maximum it is compared with.
    const int lastNr = value(QStringLiteral("SELECT MAX(KANDE_NR) FROM KANDE_HEAD")).toInt();
    const int id = kanne->NewKanne(0);
    EXPECT_EQ(headInt(id, QStringLiteral("KANDE_NR")), lastNr + 1);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(KanneLifecycle, AFailedOpenKeepsTheCauseAndLeavesNothingOpen) {
    const int id = 1001; // a demo entry
    // The rows' statement reads a table that is no longer there (dropped
    // before any statement of the module used it).
    exec({QStringLiteral("DROP TABLE DIM_FUNCTION")});
    // An id that does not exist gives -1; here the entry exists but reading it fails, which is
    // reported as -2 with the cause in LastErrorText().
    EXPECT_EQ(kanne->OpenKanne(id), -2);
    EXPECT_TRUE(kanne->LastErrorText().startsWith(QStringLiteral("DbError: ")))
        << kanne->LastErrorText().toStdString();
    // The prefix "DbError: " is 9 characters long, so more than 9 means that a message really
    // follows it.
    EXPECT_GT(kanne->LastErrorText().size(), 9) << kanne->LastErrorText().toStdString();
    // The header, the rows and the transaction must all be closed again, so that a failed open
    // does not leave half an entry behind.
    EXPECT_FALSE(kanne->quKandeHead().isActive());
    EXPECT_FALSE(kanne->quKandeRead().isActive());
    EXPECT_FALSE(kanne->trKanne().isActive());
}

TEST_F(KanneLifecycle, HeaderChangesOfAnEditableVersionAreSaved) {
    const int id = kanne->NewKanne(0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    // The header must be in edit mode before values are set. The test never posts this dataset
    // itself: the changes have to be in the table by the time PostKanne returns.
    head.edit();
    head.setValue(QStringLiteral("KANDE_SELGITUS"), QStringLiteral("Kontoritarbed"));
    head.setValue(QStringLiteral("DOK_TYYP"), QStringLiteral("OA"));
    // The next purchase invoice number after the demo's.
    const int dokNr = kanne->MakeDokNr(QStringLiteral("OA"));
    EXPECT_EQ(
        dokNr,
        value(QStringLiteral("SELECT MAX(DOK_NR) FROM KANDE_HEAD WHERE TRIM(DOK_TYYP) = 'OA'")).toInt() + 1);
    head.setValue(QStringLiteral("DOK_NR"), dokNr);
    kanne->SetPartnerName(QStringLiteral("Kontoriabi OÜ"));
    addRow(QStringLiteral("5100"), QStringLiteral("19.99"), {});
    addRow(QStringLiteral("2000"), {}, QStringLiteral("19.99"));
    // The row added last is the current one, hence 2000; no contract was set on it, which reads as
    // 0.
    EXPECT_EQ(kanne->GetRowKontoNr(), QStringLiteral("2000"));
    EXPECT_EQ(kanne->GetRowLepingId(), 0);
    EXPECT_EQ(kanne->PostKanne(true), 0);
    // Three fields are checked in one text. In SQL a NULL in any of them makes the whole text
    // NULL, so a missing value cannot go unnoticed.
    EXPECT_EQ(
        value(QStringLiteral("SELECT KANDE_SELGITUS || '/' || PART_NIMI || '/' || DOK_NR FROM KANDE_HEAD "
                             "WHERE HEAD_ID = :H"),
              {{QStringLiteral("H"), id}})
            .toString(),
        QStringLiteral("Kontoritarbed/Kontoriabi OÜ/") + QString::number(dokNr));
    // Document type and number were set on the header alone, before the rows were added, yet both
    // rows must carry them.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND TRIM(DOK_TYYP) = 'OA' "
                             "AND DOK_NR = :N AND STATE = 0"),
              {{QStringLiteral("H"), id}, {QStringLiteral("N"), dokNr}})
            .toInt(),
        2);
    EXPECT_EQ(kanne->GetDateOrToday(QDate(2026, 2, 3)), QDate(2026, 2, 3));
    EXPECT_EQ(kanne->GetDateOrToday({}),
              kanne->quKandeHead().fieldByName(QStringLiteral("KANDE_KUUP")).asDate());
    // The two dates lie on either side of the change from the kroon to the euro on 1 January 2011.
    EXPECT_EQ(kanne->GetPohiVal(QDate(2010, 12, 31)), QStringLiteral("EEK"));
    EXPECT_EQ(kanne->GetPohiVal(QDate(2011, 1, 1)), QStringLiteral("EUR"));
}

TEST_F(KanneLifecycle, RowsAreCommittedOnlyWhenThePreferenceSaysSo) {
    const int id = kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("1"), {});
    // This count does not see the module's open transaction, so a row appears here no earlier than
    // its commit.
    const auto committedRows = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), id}})
            .toInt();
    };
    // No preference has been set yet, and without one nothing is committed.
    kanne->AutoCommitRow(1);
    EXPECT_EQ(committedRows(), 0);
    QList<int> asked;
    // Records what it is asked and agrees to kind 1 alone, so the next two calls show one refusal
    // and one commit.
    kanne->preferences.commitAfterEachRow = [&](int kind) {
        asked << kind;
        return kind == 1;
    };
    kanne->AutoCommitRow(2);
    EXPECT_EQ(committedRows(), 0);
    kanne->AutoCommitRow(1);
    EXPECT_EQ(committedRows(), 1);
    // One question per call and in order. The call made before the preference was set is not among
    // them.
    EXPECT_EQ(asked, (QList<int>{2, 1}));
    // The row is committed, but the transaction goes on, so the entry can be edited further.
    EXPECT_TRUE(kanne->trKanne().isActive());
}

} // namespace
} // namespace zq::test
