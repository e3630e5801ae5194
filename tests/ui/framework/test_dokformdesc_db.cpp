// The screen-form editors against the demo databases: descriptions read from
// and written back to the company and the central database and to ".eff"
// files, the "Dokument" menu's save targets and rights, and the main
// window's notice after a database save.

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/dokformdesctpcommands.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/fmvaliaru.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;
using namespace zq::ui;

// The finance main window's side of the notice, as a test sees it.
class CountingMainWindow : public TScreenFormsListener {
public:
    // Only counts, so a test can tell a single notice from a repeated one or from none.
    void screenFormsChanged() override { ++notices; }
    int notices = 0;
};

// Reads the raw description as the owner, past the editor and its queries, so the tests compare
// what is really stored. A row whose content was never written gives an empty array.
QByteArray storedForm(zq::db::Database& db, int id) {
    return zq::test::selectAsOwner(db,
                                   QStringLiteral("SELECT VORM_SISU FROM EKRAANIVORMID WHERE VORM_ID = :ID"),
                                   {{QStringLiteral("ID"), id}})
        .toByteArray();
}

// Parses stored bytes into a form of its own. QBuffer needs a non-const array that outlives it,
// hence the local copy declared before the stream.
std::unique_ptr<RDokForm> readForm(const QByteArray& bytes) {
    auto form = std::make_unique<RDokForm>();
    QByteArray copy = bytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    form->LoadFromStream(stream);
    return form;
}

