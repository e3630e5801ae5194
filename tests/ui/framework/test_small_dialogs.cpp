// The text, memo and calendar dialogs, driven offscreen with real keys and
// mouse clicks while they run modally.

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/ui/monthcalendarfix.h"
#include "core/db/ui/textbindings.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/dlgdbmemoedit.h"
#include "ui/framework/dlgtextedit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;
using zq::maindata::TdmMainData;
using zq::test::whenModal;

namespace {

// qobject_cast gives null for a window of another class, which is recorded here as a test failure.
template <class D> D* as(QWidget* w) {
    auto* d = qobject_cast<D*>(w);
    EXPECT_NE(d, nullptr);
    return d;
}

// The calendar's day table, which has the keyboard focus in a running dialog.
QWidget* calendarKeys(TdlgCalendar* dlg) {
    // Keys are sent straight to the item view inside the calendar widget, since that view handles
    // the day and page keys.
    auto* view = zq::test::child<zq::db::TMonthCalendarFix>(*dlg, QStringLiteral("MonthCalendar1"))
                     ->findChild<QAbstractItemView*>();
    EXPECT_NE(view, nullptr);
    return view;
}

// Replaces the whole text by typing. Ctrl+A selects what is there and the first key overwrites it;
// Return goes between lines and not after the last. A single line thus sends no Return, which
// matters in dialogs where Return means OK.
void typeLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, lines.at(i));
    }
}

TEST(TextDialog, LinesTypedWithoutWantReturnsComeBackJoinedByBlanks) {
    QString text = QStringLiteral("vana");
    // The callback is set up before EditTextDialog is called, because that call blocks until the
    // dialog closes.
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgTextEdit>(w);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kande selgitus"));
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))->toPlainText(),
                  QStringLiteral("vana"));
        // Enter is OK's here, so the lines come as pasted text.
        zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))
            ->setPlainText(QStringLiteral("esimene\nteine\r\nkolmas"));
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText")), Qt::Key_Tab);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
    });
    // The string goes in as the starting text and is rewritten when the dialog returns true.
    EXPECT_TRUE(EditTextDialog(text, QStringLiteral("Kande selgitus"), false, false));
    // Both "\n" and "\r\n" count as one line break, so each gives a single blank.
    EXPECT_EQ(text, QStringLiteral("esimene teine kolmas"));
}

TEST(TextDialog, WithWantReturnsEnterStartsALineAndCancelKeepsTheText) {
    QString text = QStringLiteral("vana");
    // First run: the memo already holds "a\nb" when Cancel is clicked, yet the caller's string
    // must still be "vana".
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgTextEdit>(w);
        typeLines(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText")),
                  {QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))->toPlainText(),
                  QStringLiteral("a\nb"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(EditTextDialog(text, QStringLiteral("Valem"), true, false));
    EXPECT_EQ(text, QStringLiteral("vana"));

    // The second run needs its own callback. It types the same lines but ends with OK, so now the
    // string changes.
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgTextEdit>(w);
        typeLines(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText")),
                  {QStringLiteral("a"), QStringLiteral("b")});
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_TRUE(EditTextDialog(text, QStringLiteral("Valem"), true, false));
    EXPECT_EQ(text, QStringLiteral("a\nb"));
}

// One posted row with a short text field and a memo field. The dataset starts out browsing, so a
// test can tell from its state whether a dialog began an edit.
class FieldDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 40);
        // The label serves as the memo dialog's title when editField gets an empty caption.
        ds.addField(QStringLiteral("MARKUS"), zq::db::FieldType::TextBlob)
            .setDisplayLabel(QStringLiteral("Märkus"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Alfa"));
        ds.setValue(QStringLiteral("MARKUS"), QStringLiteral("rida"));
        ds.post();
    }
    zq::db::Field* markus() { return &ds.fieldByName(QStringLiteral("MARKUS")); }
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::db::MemDataSet ds;
    // Has to stay below ds: members are built in the order of declaration, and the source takes
    // the address of the dataset.
    zq::db::DataSource source{&ds};
};

