// Posting through the journal desktop: the questions of an unbalanced entry,
// the error box, the after-post hook and the locked period.

#include "ledger/journal/kanne_sums.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/posting/desktop/kanne_test_aknad.h"

namespace zq::test {
namespace {

using zq::util::DialogAnswer;
using zq::util::RecordedDialog;

class DesktopPosting : public DesktopTest {
protected:
    // Needs at least one recorded dialog, as back() on an empty list is undefined.
    const RecordedDialog& lastDialog() { return dialogs.Recorded().back(); }
};

TEST_F(DesktopPosting, QuestionsAnswerTheEngine) {
    const struct {
        const char* name;
        // A pointer to member lets one loop drive both questions. Yes means giving up the save and
        // returns a negative code of the question's own, -15 or -17; No returns 0 and the save
        // goes on.
        int (zq::posting::TdmKanneDesktop::*ask)();
        QString text;
        DialogAnswer answer;
        int result;
    } cases[] = {
        {"unbalanced, give up", &zq::posting::TdmKanneDesktop::ConfirmUnbalanced,
         QStringLiteral("Kanne ei ole tasakaalus, kas loobume salvestamisest?"), DialogAnswer::Yes, -15},
        {"unbalanced, save", &zq::posting::TdmKanneDesktop::ConfirmUnbalanced,
         QStringLiteral("Kanne ei ole tasakaalus, kas loobume salvestamisest?"), DialogAnswer::No, 0},
        {"cash flow, give up", &zq::posting::TdmKanneDesktop::ConfirmCashFlowUnbalanced,
         QStringLiteral("Kandel ei ole rahavood tasakaalus, kas loobume salvestamisest?"), DialogAnswer::Yes,
         -17},
        {"cash flow, save", &zq::posting::TdmKanneDesktop::ConfirmCashFlowUnbalanced,
         QStringLiteral("Kandel ei ole rahavood tasakaalus, kas loobume salvestamisest?"), DialogAnswer::No,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Answer(c.answer, c.text);
        // The outer parentheses are needed because a call binds tighter than the .* operator.
        EXPECT_EQ(((*kanne).*c.ask)(), c.result);
        EXPECT_EQ(lastDialog().caption, QStringLiteral("Kinnita"));
        EXPECT_EQ(lastDialog().buttons, zq::util::DialogButtons::YesNo);
    }
    kanne->ShowError(QStringLiteral("Midagi on valesti"));
    EXPECT_EQ(lastDialog().text, QStringLiteral("Midagi on valesti"));
    EXPECT_EQ(lastDialog().caption, QStringLiteral("Viga"));
    EXPECT_EQ(lastDialog().icon, zq::util::MessageKind::Error);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(DesktopPosting, UnbalancedEntryIsPostedOnlyWhenTheUserSavesAnyway) {
    TestKanneKuulaja kuulaja;
    // Declared after the listener, so it is destroyed first and the desktop is never left with a
    // listener that is gone.
    zq::posting::TKanneDesktopKuulajaScope lent(*kanne, kuulaja);
    // A reference, so the checks in the loop see what the listener has recorded up to that moment.
    const QList<QPair<int, int>>& posted = kuulaja.posted;
    // Yes has to come first: its branch expects that nothing has been posted yet, and the No
    // branch then expects exactly one post over both rounds.
    for (const DialogAnswer answer : {DialogAnswer::Yes, DialogAnswer::No}) {
        SCOPED_TRACE(answer == DialogAnswer::Yes ? "give up" : "save");
        const int id = newEntry();
        // Debit 10 against credit 7 leaves a difference of 3, which raises the question.
        addRow(QStringLiteral("1200"), QStringLiteral("EUR"), QStringLiteral("10"), {});
        addRow(QStringLiteral("4000"), QStringLiteral("EUR"), {}, QStringLiteral("7"));
        dialogs.Answer(answer, QStringLiteral("Kanne ei ole tasakaalus"));
        const int result = kanne->PostKanne(true);
        // Read before the branches below cancel or close the entry. State 0 is a posted entry,
        // while the refused one is still in state 5, that of a new open entry.
        const int state = value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                                {{QStringLiteral("H"), id}})
                              .toInt();
        if (answer == DialogAnswer::Yes) {
            EXPECT_EQ(result, -15);
            EXPECT_EQ(kanne->GetState(), 5);
            EXPECT_TRUE(posted.isEmpty());
            // Cancelling reports -11 on success, not 0 as closing does. Either way the entry is
            // ended, so that the next round can start a new one.
            ASSERT_EQ(kanne->CancelKanne(true), -11);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(state, 0);
            ASSERT_EQ(posted.size(), 1);
            EXPECT_EQ(posted[0].first, id);
            EXPECT_EQ(posted[0].second, head().value(QStringLiteral("KANDE_NR")).toInt());
            ASSERT_EQ(kanne->CloseKanne(true), 0);
        }
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(DesktopPosting, UnbalancedCashFlowIsAskedAbout) {
    for (const DialogAnswer answer : {DialogAnswer::Yes, DialogAnswer::No}) {
        SCOPED_TRACE(answer == DialogAnswer::Yes ? "give up" : "save");
        const int id = newEntry();
        // Cash against an account whose row names no cash-flow class.
        addRow(QStringLiteral("1000"), QStringLiteral("EUR"), QStringLiteral("10"), {});
        // Both sides are 10, so the amounts balance and the cash-flow question is the one that
        // comes up.
        addRow(QStringLiteral("1200"), QStringLiteral("EUR"), {}, QStringLiteral("10"));
        dialogs.Answer(answer,
                       QStringLiteral("Kandel ei ole rahavood tasakaalus, kas loobume salvestamisest?"));
        const int result = kanne->PostKanne(true);
        EXPECT_EQ(result, answer == DialogAnswer::Yes ? -17 : 0);
        // After giving up, the head row is still found with state 5: the entry is refused, not
        // removed, and has to be cancelled below.
        EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                        {{QStringLiteral("H"), id}})
                      .toInt(),
                  answer == DialogAnswer::Yes ? 5 : 0);
        if (answer == DialogAnswer::Yes)
            kanne->CancelKanne(true);
        else
            kanne->CloseKanne(true);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(DesktopPosting, ALockedPeriodRefusesThePostAndLeavesTheEntryEditable) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    // The lock was written straight to the table, so the loaded locks have to be read again before
    // the entry is posted.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    // 20 December lies before the lock's last day, 31 December 2025.
    const int id = newEntry(QDate(2025, 12, 20));
    addRow(QStringLiteral("1200"), QStringLiteral("EUR"), QStringLiteral("3"), {});
    addRow(QStringLiteral("4000"), QStringLiteral("EUR"), {}, QStringLiteral("3"));
    // A locked period is reported by an exception, not by a negative result as the unbalanced
    // entry is. ADD_FAILURE throws nothing, so a post that wrongly succeeds is recorded and the
    // test goes on.
    try {
        kanne->PostKanne(true);
        ADD_FAILURE() << "posted into a locked period";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.12.2025 on lukustatud!"));
    }
    // Still the open new entry, with its rows, and still editable.
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(kanne->GetState(), 5);
    EXPECT_EQ(rows().recordCount(), 2);
    // Both dates move past the end of the lock, so the same entry can now be posted.
    setHead("KANDE_KUUP", QDate(2026, 1, 2));
    setHead("DOK_KUUP", QDate(2026, 1, 2));
    addRow(QStringLiteral("1200"), QStringLiteral("EUR"), QStringLiteral("1"), {});
    addRow(QStringLiteral("4000"), QStringLiteral("EUR"), {}, QStringLiteral("1"));
    ASSERT_EQ(kanne->PostKanne(true), 0);
    // The two rows from before the refusal and the two added after it: debits 3 + 1 against
    // credits 3 + 1. A refusal that lost the first pair would give 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND STATE = 0"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              4);
}

TEST_F(DesktopPosting, PendingRowIsPostedAndAttachHookRuns) {
    TestKanneKuulaja kuulaja;
    zq::posting::TKanneDesktopKuulajaScope lent(*kanne, kuulaja);
    const int& attached = kuulaja.attached;
    QObject other;
    other.setProperty("visible", true);
    kanne->AttachForm(&other);
    EXPECT_EQ(attached, 1);
    // Attaching null must not reach the listener, so the count stays at 1.
    kanne->AttachForm(nullptr);
    EXPECT_EQ(attached, 1);
    // Moves the attachment from `other`, which is destroyed when the test body ends, to the
    // fixture's form.
    kanne->AttachForm(&form);
    const int id = newEntry();
    rows().append();
    rows().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
    // Given as text, not as a value, so the field works out the sum; the debit total of 5 below
    // confirms it.
    rows().fieldByName(QStringLiteral("D_SUM_VAL")).setText(QStringLiteral("2+3"));
    // The row is still being edited here. PostPendingRow has to post it, which ends the editing
    // and brings its amount into the totals.
    EXPECT_TRUE(kanne->PostPendingRow());
    EXPECT_FALSE(rows().isEditing());
    EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"5"));
    EXPECT_FALSE(kanne->DefersCommit());
    EXPECT_EQ(id, kanne->HeadId());
}

} // namespace
} // namespace zq::test
