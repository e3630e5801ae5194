/*
 * Operates the shared dialogs as a user would, with key presses and mouse clicks on child widgets
 * looked up by object name. Since exec blocks until a modal dialog closes, the input is placed in
 * a callback handed to whenModal beforehand, and results are checked after exec returns. Messages
 * shown meanwhile are recorded by a ScriptedUserDialogs installed through a UserDialogsScope, so
 * refusals can be compared word for word. The date range tests also use a temporary ini file,
 * where remembered dates pass from one dialog instance to the next.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/dlgvalimitu.h"
#include "ui/framework/fmaskperiood.h"
#include "ui/framework/fmbaaskuupvahe.h"
#include "ui/framework/fmkakslabelit.h"

#include "core/db/ui/editbtn.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/modal_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;

namespace {

// Sends real keys instead of calling setText, so the edit's own key handling runs. The separate
// Delete matters for an empty text: keyClicks then sends nothing, and the field must still end up
// empty.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The program-wide ini file in a folder of the test's own.
class DateRangeDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before the override, so TearDown can put back what was there.
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", iniPath().toUtf8());
    }
    void TearDown() override { qputenv("ZQ_INI", m_savedIni); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("zqini.ini")); }
    QString saved(const QString& section, const QString& key) const {
        TUTF8IniFile ini(iniPath());
        return ini.ReadString(section, key, QStringLiteral("<none>"));
    }
    // Opens the dialog, types both dates and presses OK.
    int confirm(TfmBaasKuupVahe& dlg, const QString& start, const QString& end) {
        // Registered before exec, which does not return until the dialog is closed.
        auto timer = zq::test::whenModal([&](QWidget*) {
            retype(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev")), start);
            retype(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edLopuKuupaev")), end);
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
            // Still visible after OK means the dates were refused. Closing it here lets exec
            // return, so a result of Rejected stands for a refusal.
            if (dlg.isVisible())
                dlg.reject();
        });
        const int result = dlg.exec();
        // The callback holds references to this call's arguments, so a timer still pending must
        // not outlive the call.
        delete timer.data();
        return result;
    }

    QTemporaryDir m_dir;
    QByteArray m_savedIni;
    ScriptedUserDialogs dialogs;
    // Built from dialogs and therefore declared after it; destruction in reverse order ends the
    // scope while the recorder still exists.
    UserDialogsScope scope{dialogs};
};

TEST_F(DateRangeDialog, RemembersTheDatesOnlyWhileTheCreatorsBoxIsTicked) {
    QCheckBox remember;
    {
        // First round, box not ticked: the dialog gets a section name and accepts the dates, but
        // must write nothing.
        TfmBaasKuupVahe dlg(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"),
                            QStringLiteral("01.01.2025"));
        EXPECT_EQ(dlg.Tag, 7);
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev"))->text(),
                  QStringLiteral("01.01.2025")); // the default start
        EXPECT_EQ(confirm(dlg, QStringLiteral("05.02.2025"), QStringLiteral("28.02.2025")),
                  QDialog::Accepted);
        EXPECT_EQ(dlg.GetAlgusKuupaev(), QDate(2025, 2, 5));
        EXPECT_EQ(dlg.GetLopuKuupaev(), QDate(2025, 2, 28));
    }
    // Read after the dialog is destroyed, so a write made while closing would be noticed as well.
    EXPECT_EQ(saved(QStringLiteral("KAIBEARUANNE"), QStringLiteral("ALGUSKUUPAEV")),
              QStringLiteral("<none>"));

    remember.setChecked(true);
    {
        TfmBaasKuupVahe dlg(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"),
                            QStringLiteral("01.01.2025"));
        EXPECT_EQ(confirm(dlg, QStringLiteral("05.02.2025"), QStringLiteral("28.02.2025")),
                  QDialog::Accepted);
    }
    EXPECT_EQ(saved(QStringLiteral("KAIBEARUANNE"), QStringLiteral("ALGUSKUUPAEV")),
              QStringLiteral("05.02.2025"));
    EXPECT_EQ(saved(QStringLiteral("KAIBEARUANNE"), QStringLiteral("LOPUKUUPAEV")),
              QStringLiteral("28.02.2025"));
    // This dialog is not executed: the constructor itself fills the edits, and the remembered date
    // wins over the default start of 01.01.2025.
    TfmBaasKuupVahe again(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"),
                          QStringLiteral("01.01.2025"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edAlgusKuupaev"))->text(),
              QStringLiteral("05.02.2025"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edLopuKuupaev"))->text(),
              QStringLiteral("28.02.2025"));
    // The SQL form carries its own quotes and a blank on either side, ready to be joined into a
    // statement.
    EXPECT_EQ(again.GetAlgusKuupSql(), QStringLiteral(" '05.02.2025' "));

    // The dates are still in the ini, but an unticked box keeps them from being read: the start
    // falls back to the default and the end, which has none, is empty.
    remember.setChecked(false);
    TfmBaasKuupVahe unticked(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"),
                             QStringLiteral("01.01.2025"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(unticked, QStringLiteral("edAlgusKuupaev"))->text(),
              QStringLiteral("01.01.2025"));
    EXPECT_TRUE(
        zq::test::child<zq::db::TEditBtn>(unticked, QStringLiteral("edLopuKuupaev"))->text().isEmpty());
}

// Date keywords typed into the range are remembered as keywords and come
// back as the dates they mean on the day the dialog opens again.
TEST_F(DateRangeDialog, RemembersDateKeywordsAsKeywords) {
    QCheckBox remember;
    remember.setChecked(true);
    const QDate today = QDate::currentDate();
    // Only year and month are used below, so it does not matter that addMonths shortens the day,
    // as from 31 March to 28 February. In January this gives December of the previous year.
    const QDate monthBack = today.addMonths(-1);
    {
        TfmBaasKuupVahe dlg(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"), QString());
        EXPECT_EQ(confirm(dlg, QStringLiteral("EELM_KUU_ALGUS"), QStringLiteral("TANA")), QDialog::Accepted)
            << dialogs.Messages().join(u' ').toStdString();
        // On 15.03.2025 EELM_KUU_ALGUS gives 01.02.2025, the first day of the month before.
        EXPECT_EQ(dlg.GetAlgusKuupaev(), QDate(monthBack.year(), monthBack.month(), 1));
        EXPECT_EQ(dlg.GetLopuKuupaev(), today);
    }
    // The keyword itself is stored, not the date it stood for; a fixed date would no longer move
    // with the calendar.
    EXPECT_EQ(saved(QStringLiteral("KAIBEARUANNE"), QStringLiteral("ALGUSKUUPAEV")),
              QStringLiteral("EELM_KUU_ALGUS"));
    EXPECT_EQ(saved(QStringLiteral("KAIBEARUANNE"), QStringLiteral("LOPUKUUPAEV")), QStringLiteral("TANA"));
    TfmBaasKuupVahe again(nullptr, 7, &remember, QStringLiteral("KAIBEARUANNE"), QString());
    EXPECT_EQ(again.GetLopuKuupaev(), today);
    // In a Qt date format two single quotes stand for one literal quote, so this yields the date
    // in quotes with a blank at each end, such as " '01.02.2025' ".
    EXPECT_EQ(again.GetAlgusKuupSql(),
              QDate(monthBack.year(), monthBack.month(), 1).toString(QStringLiteral(" ''dd.MM.yyyy'' ")));
}

TEST_F(DateRangeDialog, LeavingAnEditCleansTheTypedRange) {
    TfmBaasKuupVahe dlg(nullptr);
    dlg.show();
    // Keyboard focus moves between widgets only in an active window, and the cleaning depends on
    // the edit losing focus.
    QApplication::setActiveWindow(&dlg);
    retype(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev")),
           QStringLiteral("1.1.21..5 x"));
    // Tab takes the focus away and so triggers the cleaning: ".." becomes the range sign "^", and
    // the blank and the letter x are dropped.
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev")), Qt::Key_Tab);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev"))->text(),
              QStringLiteral("1.1.21^5"));
    // Leaving the field tidies the text without complaint, though a range is not a single date.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(DateRangeDialog, ABadDateKeepsTheDialogOpenWithTheMessages) {
    TfmBaasKuupVahe dlg(nullptr);
    // February has no 31st and there is no month 13, so both fields fail at once.
    EXPECT_EQ(confirm(dlg, QStringLiteral("31.02.2025"), QStringLiteral("30.13.2025")), QDialog::Rejected);
    // One message box reports both faults, one per line, so the user need not press OK again to
    // learn of the second.
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().first().caption, QStringLiteral("Viga"));
    EXPECT_EQ(dialogs.Messages().first(), QString::fromUtf8("Muutuja 'alguskuupäev' ei ole sobiv kuupäev!\n"
                                                            "Muutuja 'lõpukuupäev' ei ole sobiv kuupäev!"));
}

TEST_F(DateRangeDialog, AnEmptyStartDateIsNoDateAndSetShowsTheShortDate) {
    TfmBaasKuupVahe dlg(nullptr);
    EXPECT_FALSE(dlg.GetAlgusKuupaev().isValid());
    // No date gives the SQL word NULL without quotes, not an empty quoted string.
    EXPECT_EQ(dlg.GetAlgusKuupSql(), QStringLiteral(" NULL "));
    // Day and month are padded to two digits: 9 March 2024 shows as 09.03.2024.
    dlg.SetAlgusKuupaev(QDate(2024, 3, 9));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev"))->text(),
              QStringLiteral("09.03.2024"));
    // An invalid date clears the edit, the counterpart of an empty edit reading as an invalid
    // date.
    dlg.SetAlgusKuupaev(QDate());
    EXPECT_TRUE(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edAlgusKuupaev"))->text().isEmpty());
}

// Drives AskPeriod: types the dates, presses OK, and cancels when the
// dialog is still open after the messages.
struct PeriodRun {
    bool answer = false;
    bool stayedOpen = false;
    QString caption;
    QString startLabel;
};

PeriodRun askPeriod(QDate& start, QDate& end, const QString& startText, const QString& endText, bool startReq,
                    bool endReq) {
    PeriodRun run;
    auto timer = zq::test::whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmAskPeriood*>(w);
        // ASSERT_NE returns from the enclosing function and so needs one returning void; the
        // callback qualifies, askPeriod itself does not.
        ASSERT_NE(dlg, nullptr);
        run.caption = dlg->windowTitle();
        run.startLabel = zq::test::child<QLabel>(*dlg, QStringLiteral("lblKuup1Title"))->text();
        retype(zq::test::child<zq::db::TEditBtn>(*dlg, QStringLiteral("edKuup")), startText);
        retype(zq::test::child<zq::db::TEditBtn>(*dlg, QStringLiteral("edKuup2")), endText);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
        // Noted before the cancel click below, which closes the window and would hide the refusal.
        run.stayedOpen = dlg->isVisible();
        if (run.stayedOpen)
            QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    // start and end go in by reference, so the caller's variables show whether AskPeriod wrote to
    // them. The two empty strings leave the dialog's own label texts in place.
    run.answer =
        AskPeriod(QStringLiteral("Käibe periood"), QString(), QString(), start, end, startReq, endReq);
    // As in confirm, the callback refers to locals of this function and must not fire after it
    // returns.
    delete timer.data();
    return run;
}

TEST(AskPeriodDialog, ConfirmedDatesAreWrittenBack) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QDate start(2025, 1, 1);
    QDate end;
    const PeriodRun run =
        askPeriod(start, end, QStringLiteral("3.2.2025"), QStringLiteral("28.02.2025"), true, true);
    EXPECT_TRUE(run.answer);
    EXPECT_FALSE(run.stayedOpen);
    EXPECT_EQ(run.caption, QString::fromUtf8("Käibe periood"));
    EXPECT_EQ(run.startLabel, QStringLiteral("Alates kuupäevast:")); // an empty text keeps the label
    // Typed as 3.2.2025: leading zeros are optional and the day comes first, so this is 3
    // February.
    EXPECT_EQ(start, QDate(2025, 2, 3));
    EXPECT_EQ(end, QDate(2025, 2, 28));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST(AskPeriodDialog, EachRefusalKeepsTheWindowOpenAndTheDatesUnchanged) {
    // The first two cases leave a required date empty. The last two have both dates optional,
    // which excuses an empty field but not an unreadable one: 32.01.2025 is still refused.
    struct Case {
        const char* start;
        const char* end;
        bool startRequired;
        bool endRequired;
        const char* message;
    };
    const Case cases[] = {
        {"01.02.2025", "", true, true, "Lõpukuupäev vajalik"},
        {"", "01.02.2025", true, false, "Alguskuupäev vajalik"},
        {"32.01.2025", "", false, false, "'32.01.2025' ei ole sobiv alguskuupäev"},
        {"", "1.13.2025", false, false, "'1.13.2025' ei ole sobiv lõpukuupäev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new recorder for each case, so the message list compared below holds only this round's
        // refusal.
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        // Differ from all the typed dates, so any write-back in spite of the refusal would show.
        QDate start(2020, 5, 5);
        QDate end(2020, 6, 6);
        const PeriodRun run = askPeriod(start, end, QString::fromUtf8(c.start), QString::fromUtf8(c.end),
                                        c.startRequired, c.endRequired);
        EXPECT_FALSE(run.answer);
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(start, QDate(2020, 5, 5));
        EXPECT_EQ(end, QDate(2020, 6, 6));
    }
}

TEST(AskPeriodDialog, OptionalEmptyDatesComeBackAsNoDate) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QDate start(2020, 5, 5);
    QDate end(2020, 6, 6);
    EXPECT_TRUE(askPeriod(start, end, QString(), QString(), false, false).answer);
    // An accepted empty field overwrites the caller's 5 May 2020 with an invalid date; it does not
    // mean "keep the old one".
    EXPECT_FALSE(start.isValid());
    EXPECT_FALSE(end.isValid());
}

TEST(ChooseSeveralDialog, OkNeedsATickUnlessNoneIsAllowed) {
    for (const bool allowNone : {false, true}) {
        SCOPED_TRACE(allowNone);
        TdlgValiMitu dlg;
        dlg.addItem(QStringLiteral("Kassa"), false);
        dlg.addItem(QStringLiteral("Pank"), false);
        dlg.AllowNone = allowNone;
        bool closedOnEmptyOk = false;
        auto timer = zq::test::whenModal([&](QWidget*) {
            // First OK with nothing ticked: it closes the dialog when AllowNone is set and is
            // refused otherwise. The rest of the callback runs only after a refusal.
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
            closedOnEmptyOk = !dlg.isVisible();
            if (closedOnEmptyOk)
                return;
            // Space ticks the current item.
            zq::test::child<QListWidget>(dlg, QStringLiteral("CheckListBox1"))->setFocus();
            // Space acts on the current row, so row 1 is chosen first and row 0 stays unticked.
            zq::test::child<QListWidget>(dlg, QStringLiteral("CheckListBox1"))->setCurrentRow(1);
            QTest::keyClick(zq::test::child<QListWidget>(dlg, QStringLiteral("CheckListBox1")),
                            Qt::Key_Space);
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        });
        // Accepted in both rounds, by the first OK when none is allowed and by the second after
        // the tick; closedOnEmptyOk tells the two apart.
        EXPECT_EQ(dlg.exec(), QDialog::Accepted);
        delete timer.data();
        EXPECT_EQ(closedOnEmptyOk, allowNone);
        EXPECT_FALSE(dlg.isChecked(0));
        // Row 1 is ticked only in the round where the empty OK was refused.
        EXPECT_EQ(dlg.isChecked(1), !allowNone);
    }
}

TEST(TwoLineProgressWindow, ShowsTheCallersTitlesAndContentsOnTop) {
    TfmKaksLabelit progress;
    progress.setWindowTitle(QString::fromUtf8("Võlgade probleemseks kandmine"));
    zq::test::child<QLabel>(progress, QStringLiteral("lbTitle1"))->setText(QStringLiteral("Konto:"));
    zq::test::child<QLabel>(progress, QStringLiteral("lbTitle2"))->setText(QStringLiteral("Partner:"));
    zq::test::child<QLabel>(progress, QStringLiteral("lbContent1"))->setText(QStringLiteral("1210"));
    zq::test::child<QLabel>(progress, QStringLiteral("lbContent2"))->setText(QString::fromUtf8("Õun OÜ"));
    // Shown without exec: a progress window must not block the work it reports on, so no modal
    // callback is needed here.
    progress.show();
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(
        zq::test::child<QLabel>(progress, QStringLiteral("lbTitle1"))->alignment().testFlag(Qt::AlignRight));
    // Measured after showing, when the layout has settled, so that any difference below would come
    // from the long text alone.
    const QSize before = zq::test::child<QLabel>(progress, QStringLiteral("lbContent2"))->size();
    zq::test::child<QLabel>(progress, QStringLiteral("lbContent2"))->setText(QString(200, u'x'));
    EXPECT_EQ(zq::test::child<QLabel>(progress, QStringLiteral("lbContent2"))->size(),
              before); // fixed size: a long name does not move the window
}

} // namespace