TEST_F(FieldDialogs, TheTextDialogOnABoundEditWritesTheField) {
    QLineEdit edit;
    zq::db::LineEditBinding binding(&edit, &source, QStringLiteral("NIMI"));
    edit.show();
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgTextEdit>(w);
        // Only one line is given, so typeLines sends no Return and the dialog stays open until the
        // key below.
        typeLines(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText")),
                  {QStringLiteral("Beeta")});
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText")),
                        Qt::Key_Return); // OK without wantReturns
    });
    EXPECT_TRUE(EditTextInDialog(&edit, QStringLiteral("Nimi"), false, false));
    // Confirming moves the dataset from browse to edit but does not post; that is left to the
    // caller.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("NIMI")), QVariant(QStringLiteral("Beeta")));
}

TEST_F(FieldDialogs, ConfirmingTheMemoWithoutAChangeLeavesTheDatasetBrowsing) {
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgDbMemoEdit>(w);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Märkus")) << "the field's label without a caption";
        EXPECT_EQ(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1"))->toPlainText(),
                  QStringLiteral("rida"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("OkButton")), Qt::LeftButton);
    });
    EXPECT_TRUE(TdlgDbMemoEdit::editField(nullptr, markus(), QString(), false));
    // The call returns true as for any OK, but an unchanged text must not start an edit, or the
    // row would look modified to its window.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
}

TEST_F(FieldDialogs, EmptyingTheMemoStoresNullAndEscCancels) {
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgDbMemoEdit>(w);
        zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1"))->setFocus();
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1")), Qt::Key_A,
                        Qt::ControlModifier);
        // Follows Ctrl+A, so the Delete key removes the whole text and not one character.
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1")), Qt::Key_Delete);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("OkButton")), Qt::LeftButton);
    });
    EXPECT_TRUE(TdlgDbMemoEdit::editField(nullptr, markus(), QStringLiteral("Märkused"), false));
    // An emptied memo is stored as null, not as an empty string.
    EXPECT_TRUE(markus()->isNull());
    // Ends the edit begun by the first run, so the second one starts from a stored null.
    ds.post();

    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgDbMemoEdit>(w);
        QTest::keyClicks(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1")),
                         QStringLiteral("loobutav"));
        // Esc is sent to the memo, which has the typed text, and still has to reach the dialog and
        // reject it; "loobutav" is not written.
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1")), Qt::Key_Escape);
    });
    EXPECT_FALSE(TdlgDbMemoEdit::editField(nullptr, markus(), QString(), false));
    EXPECT_TRUE(markus()->isNull());
}

TEST_F(FieldDialogs, AReadOnlyDatasetMakesTheMemoReadOnly) {
    // Set before the dialog is opened, which then shows the text but offers no way to confirm it.
    ds.setReadOnly(true);
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgDbMemoEdit>(w);
        EXPECT_FALSE(zq::test::child<QPushButton>(*dlg, QStringLiteral("OkButton"))->isEnabled());
        EXPECT_TRUE(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1"))->isReadOnly());
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("CancelButton")), Qt::LeftButton);
    });
    EXPECT_FALSE(TdlgDbMemoEdit::editField(nullptr, markus(), QString(), false));
}

TEST_F(FieldDialogs, ARefusedWriteIsShownAndTheMemoStaysOpen) {
    // Makes the write to the field fail when OK is clicked, before there is anything to post.
    markus()->onValidate = [](zq::db::Field&) { throw EZQError(QStringLiteral("Märkus on lukus")); };
    bool stayedOpen = false;
    whenModal([&](QWidget* w) {
        auto* dlg = as<TdlgDbMemoEdit>(w);
        QTest::keyClicks(zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("Memo1")),
                         QStringLiteral(" lisa"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("OkButton")), Qt::LeftButton);
        stayedOpen = dlg->isVisible();
        // OK has not closed the dialog, so it must be rejected here, or editField would not
        // return.
        dlg->reject();
    });
    EXPECT_FALSE(TdlgDbMemoEdit::editField(nullptr, markus(), QString(), false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(dialogs.Messages().join(u'|').contains(QStringLiteral("Märkus on lukus")));
}

// --- calendar ---------------------------------------------------------------

TEST(CalendarDialog, AnEmptyDateShowsTodayAndOkOnADateTimeGivesTheDay) {
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgCalendar>(w);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kalender"));
        EXPECT_EQ(dlg->date(), QDate::currentDate());
        dlg->reject();
    });
    // Rejecting gives no date at all, so the caller can tell it from a chosen one. The empty
    // QDateTime affects just the day first shown.
    EXPECT_EQ(TdlgCalendar::pickDate(nullptr, QDateTime()), std::nullopt);

    whenModal([](QWidget* w) {
        QTest::mouseClick(zq::test::child<QPushButton>(*as<TdlgCalendar>(w), QStringLiteral("bOK")),
                          Qt::LeftButton);
    });
    // The time of day is dropped: 31 May 2024 17:45 comes back as plain 31 May 2024.
    EXPECT_EQ(TdlgCalendar::pickDate(nullptr, QDateTime(QDate(2024, 5, 31), QTime(17, 45))),
              QDate(2024, 5, 31));
}

