// The shared behaviour of search edits, look-up combos and group boxes,
// driven with real key events on offscreen widgets.

#include "core/db/ui/datacontrols.h"
#include "core/db/ui/edit_helpers.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>

using namespace zq::util;

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

// Calls the combo key handler the way a window's event filter does.
class DeleteKeyFilter : public QObject {
public:
    // Returning true stops the event, so the combo never sees a key that has already cleared it.
    // Everything else is passed on. The cast is valid because Qt delivers KeyPress as a QKeyEvent.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (ClearLookupComboOnDelete(watched, key->key(), key->modifiers()))
                return true;
        }
        return false;
    }
};

class EditHelpersTest : public BindingFixture {
protected:
    // Types the text and selects the last `select` characters with Shift+Left.
    void typeAndSelect(QLineEdit* edit, const QString& text, int select, int caretFromEnd = 0) {
        retype(edit, text);
        // The plain steps come first, since Left without Shift would drop a selection. The caret
        // is expected at the end of the text after retype().
        for (int i = 0; i < caretFromEnd; ++i)
            QTest::keyClick(edit, Qt::Key_Left);
        for (int i = 0; i < select; ++i)
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    }
};

// The picked value replaces the selection, or goes in at the caret. In list mode a ";" is added on
// a side where ordinary text touches it, but not where an operator already stands.
TEST_F(EditHelpersTest, PickedValuesJoinTheSearchText) {
    struct Case {
        const char* text;
        int select;
        int caretFromEnd;
        bool listMode;
        const char* expected;
        // The caret belongs right after the inserted value, not at the end of the text: 4 in
        // "2002;1001".
        int caret;
    };
    // For "10;30" with the caret three from the end, the text splits into "10" and ";30". The left
    // side needs a ";", the right side already has one, so the result is "10;2002;30" with the
    // caret at 2 + 1 + 4 = 7. For "1001..3" the selected "3" is replaced, and the ".." left before
    // it joins without a ";".
    const Case cases[] = {
        {"", 0, 0, true, "2002", 4},
        {"2002", 4, 0, true, "2002", 4},       // the same value
        {"1001", 0, 0, true, "1001;2002", 9},  // appended after ";"
        {"1001;", 0, 0, true, "1001;2002", 9}, // an operator already joins
        {">=", 0, 0, true, ">=2002", 6},
        {"1001..", 0, 0, true, "1001..2002", 10},
        {"1001", 0, 4, true, "2002;1001", 4}, // before the text
        {"1001..3", 1, 0, true, "1001..2002", 10},
        {"10;30", 0, 3, true, "10;2002;30", 7},
        {"abc", 1, 0, false, "ab2002", 6},      // not list mode: no ";"
        {"10^30", 0, 3, true, "10;2002^30", 7}, // "^" after it joins
    };
    auto* edit = add(new QLineEdit);
    show();
    // One edit serves all the cases, so retype() has to replace the text left by the case before.
    for (const Case& c : cases) {
        typeAndSelect(edit, QString::fromLatin1(c.text), c.select, c.caretFromEnd);
        // The look-up is picked in the edit's own window: its selection stays.
        InsertPickedValue(edit, QStringLiteral("2002"), c.listMode);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(edit->cursorPosition(), c.caret) << c.text;
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_TRUE(edit->hasFocus());
    }
}

TEST_F(EditHelpersTest, BoundEditWritesThePickIntoItsField) {
    DataControls controls;
    auto* edit = add(new QLineEdit);
    controls.bind(edit, &source, QStringLiteral("NIMI"));
    show();
    // The field is read straight after the call, with no change of focus between, so the insertion
    // itself must put the dataset into edit and write the value. Outside list mode "Gamma" follows
    // "Alfa" with no separator.
    InsertPickedValue(edit, QStringLiteral("Gamma"), false);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(nimi(), QStringLiteral("AlfaGamma"));
}

