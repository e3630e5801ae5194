/*
 * Drives an edit window over in-memory datasets and checks what each way out does to the record,
 * the window and the modal result. A small card class binds a text field and a look-up combo to
 * the main dataset; the fixture supplies the rows, a temporary ini file and scripted answers,
 * which must be queued before the action that asks. Typing puts the dataset into Edit, a new
 * record starts in Insert, and a completed save, cancel or delete brings back Browse. A window
 * that closes frees itself, while one that stays open is deleted by its test.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmdataeditform.h"

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace zq::util;

using namespace zq::db;
using namespace zq::ui;

namespace {

// Types text as key presses that carry the characters (also beyond Latin-1).
void typeText(QWidget* widget, const QString& text) {
    // Nothing is cleared first: the characters go in at the cursor, so typing " II" into "Õnne
    // Mägi" gives "Õnne Mägi II".
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Set by the fixture's SetUp before a form is built, because the form asks for the path through
// its GetIniFileName override, which takes no argument.
QString g_iniFile;

// A contact-person card: the name on the main source, the partner's country
// through a look-up combo, a box whose state the window remembers, and the
// partner's own row on a second source.
class TfmKontaktEdit : public TfmDataEditForm {
public:
    // Runs before AfterConstruction, so the widgets and bindings exist when the saved controls are
    // registered and their values loaded.
    TfmKontaktEdit(QWidget* owner, DataSet* dataSet, bool insert, DataSet* riigid, DataSet* partner = nullptr)
        : TfmDataEditForm(owner, dataSet, insert) {
        setWindowTitle(QStringLiteral("Kontaktisik"));
        edNimi = new QLineEdit(Panel1);
        edNimi->setObjectName(QStringLiteral("edNimi"));
        dblcRiik = new QComboBox(Panel1);
        cbJargmine = new QCheckBox(Panel1);
        cbJargmine->setObjectName(QStringLiteral("cbJargmine"));
        riigidSource.setDataSet(riigid);
        controls.bind(edNimi, MainDataSource, QStringLiteral("NIMI"));
        controls.bindLookup(dblcRiik, MainDataSource, QStringLiteral("RIIK"), &riigidSource,
                            QStringLiteral("KOOD"), QStringLiteral("NIMI"));
        attachClearDBLookup(dblcRiik);
        if (partner) {
            // The form is the parent, which ties the source's life to the window. No call here
            // tells the base class about it, yet SaveData and CancelData must include it.
            dsPartner = new DataSource(partner, this);
        }
        resize(300, 150);
    }
    void RegisterSaveControls() override {
        // The flag lets a test see that AfterConstruction led here.
        registered = true;
        SaveList->AddComponent(cbJargmine, QString(), QString());
    }
    QString GetIniFileName() override { return g_iniFile; }

    QLineEdit* edNimi;
    QComboBox* dblcRiik;
    QCheckBox* cbJargmine;
    // Declared before controls, so controls is destroyed while the look-up source still exists.
    DataSource riigidSource;
    DataSource* dsPartner = nullptr;
    DataControls controls;
    bool registered = false;
};

// Two posted rows with IDs 1 and 2, so 3 rows later mean an insert was saved and 1 means a delete
// went through.
std::unique_ptr<MemDataSet> makeKontaktid() {
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("ID"), FieldType::Integer);
    ds->addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
    ds->addField(QStringLiteral("RIIK"), FieldType::VarChar, 2);
    ds->open();
    const std::pair<const char*, const char*> rows[] = {{"Õnne Mägi", "EE"}, {"Jüri Šmidt", "FI"}};
    int id = 1;
    for (const auto& [nimi, riik] : rows) {
        ds->append();
        ds->setValue(QStringLiteral("ID"), id++);
        ds->setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        ds->setValue(QStringLiteral("RIIK"), QString::fromLatin1(riik));
        ds->post();
    }
    // Appending leaves the cursor on the last row; the tests expect to start on Õnne Mägi, the
    // first.
    ds->first();
    return ds;
}

std::unique_ptr<MemDataSet> makeRiigid() {
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("KOOD"), FieldType::VarChar, 2);
    ds->addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
    ds->open();
    for (const auto& [kood, nimi] : {std::pair{"EE", "Eesti"}, std::pair{"FI", "Soome"}}) {
        ds->append();
        ds->setValue(QStringLiteral("KOOD"), QString::fromLatin1(kood));
        ds->setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        ds->post();
    }
    return ds;
}

class DataEditForm : public ::testing::Test {
protected:
    void SetUp() override { g_iniFile = tmp.file(QStringLiteral("zqini.ini")); }

    // Shows the window modally and runs the step once it is up.
    int execWith(TfmDataEditForm* form, std::function<void()> step) {
        // The timer fires once exec() runs its event loop, so the step works on a window that is
        // already up. With the form as context object the step is dropped if the form dies first.
        QTimer::singleShot(0, form, [form, step] {
            form->activateWindow();
            step();
        });
        // The window may have deleted itself by the time this returns, so nothing here touches
        // form afterwards; callers hold a QPointer to check.
        return form->exec();
    }
    TfmKontaktEdit* make(bool insert, DataSet* partner = nullptr) {
        auto* form = new TfmKontaktEdit(nullptr, kontaktid.get(), insert, riigid.get(), partner);
        // Called on the finished object, because a virtual call inside the base constructor would
        // not reach this class's overrides. The caller gets a form without an owner: it must be
        // closed or deleted in the test.
        form->AfterConstruction();
        return form;
    }

    zq::test::TempFolder tmp;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    // The datasets belong to the fixture and the forms work on them through plain pointers, so a
    // form has to be gone before its test ends.
    std::unique_ptr<MemDataSet> kontaktid = makeKontaktid();
    std::unique_ptr<MemDataSet> riigid = makeRiigid();
};

TEST_F(DataEditForm, ConstructionRegistersInsertsAndLoadsTheClassSection) {
    // Written before the form is built: a new box starts unticked, so finding it ticked proves the
    // value was loaded from the section named after the class.
    TUTF8IniFile(g_iniFile).WriteString(QStringLiteral("TfmKontaktEdit"), QStringLiteral("cbJargmine"),
                                        QStringLiteral("true"));
    QPointer<TfmKontaktEdit> form = make(true);
    EXPECT_TRUE(form->registered);
    EXPECT_EQ(kontaktid->state(), DataSetState::Insert);
    EXPECT_TRUE(form->cbJargmine->isChecked());
    EXPECT_EQ(form->GetSaveSection(), QStringLiteral("TfmKontaktEdit"));
    EXPECT_TRUE(zq::test::child<QPushButton>(*form, QStringLiteral("btSulge"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*form, QStringLiteral("btKustuta"))->isHidden());

    // Salvesta with the mouse: posted, result OK, values saved, window gone.
    const int result = execWith(form, [&] {
        typeText(form->edNimi, QStringLiteral("Ülle Õun"));
        form->cbJargmine->setChecked(false);
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Ülle Õun"));
    EXPECT_EQ(kontaktid->recordCount(), 3);
    // The box was loaded as true and unticked before saving, so "false" shows that the window
    // wrote its state back.
    EXPECT_EQ(TUTF8IniFile(g_iniFile).ReadString(QStringLiteral("TfmKontaktEdit"),
                                                 QStringLiteral("cbJargmine"), {}),
              QStringLiteral("false"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(DataEditForm, ClosingAnUnchangedRecordAsksNothing) {
    QPointer<TfmKontaktEdit> form = make(false);
    const int result = execWith(form, [&] { form->close(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// One row of the table: the kind of record and the answer given, then the result, dataset state
// and row count that must follow. The name becomes the suffix of the test's name.
struct CloseCase {
    const char* name;
    bool insert;
    DialogAnswer answer;
    TSaveChangesAnswer expected;
    DataSetState stateAfter;
    int rowsAfter;
};

class DataEditFormClose : public DataEditForm, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DataEditFormClose, TheUnsavedChangesQuestion) {
    const CloseCase& c = GetParam();
    TfmKontaktEdit* form = make(c.insert);
    form->show();
    typeText(form->edNimi, QStringLiteral("Märt"));
    // The answer is queued with the text it belongs to, and has to be there before AskSaveChanges
    // puts the question.
    dialogs.Answer(c.answer, QStringLiteral("Andmeid on muudetud!\r\nKas salvestada ?"));
    EXPECT_EQ(form->AskSaveChanges(), c.expected);
    EXPECT_EQ(kontaktid->state(), c.stateAfter);
    EXPECT_EQ(kontaktid->recordCount(), c.rowsAfter);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Kontaktisik"));
    EXPECT_EQ(dialogs.Recorded().back().buttons, DialogButtons::YesNoCancel);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    if (kontaktid->isEditing())
        kontaktid->cancel();
    delete form;
}

// The answer No gives Abort for a new record, whose row is dropped, but No for an old one, which
// remains. Yes on a new record raises the count from 2 to 3; Cancel leaves the old record in Edit.
INSTANTIATE_TEST_SUITE_P(Answers, DataEditFormClose,
                         ::testing::Values(CloseCase{"NewRecordNo", true, DialogAnswer::No,
                                                     TSaveChangesAnswer::Abort, DataSetState::Browse, 2},
                                           CloseCase{"OldRecordNo", false, DialogAnswer::No,
                                                     TSaveChangesAnswer::No, DataSetState::Browse, 2},
                                           CloseCase{"NewRecordYes", true, DialogAnswer::Yes,
                                                     TSaveChangesAnswer::Yes, DataSetState::Browse, 3},
                                           CloseCase{"OldRecordCancel", false, DialogAnswer::Cancel,
                                                     TSaveChangesAnswer::Cancel, DataSetState::Edit, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DataEditForm, CancelOnTheCloseBoxKeepsTheWindowOpen) {
    QPointer<TfmKontaktEdit> form = make(false);
    form->show();
    typeText(form->edNimi, QStringLiteral("x"));
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas salvestada"));
    // close() returns false when the window refuses, and the typed "x" is still pending. The
    // second answer, No, then lets it close and restores the name.
    EXPECT_FALSE(form->close());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas salvestada"));
    EXPECT_TRUE(form->close());
    // No event loop runs here, so the deferred deletion has to be carried out by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Õnne Mägi"));
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

TEST_F(DataEditForm, SalvestaWithCloseOnSaveOffSavesAndStaysOpen) {
    TfmKontaktEdit* form = make(false);
    form->SetCloseOnSave(false);
    form->show();
    typeText(form->edNimi, QStringLiteral(" II"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Õnne Mägi II"));
    delete form;
}

TEST_F(DataEditForm, JataWithCloseOnCancelOffStaysOpenOnlyForAnOldRecord) {
    TfmKontaktEdit* form = make(false);
    form->CloseOnCancel = false;
    form->show();
    typeText(form->edNimi, QStringLiteral("zzz"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
    // The field shows the dataset's value again and not the typed "zzz".
    EXPECT_EQ(form->edNimi->text(), QStringLiteral("Õnne Mägi"));
    delete form;

    QPointer<TfmKontaktEdit> fresh = make(true);
    // The setting has no effect on a new record: the insert is dropped, the window closes and 2
    // rows remain. btCancel asks no question in either half.
    fresh->CloseOnCancel = false;
    QTest::mouseClick(zq::test::child<QPushButton>(*fresh, QStringLiteral("btCancel")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fresh.isNull());
    EXPECT_EQ(kontaktid->recordCount(), 2);
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// Esc is the close box, not Jäta: a card with unsaved changes (a new record
// with nothing typed too) asks; Cancel keeps it open, No drops the record,
// Yes saves it and answers OK. An unchanged card closes without a question.
TEST_F(DataEditForm, EscapeAsksBeforeUnsavedChangesAreDropped) {
    const QString question = QStringLiteral("Andmeid on muudetud!\r\nKas salvestada ?");
    struct Case {
        const char* name;
        bool insert;
        bool types;
        std::optional<DialogAnswer> answer; // none: no question expected
        int result;                         // -1: stays open
        // Cumulative, as the cases share one dataset: the saved "new, Yes" row raises 2 to 3, and
        // the two cases after it still count 3.
        int rowsAfter;
    } cases[] = {
        {"new, Cancel", true, false, DialogAnswer::Cancel, -1, 2},
        {"new, No", true, true, DialogAnswer::No, QDialog::Rejected, 2},
        {"new, Yes", true, true, DialogAnswer::Yes, QDialog::Accepted, 3},
        {"old unchanged", false, false, std::nullopt, QDialog::Rejected, 3},
        {"old changed, No", false, true, DialogAnswer::No, QDialog::Rejected, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the cursor on its new row, so each starts from the first
        // record.
        kontaktid->first();
        const QString before = kontaktid->value(QStringLiteral("NIMI")).toString();
        QPointer<TfmKontaktEdit> form = make(c.insert);
        if (c.answer)
            dialogs.Answer(*c.answer, QStringLiteral("Andmeid on muudetud"));
        // Questions pile up over the loop, so each case compares against its own starting count.
        const int askedBefore = int(dialogs.Questions().size());
        int result = -1;
        if (c.result == -1) {
            // exec() would not return while the window stays open, so this case uses show().
            // Nothing was typed in edNimi, so it has no text to take back and Esc reaches the
            // window.
            form->show();
            QTest::keyClick(form->edNimi, Qt::Key_Escape);
            EXPECT_FALSE(form.isNull());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(kontaktid->state(), DataSetState::Insert);
        } else {
            result = execWith(form, [&] {
                if (c.types)
                    typeText(form->edNimi, QStringLiteral("Ülle"));
                // Esc in the typed field would first take its text back.
                QTest::keyClick(form->dblcRiik, Qt::Key_Escape);
            });
            EXPECT_TRUE(form.isNull());
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(int(dialogs.Questions().size()) - askedBefore, c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(dialogs.Questions().last(), question);
        }
        if (c.result == -1) {
            // Ends the insert that Cancel left pending; the next case needs the dataset back in
            // Browse with 2 rows.
            form->CancelData();
            delete form;
        }
        EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
        EXPECT_EQ(kontaktid->recordCount(), c.rowsAfter);
        if (!c.insert) {
            kontaktid->first();
            EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), before);
        }
    }
}

TEST_F(DataEditForm, KustutaDiscardsANewRecordWithoutAskingAndDeletesAnOldOneAfterYes) {
    QPointer<TfmKontaktEdit> fresh = make(true);
    // btKustuta starts hidden on a new record, so it is enabled and shown for the click to work.
    zq::test::child<QPushButton>(*fresh, QStringLiteral("btKustuta"))->setEnabled(true);
    zq::test::child<QPushButton>(*fresh, QStringLiteral("btKustuta"))->show();
    EXPECT_EQ(execWith(fresh,
                       [&] {
                           QTest::mouseClick(
                               zq::test::child<QPushButton>(*fresh, QStringLiteral("btKustuta")),
                               Qt::LeftButton);
                       }),
              QDialog::Rejected);
    EXPECT_EQ(kontaktid->recordCount(), 2);
    EXPECT_TRUE(dialogs.Questions().isEmpty());

    // The second row is the one to go, so the name checked at the end shows that the right row was
    // deleted.
    kontaktid->last();
    QPointer<TfmKontaktEdit> old = make(false);
    zq::test::child<QPushButton>(*old, QStringLiteral("btKustuta"))->setEnabled(true);
    zq::test::child<QPushButton>(*old, QStringLiteral("btKustuta"))->show();
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame kirje ?"));
    old->show();
    QTest::mouseClick(zq::test::child<QPushButton>(*old, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_TRUE(old->isVisible());
    // exec() makes the window modal, and Qt applies a change of modality only when a window is
    // hidden and shown again.
    old->hide();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame kirje ?"));
    EXPECT_EQ(execWith(old,
                       [&] {
                           QTest::mouseClick(zq::test::child<QPushButton>(*old, QStringLiteral("btKustuta")),
                                             Qt::LeftButton);
                       }),
              QDialog::Accepted);
    EXPECT_EQ(kontaktid->recordCount(), 1);
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Õnne Mägi"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(DataEditForm, APostErrorLeavesTheWindowOpenInEdit) {
    // The test never fills RIIK, so making it required causes the post to fail.
    kontaktid->fieldByName(QStringLiteral("RIIK")).setRequired(true);
    TfmKontaktEdit* form = make(true);
    form->show();
    typeText(form->edNimi, QStringLiteral("Ilma riigita"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    // Still in Insert: the typed data is kept for correction and one message has been shown. The
    // insert is cancelled by hand because the form is deleted without closing.
    EXPECT_EQ(kontaktid->state(), DataSetState::Insert);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    kontaktid->cancel();
    delete form;
}

// An emptied text is no value: a required name the user deletes stops the
// save, and an optional one is stored as NULL rather than "".
TEST_F(DataEditForm, AnEmptiedTextFieldIsNullAndFailsTheRequiredCheck) {
    Field& nimi = kontaktid->fieldByName(QStringLiteral("NIMI"));
    nimi.setRequired(true);
    TfmKontaktEdit* form = make(false);
    form->show();
    form->edNimi->setFocus();
    QTest::keyClick(form->edNimi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->edNimi, Qt::Key_Backspace);
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(kontaktid->state(), DataSetState::Edit);
    // Null already while editing, before a post has succeeded: the empty text has reached the
    // field as no value.
    EXPECT_TRUE(nimi.isNull());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    kontaktid->cancel();
    delete form;
    EXPECT_EQ(nimi.asString(), QStringLiteral("Õnne Mägi"));

    nimi.setRequired(false);
    TfmKontaktEdit* optional = make(false);
    optional->SetCloseOnSave(false);
    optional->show();
    optional->edNimi->setFocus();
    QTest::keyClick(optional->edNimi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(optional->edNimi, Qt::Key_Backspace);
    QTest::mouseClick(zq::test::child<QPushButton>(*optional, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
    EXPECT_TRUE(nimi.isNull());
    // An invalid QVariant has the type UnknownType; a stored empty string would report the type of
    // QString, so this tells the two apart.
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).typeId(), QMetaType::UnknownType);
    delete optional;
}

TEST_F(DataEditForm, MuudaEditsAndOtherSourcesAreSavedAndCancelledTogether) {
    auto partner = makeRiigid();
    TfmKontaktEdit* form = make(false, partner.get());
    zq::test::child<QPushButton>(*form, QStringLiteral("btMuuda"))->setEnabled(true);
    zq::test::child<QPushButton>(*form, QStringLiteral("btMuuda"))->show();
    form->show();
    EXPECT_TRUE(form->IsUnchanged());
    // btMuuda puts the record into Edit without altering a value, and that already counts as
    // changed: IsUnchanged goes by state and not by comparing values.
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(kontaktid->state(), DataSetState::Edit);
    EXPECT_FALSE(form->IsUnchanged());
    kontaktid->cancel();
    // The main source is back in Browse, so the false result below comes from the partner alone.
    partner->edit();
    partner->setValue(QStringLiteral("NIMI"), QStringLiteral("Eesti Vabariik"));
    EXPECT_FALSE(form->IsUnchanged());
    form->IsNewRecord = true;
    form->SaveData();
    EXPECT_EQ(partner->state(), DataSetState::Browse);
    EXPECT_EQ(partner->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Eesti Vabariik"));
    EXPECT_FALSE(form->IsNewRecord);
    partner->edit();
    partner->setValue(QStringLiteral("NIMI"), QStringLiteral("muu"));
    // Drops "muu" and goes back to the value that SaveData posted, not to the one from makeRiigid.
    form->CancelData();
    EXPECT_EQ(partner->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Eesti Vabariik"));
    delete form;
}

TEST_F(DataEditForm, BackspaceOrDeleteClearsALookupComboUnlessReadOnlyOrWithShift) {
    TfmKontaktEdit* form = make(false);
    form->show();
    form->dblcRiik->setFocus();
    QTest::keyClick(form->dblcRiik, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(kontaktid->value(QStringLiteral("RIIK")).toString(), QStringLiteral("EE"));
    form->controls.binding(form->dblcRiik)->setReadOnly(true);
    QTest::keyClick(form->dblcRiik, Qt::Key_Backspace);
    EXPECT_EQ(kontaktid->value(QStringLiteral("RIIK")).toString(), QStringLiteral("EE"));
    // Browse shows that the refused key did not even start an edit.
    EXPECT_EQ(kontaktid->state(), DataSetState::Browse);
    form->controls.binding(form->dblcRiik)->setReadOnly(false);
    QTest::keyClick(form->dblcRiik, Qt::Key_Backspace);
    EXPECT_EQ(kontaktid->state(), DataSetState::Edit);
    EXPECT_TRUE(kontaktid->fieldByName(QStringLiteral("RIIK")).isNull());
    kontaktid->cancel();

    // A combo bound to nothing gets EmptyKey.
    auto* unbound = new QComboBox(zq::test::child<QFrame>(*form, QStringLiteral("Panel1")));
    // No source and no field: the key value lives in the binding alone, so the result is read from
    // there. The form is passed as its parent.
    auto* holder = new LookupComboBinding(unbound, nullptr, QString(), &form->riigidSource,
                                          QStringLiteral("KOOD"), QStringLiteral("NIMI"), form);
    holder->setKeyValue(QStringLiteral("FI"));
    form->attachClearDBLookup(unbound);
    QTest::keyClick(unbound, Qt::Key_Delete);
    EXPECT_TRUE(holder->keyValue().isNull());
    delete form;
}

TEST_F(DataEditForm, AnMdiChildClosesInsteadOfSettingAResult) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    QPointer<TfmKontaktEdit> form = make(false);
    // The area wraps the form in a sub-window, so no exec() is waiting for a result and btOk has
    // to save and close instead.
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->show();
    typeText(form->edNimi, QStringLiteral("!"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(kontaktid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Õnne Mägi!"));
}

} // namespace
