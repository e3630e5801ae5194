/*
 * Checks the dialog layer by playing the user's part from a script. Code under test gets the
 * installed dialogs from getUserDialogs, directly or through MyInputQuery, MyPasswordQuery and
 * TMyHourGlassSQL, so swapping that one shared object steers it. A test queues its answers first,
 * then runs the code, then reads what was recorded, which problems were noted and how the cursor
 * moved. The Dialogs fixture does the installing; the headless test instead takes the installed
 * object out and has to put it back for the tests after it.
 */
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace zq::util;

namespace {

// What a data module does: asks through the installed dialogs only.
struct DeleteRun {
    // Counts rows really done, so a cancelled run ends below the number asked for.
    int deleted = 0;
    // Stays empty unless the input was confirmed, which lets a test tell a cancelled input from an
    // accepted one.
    QString reason;
};

// Asks, takes a reason, works under a progress display and reports, in that order. A No or a
// cancelled input returns before the cursor, the progress or a row is touched.
DeleteRun deleteRowsAsking(int rows) {
    DeleteRun run;
    UserDialogs& ui = getUserDialogs();
    if (!ui.askYesNo(QStringLiteral("Kas kustutada %1 rida?").arg(rows), QStringLiteral("Kinnita"),
                     DialogAnswer::No))
        return run;
    // Goes in as the value first shown and comes back as the one typed. It is copied to the result
    // only after OK, so the old reason cannot leak out of a cancelled run.
    QString reason = QStringLiteral("vana põhjus");
    if (!MyInputQuery(QStringLiteral("Kustutamine"), QStringLiteral("Põhjus:"), reason))
        return run;
    run.reason = reason;
    // Built after both questions, so they are asked under the cursor found on entry; its
    // destructor puts that cursor back on return.
    TMyHourGlassSQL wait;
    ui.ProgressStart(QStringLiteral("Kustutan"), rows);
    // Cancelling is looked at before a row, not in the middle of one, so a row once begun is also
    // counted.
    for (int i = 0; i < rows && !ui.progressCancelled(); ++i) {
        ui.progressStep(1);
        ++run.deleted;
    }
    // Reached after a cancel as well, since the loop only ends early and does not return;
    // otherwise the progress would stay active.
    ui.ProgressFinish();
    ui.Info(QStringLiteral("Kustutatud %1 rida").arg(run.deleted));
    return run;
}

class Dialogs : public ::testing::Test {
protected:
    // Must stand before the scope: members are destroyed in reverse order, so the scope takes the
    // dialogs out of use while they still exist.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(Dialogs, ScriptedAnswersDriveTheLogicAndEverythingIsRecorded) {
    // The second argument is a piece the question has to contain, which here also proves that the
    // row count was filled in.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada 4 rida"))
        .answerInput(QStringLiteral("topelt õäö"));
    // Three steps pass for four rows; the check before the fourth sees the cancel, so 3 rows are
    // deleted.
    dialogs.cancelProgressAfter(3);

    const DeleteRun run = deleteRowsAsking(4);

