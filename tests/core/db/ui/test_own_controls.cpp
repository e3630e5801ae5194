// The small own controls: the button edit, the value combo box, the
// navigator with its veto, the password edit and the calendar's bold days,
// driven offscreen with real mouse and key events.

#include "core/db/ui/dbvalcombobox.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/db/ui/monthcalendarfix.h"
#include "core/db/ui/passwordedit.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QSignalSpy>
#include <QTextCharFormat>
#include <QToolButton>

#include <utility>
#include <vector>

using namespace zq::db;
using namespace zq::util;
using zq::test::BindingFixture;

namespace {

// Exercises the small controls one at a time, each test creating what it needs beside the button
// edit that SetUp() makes. Input goes in as mouse and key events or as direct calls, and the
// results are read from signals, handler calls, the inherited dataset and the look of the widget.
// Controls with a data source take their value from the current row and write into it, so those
// tests check both sides. Handlers assigned as members are called during the action and can steer
// it through a reference argument or a return value.
class OwnControlsTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        edit = add(new TEditBtn);
        show();
    }
    TEditBtn* edit = nullptr;
};

TEST_F(OwnControlsTest, TheButtonSitsInTheFrameAtTheRightAndAClickOnItIsOneBtnClick) {
    QSignalSpy clicks(edit, &TEditBtn::btnClick);
    // The rectangle is in the edit's own coordinates, so its centre can be used directly as the
    // point to click.
    const QRect b = edit->buttonRect();
    EXPECT_GT(b.width(), 0);
    EXPECT_LE(b.right(), edit->width());
    EXPECT_GT(b.left(), edit->width() / 2);
    EXPECT_EQ(edit->btnCaption(), QStringLiteral("..."));

    // The focus starts elsewhere, so that finding it on the edit proves the press moved it there.
    focus(other);
    // Press and release are sent separately because the pressed state can be seen only between
    // them.
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, b.center());
    EXPECT_TRUE(edit->isButtonDown());
    EXPECT_TRUE(edit->hasFocus()) << "pressing the button focuses the edit";
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, b.center());
    EXPECT_FALSE(edit->isButtonDown());
    EXPECT_EQ(clicks.count(), 1);

    // A click in the text area is the edit's own.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    EXPECT_EQ(clicks.count(), 1);
}