TEST(CalendarDialog, PageKeysMoveByMonthsAndYearsAndEnterIsOk) {
    QDate target(2024, 5, 31);
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgCalendar>(w);
        QWidget* keys = calendarKeys(dlg);
        // A month back from 31 May would be 31 April, so the day is cut to 30. Down then adds a
        // week, giving 7 May, Left gives the 6th, and Ctrl+PageDown moves one year on to 6 May
        // 2025.
        QTest::keyClick(keys, Qt::Key_PageUp);
        EXPECT_EQ(dlg->date(), QDate(2024, 4, 30));
        QTest::keyClick(keys, Qt::Key_Down);
        EXPECT_EQ(dlg->date(), QDate(2024, 5, 7));
        QTest::keyClick(keys, Qt::Key_Left);
        QTest::keyClick(keys, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(dlg->date(), QDate(2025, 5, 6));
        QTest::keyClick(keys, Qt::Key_Return);
    });
    // The dialog keeps a pointer to target and writes the chosen date there when accepted, so
    // target has to outlive it.
    TdlgCalendar dlg(nullptr, &target);
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(target, QDate(2025, 5, 6));
}

TEST(CalendarDialog, CtrlPageDownFromTheLeapDayGivesTheLastDayOfFebruary) {
    QDate target(2024, 2, 29);
    whenModal([](QWidget* w) {
        auto* dlg = as<TdlgCalendar>(w);
        // The year after has no 29 February, so the day is cut to the 28th instead of running over
        // into March.
        QTest::keyClick(calendarKeys(dlg), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(dlg->date(), QDate(2025, 2, 28));
        QTest::keyClick(calendarKeys(dlg), Qt::Key_Escape);
    });
    TdlgCalendar dlg(nullptr, &target);
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(target, QDate(2024, 2, 29)) << "Esc leaves the caller's date";
}

// Uses the demo database of MainDataTest, because the holidays come from the program's own
// calendar data.
class CalendarHolidays : public zq::test::MainDataTest {};

TEST_F(CalendarHolidays, TheCompanysPublicHolidaysShowInBold) {
    TdmMainData& demo = openDemo();
    QDate target(2025, 2, 10);
    // The dialog asks for holidays by date range through this function, so it needs no knowledge
    // of the database. The lambda refers to demo, which has to live as long as the dialog.
    TdlgCalendar dlg(nullptr, &target, [&](const QDate& from, const QDate& to) {
        QList<QDate> dates;
        demo.calendar().GetPyhad(dates, from, to);
        return dates;
    });
    // Shown without exec, so the test can send keys and read the formats directly, with no modal
    // callback.
    dlg.show();
    // Reads the format the calendar holds for a day; bold is the mark of a holiday.
    const auto bold = [&](const QDate& d) {
        return zq::test::child<zq::db::TMonthCalendarFix>(dlg, QStringLiteral("MonthCalendar1"))
                   ->dateTextFormat(d)
                   .fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(bold(QDate(2025, 2, 24)));
    EXPECT_TRUE(bold(QDate(2025, 1, 1))) << "the partly shown month before";
    EXPECT_FALSE(bold(QDate(2025, 2, 23)));
    // Two months on from 10 February is 10 April. The holidays of the newly shown months have to
    // be fetched on the way.
    QTest::keyClick(calendarKeys(&dlg), Qt::Key_PageDown);
    QTest::keyClick(calendarKeys(&dlg), Qt::Key_PageDown);
    EXPECT_EQ(dlg.date(), QDate(2025, 4, 10));
    EXPECT_TRUE(bold(QDate(2025, 4, 18)));
    EXPECT_TRUE(bold(QDate(2025, 5, 1)));
    // The days visited and checked all lie in 2025, so the loaded span must not have grown to a
    // neighbouring year.
    EXPECT_EQ(dlg.holidays().MinYear, 2025);
    EXPECT_EQ(dlg.holidays().MaxYear, 2025);
}

} // namespace
