// Check boxes, combo boxes with fixed items and radio groups on a memory
// dataset, driven with real mouse and key events.

#include "core/db/ui/choicebindings.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using namespace zq::util;

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

// Clicks a check box or radio button on its indicator, as a user would.
void clickIndicator(QAbstractButton* button) {
    // A widget stretched by the layout can be much wider than its indicator and caption, so a
    // click at its centre could miss. The style is asked for the indicator's rectangle instead,
    // which depends on the kind of button.
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement element =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

class ChoiceTest : public BindingFixture {
protected:
    // The base SetUp has to run first because it creates the layout that add() uses. The window is
    // shown last, with both widgets in it, so that mouse and key events reach them.
    void SetUp() override {
        BindingFixture::SetUp();
        box = add(new QCheckBox(QStringLiteral("Aktiivne")));
        combo = add(new QComboBox);
        show();
    }

    // Records what the set-text handler of a field receives (and stores it).
    void recordSetText(const QString& fieldName) {
        // The handler does the storing itself through setAsString, so a test can check both the
        // text a binding sends and the value the field makes of it.
        ds.fieldByName(fieldName).onSetText = [this](Field& f, const QString& text) {
            setTexts << text;
            f.setAsString(text);
        };
    }

    // Adding the widgets to the layout makes them children of the fixture's window, which deletes
    // them; these pointers own nothing.
    QCheckBox* box = nullptr;
    QComboBox* combo = nullptr;
    QStringList setTexts;
};

// --- check boxes -------------------------------------------------------------

struct CheckCase {
    FieldType type;
    // May list several accepted values separated by semicolons; a click that checks the box writes
    // the first one.
    const char* valueChecked;
    const char* valueUnchecked;
    QVariant initial;
    bool shownChecked;
    const char* written; // the text the click writes
    // Differs from the written text by the field's conversion: "0" ends as the integer 0 in a
    // SmallInt field, "false" as a bool in a Boolean one.
    QVariant stored;     // the value that results
};

// ChoiceTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CheckBoxCaseTest : public ChoiceTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxCaseTest, ShowsTheValueAndAClickWritesTheOtherOne) {
    const CheckCase& c = GetParam();
    // The extra field is added while the dataset is closed. The row appended afterwards becomes
    // the current one, so the binding shows c.initial and not a value of the fixture's rows.
    ds.close();
    ds.addField(QStringLiteral("LIPP"), c.type, 5);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("LIPP"), c.initial);
    ds.post();
    // Installed after the row is posted, so setTexts can hold only what the click writes.
    recordSetText(QStringLiteral("LIPP"));
    CheckBoxBinding b(box, &source, QStringLiteral("LIPP"), QString::fromUtf8(c.valueChecked),
                      QString::fromUtf8(c.valueUnchecked));
    EXPECT_EQ(box->isChecked(), c.shownChecked);
    clickIndicator(box);
    // The row was already posted, so it is the click that puts the dataset into Edit; nothing
    // posts the change.
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(setTexts, QStringList{QString::fromUtf8(c.written)});
    EXPECT_EQ(ds.value(QStringLiteral("LIPP")), c.stored);
    EXPECT_EQ(box->isChecked(), !c.shownChecked);
    EXPECT_FALSE(b.isModified()) << "a click is written at once";
}

// Anything that matches no checked value shows as unchecked, so a null, a 2 and "muu" all turn
// into the checked value on a click. With "J;Y" a stored "y" matches the second alternative
// regardless of case and the click writes N; from N the click writes J, not Y.
const CheckCase kCheckCases[] = {
    {FieldType::SmallInt, "", "", 1, true, "0", 0},
    {FieldType::SmallInt, "", "", 0, false, "1", 1},
    {FieldType::SmallInt, "", "", QVariant(), false, "1", 1},
    {FieldType::SmallInt, "", "", 2, false, "1", 1},
    {FieldType::Boolean, "", "", true, true, "false", false},
    {FieldType::Boolean, "", "", false, false, "true", true},
    {FieldType::VarChar, "J;Y", "N", QStringLiteral("y"), true, "N", QStringLiteral("N")},
    {FieldType::VarChar, "J;Y", "N", QStringLiteral("N"), false, "J", QStringLiteral("J")},
    {FieldType::VarChar, "J", "N", QStringLiteral("muu"), false, "J", QStringLiteral("J")},
};
INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxCaseTest, ::testing::ValuesIn(kCheckCases));