// The editors are built on the services member and see later changes to it: a test can set the
// chooser after its editor exists. The member must therefore outlive the editors, which the tests
// keep as locals.
class DokFormDescDbTest : public zq::test::MainDataTest {
protected:
    // dm is only borrowed by the services, so its pointer is taken after openDemo(). A test that
    // logs in again has to set it anew.
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        services.dmMainData = dm.get();
        services.mainWindow = &mainWindow;
    }

    std::unique_ptr<TfmRDokFormDescTP> cashEditor() {
        // The unique_ptr owns the editor, so deletion on close is switched off; otherwise closing
        // the window would delete it a second time.
        auto editor = std::make_unique<TfmRDokFormDescTP>(services, nullptr);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->show();
        return editor;
    }

    // A new row of the company's screen forms, as the chooser's "Lisa" adds it.
    int newCompanyRow(const QString& name = {}) {
        // The row gets class 1 and a name but no content. Its id is read back as the highest one,
        // which relies on the generator giving ids above those already in the table.
        zq::test::execAsOwner(sysFirma,
                              {QStringLiteral("INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                              "VALUES (GEN_ID(VORM_ID_GEN, 1), 1, :N)")},
                              {{QStringLiteral("N"), name}});
        return zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(VORM_ID) FROM EKRAANIVORMID"))
            .toInt();
    }

    ScriptedUserDialogs dialogs;
    // Declared after the dialogs it puts in place, so it is destroyed before them.
    UserDialogsScope scope{dialogs};
    CountingMainWindow mainWindow;
    // The "Salvesta nimega" chooser, answering as a test says.
    class Chooser : public zq::ui::TScreenFormChooser {
    public:
        // Must be set before a save reaches the chooser, since calling an empty std::function
        // throws. An empty optional stands for a cancelled choice, a number for the chosen row's
        // id.
        std::function<std::optional<int>(QWidget*, zq::db::DataSource&, zq::db::Transaction&, int)> answer;
        std::optional<int> ChooseScreenForm(QWidget* owner, zq::db::DataSource& source,
                                            zq::db::Transaction& tr, int dokKlass) override {
            return answer(owner, source, tr, dokKlass);
        }
    } formChooser;
    TFormDescEditorServices services;
};

TEST_F(DokFormDescDbTest, CompanyFormEditedByKeysIsWrittenBackAndTheMainWindowIsTold) {
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(editor->Description().name, QStringLiteral("Demo kassadokument"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("DEMO : 1 : Demo kassadokument - Dokumendi ekraanivorm"));
    ASSERT_GT(zq::test::child<QListWidget>(*editor, QStringLiteral("lbFieldNames"))->count(), 0);
    EXPECT_FALSE(editor->isDescriptionModified());

    // The old text is selected so that the first key replaces it. Typing goes through the widget's
    // own key handling, which must mark the description as modified.
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edCaption"))->selectAll();
    QTest::keyClicks(zq::test::child<QLineEdit>(*editor, QStringLiteral("edCaption")),
                     QStringLiteral("Sissetulekuorder"));
    EXPECT_TRUE(editor->isDescriptionModified());
    // The flag says whether the user may write to the central database. A company form is saved
    // even when it is false.
    editor->Commands()->Save(false);

    EXPECT_EQ(mainWindow.notices, 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    // The row is parsed afresh, so a caption that changed only in the editor would not pass. The
    // control count shows that the rest of the form was written too.
    const std::unique_ptr<RDokForm> stored = readForm(storedForm(sysFirma, 1));
    EXPECT_EQ(stored->caption, QStringLiteral("Sissetulekuorder"));
    EXPECT_EQ(stored->Controls().Count(), editor->Description().Controls().Count());
    EXPECT_EQ(stored->Variables().Count(), 1);
    // A successful save clears the modified mark.
    EXPECT_FALSE(editor->isDescriptionModified());

    // A second editor reads what the first wrote.
    auto again = cashEditor();
    ASSERT_TRUE(again->LoadFromDB(dm->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edCaption"))->text(),
              QStringLiteral("Sissetulekuorder"));
    // The earlier version stays in the history.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM EKRAANIVORMID_AJALUGU"))
                  .toInt(),
              1);
}

// Four attempts on the same row: two without the right, one with it but cancelled, and one
// confirmed. Only the last may change the bytes or send a notice.
TEST_F(DokFormDescDbTest, CentralFormIsWrittenOnlyByAnAdministratorWhoConfirms) {
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quYldEkrVorm(), 1, 0, QString()));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("1 : Üldine kassadokument - Dokumendi ekraanivorm"));
    // Kept as raw bytes, so that even a rewrite with different bytes would be noticed after the
    // refused attempts.
    const QByteArray before = storedForm(sysCentral, 1);
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edCaption"))->setText(QStringLiteral("Muudetud"));

    editor->Commands()->Save(false);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral(
                  "Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut")});
    // Target 3 is the central database. Without the right it is refused as well, with one more
    // message, before a chooser is needed.
    editor->Commands()->SaveAs(3, false);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(storedForm(sysCentral, 1), before);

    // The answer is tied to the question's text and has to be queued before the save that asks it.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kirjutame keskbaasi vormi üle?"));
    editor->Commands()->Save(true);
    EXPECT_EQ(storedForm(sysCentral, 1), before);
    EXPECT_EQ(mainWindow.notices, 0);

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kirjutame keskbaasi vormi üle?"));
    // The cancelled attempt left the editor's change in place, so the same text can now be
    // written.
    editor->Commands()->Save(true);
    EXPECT_EQ(readForm(storedForm(sysCentral, 1))->caption, QStringLiteral("Muudetud"));
    EXPECT_EQ(mainWindow.notices, 1);
}

TEST_F(DokFormDescDbTest, CentralDatabaseItselfRefusesAnOverwriteByAUserWhoIsNoAdministrator) {
    addUser(QStringLiteral("KAIE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("KAIE"));
    ASSERT_FALSE(dm->IsAdmin());
    // The login above changes the session, so the services have to be given the current dm before
    // an editor is made.
    services.dmMainData = dm.get();
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quYldEkrVorm(), 1, 0, QString()));
    const QByteArray before = storedForm(sysCentral, 1);
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edCaption"))->setText(QStringLiteral("Muudetud"));
    // Past the menu's check, straight to the row: the database says no.
    EXPECT_FALSE(editor->SaveToDB(dm->descriptions().quYldEkrVorm(), 1, QString()));
    EXPECT_EQ(storedForm(sysCentral, 1), before);
    // After the refusal the shared query must have left its edit state, or the next user of it
    // would find a half-finished edit.
    EXPECT_FALSE(dm->descriptions().quYldEkrVorm().isEditing());
}