// A click needs both the press and the release on the button. Dragging off it before letting go is
// how the user backs out.
TEST_F(OwnControlsTest, ReleasingOutsideTheButtonRaisesNothing) {
    QSignalSpy clicks(edit, &TEditBtn::btnClick);
    const QRect b = edit->buttonRect();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, b.center());
    // The event is built by hand to describe a drag: no button changes, but the left one is listed
    // as held. x = 4 lies in the text area, since the button is in the right half.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, b.center().y()),
                     edit->mapToGlobal(QPointF(4, b.center().y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent() delivers before it returns, so the pressed state can be checked on the next
    // line.
    QApplication::sendEvent(edit, &move);
    EXPECT_FALSE(edit->isButtonDown()) << "the pressed look follows the mouse";
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, b.center().y()));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(OwnControlsTest, CtrlEnterAndAltDownRaiseBtnClickAndInsertNothing) {
    QSignalSpy clicks(edit, &TEditBtn::btnClick);
    focus(edit);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
    // Return without Ctrl stays an ordinary key of the edit, so a form can still use it for
    // something else.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2) << "Enter alone is no button press";
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

TEST_F(OwnControlsTest, RightToLeftPutsTheButtonAtTheLeft) {
    // The rectangle has to follow the layout direction, as both the clicks and the tests take the
    // button's place from it.
    edit->setLayoutDirection(Qt::RightToLeft);
    EXPECT_LT(edit->buttonRect().left(), edit->width() / 2);
}

TEST_F(OwnControlsTest, TheDataAwareButtonEditWritesItsField) {
    auto* dbEdit = add(new TDBEditBtn);
    dbEdit->setDataField(&source, QStringLiteral("NIMI"));
    dbEdit->setKeyFieldName(QStringLiteral("ID"));
    EXPECT_EQ(dbEdit->text(), QStringLiteral("Alfa"));
    retype(dbEdit, QStringLiteral("Gamma"));
    // Leaving the edit is what writes the typed name into the record, as with a plain bound line
    // edit.
    focus(other);
    EXPECT_EQ(nimi(), QStringLiteral("Gamma"));
}

// --- value combo box ---------------------------------------------------------

TEST_F(OwnControlsTest, AValueComboShowsTheTextOfTheCodeAndStoresTheCode) {
    auto* combo = add(new TDBValComboBox);
    // Texts and codes are two lists matched by position: the code "2" belongs to the third item,
    // "Välis+Sise". Both are set before the field, so the first value already finds its item.
    combo->setItems({QStringLiteral("ei"), QStringLiteral("Sise"), QStringLiteral("Välis+Sise"),
                     QStringLiteral("Välis")});
    combo->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    combo->setDataField(&source, QStringLiteral("KASUTA_PALK"));
    EXPECT_FALSE(combo->isEditable()) << "a drop-down list by default";
    EXPECT_EQ(combo->currentText(), QStringLiteral("Välis+Sise"));
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(ds.value(QStringLiteral("KASUTA_PALK")), QVariant(QStringLiteral("0")));

    // The unknown code stays in the field and only the selection is dropped, so looking at such a
    // row does not alter it.
    ds.setValue(QStringLiteral("KASUTA_PALK"), QStringLiteral("7"));
    EXPECT_EQ(combo->currentIndex(), -1) << "a code without an item selects nothing";
    ds.post();
    // The field follows the rows, also to a row whose code has an item.
    ds.next();
    // The combo comes from having no selection, so this shows that an unknown code does not stop
    // it from following later rows.
    EXPECT_EQ(combo->currentText(), QStringLiteral("ei"));
}

// --- navigator ---------------------------------------------------------------

TEST_F(OwnControlsTest, TheNavigatorAsksOncePerPressAndAVetoStopsTheDeletion) {
    auto* nav = add(new THDBNavigator);
    nav->setDataSource(&source);
    std::vector<TNavigateBtn> asked;
    // The handler runs before the action and gets the flag by reference. Left alone, the action
    // goes ahead; set to false, it is stopped. The test vetoes only the deletion.
    nav->BeforeClickAction = [&](THDBNavigator& sender, TNavigateBtn b, bool& doAction) {
        EXPECT_EQ(&sender, nav);
        asked.push_back(b);
        if (b == TNavigateBtn::nbDelete)
            doAction = false;
    };
    const int rows = ds.recordCount();
    QTest::mouseClick(nav->button(TNavigateBtn::nbDelete), Qt::LeftButton);
    EXPECT_EQ(ds.recordCount(), rows);
    // Comparing the whole list, and not just its last entry, catches a press that asks twice.
    EXPECT_EQ(asked, std::vector<TNavigateBtn>{TNavigateBtn::nbDelete});

    QTest::mouseClick(nav->button(TNavigateBtn::nbNext), Qt::LeftButton);
    EXPECT_EQ(ds.recNo(), 2);
    // Calling btnClick() in code takes the same path as the mouse and asks the handler too, which
    // makes three: delete, next, first.
    nav->btnClick(TNavigateBtn::nbFirst);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(asked.size(), 3u);
    // The buttons follow the dataset: at row 1 there is nothing before it, and Post and Cancel
    // make sense only while a row is being changed.
    EXPECT_FALSE(nav->button(TNavigateBtn::nbPrior)->isEnabled()) << "at the first row";
    EXPECT_FALSE(nav->button(TNavigateBtn::nbPost)->isEnabled()) << "nothing to post while browsing";

    QTest::mouseClick(nav->button(TNavigateBtn::nbEdit), Qt::LeftButton);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_TRUE(nav->button(TNavigateBtn::nbCancel)->isEnabled());
    QTest::mouseClick(nav->button(TNavigateBtn::nbCancel), Qt::LeftButton);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(OwnControlsTest, ANavigatorButtonWithAnEmptyCaptionLineKeepsItsGlyph) {
    auto* nav = add(new THDBNavigator);
    // Captions go to the buttons by position. The empty second line and the buttons past the end
    // of the list keep their glyphs, while a captioned button shows text instead of its icon.
    nav->setButtonCaptions({QStringLiteral("Esimene"), QString(), QStringLiteral("Järgmine")});
    EXPECT_EQ(nav->button(TNavigateBtn::nbFirst)->text(), QStringLiteral("Esimene"));
    EXPECT_TRUE(nav->button(TNavigateBtn::nbFirst)->icon().isNull());
    EXPECT_TRUE(nav->button(TNavigateBtn::nbPrior)->text().isEmpty());
    EXPECT_FALSE(nav->button(TNavigateBtn::nbPrior)->icon().isNull());
    EXPECT_EQ(nav->button(TNavigateBtn::nbPrior)->objectName(), QStringLiteral("dbn_PRIOR"));
    EXPECT_FALSE(nav->button(TNavigateBtn::nbRefresh)->icon().isNull()) << "no line at all";
    // An empty list takes the captions away again, so the call sets the whole state and does not
    // add to the earlier one.
    nav->setButtonCaptions({});
    EXPECT_TRUE(nav->button(TNavigateBtn::nbFirst)->text().isEmpty());
}

// --- password edit -----------------------------------------------------------

TEST_F(OwnControlsTest, APasswordEditShowsDotsAndKeepsTheText) {
    auto* pw = add(new TPasswordEdit);
    focus(pw);
    QTest::keyClicks(pw, QStringLiteral("salajane"));
    EXPECT_EQ(pw->text(), QStringLiteral("salajane"));
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    // text() gives what was typed, while displayText() gives what is painted, which is the mask.
    EXPECT_NE(pw->displayText(), pw->text());
}

// --- calendar ----------------------------------------------------------------

TEST_F(OwnControlsTest, TheCalendarAsksForEveryMonthOnThePageAndShowsBoldDays) {
    auto* cal = add(new TMonthCalendarFix);
    std::vector<std::pair<int, int>> asked;
    // Bit 0 of the mask is day 1, so day d is bit d - 1: bits 23 and 24 make 24 and 25 December
    // bold. A month the handler leaves at 0 has no bold days.
    cal->OnGetMonthInfo = [&](TMonthCalendarFix&, std::uint16_t year, std::uint16_t month,
                              std::uint32_t& mask) {
        asked.emplace_back(year, month);
        EXPECT_EQ(mask, 0u) << "the state is cleared before the handler";
        if (year == 2021 && month == 12)
            mask = (1u << 23) | (1u << 24); // 24 and 25 December
        if (year == 2022 && month == 1)
            mask = 1u; // 1 January
    };
    cal->setCurrentPage(2021, 12);
    // A page also shows days of the neighbouring months, so three months are asked for in order.
    // The year has to change with the month: after December 2021 comes January 2022.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2021, 11}, {2021, 12}, {2022, 1}}));
    EXPECT_EQ(cal->dateTextFormat(QDate(2021, 12, 24)).fontWeight(), QFont::Bold);
    EXPECT_EQ(cal->dateTextFormat(QDate(2021, 12, 25)).fontWeight(), QFont::Bold);
    EXPECT_NE(cal->dateTextFormat(QDate(2021, 12, 26)).fontWeight(), QFont::Bold);
    // 1 January is bold already on the December page, because the mask of the next month is
    // applied as well.
    EXPECT_EQ(cal->dateTextFormat(QDate(2022, 1, 1)).fontWeight(), QFont::Bold);

    // The earlier calls are cleared so that the list holds only those of the new page. Going to
    // January checks the step back over the year.
    asked.clear();
    cal->setCurrentPage(2022, 1);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2021, 12}, {2022, 1}, {2022, 2}}));
}

