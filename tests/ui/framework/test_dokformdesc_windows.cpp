// The screen-form editors driven by the mouse and the keyboard on the
// offscreen platform: head fields, variables, row tables and columns, the
// save questions, closing, the switches of stock forms, selections kept in
// step between two editors, and ".eff" files (a damaged one is refused).

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/dlgtextedit.h"
#include "ui/framework/dokformdesctpcommands.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/frvormivali.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;
using namespace zq::ui;

// Clicks go to the viewport because the list paints its lines there and visualItemRect() answers
// in viewport coordinates. Rows count from 0, so row 2 is the third line. A row past the end fails
// the assertion, which returns from this helper alone; the calling test runs on.
void clickLine(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A box or radio reacts to a click on its indicator or text, not anywhere in
// its stretched cell.
void clickBox(QAbstractButton* box) {
    // The point 6 pixels from the left edge at half height lies on the indicator, whatever width
    // the layout gave the box. A real click also raises clicked(), which setChecked() does not, so
    // handlers tied to the user's click run here.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Selecting the old text first makes the first key replace it. Keys raise textEdited() as a user's
// typing does, which setText() would not. An empty text sends no key and leaves the old text in
// place, selected; callers that want the field cleared send Backspace afterwards.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Members are destroyed in reverse order, so the main window, with the editors still open in it,
// goes while the scripted dialogs are in place. Keep dialogs before scope, which refers to it, and
// both before main.
class DokFormDescWindowTest : public ::testing::Test {
protected:
    // The window is shown before an editor is added, because a child reports isVisible() only once
    // its whole parent chain is shown. The generous size leaves room for editors of at least 1200
    // by 900.
    void SetUp() override {
        main.resize(1600, 1800);
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
    }

    // The editor is made without a parent; addSubWindow() then puts it into a subwindow that
    // belongs to the area. The returned pointer is therefore not for the caller to delete, and it
    // dangles once the editor has been closed and destroyed.
    template <typename Editor> Editor* open() {
        auto* editor = new Editor(services, nullptr);
        QMdiSubWindow* sub = area->addSubWindow(editor);
        // Each side takes the larger value: a hint of 800 by 1000 gives 1200 by 1000. Mouse clicks
        // need their targets laid out at a usable size.
        sub->resize(sub->sizeHint().expandedTo(QSize(1200, 900)));
        sub->show();
        return editor;
    }

    // Gives the tests an editor that already has fields. They count on the first field, index 0,
    // being the one shown right after the reset.
    TfmRDokFormDescTP* cashWithDefaults() {
        auto* editor = open<TfmRDokFormDescTP>();
        editor->ResetToDefaults();
        return editor;
    }

    // Holds the answers queued by a test and collects the questions and messages that come up. An
    // answer has to be queued before the click that raises its question, as the click returns
    // after the question is settled.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    TFormDescEditorServices services;
    QMainWindow main;
    // Owned by main through Qt's parent link, so the fixture does not delete it.
    QMdiArea* area = nullptr;
    zq::test::TempFolder folder;
};

// Follows one typed caption through the same click twice: Cancel must undo the move to another
// field, Yes must store the caption and then move.
TEST_F(DokFormDescWindowTest, TypedFieldIsAskedAboutBeforeAnotherIsShownAndCancelKeepsIt) {
    auto* editor = cashWithDefaults();
    // Row 2 is clicked below, so the list needs at least three lines.
    ASSERT_GT(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames"))->count(), 2);
    EXPECT_FALSE(zq::test::child<QPushButton>(*editor, QStringLiteral("btValiOK"))->isEnabled());
    typeInto(zq::test::child<QLineEdit>(
                 *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                 QStringLiteral("edLabel")),
             QStringLiteral("Uus tiitel"));
    // Typing marks the field alone. The text reaches the description when the field is stored,
    // which happens after the Yes below.
    EXPECT_TRUE(editor->isFieldModified());
    EXPECT_TRUE(zq::test::child<QPushButton>(*editor, QStringLiteral("btValiOK"))->isEnabled());

    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Hetkel nähtava välja andmeid on muudetud.\n Kas salvestame?"));
    // The press itself already moves the list's current row to 2. After Cancel the editor has to
    // set it back to 0, or the list would point at one field while the frame shows another; hence
    // the checks of both the index and the row.
    clickLine(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames")), 2);
    EXPECT_EQ(editor->currentFieldIndex(), 0);
    EXPECT_EQ(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames"))->currentRow(), 0);
    EXPECT_EQ(zq::test::child<QLineEdit>(
                  *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                  QStringLiteral("edLabel"))
                  ->text(),
              QStringLiteral("Uus tiitel"));

    dialogs.Answer(DialogAnswer::Yes);
    clickLine(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames")), 2);
    EXPECT_EQ(editor->currentFieldIndex(), 2);
    // Index 0 is the field being left, not the newly shown one: the caption must land in the old
    // field before the frame is filled from field 2.
    EXPECT_EQ(editor->Description().Controls().Get(0)->caption, QStringLiteral("Uus tiitel"));
    // The list line holds tab-separated parts, with the caption between two tabs, so storing a
    // field has to rebuild its line as well.
    EXPECT_TRUE(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames"))
                    ->item(0)
                    ->text()
                    .contains(QStringLiteral("\tUus tiitel\t")));
    // The change has passed from the field to the whole description, which is what closing the
    // window asks about.
    EXPECT_TRUE(editor->isDescriptionModified());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

TEST_F(DokFormDescWindowTest, AClickOnAFormulaLabelEditsTheFormulaInTheTextBox) {
    auto* editor = cashWithDefaults();
    // The variable frame needs a variable to work on, and the loop asserts that its label is
    // visible.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btAddLVar")), Qt::LeftButton);
    // One row for each frame. The pointer to a member function lets the same steps query
    // isFieldModified() for one frame and isVariableModified() for the other.
    struct Case {
        const char* frame;
        QLabel* label;
        QLineEdit* formula;
        bool (TfmDokFormDesc::*modified)() const;
    };
    for (const Case& c :
         {Case{"field",
               zq::test::child<QLabel>(
                   *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                   QStringLiteral("lbValem")),
               zq::test::child<QLineEdit>(
                   *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                   QStringLiteral("edCalcFormula")),
               &TfmDokFormDesc::isFieldModified},
          Case{"variable",
               zq::test::child<QLabel>(*zq::test::child<zq::ui::TfrLisaMuutujaKirjeldus>(
                                           *editor, QStringLiteral("frLisaMuutujaKirjeldus1")),
                                       QStringLiteral("lbValem")),
               zq::test::child<QLineEdit>(*zq::test::child<zq::ui::TfrLisaMuutujaKirjeldus>(
                                              *editor, QStringLiteral("frLisaMuutujaKirjeldus1")),
                                          QStringLiteral("edCalcFormula")),
               &TfmDokFormDesc::isVariableModified}}) {
        SCOPED_TRACE(c.frame);
        ASSERT_TRUE(c.label->isVisible());
        // Gives both frames a known start. The flag is read after this line, so the Cancel check
        // compares with whatever state the frame has by then.
        c.formula->setText(QStringLiteral("A"));
        // Cancel leaves the formula and the flag as they were.
        const bool before = (editor->*c.modified)();
        // Filled inside the driver's handler, because the dialog and its memo may be gone when the
        // click on the label returns.
        QString shown;
        {
            // The driver has to exist before the click: the click does not return until the modal
            // dialog is closed, and it is this handler that closes it. The ASSERT in the lambda
            // leaves the lambda alone, not the test.
            zq::test::ModalDriver driver([&](QWidget* w) {
                auto* dlg = qobject_cast<TdlgTextEdit*>(w);
                ASSERT_NE(dlg, nullptr);
                shown = zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))->toPlainText();
                // The text is changed before Cancel so that the check afterwards can tell a
                // discarded edit from one that was never made.
                zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))
                    ->setPlainText(QStringLiteral("nothing"));
                QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(c.label, Qt::LeftButton);
            // Exactly one dialog: 0 would mean that the label ignored the click, 2 that it was
            // handled twice.
            EXPECT_EQ(driver.Count(), 1);
        }
        EXPECT_EQ(shown, QStringLiteral("A"));
        EXPECT_EQ(c.formula->text(), QStringLiteral("A"));
        EXPECT_EQ((editor->*c.modified)(), before);

        // OK: one line without tabs, and the frame counts as changed.
        QString title;
        {
            zq::test::ModalDriver driver([&](QWidget* w) {
                auto* dlg = qobject_cast<TdlgTextEdit*>(w);
                ASSERT_NE(dlg, nullptr);
                title = dlg->windowTitle();
                // The newline and the tab each become one blank, so "A +\n\tB" arrives as "A +  B"
                // with two blanks. A line edit holds a single line, hence the conversion.
                zq::test::child<QPlainTextEdit>(*dlg, QStringLiteral("memText"))
                    ->setPlainText(QStringLiteral("A +\n\tB"));
                QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
            });
            QTest::mouseClick(c.label, Qt::LeftButton);
            EXPECT_EQ(driver.Count(), 1);
        }
        EXPECT_EQ(title, QStringLiteral("Arvutusvalem:"));
        EXPECT_EQ(c.formula->text(), QStringLiteral("A +  B"));
        // No key was typed into the formula's edit, so the flag must be raised by the code that
        // takes over the dialog's text.
        EXPECT_TRUE((editor->*c.modified)());
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

// Starts without ResetToDefaults(), so both lists are empty and the buttons meet the case where
// nothing is selected.
TEST_F(DokFormDescWindowTest, AddAndDeleteFieldsAndVariablesOnAnEmptyDescription) {
    auto* editor = open<TfmRDokFormDescTP>();
    // Deleting with no field must do nothing at all: no question is recorded and the description
    // stays unmarked.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btKustutaVali")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_FALSE(editor->isDescriptionModified());

    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btLisaVali")), Qt::LeftButton);
    // Fatal on purpose: the next line reads element 0.
    ASSERT_EQ(editor->Description().Controls().Count(), 1);
    // The number in the name starts at 1 for the first field added to an empty description.
    EXPECT_EQ(editor->Description().Controls().Get(0)->sysName, QStringLiteral("UUS_VALI1"));
    EXPECT_EQ(zq::test::child<QLineEdit>(
                  *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                  QStringLiteral("edSysName"))
                  ->text(),
              QStringLiteral("UUS_VALI1"));
    EXPECT_TRUE(editor->isDescriptionModified());

    // A blank field name cannot be stored; the typed text and the flag stay.
    typeInto(zq::test::child<QLineEdit>(
                 *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                 QStringLiteral("edFieldName")),
             QStringLiteral("   "));
    // Three blanks count as no name, so OK must refuse them although the edit is not empty. A
    // refusal keeps the field marked as changed, and the user can correct it or give up.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btValiOK")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Välja nimi peab olema määratud")));
    EXPECT_TRUE(editor->isFieldModified());
    // Giving up reloads the frame from the stored field, so the edits show its values again and
    // the mark goes.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btValiLoobu")), Qt::LeftButton);
    EXPECT_FALSE(editor->isFieldModified());
    EXPECT_EQ(zq::test::child<QLineEdit>(
                  *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                  QStringLiteral("edSysName"))
                  ->text(),
              QStringLiteral("UUS_VALI1"));
    EXPECT_EQ(zq::test::child<QLineEdit>(
                  *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                  QStringLiteral("edFieldName"))
                  ->text(),
              editor->Description().Controls().Get(0)->fieldName);

    // The answer is queued together with the question it belongs to. Unlike the click on the empty
    // list above, there is a field now and the editor asks.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame välja kirjelduse?"));
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btKustutaVali")), Qt::LeftButton);
    EXPECT_EQ(editor->Description().Controls().Count(), 0);
    // With the last field gone the index is -1, meaning no field, rather than a stale 0.
    EXPECT_EQ(editor->currentFieldIndex(), -1);

    // Variables: a blank name is stored.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btAddLVar")), Qt::LeftButton);
    ASSERT_EQ(zq::test::child<QListWidget>(*editor, QStringLiteral("lbLisaMuutujad"))->count(), 1);
    EXPECT_EQ(zq::test::child<QListWidget>(*editor, QStringLiteral("lbLisaMuutujad"))->item(0)->text(),
              QStringLiteral("UUS_MUUTUJA1"));
    // The empty text types nothing; this call just focuses the edit and selects its content for
    // the Backspace that follows.
    typeInto(zq::test::child<QLineEdit>(*zq::test::child<zq::ui::TfrLisaMuutujaKirjeldus>(
                                            *editor, QStringLiteral("frLisaMuutujaKirjeldus1")),
                                        QStringLiteral("edSysName")),
             QString());
    QTest::keyClick(zq::test::child<QLineEdit>(*zq::test::child<zq::ui::TfrLisaMuutujaKirjeldus>(
                                                   *editor, QStringLiteral("frLisaMuutujaKirjeldus1")),
                                               QStringLiteral("edSysName")),
                    Qt::Key_Backspace);
    // The id of a button in the group is the value stored as the data type: button 2 gives
    // dataType 2 below.
    clickBox(zq::test::child<QButtonGroup>(*zq::test::child<zq::ui::TfrLisaMuutujaKirjeldus>(
                                               *editor, QStringLiteral("frLisaMuutujaKirjeldus1")),
                                           QStringLiteral("dataTypeButtons"))
                 ->button(2));
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btVarOK")), Qt::LeftButton);
    // A null and an empty QString compare equal, so it does not matter which of them was stored.
    EXPECT_EQ(editor->Description().Variables().Get(0)->name, QString());
    EXPECT_EQ(editor->Description().Variables().Get(0)->dataType, 2);
}

// Closes twice: first with nowhere to save, which must keep the window, then with a file name set,
// which must write the file and let the window go.
TEST_F(DokFormDescWindowTest, ClosingAChangedDescriptionAsksAndAFileTargetSavesIt) {
    auto* editor = cashWithDefaults();
    typeInto(zq::test::child<QLineEdit>(*editor, QStringLiteral("edName")), QStringLiteral("Kassa"));
    // The caption follows the name as it is typed, before anything is stored.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kassa - Dokumendi ekraanivorm"));

    // No file: the window stays open.
    dialogs.Answer(DialogAnswer::Yes,
                   QStringLiteral("Hetkel nähtavat kirjeldust on muudetud.\n Kas salvestame?"));
    // Answering Yes is not enough to close. With no target the save fails, and closing then would
    // lose the change.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(dialogs.Messages().contains(
        QStringLiteral("Ei tea kuhu salvestada,\n kasuta \"Salvesta nimega\" menüüvalikut?")));

    const QString file = folder.file(QStringLiteral("kassa.eff"));
    // Setting the name directly stands in for choosing a file; the same Yes now has a place to
    // save to.
    editor->StorageKeeper().FileName = file;
    dialogs.Answer(DialogAnswer::Yes);
    // QPointer turns null when the editor is destroyed, so the check below does not touch freed
    // memory.
    QPointer<TfmRDokFormDescTP> alive(editor);
    EXPECT_TRUE(editor->close());
    // Deferred deletes wait for the event loop, which does not run in the test body. Sending them
    // by hand makes the deletion happen now; a null receiver covers every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    // The file is read back through the loader into a fresh form, so this checks the content and
    // not merely that a file appeared.
    RDokForm stored;
    zq::ui::loadFormDescFromFile(stored, file);
    EXPECT_EQ(stored.name, QStringLiteral("Kassa"));
    EXPECT_GT(stored.Controls().Count(), 0);
}

// Saving first has to store the field being edited. If that is refused, the target file must not
// have been opened for writing yet, as opening it could already empty it.
TEST_F(DokFormDescWindowTest, AFieldThatCannotBeStoredLeavesTheFileUnchanged) {
    auto* editor = cashWithDefaults();
    const QString file = folder.file(QStringLiteral("vana.eff"));
    {
        // The inner block closes the file, which flushes the old content to disk before the editor
        // gets the name.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("vana sisu");
    }
    editor->StorageKeeper().FileName = file;
    typeInto(zq::test::child<QLineEdit>(
                 *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                 QStringLiteral("edFieldName")),
             QString());
    // Removes the text that typeInto() left selected; an empty string alone would leave the old
    // field name there.
    QTest::keyClick(zq::test::child<QLineEdit>(
                        *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
                        QStringLiteral("edFieldName")),
                    Qt::Key_Backspace);
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared. FAIL()
    // returns from the test when nothing was thrown.
    try {
        editor->SaveToFile();
        FAIL() << "a blank field name was saved";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Välja nimi peab olema määratud"));
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // A file emptied by a failed save would give an empty array here.
    EXPECT_EQ(in.readAll(), QByteArray("vana sisu"));
}

// A load that fails midway must leave no trace: the editor keeps its fields and its typed name,
// and the file keeps its bytes.
TEST_F(DokFormDescWindowTest, DamagedEffFileIsRefusedAndTheEditorKeepsItsDescription) {
    auto* editor = cashWithDefaults();
    typeInto(zq::test::child<QLineEdit>(*editor, QStringLiteral("edName")), QStringLiteral("Enne"));
    // Taken before the first load. It is compared after each case, so damage left by one case
    // would also show in the next.
    const int fields = editor->Description().Controls().Count();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", QByteArray::fromHex("0A000000414243")},
        {"huge count",
         QByteArray::fromHex("00000000000000000200000000000000000000000000000000000000000000000000"
                             "0000FFFFFF7F")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder.file(QStringLiteral("katki.eff"));
        QFile out(file);
        // The three cases share one file name, so Truncate is needed to clear the bytes of the
        // case before.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // Closed at once so that the buffered bytes are on disk when the file is opened again for
        // reading.
        out.close();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The exception must come before the description in use is touched, for instance by
        // reading into a separate one and swapping at the end.
        EXPECT_THROW(editor->LoadFromStream(in), zq::util::EZQError);
        EXPECT_EQ(editor->Description().Controls().Count(), fields);
        EXPECT_EQ(zq::test::child<QLineEdit>(*editor, QStringLiteral("edName"))->text(),
                  QStringLiteral("Enne"));
        QFile check(file);
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), c.bytes);
    }
}

// Two stages, each with a fresh editor: a switch that leaves the description unmarked, then two
// switches of which at most one may be on.
TEST_F(DokFormDescWindowTest, StockSwitchesExcludeEachOtherAndOnlySomeMarkTheDescription) {
    auto* editor = open<TfmLDokFormDescTP>();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Laodokument"));
    editor->ResetToDefaultsFor(1);
    EXPECT_FALSE(editor->isDescriptionModified());
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbMuudabLadu")));
    EXPECT_FALSE(editor->isDescriptionModified());
    // Closing asks nothing then.
    QPointer<TfmLDokFormDescTP> alive(editor);
    // The editor may be destroyed from here on; the pointer is given a new editor before it is
    // used again.
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(dialogs.Recorded().isEmpty());

    editor = open<TfmLDokFormDescTP>();
    editor->ResetToDefaultsFor(1);
    // Sets the start state from code, so that the click on the other switch is what has to clear
    // this one.
    zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabLaekumist"))->setChecked(true);
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist")));
    EXPECT_TRUE(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist"))->isChecked());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabLaekumist"))->isChecked());
    EXPECT_TRUE(editor->isDescriptionModified());
    // The same rule the other way round: turning this switch on clears the one clicked before.
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabLaekumist")));
    EXPECT_FALSE(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist"))->isChecked());
    // A second click turns the switch off again, and its counterpart must not come on instead.
    // Both off is a valid state, unlike with a pair of radio buttons.
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabLaekumist")));
    EXPECT_FALSE(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist"))->isChecked());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabLaekumist"))->isChecked());
    // "On kohustuslik" marks the head field again in the stock editor.
    clickBox(zq::test::child<QCheckBox>(
        *zq::test::child<zq::ui::TfrVormiVali>(*editor, QStringLiteral("frVormiVali1")),
        QStringLiteral("cbRequired")));
    EXPECT_TRUE(editor->isFieldModified());
}

// Runs all column work on table 0. Its pointer is taken once and read throughout, so the editor's
// buttons have to change this object in place.
TEST_F(DokFormDescWindowTest, ColumnsAreAddedMovedAndDeletedInTheCurrentTable) {
    auto* editor = open<TfmLDokFormDescTP>();
    editor->ResetToDefaultsFor(1);
    ASSERT_GT(zq::test::child<QListWidget>(*editor, QStringLiteral("lbGrids"))->count(), 0);
    TGridDesc* grid = editor->Form().Grids().Get(0);
    // Columns added later are addressed from this count: with 5 columns the two new ones get the
    // indexes 5 and 6.
    const int columns = grid->Columns().Count();
    // Moving the first column down needs a second one to change places with.
    ASSERT_GT(columns, 1);

    // The first column cannot go higher, so the click must change nothing, and in particular must
    // not mark the description.
    QTest::mouseClick(zq::test::child<QToolButton>(*editor, QStringLiteral("btVarUp")), Qt::LeftButton);
    EXPECT_EQ(editor->currentColumnIndex(), 0);
    EXPECT_FALSE(editor->isDescriptionModified());
    const QString first = grid->Columns().Get(0)->fieldName;
    QTest::mouseClick(zq::test::child<QToolButton>(*editor, QStringLiteral("btVarDown")), Qt::LeftButton);
    // The selection travels with the moved column: it was at 0 and is at 1, and the old first
    // column is found there.
    EXPECT_EQ(editor->currentColumnIndex(), 1);
    EXPECT_EQ(grid->Columns().Get(1)->fieldName, first);
    EXPECT_TRUE(editor->isDescriptionModified());

    QTest::mouseClick(zq::test::child<QToolButton>(*editor, QStringLiteral("btNewVar")), Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QToolButton>(*editor, QStringLiteral("btNewVar")), Qt::LeftButton);
    // New columns go to the end and are numbered from 1, so the second one sits at columns + 1 and
    // is named UUS_COL2. It is also the current column for the width checks below.
    EXPECT_EQ(grid->Columns().Get(columns + 1)->sysName, QStringLiteral("UUS_COL2"));
    EXPECT_EQ(zq::test::child<QListWidget>(*editor, QStringLiteral("lbGridCols"))->count(), columns + 2);

    // A width that is no integer is refused; the column keeps its values.
    typeInto(zq::test::child<QLineEdit>(
                 *zq::test::child<zq::ui::TfrGridiColumn>(*editor, QStringLiteral("frGridiColumn1")),
                 QStringLiteral("edWidth")),
             QStringLiteral("lai"));
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btVeergOK")), Qt::LeftButton);
    EXPECT_TRUE(editor->isColumnModified());
    // 64 is the width the new column was made with; the refused text must not have replaced it,
    // not even with 0.
    EXPECT_EQ(grid->Columns().Get(columns + 1)->width, 64);
    typeInto(zq::test::child<QLineEdit>(
                 *zq::test::child<zq::ui::TfrGridiColumn>(*editor, QStringLiteral("frGridiColumn1")),
                 QStringLiteral("edWidth")),
             QStringLiteral(" 120 "));
    // Blanks around the number are accepted: " 120 " is stored as 120.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btVeergOK")), Qt::LeftButton);
    EXPECT_EQ(grid->Columns().Get(columns + 1)->width, 120);

    // The manual table disables its SQL memo.
    zq::test::child<QCheckBox>(*editor, QStringLiteral("cbGridEnabled"))->setChecked(false);
    // The line above cleared the box from code, so this click turns it on, and on means that the
    // SQL memo is disabled. The next click turns it off and enables the memo again.
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbGridEnabled")));
    EXPECT_FALSE(zq::test::child<QPlainTextEdit>(*editor, QStringLiteral("memSQL"))->isEnabled());
    clickBox(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbGridEnabled")));
    EXPECT_TRUE(zq::test::child<QPlainTextEdit>(*editor, QStringLiteral("memSQL"))->isEnabled());
    typeInto(zq::test::child<QLineEdit>(*editor, QStringLiteral("edGridName")), QStringLiteral("   "));
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btGridOK")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Tabeli nimi peab olema määratud")));
    // Drops the refused blank name, so no unsaved table change is pending when the deletions
    // start.
    QTest::mouseClick(zq::test::child<QPushButton>(*editor, QStringLiteral("btGridLoobu")), Qt::LeftButton);
    EXPECT_FALSE(editor->isGridModified());

    // The count is read once and i merely counts the rounds; the button deletes whichever column
    // is current. Each round asks its own question, so each one queues an answer.
    for (int i = grid->Columns().Count(); i > 0; --i) {
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame veeru kirjelduse?"));
        QTest::mouseClick(zq::test::child<QToolButton>(*editor, QStringLiteral("btDelVar")), Qt::LeftButton);
    }
    EXPECT_EQ(grid->Columns().Count(), 0);
    EXPECT_EQ(zq::test::child<QListWidget>(*editor, QStringLiteral("lbGridCols"))->count(), 0);
    EXPECT_EQ(editor->currentColumnIndex(), -1);
}