TEST_F(DokFormDescDbTest, RowOfAnotherCompanyIsNotSavedAndNothingIsShown) {
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    // The row was loaded for DEMO. Changing the remembered company makes the save's target differ
    // from the open company, and the save then gives up silently, even with the central right.
    editor->StorageKeeper().FirKood = QStringLiteral("MUU");
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edCaption"))->setText(QStringLiteral("Muudetud"));
    const QByteArray before = storedForm(sysFirma, 1);
    editor->Commands()->Save(true);
    EXPECT_EQ(storedForm(sysFirma, 1), before);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(mainWindow.notices, 0);
}

// The editor was never loaded, so it remembers neither a row nor a file. The right to write
// centrally does not help, as there is no target to apply it to.
TEST_F(DokFormDescDbTest, NoPlaceKnownAndAnUnknownTargetAreRefused) {
    auto editor = cashEditor();
    editor->Commands()->Save(true);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral(
                                      "Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut")});
    // The message is checked as well as the type, hence the explicit catch. If nothing is thrown,
    // FAIL() ends the test here.
    try {
        editor->Commands()->SaveAs(4, true);
        FAIL() << "target 4 was taken";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ootamatu iKuhu väärtus"));
    }
}

TEST_F(DokFormDescDbTest, CentralFormSavedIntoTheCompanyRelinksTheTransactionTypesWhenTheUserAgrees) {
    // The transaction type uses form 1 with EKR_OMA 1, which is the central form loaded below. The
    // grant lets users other than the table's owner read and update it.
    zq::test::execAsOwner(
        sysFirma, {QStringLiteral("INSERT INTO TEH_LIIK (TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, "
                                  "EKR_VORMI_ID, EKR_OMA) VALUES ('KASSA', 'Kassa sissetulek', "
                                  "'KSS', 1, 1)"),
                   QStringLiteral("GRANT SELECT, UPDATE ON TEH_LIIK TO PUBLIC")});
    // One answer to the relink question, with the EKR_OMA value expected afterwards and whether
    // the user gets the warning.
    struct Case {
        DialogAnswer relink;
        int expectedStore;
        bool warned;
    };
    // The order matters: declining leaves EKR_OMA at 1, so the second pass still starts from a
    // link to the central form. After agreeing it is 2, and a declined pass could no longer expect
    // 1.
    for (const Case c : {Case{DialogAnswer::No, 1, true}, Case{DialogAnswer::Yes, 2, false}}) {
        SCOPED_TRACE(c.warned ? "declined" : "agreed");
        // Each pass records its own dialogs, so the warning of the declined pass cannot show up in
        // the agreed one.
        ScriptedUserDialogs local;
        UserDialogsScope localScope{local};
        auto editor = cashEditor();
        ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quYldEkrVorm(), 1, 0, QString()));
        // Every pass saves into a fresh row without content or name, so the save does not ask
        // about a differing name.
        const int target = newCompanyRow();
        services.screenFormChooser = &formChooser;
        formChooser.answer = [&](QWidget*, zq::db::DataSource& source, zq::db::Transaction&, int dokKlass) {
            // Target 2 has to offer the company's forms, not the central ones the description came
            // from, and only those of the cash class.
            EXPECT_EQ(&source, &dm->descriptions().dsFirEkrVorm());
            EXPECT_EQ(dokKlass, 1);
            return std::optional<int>(target);
        };
        local.Answer(c.relink);
        editor->Commands()->SaveAs(2, false);

        EXPECT_EQ(readForm(storedForm(sysFirma, target))->name, QStringLiteral("Üldine kassadokument"));
        // After "save as" the editor remembers the new place: it was loaded from central row 1 and
        // now points to the company's row.
        EXPECT_EQ(editor->StorageKeeper().DbId, target);
        EXPECT_EQ(editor->StorageKeeper().FirKood, QStringLiteral("DEMO"));
        const int store =
            zq::test::selectAsOwner(
                sysFirma, QStringLiteral("SELECT EKR_OMA FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'KASSA'"))
                .toInt();
        EXPECT_EQ(store, c.expectedStore);
        // The warning is for a user who declined: the form is stored in the new place while the
        // transaction type still uses the central one.
        EXPECT_EQ(local.Messages().join(u'|').contains(QStringLiteral("Uude kohta salvestatud vormide")),
                  c.warned);
    }
    // One notice for each pass. The form was saved both times, whatever the answer about the
    // links.
    EXPECT_EQ(mainWindow.notices, 2);
}