// A desktop in another language still gets the Estonian month over the days
// and the week from Monday.
TEST_F(OwnControlsTest, TheCalendarNamesTheMonthInEstonianOnAnyDesktop) {
    // The default locale is shared by the whole process, so it is saved and put back right after
    // the calendar is made. The C locale has English month names, so an Estonian one cannot come
    // from the default.
    const QLocale desktop;
    QLocale::setDefault(QLocale::c());
    auto* cal = add(new TMonthCalendarFix);
    QLocale::setDefault(desktop);
    cal->setCurrentPage(2026, 11);
    // This is the object name Qt gives the month button inside its calendar. The check for null
    // has to stop the test, since the next line uses the pointer.
    const auto* month = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("november"));
    EXPECT_EQ(cal->firstDayOfWeek(), Qt::Monday);
}

TEST_F(OwnControlsTest, EveryKeyOfTheCalendarReachesItsOwnerFirst) {
    auto* cal = add(new TMonthCalendarFix);
    cal->setSelectedDate(QDate(2024, 5, 10));
    QList<int> keys;
    // The handler sees each key first. Returning true, as for Return, keeps the key from the
    // calendar; false lets it go on.
    cal->OnKeyDown = [&](TMonthCalendarFix&, QKeyEvent& e) {
        keys << e.key();
        return e.key() == Qt::Key_Return;
    };
    QWidget* view = cal->focusProxy() ? cal->focusProxy() : cal;
    cal->setFocus();
    QApplication::processEvents();
    // The focus may rest on a child of the calendar, and real keys go there, so the test sends
    // them to the widget that has it. The view or the calendar itself is the fallback when no
    // widget has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
    QTest::keyClick(target, Qt::Key_Right);
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Tab);
    // Tab is in the list too, although Qt would normally use it to move the focus. Right was left
    // to the calendar and moved the date by one day, from 10 to 11 May.
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Right, Qt::Key_Return, Qt::Key_Tab}));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 5, 11)) << "a key the owner leaves goes to the calendar";
}

} // namespace