// The left editor leads and the right one follows. Both get the same defaults, so equal indexes
// point at matching fields, tables and columns.
TEST_F(DokFormDescWindowTest, TwoLinkedEditorsSelectTheSameFieldTableAndColumn) {
    auto* left = open<TfmLDokFormDescTP>();
    left->ResetToDefaultsFor(1);
    auto* right = open<TfmLDokFormDescTP>();
    right->ResetToDefaultsFor(1);
    // The other editor is of a different class and is never taken.
    open<TfmRDokFormDescTP>()->ResetToDefaults();
    clickBox(zq::test::child<QCheckBox>(*left, QStringLiteral("cbScrollSlave")));
    ASSERT_TRUE(zq::test::child<QCheckBox>(*left, QStringLiteral("cbScrollSlave"))->isChecked());
    // The editor opened last is of another class, so taking the newest window as the partner would
    // fail here.
    EXPECT_EQ(left->ScrollPartner(), right);

    clickLine(zq::test::child<QListWidget>(*left, QStringLiteral("lbFieldNames")), 3);
    EXPECT_EQ(right->currentFieldIndex(), 3);
    ASSERT_GT(zq::test::child<QListWidget>(*left, QStringLiteral("lbGrids"))->count(), 0);
    clickLine(zq::test::child<QListWidget>(*left, QStringLiteral("lbGridCols")), 2);
    // The table is compared as well, because column 2 means the same thing in both editors only
    // when they show the same table.
    EXPECT_EQ(right->currentGridIndex(), left->currentGridIndex());
    EXPECT_EQ(right->currentColumnIndex(), 2);

    // The partner gone: the link is dropped at the next selection.
    right->parentWidget()->close();
    // Destroys the closed editor now, so the next click in the left one meets a partner that
    // really is gone and not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clickLine(zq::test::child<QListWidget>(*left, QStringLiteral("lbFieldNames")), 1);
    EXPECT_FALSE(zq::test::child<QCheckBox>(*left, QStringLiteral("cbScrollSlave"))->isChecked());
    EXPECT_EQ(left->ScrollPartner(), nullptr);
}

} // namespace