TEST_F(DokFormDescDbTest, SaveAsToTheCompanyThroughTheChooserWindowWritesTheRowItAdds) {
    zq::test::WindowServicesSet set;
    set.services.dmMainData = dm.get();
    services.screenFormChooser = &formChooser;
    // Passes the request on to the real chooser window, where the other tests give a ready answer.
    formChooser.answer = [&](QWidget* owner, zq::db::DataSource& source, zq::db::Transaction& tr,
                             int dokKlass) {
        return chooseScreenForm(set.services, owner, source, tr, dokKlass);
    };
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    // The highest id before the save, to prove later that the row written is a new one.
    const int before =
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(VORM_ID) FROM EKRAANIVORMID")).toInt();

    // Cancel in the chooser: nothing is written.
    {
        // The driver must exist before SaveAs(), which does not return while the modal window is
        // open. Its count shows that exactly one window appeared.
        zq::test::ModalDriver driver([](QWidget* w) {
            auto* chooser = qobject_cast<TfmValiEkrVorm*>(w);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Vali ekraanivorm"));
            EXPECT_EQ(chooser->DokKlass, 1);
            chooser->reject();
        });
        editor->Commands()->SaveAs(2, false);
        EXPECT_EQ(driver.Count(), 1);
    }
    // A cancelled choice also leaves the remembered place alone, so a later plain save would still
    // go to row 1.
    EXPECT_EQ(mainWindow.notices, 0);
    EXPECT_EQ(editor->StorageKeeper().DbId, 1);

    // "Lisa": a new empty row of the class, which the description then fills.
    {
        zq::test::ModalDriver driver([](QWidget* w) {
            auto* chooser = qobject_cast<TfmValiEkrVorm*>(w);
            ASSERT_NE(chooser, nullptr);
            // The click is all the test does, so the button both adds the row and closes the
            // window with that row as the choice.
            QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias")),
                              Qt::LeftButton);
        });
        editor->Commands()->SaveAs(2, false);
        EXPECT_EQ(driver.Count(), 1);
    }
    // The new id is taken from the editor's remembered place, so the checks below also prove that
    // it points to the row really written.
    const int added = editor->StorageKeeper().DbId;
    EXPECT_GT(added, before);
    EXPECT_EQ(readForm(storedForm(sysFirma, added))->name, QStringLiteral("Demo kassadokument"));
    // The class of the added row comes from the request: a cash editor must get a row of class 1,
    // or the chooser would not offer it for this class again.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma, QStringLiteral("SELECT DOK_KLASS FROM EKRAANIVORMID WHERE VORM_ID = :I"),
                  {{QStringLiteral("I"), added}}),
              QVariant(1));
    EXPECT_EQ(mainWindow.notices, 1);
}