TEST_F(ChoiceTest, ACheckBoxFollowsTheRowsAndTheSpaceKey) {
    // If the box compared the display text, it would get "Jah" for the stored 1 and match nothing.
    ds.fieldByName(QStringLiteral("AKTIIVNE")).onGetText = [](Field& f, QString& text, bool) {
        text = f.asInteger() > 0 ? QStringLiteral("Jah") : QStringLiteral("Ei");
    };
    CheckBoxBinding b(box, &source, QStringLiteral("AKTIIVNE"));
    EXPECT_TRUE(box->isChecked()) << "a get-text handler does not disturb the stored value";
    ds.next();
    EXPECT_FALSE(box->isChecked());
    focus(box);
    // The second row holds 0, so the key writes 1 into it; cancel() brings the 0 back and the box
    // has to follow without a row change.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(ds.value(QStringLiteral("AKTIIVNE")), QVariant(1));
    ds.cancel();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(ChoiceTest, AReadOnlyCheckBoxUndoesTheClick) {
    ds.fieldByName(QStringLiteral("AKTIIVNE")).setReadOnly(true);
    CheckBoxBinding b(box, &source, QStringLiteral("AKTIIVNE"));
    // Qt toggles the box before the binding can refuse, so the binding has to set it back to the
    // field's 1. Browse shows that no edit was begun.
    clickIndicator(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.value(QStringLiteral("AKTIIVNE")), QVariant(1));
}

TEST_F(ChoiceTest, ARefusedCheckBoxValueIsReportedAndUndone) {
    // The exception is raised while the click is being handled. The binding has to catch it there
    // and pass its message to the user dialogs, which the fixture has replaced with recording
    // ones.
    ds.fieldByName(QStringLiteral("AKTIIVNE")).onValidate = [](Field&) {
        throw EZQError(QStringLiteral("Partnerit ei saa passiivseks muuta"));
    };
    CheckBoxBinding b(box, &source, QStringLiteral("AKTIIVNE"));
    clickIndicator(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(ds.value(QStringLiteral("AKTIIVNE")), QVariant(1));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Partnerit ei saa passiivseks muuta")});
}

// --- combo boxes with fixed items ----------------------------------------------

TEST_F(ChoiceTest, AValueComboShowsTheTextOfTheStoredValueAndStoresTheValue) {
    combo->addItems({QStringLiteral("ei"), QStringLiteral("Sise"), QStringLiteral("Välis+Sise"),
                     QStringLiteral("Välis")});
    recordSetText(QStringLiteral("KASUTA_PALK"));
    // The values run parallel to the items: the first row stores "2", which picks the item at
    // index 2.
    ComboBoxBinding b(combo, &source, QStringLiteral("KASUTA_PALK"),
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(combo->currentText(), QStringLiteral("Välis+Sise"));
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ei"));
    EXPECT_EQ(setTexts, QStringList{QStringLiteral("0")});
    EXPECT_EQ(ds.value(QStringLiteral("KASUTA_PALK")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(ds.state(), DataSetState::Edit);

    // The dataset is still in Edit from the key press, so the value can be set directly and the
    // combo has to follow a change it did not make.
    ds.setValue(QStringLiteral("KASUTA_PALK"), QStringLiteral("9"));
    EXPECT_EQ(combo->currentIndex(), -1) << "a value without an item selects nothing";
    ds.setValue(QStringLiteral("KASUTA_PALK"), QStringLiteral("3"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Välis"));
}

TEST_F(ChoiceTest, DuplicateValuesSelectTheLastItem) {
    combo->addItems({QStringLiteral("ei"), QStringLiteral("pole"), QStringLiteral("jah")});
    ComboBoxBinding b(combo, &source, QStringLiteral("KASUTA_PALK"),
                      {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    // The second row stores "0", which fits the items at 0 and 1; the later one wins.
    ds.next();
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(ChoiceTest, AComboWithoutValuesStoresTheItemText) {
    combo->addItems({QStringLiteral("Töötaja"), QStringLiteral("Muu")});
    ComboBoxBinding b(combo, &source, QStringLiteral("LIIK"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Muu"));
    ds.next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Töötaja"));
    focus(combo);
    // Down moves from "Töötaja" at index 0 to "Muu" at index 1, and the item's text itself goes
    // into the field.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(ds.value(QStringLiteral("LIIK")), QVariant(QStringLiteral("Muu")));

    combo->addItem(QStringLiteral("Juhatuse liige"));
    ds.setValue(QStringLiteral("LIIK"), QStringLiteral("Juhatuse liige"));
    EXPECT_EQ(combo->currentIndex(), 2);
    // Clearing the items must not clear the field. Its text is looked up again when items return,
    // which is why index 1 is selected and not "x" at index 0.
    combo->clear();
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->addItems({QStringLiteral("x"), QStringLiteral("Juhatuse liige")});
    EXPECT_EQ(combo->currentIndex(), 1) << "new items show the field again";
}

TEST_F(ChoiceTest, AnEditableComboWritesTheTypedTextOrTheTypedItem) {
    // Must come before the lineEdit() calls below, since a combo that is not editable has no line
    // edit.
    combo->setEditable(true);
    combo->addItems({QStringLiteral("ei"), QStringLiteral("Sise")});
    ComboBoxBinding b(combo, &source, QStringLiteral("LIIK"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Muu")) << "a text without an item is shown as it is";
    focus(combo);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Midagi"));
    // Typing starts the edit but the text stays pending in the binding: Escape drops it and shows
    // the field again, while leaving with Tab writes it.
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_TRUE(b.isModified());
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Muu"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Midagi"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(ds.value(QStringLiteral("LIIK")), QVariant(QStringLiteral("Midagi")));
    EXPECT_EQ(combo->count(), 2) << "typed texts do not become items";

    // From here on the field takes a value instead of the text. "Sise" is the item at index 1, so
    // typing it and pressing Enter stores "1".
    b.setValues({QStringLiteral("0"), QStringLiteral("1")});
    focus(combo);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Sise"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(ds.value(QStringLiteral("LIIK")), QVariant(QStringLiteral("1")))
        << "a typed item counts as chosen";
}

TEST_F(ChoiceTest, AReadOnlyComboKeepsTheField) {
    combo->addItems({QStringLiteral("Töötaja"), QStringLiteral("Muu")});
    // Here the whole dataset is read-only, not the field. Up would otherwise move from "Muu" to
    // "Töötaja".
    ds.setReadOnly(true);
    ComboBoxBinding b(combo, &source, QStringLiteral("LIIK"));
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Muu"));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

// --- radio groups --------------------------------------------------------------

class RadioTest : public ChoiceTest {
protected:
    void SetUp() override {
        ChoiceTest::SetUp();
        // The binding is given only the group box and finds the radio buttons among its children,
        // so both must be created inside it. Their order decides which value each one stands for.
        group = add(new QGroupBox(QStringLiteral("Liik")));
        auto* l = new QVBoxLayout(group);
        employee = new QRadioButton(QStringLiteral("&Töötaja"), group);
        otherKind = new QRadioButton(QStringLiteral("Muu"), group);
        l->addWidget(employee);
        l->addWidget(otherKind);
    }

    QGroupBox* group = nullptr;
    QRadioButton* employee = nullptr;
    QRadioButton* otherKind = nullptr;
};

TEST_F(RadioTest, ButtonsStandForValuesAndAClickStoresOne) {
    recordSetText(QStringLiteral("SEOS"));
    RadioGroupBinding b(group, &source, QStringLiteral("SEOS"), {QStringLiteral("0"), QStringLiteral("1")});
    ASSERT_EQ(b.buttons().size(), 2);
    EXPECT_TRUE(employee->isChecked());
    // The first row holds 0, so this button is already checked; the click must neither start an
    // edit nor reach the set-text handler.
    clickIndicator(employee);
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "the checked button again changes nothing";
    clickIndicator(otherKind);
    EXPECT_EQ(setTexts, QStringList{QStringLiteral("1")});
    EXPECT_EQ(ds.value(QStringLiteral("SEOS")), QVariant(1));
    EXPECT_TRUE(otherKind->isChecked());
    EXPECT_FALSE(employee->isChecked());

    // Qt does not let the checked button of an exclusive set be unchecked directly, so showing no
    // choice takes more than setChecked(false) on the button.
    ds.setValue(QStringLiteral("SEOS"), 5);
    EXPECT_EQ(b.itemIndex(), -1) << "a value without a button checks none";
    EXPECT_FALSE(employee->isChecked());
    EXPECT_FALSE(otherKind->isChecked());
    // Cancelling drops the 5, and the next row holds 1, which checks the second button.
    ds.cancel();
    ds.next();
    EXPECT_TRUE(otherKind->isChecked());
}

TEST_F(RadioTest, WithoutValuesTheCaptionIsStored) {
    // With an explicit button group the exclusiveness belongs to the group and not to the buttons.
    // The binding must still be able to check none, and must leave the group exclusive afterwards,
    // as the last check verifies.
    auto* buttons = new QButtonGroup(group); // an exclusive group, too
    buttons->addButton(employee);
    buttons->addButton(otherKind);
    RadioGroupBinding b(group, &source, QStringLiteral("LIIK"));
    EXPECT_TRUE(otherKind->isChecked());
    ds.edit();
    ds.setValue(QStringLiteral("LIIK"), QStringLiteral("keegi"));
    EXPECT_EQ(b.itemIndex(), -1);
    // Clicked while no button is checked. The stored text is the caption without the ampersand
    // that marks its shortcut key.
    clickIndicator(employee);
    EXPECT_EQ(ds.value(QStringLiteral("LIIK")), QVariant(QStringLiteral("Töötaja")));
    EXPECT_TRUE(buttons->exclusive());
}

TEST_F(RadioTest, AReadOnlyGroupUndoesTheClickAndAClosedOneIsDisabled) {
    RadioGroupBinding b(group, &source, QStringLiteral("SEOS"), {QStringLiteral("0"), QStringLiteral("1")});
    // Read-only is set on the binding this time, with field and dataset still writable; the click
    // is undone all the same.
    b.setReadOnly(true);
    clickIndicator(otherKind);
    EXPECT_TRUE(employee->isChecked());
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    // With the dataset closed there is no value to show, so the group is disabled and no button
    // counts as chosen.
    ds.close();
    EXPECT_FALSE(group->isEnabled());
    EXPECT_EQ(b.itemIndex(), -1);
}

} // namespace
