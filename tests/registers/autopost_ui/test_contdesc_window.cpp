// The posting-description editor driven by the mouse and the keyboard on
// the offscreen platform: the refusals that keep the user on the variable
// being edited, the sub-account search account, the shared row clipboard,
// the close query and ".zqc" files.

#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zq::autopost;
using zq::registers::TfmContDesc;
using zq::registers::TfmContDescMDI;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// Item views receive mouse events on their viewport, and visualItemRect() answers in viewport
// coordinates, so the click is sent there and not to the list itself. The row must lie in the
// visible part, because nothing scrolls to it. The assertion leaves this helper alone: a missing
// row is recorded as a failure, but the calling test runs on.
void clickLine(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void typeInto(QLineEdit* edit, const QString& text) {
    // As typed over the whole text (insert reports the edit as typing
    // does; the key simulation knows no letters beyond ASCII).
    edit->setFocus();
    // With the whole text selected, insert() replaces it and del() empties the field. setText()
    // would not do here: it emits textChanged but not textEdited, so a handler that listens for
    // typing would not run.
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

// One group "Müük" with the variables KUUP (a date), SUMMA and KOMMENTAAR
// and the rows KM, TULU and NOUE; a second group "Ost" with no rows.
QByteArray sampleStream() {
    // NewGroup(), NewVariable() and NewRow() hand back an index, which Get() turns into the object
    // to fill in. The tests rely on the resulting places: group 0 is "Müük" with variables 0 to 2
    // and rows 0 to 2, and group 1 is "Ost".
    ContDesc desc;
    desc.Name = QStringLiteral("Müügiarve");
    ContVarGroup* sale = desc.Groups.Get(desc.NewGroup());
    sale->Name = QStringLiteral("Müük");
    for (const char* name : {"KUUP", "SUMMA", "KOMMENTAAR"}) {
        ContVariableDesc* v = sale->Variables.Get(sale->NewVariable());
        v->VarName = QString::fromLatin1(name);
        v->VarLabel = QString::fromLatin1(name).toLower();
    }
    sale->Variables.Get(0)->DataType = 3;
    // SUMMA gets a search account so that the account test has a stored value to see kept or
    // replaced. The other two variables keep whatever a new variable starts with.
    sale->Variables.Get(1)->AkOtsinguKonto = 1210;
    for (const char* name : {"KM", "TULU", "NOUE"}) {
        // With -1 the rows end up in the order of the loop, so row 0 is KM, the one the clipboard
        // test copies.
        TRowDesc* row = sale->Rows.Get(sale->NewRow(-1));
        row->ReaNimi = QString::fromLatin1(name);
        // The account repeats the row's name, "K-KM" for KM, so that a pasted row shows by its
        // account which row its contents came from.
        row->Konto = QStringLiteral("K-") + QString::fromLatin1(name);
    }
    desc.Groups.Get(desc.NewGroup())->Name = QStringLiteral("Ost");
    // The description goes through the same stream format that the editor loads, so a fault in
    // saving or loading shows up in the tests that open this sample.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return buffer.data();
}

// Holds the main window with its MDI area and the scripted dialogs that answer in place of the
// user. The editors live in the area as sub-windows and are used through their widgets, while the
// stored result is read from the description behind them.
class ContDescWindowTest : public ::testing::Test {
protected:
    // The main window is larger than the 1400 by 1000 given to an editor, so the lists and buttons
    // of a sub-window have room to be visible, as simulated clicks need. It must also be shown, or
    // its children would not be visible either.
    void SetUp() override {
        main.resize(1600, 1200);
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
    }

    // The default argument is evaluated at each call, so windows opened without a stream get
    // separate descriptions with the same contents. The returned pointer is not the caller's to
    // delete: the sub-window made by addSubWindow() owns the editor and is itself deleted when
    // closed, so the pointer dangles after a successful close.
    TfmContDescMDI* open(const QByteArray& stream = sampleStream()) {
        auto* editor = new TfmContDescMDI;
        QMdiSubWindow* sub = area->addSubWindow(editor);
        sub->resize(sub->sizeHint().expandedTo(QSize(1400, 1000)));
        sub->show();
        // QBuffer wants a pointer to a byte array it may change, and the parameter is const, so it
        // reads a local copy. The copy and the buffer end with this call; the editor has to take
        // what it needs inside LoadFromStream().
        QByteArray bytes = stream;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        editor->LoadFromStream(buffer);
        return editor;
    }

    // Widgets are found by their object names, so a name changed in the form has to be changed in
    // these tests too.
    static QLineEdit* edit(QWidget* editor, const char* name) {
        return zq::test::child<QLineEdit>(*editor, QString::fromLatin1(name));
    }
    static QListWidget* list(QWidget* editor, const char* name) {
        return zq::test::child<QListWidget>(*editor, QString::fromLatin1(name));
    }
    static void press(QWidget* editor, const char* name) {
        QTest::mouseClick(zq::test::child<QPushButton>(*editor, QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Closes the window, answering No when it asks about changes.
    void discard(TfmContDesc* editor) {
        // The answer is queued only when the question will come. One queued for an unmodified
        // description would stay in the script and could be taken by the next question of a later
        // window. The close goes to the parent, the sub-window, since closing the editor widget
        // itself would bypass it.
        if (editor->isDescriptionModified())
            dialogs.Answer(DialogAnswer::No);
        editor->parentWidget()->close();
    }
    // Gives the live group inside the editor's description, not a copy. It shows what has been
    // stored, which can differ from what the edits show while a variable or row is still selected.
    static ContVarGroup& group(TfmContDesc* editor, int i = 0) {
        return *editor->Description().Groups.Get(i);
    }

    // The order of these members matters. The scope refers to the scripted dialogs and so comes
    // after them, and the main window comes after both. Destruction runs in reverse, so editors
    // still open at the end of a test go while the scripted dialogs are in place.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QMainWindow main;
    QMdiArea* area = nullptr;
    zq::test::TempFolder folder;
};

// What keeps the user on the shown variable: each refusal shows its message,
// the list goes back to the variable and nothing of it is stored.
TEST_F(ContDescWindowTest, ARefusedVariableKeepsTheUserOnItAndStoresNothing) {
    struct Case {
        const char* what;
        QString name;
        bool hidden;
        QString defaultValue;
        QString message;
    };
    const QString hiddenMessage = QStringLiteral("Varjatud muutuja vaikeväärtus peab olema määratud");
    // The third case shows that three blanks count as no default at all: it brings the same
    // message as the empty default in the second case.
    for (const Case& c : {
             Case{"no system name", QString(), false, QString(),
                  QStringLiteral("Muutuja süsteemne nimi peab olema määratud")},
             Case{"hidden without a default", QStringLiteral("KUUP2"), true, QString(), hiddenMessage},
             Case{"hidden with blanks as default", QStringLiteral("KUUP2"), true, QStringLiteral("   "),
                  hiddenMessage},
         }) {
        SCOPED_TRACE(c.what);
        // The message list grows over all turns of the loop, so its length is noted first and
        // mid(seen) later gives just the messages of this turn.
        const qsizetype seen = dialogs.Messages().size();
        TfmContDesc* editor = open();
        ASSERT_EQ(editor->currentVariable(), 0);
        typeInto(edit(editor, "edVarName"), c.name);
        // The click goes near the left end, where the indicator is. A check box reacts on its
        // indicator and caption, so the centre of a wide one may lie beyond the sensitive part and
        // do nothing.
        if (c.hidden)
            QTest::mouseClick(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbHidden")), Qt::LeftButton,
                              {}, QPoint(6, 6));
        typeInto(edit(editor, "edDefaultValue"), c.defaultValue);
        // Leaving variable 0 for variable 2 is what makes the editor try to store the fields. The
        // refusal must therefore undo a selection the mouse has already made, which is why both
        // currentVariable() and the list's own row are checked next.
        clickLine(list(editor, "lbVarNames"), 2);
        EXPECT_EQ(dialogs.Messages().mid(seen), QStringList{c.message});
        EXPECT_EQ(editor->currentVariable(), 0);
        EXPECT_EQ(list(editor, "lbVarNames")->currentRow(), 0);
        // The edit keeps the rejected text so that the user can correct it, while the description
        // still has KUUP. Putting the old name back into the edit would lose the typing.
        EXPECT_EQ(edit(editor, "edVarName")->text(), c.name);
        EXPECT_EQ(group(editor).Variables.Get(0)->VarName, QStringLiteral("KUUP"));
        EXPECT_FALSE(group(editor).Variables.Get(0)->Hidden);
        // A refused store stops a save as well: nothing reaches the stream.
        QBuffer target;
        // Saving tries to store the shown variable first. The size of 0 shows that the refusal
        // comes before the first byte is written, so a failed save leaves no partial description
        // behind.
        target.open(QIODevice::WriteOnly);
        EXPECT_ANY_THROW(editor->SaveToStream(target));
        EXPECT_EQ(target.size(), 0);
        discard(editor);
    }
}

// A hidden variable with a default value is stored; its visible name
// follows the system name typed until it is given one of its own.
TEST_F(ContDescWindowTest, AHiddenVariableWithADefaultIsStoredAndTheLabelFollowsTheName) {
    TfmContDesc* editor = open();
    press(editor, "btNewVar");
    // The sample has variables 0 to 2, so the new one is selected at index 3.
    ASSERT_EQ(editor->currentVariable(), 3);
    typeInto(edit(editor, "edVarName"), QStringLiteral("KOKKU"));
    EXPECT_EQ(edit(editor, "edVarLabel")->text(), QStringLiteral("KOKKU"));
    // From here the label differs from the system name, and that ends the following: the next name
    // typed, SUMMA_KOKKU, must leave "Kokku summa" as it is.
    typeInto(edit(editor, "edVarLabel"), QStringLiteral("Kokku summa"));
    typeInto(edit(editor, "edVarName"), QStringLiteral("SUMMA_KOKKU"));
    EXPECT_EQ(edit(editor, "edVarLabel")->text(), QStringLiteral("Kokku summa"));
    QTest::mouseClick(zq::test::child<QCheckBox>(*editor, QStringLiteral("cbHidden")), Qt::LeftButton, {},
                      QPoint(6, 6));
    typeInto(edit(editor, "edDefaultValue"), QStringLiteral("SUMMA*2"));
    // Selecting another variable stores the one just edited. The description is looked at after
    // this step, since until then the typed values may exist in the edits alone.
    clickLine(list(editor, "lbVarNames"), 0);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    const ContVariableDesc& v = *group(editor).Variables.Get(3);
    EXPECT_EQ(v.VarName, QStringLiteral("SUMMA_KOKKU"));
    EXPECT_EQ(v.VarLabel, QStringLiteral("Kokku summa"));
    EXPECT_TRUE(v.Hidden);
    EXPECT_EQ(v.DefaultValue, QStringLiteral("SUMMA*2"));
    // A line of the list is the system name, a tab and the visible name, and it has to be renewed
    // when the variable is stored.
    EXPECT_EQ(list(editor, "lbVarNames")->item(3)->text(), QStringLiteral("SUMMA_KOKKU\tKokku summa"));
    EXPECT_TRUE(editor->isDescriptionModified());
}

// "Allkonto otsingu konto:" is a whole number or blank (-1, shown blank).
TEST_F(ContDescWindowTest, TheSubAccountSearchAccountIsAWholeNumberOrBlank) {
    // "stored" is the account in the description after the user has left the variable, and
    // "shownAgain" is what the edit shows on coming back. A refused entry does not let the user
    // leave, so its "shownAgain" is not looked at.
    struct Case {
        QString typed;
        bool refused;
        int stored;
        QString shownAgain;
    };
    // Variable 1 starts with 1210 in each turn. Blank input and three spaces both store -1, "2110"
    // stores 2110, and "12a" is refused as a whole, not cut to 12, so 1210 stays.
    for (const Case& c :
         {Case{QString(), false, -1, QString()}, Case{QStringLiteral("   "), false, -1, QString()},
          Case{QStringLiteral("2110"), false, 2110, QStringLiteral("2110")},
          Case{QStringLiteral("12a"), true, 1210, QString()}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const qsizetype seen = dialogs.Messages().size();
        TfmContDesc* editor = open();
        clickLine(list(editor, "lbVarNames"), 1);
        ASSERT_EQ(edit(editor, "edAkOtsinguKonto")->text(), QStringLiteral("1210"));
        typeInto(edit(editor, "edAkOtsinguKonto"), c.typed);
        EXPECT_FALSE(editor->isDescriptionModified()) << "typing there alone changes nothing yet";
        clickLine(list(editor, "lbVarNames"), 0);
        EXPECT_EQ(group(editor).Variables.Get(1)->AkOtsinguKonto, c.stored);
        if (c.refused) {
            EXPECT_EQ(dialogs.Messages().mid(seen),
                      QStringList{QStringLiteral("Sobimatu väärtus täisarvule: 12a")});
            EXPECT_EQ(editor->currentVariable(), 1);
        } else {
            EXPECT_TRUE(dialogs.Messages().mid(seen).isEmpty())
                << dialogs.Messages().mid(seen).join(u'|').toStdString();
            // Coming back to the variable fills the edit from the description again, which shows
            // that the stored -1 appears as an empty field and not as "-1".
            clickLine(list(editor, "lbVarNames"), 1);
            EXPECT_EQ(edit(editor, "edAkOtsinguKonto")->text(), c.shownAgain);
        }
        discard(editor);
    }
}

// The row clipboard: a row pasted onto another takes the copied row's name
// with the first number the list does not show.
TEST_F(ContDescWindowTest, APastedRowTakesTheFirstFreeNumberedName) {
    struct Case {
        const char* what;
        bool deleteFirstPaste;
        QString secondName;
    };
    // The rows start as KM, TULU, NOUE. Copying KM onto TULU gives KM2, as KM is taken. Pasting
    // onto NOUE then gives KM3 while KM2 is listed. If KM2 is deleted first, KM and NOUE remain
    // and the number 2 is free again, so the paste gives KM2.
    for (const Case& c : {Case{"KM2 still listed", false, QStringLiteral("KM3")},
                          Case{"KM2 no longer listed", true, QStringLiteral("KM2")}}) {
        SCOPED_TRACE(c.what);
        TfmContDesc* editor = open();
        QListWidget* rows = list(editor, "lbRowNames");
        clickLine(rows, 0);
        press(editor, "btKopeeri");
        ASSERT_NE(TfmContDesc::clipboardRow(), nullptr);
        clickLine(rows, 1);
        press(editor, "btAseta");
        EXPECT_EQ(group(editor).Rows.Get(1)->ReaNimi, QStringLiteral("KM2"));
        // The paste replaces the contents of the row as well: the account was "K-TULU" and is now
        // the one of the copied row. The name alone is adapted.
        EXPECT_EQ(group(editor).Rows.Get(1)->Konto, QStringLiteral("K-KM"));
        EXPECT_EQ(rows->item(1)->text(), QStringLiteral("KM2"));
        if (c.deleteFirstPaste) {
            // The answer has to be queued before the button is pressed, because the question is
            // asked and answered within that press. The text names the question this answer is
            // meant for.
            dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame rea kirjelduse?"));
            press(editor, "btDelRow");
            ASSERT_EQ(rows->count(), 2);
        }
        // The last row is index 2 when both pastes are listed and index 1 after the deletion; both
        // times it is the former NOUE.
        clickLine(rows, rows->count() - 1);
        press(editor, "btAseta");
        EXPECT_EQ(group(editor).Rows.Get(rows->count() - 1)->ReaNimi, c.secondName);
        EXPECT_EQ(edit(editor, "edReaNimi")->text(), c.secondName);
        EXPECT_TRUE(editor->isDescriptionModified());
        discard(editor);
    }
    // The clipboard is the program's: a second window pastes at its end.
    TfmContDesc* other = open();
    // Nothing has been copied in this window, yet its button is enabled, because the copied row is
    // reached through a static member and outlives the windows of the loop. The list here again
    // has only KM of that name, so the appended fourth row becomes KM2 and is selected.
    ASSERT_TRUE(zq::test::child<QPushButton>(*other, QStringLiteral("btKoopiaLoppu"))->isEnabled());
    press(other, "btKoopiaLoppu");
    ASSERT_EQ(group(other).Rows.Count(), 4);
    EXPECT_EQ(group(other).Rows.Get(3)->ReaNimi, QStringLiteral("KM2"));
    EXPECT_EQ(other->currentRow(), 3);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

// A row's caption drawn as a link ("Deebetsumma:") opens its edit's
// expression in the text dialog: the confirmed text goes into the edit and
// the row, and the description is changed; a cancelled one changes nothing.
TEST_F(ContDescWindowTest, ALinkCaptionEditsItsExpressionInTheTextDialog) {
    TfmContDesc* editor = open();
    clickLine(list(editor, "lbRowNames"), 0);
    ASSERT_FALSE(editor->isDescriptionModified());
    auto* label = zq::test::child<QLabel>(*editor, QStringLiteral("lblDSumma"));
    const QString before = edit(editor, "edDsumma")->text();
    // The callback is set up before the click, because the click does not return until the modal
    // dialog is closed. It changes the text and then cancels, so the checks below prove that the
    // change was dropped and not merely that nothing was typed.
    QPointer<QTimer> cancel = zq::test::whenModal([](QWidget* w) {
        zq::test::child<QPlainTextEdit>(*w, QStringLiteral("memText"))
            ->setPlainText(QStringLiteral("SUMMA*3"));
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(edit(editor, "edDsumma")->text(), before);
    EXPECT_FALSE(editor->isDescriptionModified());
    QPointer<QTimer> ok = zq::test::whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Deebetsumma:"));
        zq::test::child<QPlainTextEdit>(*w, QStringLiteral("memText"))
            ->setPlainText(QStringLiteral("SUMMA*3"));
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(edit(editor, "edDsumma")->text(), QStringLiteral("SUMMA*3"));
    EXPECT_TRUE(editor->isDescriptionModified());
    // The row is read after the selection has moved off it, by which time the text in its edit
    // must have reached the description.
    clickLine(list(editor, "lbRowNames"), 1);
    EXPECT_EQ(group(editor).Rows.Get(0)->DSumma, QStringLiteral("SUMMA*3"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
    discard(editor);
}

// Closing asks only about a changed description; one that came from a
// database is saved from the menu, not by the close query.
TEST_F(ContDescWindowTest, TheCloseQueryAsksAboutChangesAndSavesOnlyToAFile) {
    const QString hint = QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut");
    const QString question = QStringLiteral("Kirjeldust on muudetud, kas salvestame");
    struct Case {
        const char* what;
        bool change;
        bool fromFile;
        DialogAnswer answer;
        bool closes;
        QStringList messages;
        bool fileWritten;
    };
    // The two cases that keep the window open differ in their message: Yes for a database
    // description shows the hint, as the query has no file to write, while Cancel says nothing.
    // For the unchanged case the answer is a placeholder, since no question comes.
    for (const Case& c : {
             Case{"unchanged", false, false, DialogAnswer::Yes, true, {}, false},
             Case{"database, Yes", true, false, DialogAnswer::Yes, false, {hint}, false},
             Case{"database, No", true, false, DialogAnswer::No, true, {}, false},
             Case{"database, Cancel", true, false, DialogAnswer::Cancel, false, {}, false},
             Case{"file, Yes", true, true, DialogAnswer::Yes, true, {}, true},
         }) {
        SCOPED_TRACE(c.what);
        const qsizetype seen = dialogs.Messages().size();
        const qsizetype asked = dialogs.Questions().size();
        QPointer<TfmContDesc> editor = open();
        // The first four letters of the case give the file name: "unch", "data" or "file". The
        // three database cases share "data.zqc", which does no harm as none of them may write it.
        const QString path = folder.file(QStringLiteral("%1.zqc").arg(QString::fromLatin1(c.what).left(4)));
        if (c.fromFile)
            editor->StorageKeeper().FileName = path;
        else
            editor->StorageKeeper().DbId = 7;
        if (c.change)
            typeInto(edit(editor, "edContName"), QStringLiteral("Uus nimi"));
        if (c.change)
            dialogs.Answer(c.answer, question);
        editor->parentWidget()->close();
        // Closing a sub-window only schedules its deletion, and no event loop runs here to carry
        // it out. Sending the deferred deletions by hand makes the guarded pointer null if the
        // window really closed, and leaves it set if the close was turned down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editor.isNull(), c.closes);
        EXPECT_EQ(dialogs.Messages().mid(seen), c.messages);
        EXPECT_EQ(dialogs.Questions().mid(asked).size(), c.change ? 1 : 0);
        EXPECT_EQ(QFile::exists(path), c.fileWritten);
        // The file is read back, so the check covers its contents as well: the new name typed into
        // the still open window, both groups and the three rows.
        if (c.fileWritten) {
            ContDesc back;
            LoadContDescFromFile(back, path);
            EXPECT_EQ(back.Name, QStringLiteral("Uus nimi"));
            EXPECT_EQ(back.Groups.Count(), 2);
            EXPECT_EQ(back.Groups.Get(0)->Rows.Count(), 3);
        }
        // A window that refused to close is still modified. It is closed with No here, so that it
        // does not stay in the area for the next case.
        if (editor) {
            discard(editor);
        }
    }
}

// A description without a name is not written to a file.
TEST_F(ContDescWindowTest, ANamelessDescriptionLeavesTheFileAlone) {
    TfmContDesc* editor = open();
    const QString path = folder.file(QStringLiteral("vana.zqc"));
    {
        // The inner block closes the file, and so flushes its contents, before the editor is
        // pointed at the same path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vana sisu");
    }
    editor->StorageKeeper().FileName = path;
    typeInto(edit(editor, "edContName"), QString());
    // The old contents must survive the refusal. Opening a file for writing empties it, so the
    // name has to be checked before the file is touched.
    EXPECT_FALSE(editor->SaveToKnownFile());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Konteeringukirjeldusel peab olema nimi")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vana sisu"));
    EXPECT_TRUE(editor->isDescriptionModified());
    // The reading handle is let go before the same path is written again. The second save shows
    // that the refusal was not final: with a name, it succeeds, clears the modified state and puts
    // name and path into the title.
    f.close();
    typeInto(edit(editor, "edContName"), QStringLiteral("Müügiarve 2"));
    EXPECT_TRUE(editor->SaveToKnownFile());
    EXPECT_FALSE(editor->isDescriptionModified());
    EXPECT_EQ(editor->windowTitle(),
              QStringLiteral("Müügiarve 2 : ") + path + QStringLiteral(" - Konteeringu kirjeldus"));
}

// Two windows coupled with "<->": the other one shows the group, variable,
// row and page of the same name or place; once it is closed the box clears
// at the next use.
TEST_F(ContDescWindowTest, ACoupledWindowFollowsGroupVariableRowAndPage) {
    TfmContDesc* lead = open();
    QPointer<TfmContDesc> other = open();
    auto* box = zq::test::child<QCheckBox>(*lead, QStringLiteral("cbScrollSlave"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Ticking the box picks the partner. With two windows open the choice is plain, as the other
    // one is all that is left.
    ASSERT_EQ(lead->ScrollPartner(), other.data());

    clickLine(list(lead, "lbGrupidVar"), 1);
    EXPECT_EQ(other->currentGroup(), 1);
    // The lead goes back to the first group before the next steps, because "Ost" has no variables
    // or rows to follow.
    clickLine(list(lead, "lbGrupidVar"), 0);
    EXPECT_EQ(other->currentGroup(), 0);
    clickLine(list(lead, "lbVarNames"), 2);
    EXPECT_EQ(other->currentVariable(), 2);
    EXPECT_EQ(list(other, "lbVarNames")->currentRow(), 2);
    clickLine(list(lead, "lbRowNames"), 1);
    EXPECT_EQ(other->currentRow(), 1);
    zq::test::child<QTabWidget>(*lead, QStringLiteral("PageControl1"))->setCurrentIndex(2);
    EXPECT_EQ(zq::test::child<QTabWidget>(*other, QStringLiteral("PageControl1"))->currentIndex(), 2);
    EXPECT_FALSE(other->isDescriptionModified()) << "following is no change";

    // No answer is queued for this close. The follower was not modified by following, so it closes
    // without asking.
    other->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(other.isNull());
    // The lead is not told about the closing, so its box stays ticked for now. The next row click
    // finds the partner gone, still selects row 2 in the lead and clears the box.
    EXPECT_TRUE(box->isChecked());
    clickLine(list(lead, "lbRowNames"), 2);
    EXPECT_EQ(lead->currentRow(), 2);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

// Both windows coupled to each other: each follows the other, and the one
// that follows does not move the one it follows back.
TEST_F(ContDescWindowTest, TwoWindowsCoupledBothWaysFollowEachOtherOnce) {
    TfmContDesc* first = open();
    TfmContDesc* second = open();
    for (TfmContDesc* w : {first, second}) {
        auto* box = zq::test::child<QCheckBox>(*w, QStringLiteral("cbScrollSlave"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    ASSERT_EQ(first->ScrollPartner(), second);
    ASSERT_EQ(second->ScrollPartner(), first);

    // After each click both windows are checked. The move made in the follower must not be passed
    // back as though the user had clicked there, or the two could keep moving each other.
    clickLine(list(first, "lbGrupidVar"), 1);
    EXPECT_EQ(second->currentGroup(), 1);
    EXPECT_EQ(first->currentGroup(), 1);
    clickLine(list(second, "lbGrupidVar"), 0);
    EXPECT_EQ(first->currentGroup(), 0);
    EXPECT_EQ(second->currentGroup(), 0);
    clickLine(list(second, "lbVarNames"), 2);
    EXPECT_EQ(first->currentVariable(), 2);
    EXPECT_EQ(second->currentVariable(), 2);
    clickLine(list(first, "lbRowNames"), 1);
    EXPECT_EQ(second->currentRow(), 1);
    EXPECT_EQ(first->currentRow(), 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

} // namespace