TEST_F(DokFormDescDbTest, SaveAsCentralAlwaysWarnsAndAChooserCancelWritesNothing) {
    auto editor = cashEditor();
    ASSERT_TRUE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    services.screenFormChooser = &formChooser;
    // The first answer is a cancelled choice. Having the central right is not enough to write
    // anything without a chosen row.
    formChooser.answer = [](QWidget*, zq::db::DataSource&, zq::db::Transaction&, int) {
        return std::optional<int>();
    };
    editor->Commands()->SaveAs(3, true);
    EXPECT_EQ(mainWindow.notices, 0);
    EXPECT_EQ(editor->StorageKeeper().FirKood, QStringLiteral("DEMO"));

    services.screenFormChooser = &formChooser;

    // Now an existing central row is chosen, which leads to the question about the differing name.
    formChooser.answer = [](QWidget*, zq::db::DataSource&, zq::db::Transaction&, int) {
        return std::optional<int>(1);
    };
    // The central row has another name: the user is asked before it is overwritten.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Hoiatus: Nimi ei ole sama andmebaasis valituga.\n Kas "
                                                     "kirjutame olemasoleva üle?"));
    editor->Commands()->SaveAs(3, true);
    EXPECT_EQ(readForm(storedForm(sysCentral, 1))->name, QStringLiteral("Demo kassadokument"));
    EXPECT_EQ(mainWindow.notices, 1);
    // The central save always tells the user to choose the form at the transaction types; unlike a
    // save into the company, no relink answer is prepared here.
    EXPECT_TRUE(
        dialogs.Messages().join(u'|').contains(QStringLiteral("Vali vajalike tehinguliikide juures")));
    // An empty company code means the central database, just as when a central form is loaded with
    // QString().
    EXPECT_EQ(editor->StorageKeeper().FirKood, QString());
}

// The name check protects a row that already has a name. "a" against "A" counts as a different
// name and asks; against a blank name there is nothing to protect.
TEST_F(DokFormDescDbTest, NamesAreComparedCaseSensitivelyAndABlankStoredNameIsOverwritten) {
    const int named = newCompanyRow(QStringLiteral("A"));
    const int blank = newCompanyRow();
    auto editor = cashEditor();
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edName"))->setText(QStringLiteral("a"));
    dialogs.Answer(DialogAnswer::No);
    EXPECT_FALSE(editor->SaveToDB(dm->descriptions().quFirEkrVorm(), named, QStringLiteral("DEMO")));
    EXPECT_EQ(dialogs.Questions().size(), 1);
    // Refusing the overwrite must leave the row without content, as it was inserted.
    EXPECT_TRUE(storedForm(sysFirma, named).isEmpty());
    EXPECT_TRUE(editor->SaveToDB(dm->descriptions().quFirEkrVorm(), blank, QStringLiteral("DEMO")));
    // Still one question in all, so the blank row was filled without asking.
    EXPECT_EQ(dialogs.Questions().size(), 1);
    // The name is stored in its own column as well as in the description, because the check above
    // compares against it.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma, QStringLiteral("SELECT VORM_NIMI FROM EKRAANIVORMID WHERE VORM_ID = :I"),
                  {{QStringLiteral("I"), blank}})
                  .toString(),
              QStringLiteral("a"));
    // A missing row.
    EXPECT_FALSE(editor->SaveToDB(dm->descriptions().quFirEkrVorm(), 999, QStringLiteral("DEMO")));
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Viga: Ei leia sobivat kirjeldust andmebaasis")));
}

TEST_F(DokFormDescDbTest, MissingAndUnreadableRowsGiveFalseAndLeaveTheRowAsItWas) {
    auto editor = cashEditor();
    EXPECT_FALSE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), 999, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei leia sobivat kirjeldust andmebaasis")});
    // Loading may change the shared query's SQL, so its text is kept to see that a failed load
    // puts it back.
    const QString sqlBefore = dm->descriptions().quFirEkrVorm().sql();

    const int damaged = newCompanyRow(QStringLiteral("Katki"));
    // The content is a few bytes that cannot be read as a description, so the row is found but
    // loading it fails.
    zq::test::execAsOwner(sysFirma,
                          {QStringLiteral("UPDATE EKRAANIVORMID SET VORM_SISU = X'0A000000414243' "
                                          "WHERE VORM_ID = :I")},
                          {{QStringLiteral("I"), damaged}});
    EXPECT_FALSE(editor->LoadFromDB(dm->descriptions().quFirEkrVorm(), damaged, 0, QStringLiteral("DEMO")));
    // The only message is still the one for the missing row; the unreadable row is reported by the
    // return value alone.
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dm->descriptions().quFirEkrVorm().sql(), sqlBefore);
    EXPECT_EQ(storedForm(sysFirma, damaged), QByteArray::fromHex("0A000000414243"));
    // The failed load must also end its transaction and not leave it open on the shared query.
    EXPECT_FALSE(dm->descriptions().quFirEkrVorm().transaction()->isActive());
}

