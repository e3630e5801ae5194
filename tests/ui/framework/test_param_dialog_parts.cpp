// The pieces the report parameter dialogs and the memo windows build alike:
// the OK and Cancel buttons, the reading of a date edit, the question before
// a window with unsaved data closes, and the closing of a window in its frame.

#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/window_close.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zq::util::DialogAnswer;

// The OK callback throws on its click, which checks that the button's handler catches the error
// and shows its message. The buttons are found by object name, so btOk and btCancel must stay as
// they are.
TEST(ParamDialogParts, OkRunsGuardedAndCancelRejects) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    QDialog dialog;
    int runs = 0;
    QDialogButtonBox* box = zq::ui::makeOkCancelButtons(dialog, [&] {
        ++runs;
        throw zq::util::EZQError(QStringLiteral("Vale väärtus"));
    });
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("btOk"));
    auto* cancel = box->findChild<QPushButton*>(QStringLiteral("btCancel"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
    // The failure of OK is shown, not thrown through the event loop.
    ok->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Vale väärtus")});
    // A new QDialog already has the result Rejected. Setting Accepted first makes the check below
    // prove that Cancel really rejects.
    dialog.setResult(QDialog::Accepted);
    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ParamDialogParts, ReadsDatesAndRefusesWhatIsNoDate) {
    // The format settings are shared by the whole program, so they are set to defaults here to
    // keep the expected dates independent of earlier tests.
    zq::util::setFormatSettings(zq::util::FormatSettings{});
    // Works on a copy, because QString::replace changes the string it is called on.
    const auto dotted = [](const QString& text) { return QString(text).replace(u'/', u'.'); };
    // Blank text gives a null date and stays as typed, even with Rewrite. The same 5.3.2026 is
    // left alone by Keep and padded to 05.03.2026 by Rewrite. With normalizing, 31/12/2025 first
    // becomes 31.12.2025 and is then read.
    const struct {
        const char* typed;
        bool normalize;
        zq::ui::TDateEcho echo;
        QDate date;
        const char* shown;
    } cases[] = {
        {"", false, zq::ui::TDateEcho::Rewrite, QDate(), ""},
        {"  ", false, zq::ui::TDateEcho::Rewrite, QDate(), "  "},
        {"5.3.2026", false, zq::ui::TDateEcho::Keep, QDate(2026, 3, 5), "5.3.2026"},
        {"5.3.2026", false, zq::ui::TDateEcho::Rewrite, QDate(2026, 3, 5), "05.03.2026"},
        {"31/12/2025", true, zq::ui::TDateEcho::Rewrite, QDate(2025, 12, 31), "31.12.2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.typed));
        const std::function<QString(const QString&)> normalize =
            c.normalize ? std::function<QString(const QString&)>(dotted) : nullptr;
        EXPECT_EQ(zq::ui::readParamDate(edit, normalize, c.echo), c.date);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    }
    // The text has the right shape but February has no day 31, so it must raise an error. The edit
    // keeps the typed text, which the user can then correct.
    QLineEdit wrong;
    wrong.setText(QStringLiteral("31.02.2026"));
    try {
        zq::ui::readParamDate(wrong, nullptr, zq::ui::TDateEcho::Rewrite);
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31.02.2026' ei ole korrektne kuupäev"));
    }
    EXPECT_EQ(wrong.text(), QStringLiteral("31.02.2026"));
}

// The result says whether the window may close. Yes runs only the save callback, No only the
// discard one, and Cancel neither.
TEST(ParamDialogParts, TheCloseQuestionSavesDiscardsOrStays) {
    const struct {
        DialogAnswer answer;
        bool closes;
        int saves;
        int discards;
    } cases[] = {
        {DialogAnswer::Yes, true, 1, 0},
        {DialogAnswer::No, true, 0, 1},
        {DialogAnswer::Cancel, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        // The answer is queued before the question is asked, together with a piece of the
        // question's text. The empty problem list at the end confirms that the two met.
        dialogs.Answer(c.answer, QStringLiteral("kas salvestada"));
        int saves = 0;
        int discards = 0;
        EXPECT_EQ(zq::ui::askSaveBeforeClose(
                      QStringLiteral("Andmed on salvestamata, kas salvestada ?"), QStringLiteral("Memo"),
                      [&] { ++saves; }, [&] { ++discards; }),
                  c.closes);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(discards, c.discards);
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
}

TEST(ParamDialogParts, AWindowClosesWithItsFrame) {
    QMdiArea area;
    // A child counts as visible only while its parents are shown, so the area has to be shown for
    // the frame checks to mean anything.
    area.show();
    auto* window = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(window);
    // The frame made by addSubWindow deletes itself on closing by default. Turning that off keeps
    // the pointer valid for the visibility check after the close.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->show();
    ASSERT_TRUE(frame->isVisible());
    zq::ui::closeWindowOrFrame(*window);
    EXPECT_FALSE(frame->isVisible());

    // Without a frame around it, the widget itself is closed.
    QWidget alone;
    alone.show();
    zq::ui::closeWindowOrFrame(alone);
    EXPECT_FALSE(alone.isVisible());
}

} // namespace