TEST_F(EditHelpersTest, SearchTextIsTheSelectionOrAllWithoutOperators) {
    auto* edit = add(new QLineEdit);
    show();
    typeAndSelect(edit, QStringLiteral("Kask Tamm"), 4);
    EXPECT_EQ(GetLookupSearchText(edit), QStringLiteral("Tamm"));
    typeAndSelect(edit, QStringLiteral("Kask"), 0);
    EXPECT_EQ(GetLookupSearchText(edit), QStringLiteral("Kask"));
    // With nothing selected the whole text is used and becomes selected as a side effect. A value
    // picked afterwards then replaces it instead of being joined to it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Kask"));
    // A text holding an operator such as ".." is a condition and not something to look up, so the
    // search text is empty.
    typeAndSelect(edit, QStringLiteral("10..20"), 0);
    EXPECT_EQ(GetLookupSearchText(edit), QString());
}

// Covers both places a look-up combo can keep its key: in a dataset field, or in the binding when
// it has no data source.
TEST_F(EditHelpersTest, DeleteKeyClearsTheLookupField) {
    MemDataSet currencies;
    currencies.addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3);
    currencies.open();
    for (const char* code : {"EEK", "EUR"}) {
        currencies.append();
        currencies.setValue(QStringLiteral("VAL_KOOD"), QString::fromLatin1(code));
        currencies.post();
    }
    DataSource currencySource(&currencies);
    DataControls controls;
    auto* combo = add(new QComboBox);
    auto* loose = add(new QComboBox);
    controls.bindLookup(combo, &source, QStringLiteral("VAL_KOOD"), &currencySource,
                        QStringLiteral("VAL_KOOD"), QStringLiteral("VAL_KOOD"));
    // With a null source the binding holds the key itself. It is given "EUR" below so that
    // Backspace has something to clear.
    LookupComboBinding unbound(loose, nullptr, QString(), &currencySource, QStringLiteral("VAL_KOOD"),
                               QStringLiteral("VAL_KOOD"));
    unbound.setKeyValue(QStringLiteral("EUR"));
    DeleteKeyFilter filter;
    combo->installEventFilter(&filter);
    loose->installEventFilter(&filter);
    show();

    focus(combo);
    QTest::keyClick(combo, Qt::Key_Delete, Qt::ShiftModifier); // a modifier: left alone
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("EUR"));
    // Delete alone sets the key field to null and puts the dataset into edit, as a choice from the
    // list would. The change is not posted.
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("VAL_KOOD")).isNull());
    EXPECT_EQ(ds.state(), DataSetState::Edit);

    focus(loose);
    QTest::keyClick(loose, Qt::Key_Backspace);
    // An invalid QVariant means that no key is chosen.
    EXPECT_FALSE(unbound.keyValue().isValid());

    // The widget is not a look-up combo, so the answer is false and a filter would let the key
    // through to it.
    EXPECT_FALSE(ClearLookupComboOnDelete(other, Qt::Key_Delete, Qt::NoModifier));
    FetchLookupDropDownRows(combo); // a memory list holds every row: nothing to fetch
    FetchLookupDropDownRows(other);
}

TEST_F(EditHelpersTest, GroupBoxesAndLiterals) {
    auto* box = add(new QGroupBox);
    auto* inner = new QLineEdit(box);
    // Puts one edit a level deeper than the other, to tell direct children of the box from those
    // further down.
    auto* nested = new QWidget(box);
    auto* deep = new QLineEdit(nested);
    show();
    EXPECT_FALSE(GroupBoxHasInput(box));
    deep->setText(QStringLiteral("x"));
    EXPECT_FALSE(GroupBoxHasInput(box)); // only controls directly inside count
    retype(inner, QStringLiteral("O'Brien "));
    EXPECT_TRUE(GroupBoxHasInput(box));
    // The text is trimmed, the quote inside it doubled, and a space put on each side: "O'Brien "
    // becomes 'O''Brien' between spaces. An empty edit gives NULL without quotes, so it is not
    // stored as an empty string.
    EXPECT_EQ(EditTextToSqlLiteral(inner), QStringLiteral(" 'O''Brien' "));
    inner->clear();
    EXPECT_EQ(EditTextToSqlLiteral(inner), QStringLiteral(" NULL "));
    // The edits are enabled and disabled along with the box, and enabling it again must leave none
    // of them behind.
    SetGroupBoxEnabled(box, false);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    SetGroupBoxEnabled(box, true);
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_TRUE(nested->isEnabled());
}

} // namespace