TEST_F(DokFormDescDbTest, StockFormTravelsThroughACompanyRowAndAFile) {
    auto editor = std::make_unique<TfmLDokFormDescTP>(services, nullptr);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // The description starts from defaults and not from a stored row, so whatever is read back
    // later must have come through the save.
    editor->ResetToDefaultsFor(1);
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edName"))->setText(QStringLiteral("Ladu"));
    // A check box reacts only to clicks on its indicator or text. The default click goes to the
    // widget's centre, which may lie beyond the text, so the point is put near the left edge at
    // half height.
    QTest::mouseClick(
        zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist")), Qt::LeftButton, {},
        QPoint(6, zq::test::child<QCheckBox>(*editor, QStringLiteral("cbTahabTasumist"))->height() / 2));
    const int row = newCompanyRow();
    // newCompanyRow() makes rows of class 1, so the class is changed to 2 before the stock editor
    // saves into it.
    zq::test::execAsOwner(sysFirma,
                          {QStringLiteral("UPDATE EKRAANIVORMID SET DOK_KLASS = 2 WHERE VORM_ID = :I")},
                          {{QStringLiteral("I"), row}});
    ASSERT_TRUE(editor->SaveToDB(dm->descriptions().quFirEkrVorm(), row, QStringLiteral("DEMO")));

    TfmLDokFormDescTP loaded(services, nullptr);
    loaded.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(loaded.LoadFromDB(dm->descriptions().quFirEkrVorm(), row, 0, QStringLiteral("DEMO")));
    EXPECT_TRUE(zq::test::child<QCheckBox>(loaded, QStringLiteral("cbTahabTasumist"))->isChecked());
    // The box that was not clicked must stay off, which shows that the two settings are stored
    // separately.
    EXPECT_FALSE(zq::test::child<QCheckBox>(loaded, QStringLiteral("cbTahabLaekumist"))->isChecked());
    EXPECT_EQ(loaded.Form().Grids().Count(), editor->Form().Grids().Count());
    EXPECT_GT(zq::test::child<QListWidget>(loaded, QStringLiteral("lbGrids"))->count(), 0);

    const QString file = folder.file(QStringLiteral("ladu.eff"));
    loaded.StorageKeeper().FileName = file;
    // With a file name set and no row id, the plain save goes to the file and not back to the row
    // it was loaded from.
    loaded.StorageKeeper().DbId = -1;
    loaded.Commands()->Save(false);
    // Read by the plain editor, without database or menu commands, so the file alone has to carry
    // the whole description.
    TfmLDokFormDesc fromFile(services, nullptr);
    fromFile.setAttribute(Qt::WA_DeleteOnClose, false);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    fromFile.LoadFromStream(in);
    EXPECT_EQ(fromFile.Description().name, QStringLiteral("Ladu"));
    EXPECT_TRUE(zq::test::child<QCheckBox>(fromFile, QStringLiteral("cbTahabTasumist"))->isChecked());
    EXPECT_EQ(fromFile.Form().Grids().Count(), editor->Form().Grids().Count());
    // Neither step sends a notice: SaveToDB() was called directly and not through the menu
    // commands, and the command's save went to a file.
    EXPECT_EQ(mainWindow.notices, 0);
}

} // namespace