    EXPECT_EQ(run.deleted, 3);
    EXPECT_EQ(run.reason, QStringLiteral("topelt õäö"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const auto& r = dialogs.Recorded();
    // Question, input, progress start, progress finish and closing message make five; single
    // progress steps leave no record. ASSERT stops here on another count, before the list is
    // indexed.
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].kind, RecordedDialog::Kind::Question);
    EXPECT_EQ(r[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(r[0].defaultAnswer, DialogAnswer::No);
    EXPECT_EQ(r[0].caption, QStringLiteral("Kinnita"));
    EXPECT_EQ(r[0].answer, DialogAnswer::Yes);
    EXPECT_EQ(r[1].kind, RecordedDialog::Kind::Input);
    EXPECT_FALSE(r[1].masked);
    EXPECT_EQ(r[1].initialValue, QStringLiteral("vana põhjus"));
    EXPECT_EQ(r[2].kind, RecordedDialog::Kind::ProgressStart);
    EXPECT_EQ(r[3].kind, RecordedDialog::Kind::ProgressFinish);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kustutatud 3 rida")});
    EXPECT_EQ(r[4].icon, MessageKind::Information);
    EXPECT_FALSE(dialogs.progressActive());
    // The wait cursor was on while rows were deleted and is off again.
    EXPECT_EQ(dialogs.cursorHistory(), (QList<CursorShape>{CursorShape::SqlWait, CursorShape::Default}));
}

TEST_F(Dialogs, NoAndCancelStopTheLogic) {
    dialogs.Answer(DialogAnswer::No);
    // No input is queued: a run that went on to ask for the reason would raise instead of
    // returning 0.
    EXPECT_EQ(deleteRowsAsking(2).deleted, 0);
    dialogs.Answer(DialogAnswer::Yes).cancelInput(QStringLiteral("Põhjus"));
    const DeleteRun run = deleteRowsAsking(2);
    EXPECT_EQ(run.deleted, 0);
    EXPECT_TRUE(run.reason.isEmpty());
    // Also proves that the queue was used up, because an answer left over counts as a problem.
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Dialogs, InputQueriesWriteBackOnlyOnOk) {
    dialogs.answerInput(QStringLiteral("uus"))
        .cancelInput()
        .answerPassword(QStringLiteral("saladus"), QStringLiteral("smtp"));
    QString value = QStringLiteral("algne");
    EXPECT_TRUE(MyInputQuery(QStringLiteral("Pealkiri"), QStringLiteral("Nimi:"), value));
    EXPECT_EQ(value, QStringLiteral("uus"));
    // Cancelling leaves what the variable held at the call, which is the text from the first
    // answer and no longer the starting one.
    EXPECT_FALSE(MyInputQuery(QStringLiteral("Pealkiri"), QStringLiteral("Nimi:"), value));
    EXPECT_EQ(value, QStringLiteral("uus"));
    QString password;
    EXPECT_TRUE(MyPasswordQuery(QStringLiteral("mail.example.ee"), QStringLiteral("smtp parool:"), password));
    EXPECT_EQ(password, QStringLiteral("saladus"));
    // The flag parts a password from a plain input in the record; the host name serves as the
    // caption.
    EXPECT_TRUE(dialogs.Recorded().back().masked);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("mail.example.ee"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Dialogs, ThreeButtonQuestions) {
    dialogs.Answer(DialogAnswer::Cancel).Answer(DialogAnswer::No).Answer(DialogAnswer::Ok);
    UserDialogs& ui = getUserDialogs();
    EXPECT_EQ(ui.askYesNoCancel(QStringLiteral("Andmeid on muudetud, kas salvestada ?")),
              DialogAnswer::Cancel);
    EXPECT_EQ(ui.askYesNoCancel(QStringLiteral("Andmeid on muudetud, kas salvestada ?")), DialogAnswer::No);
    EXPECT_TRUE(
        ui.askOkCancel(QStringLiteral("Kustutame?"), QString(), DialogAnswer::Cancel, MessageKind::Warning));
    EXPECT_EQ(dialogs.Recorded()[2].buttons, DialogButtons::OkCancel);
    EXPECT_EQ(dialogs.Recorded()[2].icon, MessageKind::Warning);
    EXPECT_EQ(dialogs.Recorded()[2].defaultAnswer, DialogAnswer::Cancel);
}

// A question the test did not expect must fail the test, not be answered by guess.
struct Mistake {
    // Also becomes the end of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    const char* name;
    // Both steps are functions because the cases are built before a fixture exists; the dialogs to
    // script are handed in when the test runs.
    std::function<void(ScriptedUserDialogs&)> script;
    std::function<void()> ask;
};

class DialogMistakes : public Dialogs, public ::testing::WithParamInterface<Mistake> {};

TEST_P(DialogMistakes, AreRaisedAndListed) {
    GetParam().script(dialogs);
    EXPECT_THROW(GetParam().ask(), EUnscriptedDialog);
    // The throw alone would not do: code that catches broadly could hide it, while the listed
    // problem stays for the test to see.
    EXPECT_FALSE(dialogs.Problems().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogMistakes,
    ::testing::Values(
        Mistake{"unscripted", [](ScriptedUserDialogs&) {},
                [] { getUserDialogs().askYesNo(QStringLiteral("Kas jätkata?")); }},
        Mistake{"otherText",
                [](ScriptedUserDialogs& d) { d.Answer(DialogAnswer::Yes, QStringLiteral("kustutada")); },
                [] { getUserDialogs().askYesNo(QStringLiteral("Kas salvestada?")); }},
        Mistake{"inputForQuestion", [](ScriptedUserDialogs& d) { d.answerInput(QStringLiteral("x")); },
                [] { getUserDialogs().askYesNo(QStringLiteral("Kas jätkata?")); }},
        Mistake{"plainForPassword", [](ScriptedUserDialogs& d) { d.answerInput(QStringLiteral("x")); },
                [] {
                    QString v;
                    MyPasswordQuery(QStringLiteral("host"), QStringLiteral("Parool:"), v);
                }},
        Mistake{"answerNotOffered", [](ScriptedUserDialogs& d) { d.Answer(DialogAnswer::Ok); },
                [] { getUserDialogs().askYesNo(QStringLiteral("Kas jätkata?")); }},
        Mistake{"tooLongInput", [](ScriptedUserDialogs& d) { d.answerInput(QString(256, u'x')); },
                [] {
                    // No limit is named in this call, so the 256 characters break the one applied
                    // by default.
                    QString v;
                    MyInputQuery(QStringLiteral("c"), QStringLiteral("p"), v);
                }}),
    [](const auto& p) { return std::string(p.param.name); });

static_assert(!std::is_base_of_v<EZQError, EUnscriptedDialog>,
              "code under test must not be able to swallow an unscripted question as its own failure");

TEST_F(Dialogs, AnswersNeverAskedForAreReported) {
    // Only the first answer is used by the single question, so the input stays pending and is
    // reported as one problem.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada")).answerInput(QStringLiteral("x"));
    getUserDialogs().askYesNo(QStringLiteral("Kas kustutada?"));
    EXPECT_EQ(dialogs.pendingAnswers(), 1);
    ASSERT_EQ(dialogs.Problems().size(), 1);
    EXPECT_TRUE(dialogs.Problems().front().contains(QStringLiteral("never asked")));
}

TEST_F(Dialogs, HourGlassRestoresTheCursorItFound) {
    // Gives the outermost scope something other than the default to restore, so a scope that
    // simply reset the cursor would fail.
    dialogs.setScreenCursor(CursorShape::HourGlass);
    {
        TMyHourGlassSQL outer;
        EXPECT_EQ(dialogs.screenCursor(), CursorShape::SqlWait);
        try {
            // This scope found SqlWait, set by the outer one, and the throw destroys it on the way
            // to the handler. SqlWait must then still be showing, not the hourglass from before
            // both.
            TMyHourGlassSQL inner;
            throw EZQError(QStringLiteral("päring ebaõnnestus"));
        } catch (const EZQError&) {
        }
        EXPECT_EQ(dialogs.screenCursor(), CursorShape::SqlWait);
    }
    EXPECT_EQ(dialogs.screenCursor(), CursorShape::HourGlass);
    {
        // A scope that shows the normal cursor for a dialog in the middle of
        // its work still puts back the one it found, not the one it last set.
        dialogs.setScreenCursor(CursorShape::Default);
        TMyHourGlassSQL work;
        work.Set(CursorShape::Default);
        EXPECT_EQ(dialogs.screenCursor(), CursorShape::Default);
        work.Set(CursorShape::HourGlass);
        EXPECT_EQ(dialogs.screenCursor(), CursorShape::HourGlass);
    }
    EXPECT_EQ(dialogs.screenCursor(), CursorShape::Default);
}

TEST(HeadlessDialogs, QuestionsRaiseAndMessagesDoNot) {
    ScriptedUserDialogs scripted;
    // Returns the dialogs installed until now. They are shared by the whole process, so the
    // pointer is kept and installed again at the end.
    UserDialogs* before = setUserDialogs(nullptr);
    {
        // With nothing installed nobody can answer: the run stops with the question.
        try {
            getUserDialogs().askYesNo(QStringLiteral("Kas kirjutada üle?"));
            FAIL() << "no error";
        } catch (const EZQError& e) {
            // The question's text travels in the error, so a run without a user shows what it was
            // stopped by.
            EXPECT_TRUE(e.message().contains(QStringLiteral("Kas kirjutada üle?")));
        }
        QString v = QStringLiteral("jääb");
        EXPECT_THROW(MyInputQuery(QStringLiteral("c"), QStringLiteral("Nimi:"), v), EZQError);
        EXPECT_EQ(v, QStringLiteral("jääb"));
        // A message needs no answer, so without a user it passes where a question raises.
        EXPECT_NO_THROW(getUserDialogs().Warning(QStringLiteral("Hoiatus")));
        { TMyHourGlassSQL wait; }
        EXPECT_EQ(getUserDialogs().screenCursor(), CursorShape::Default);
        {
            UserDialogsScope scope(scripted);
            EXPECT_EQ(&getUserDialogs(), &scripted);
        }
        // The scope brings back what it found, here the state with nothing installed, and not the
        // last scripted object.
        EXPECT_NE(&getUserDialogs(), &scripted);
    }
    setUserDialogs(before);
}

} // namespace
