// The designer's load and save against the demo databases and files: the
// company store, the central store with its rights, the overwrite question,
// the relinking of transaction types after a copy into the company, a failed
// save that leaves the stored row as it was, files refused whole, and the
// close question.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/ui/printforms/printform_samples.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/printforms/printformeditor.h"
#include "ui/printforms/printformstore.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zq::printforms;
using zq::test::execAsOwner;
using zq::test::selectAsOwner;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// The tests compare this text whole with what the editor asked, so the line break and the blank
// after it are part of the check.
const QString kDiffers =
    QStringLiteral("Nimi ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
// A refused write to the central store is told with this text; the test of the accountant expects
// it once for Save and once for SaveAs.
const QString kNotAllowed =
    QStringLiteral("Üldbaasi salvestamine ei ole lubatud.\nKasuta \"Salvesta nimega\" menüüvalikut");

// The program and the window around the editor: the rebuilds counted, the
// row chooser answered by choose, the last caption and the replaced forms
// kept.
struct EditorTestProgram : zq::printforms::PrintFormDokTypes,
                           zq::printforms::PrintFormRowChooser,
                           zq::printforms::PrintFormEditorWindow {
    // The count lets a test tell a save that reached the database from one that was cancelled or
    // refused: it is 1 after a good Save and stays 0 when the write is turned away.
    void refreshDokTypes() override { ++refreshes; }
    std::optional<int> choosePrintForm(QWidget* owner, zq::db::DataSource& source, zq::db::Transaction& tr,
                                       int dokKlass) override {
        // choose has to be filled before a SaveAs gets here, since calling an empty std::function
        // throws. SetUp fills it with a fixed answer.
        return choose(owner, source, tr, dokKlass);
    }
    void formReplaced() override { ++replaced; }
    void captionChanged(const QString& c) override { caption = c; }
    void commitEdits() override {}

    // Kept as a replaceable function so that a test can swap the fixed answer for the real chooser
    // dialog.
    std::function<std::optional<int>(QWidget*, zq::db::DataSource&, zq::db::Transaction&, int)> choose;
    int refreshes = 0;
    int replaced = 0;
    QString caption;
};

// Each test starts from two stored forms of class 2. Row 801 of the company store is named "Arve"
// in its column but "Müügiarve õ/ä" inside its form, so saving it back raises the overwrite
// question. Row 802 of the central store has the same name in both places and raises none.
class PrintFormEditorTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq::test::registerAmountInWords();
        openDemo();
        // This is a plain pointer into dm, so a test that logs in again has to set it anew before
        // it makes an editor.
        services.dmMainData = dm.get();
        services.dokTypes = &program;
        services.rowChooser = &program;
        program.choose = [this](QWidget*, zq::db::DataSource&, zq::db::Transaction&, int klass) {
            // editor() makes its editors for class 2, and that class must reach the chooser
            // unchanged.
            EXPECT_EQ(klass, 2);
            // Read through this at the time of the call, so a test sets chosenRow just before
            // SaveAs. It starts out empty.
            return chosenRow;
        };
        addForm(sysFirma, 801, QStringLiteral("Arve"), zq::test::sampleInvoiceForm());
        addForm(sysCentral, 802, QStringLiteral("Üldarve"), newPrintForm(QStringLiteral("Üldarve")));
    }

    void TearDown() override {
        // The registration is made through free functions and is not held by this object, so it
        // would not go away with the fixture and has to be taken out by name.
        zq::report::unregisterReportFunction(QStringLiteral("SUMMA_S0NADEGA"));
        MainDataTest::TearDown();
    }

    void addForm(zq::db::Database& db, int id, const QString& name, const PrintForm& form) {
        // Inserted as the owner, past the editor, so its questions and rights play no part in
        // preparing the data.
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (:ID, 2, :N, :S)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("N"), name},
                     {QStringLiteral("S"), printFormBytes(form)}});
    }
    void addEmptyRow(zq::db::Database& db, int id, const QString& name) {
        // VORM_SISU is left out, which makes a row with no form in it yet. An empty name is stored
        // as NULL and not as an empty text.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (:ID, 2, :N)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("N"), name.isEmpty() ? QVariant() : QVariant(name)}});
    }
    // Reads through the fixture's own database object and not through the editor's dataset. A row
    // without content gives an empty array, which the tests use to see that nothing was written.
    static QByteArray stored(zq::db::Database& db, int id) {
        return selectAsOwner(db, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toByteArray();
    }
    static QString storedName(zq::db::Database& db, int id) {
        return selectAsOwner(db, QStringLiteral("SELECT VORM_NIMI FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toString();
    }
    // Editors made in one test share the same program, so the counters and the last caption belong
    // to all of them together.
    std::unique_ptr<PrintFormEditor> editor() {
        return std::make_unique<PrintFormEditor>(services, 2, nullptr, &program);
    }

    ScriptedUserDialogs dialogs;
    // Declared after dialogs because it refers to them: members are destroyed in reverse order, so
    // the scope ends while the scripted dialogs still exist.
    UserDialogsScope scope{dialogs};
    EditorTestProgram program;
    PrintFormEditorServices services;
    std::optional<int> chosenRow;
    // A reference and not a copy, so it shows what the program has counted at the moment it is
    // read; caption works the same way.
    int& refreshes = program.refreshes;
    QString& caption = program.caption;
};

TEST_F(PrintFormEditorTest, CompanyFormIsLoadedEditedAndSavedBack) {
    auto e = editor();
    const int& replaced = program.replaced;
    // The 0 asks for the row as it stands now. Further down a history id in the same place opens
    // an earlier version.
    ASSERT_TRUE(e->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(replaced, 1);
    // The name comes from inside the stored form; the row's own name column still says "Arve"
    // here.
    EXPECT_EQ(e->FormName(), QStringLiteral("Müügiarve õ/ä"));
    EXPECT_EQ(caption, QStringLiteral("DEMO : Müügiarve õ/ä - Dokumendi trükivorm"));
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(e->Storage.DbId, 801);
    EXPECT_EQ(e->Storage.DefaultExt, QStringLiteral("ldt"));

    // The band is changed directly in the report, so setModified has to tell the editor about it.
    // The sample's height is 5, which the history check below relies on.
    e->form().report->bandByName(QStringLiteral("Read"))->setHeight(9);
    e->setModified();
    // The stored name "Arve" differs from the form's: the user is asked.
    dialogs.Answer(DialogAnswer::Yes, kDiffers);
    e->Save();
    EXPECT_EQ(dialogs.Questions(), QStringList{kDiffers});
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(refreshes, 1);
    // The save brings the name column into line with the form, so the two no longer differ.
    EXPECT_EQ(storedName(sysFirma, 801), QStringLiteral("Müügiarve õ/ä"));
    const PrintForm again = printFormFromBytes(stored(sysFirma, 801));
    EXPECT_EQ(again.report->bandByName(QStringLiteral("Read"))->height(), 9);
    // The earlier state is in the history and opens into the same row.
    const int historyId = selectAsOwner(sysFirma, QStringLiteral("SELECT MAX(TRYKIVORMID_AJALUGU_ID) FROM "
                                                                 "TRYKIVORMID_AJALUGU WHERE VORM_ID = 801"))
                              .toInt();
    // MAX over no rows is NULL and becomes 0, and 0 would load the current row. The check must
    // hold before the id is used, or the test would read the wrong version.
    ASSERT_GT(historyId, 0);
    auto old = editor();
    ASSERT_TRUE(old->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, historyId, QStringLiteral("DEMO")));
    EXPECT_EQ(old->form().report->bandByName(QStringLiteral("Read"))->height(), 5);
    // Storage names the live row although the content came from the history, so the editor's place
    // is row 801 and not the history entry.
    EXPECT_EQ(old->Storage.DbId, 801);
}

TEST_F(PrintFormEditorTest, OverwriteQuestionDecidesAndAnEmptyNameIsNotAsked) {
    addEmptyRow(sysFirma, 803, QStringLiteral("Vana nimi"));
    addEmptyRow(sysFirma, 804, QString());
    auto e = editor();
    e->setForm(newPrintForm(QStringLiteral("Uus nimi")));

    // The answer is queued before the call, because the question is asked inside SaveToDb.
    dialogs.Answer(DialogAnswer::No, kDiffers);
    EXPECT_FALSE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 803, QStringLiteral("DEMO")));
    EXPECT_TRUE(stored(sysFirma, 803).isEmpty());
    EXPECT_EQ(storedName(sysFirma, 803), QStringLiteral("Vana nimi"));

    dialogs.Answer(DialogAnswer::Yes, kDiffers);
    EXPECT_TRUE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 803, QStringLiteral("DEMO")));
    EXPECT_EQ(printFormFromBytes(stored(sysFirma, 803)).name, QStringLiteral("Uus nimi"));

    // A row without a name, and one of the same name with other blanks, are overwritten at once.
    EXPECT_TRUE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 804, QStringLiteral("DEMO")));
    // Row 803 has been called "Uus nimi" since the save above, so the names now differ by outer
    // blanks alone.
    e->SetFormName(QStringLiteral("  Uus nimi "));
    EXPECT_TRUE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 803, QStringLiteral("DEMO")));
    // The two questions are the one answered No and the one answered Yes; the saves into 804 and
    // again into 803 added none.
    EXPECT_EQ(dialogs.Questions().size(), 2);
    // A row the chooser has just added opens as an empty form of its name.
    addEmptyRow(sysFirma, 809, QStringLiteral("Tühi vorm"));
    auto fresh = editor();
    ASSERT_TRUE(fresh->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 809, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(fresh->FormName(), QStringLiteral("Tühi vorm"));
    // The row has no content at all, yet loading it succeeds and gives a report without bands
    // instead of an error.
    EXPECT_TRUE(fresh->form().report->bands().empty());
    // A row that is not there is told and nothing is written.
    EXPECT_FALSE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 899, QStringLiteral("DEMO")));
    EXPECT_EQ(dialogs.Messages().constLast(), QStringLiteral("Ei leia sobivat kirjeldust andmebaasis"));
}

TEST_F(PrintFormEditorTest, GeneralFormIsWrittenOnlyByAnAdministratorWhoConfirms) {
    auto e = editor();
    // A central form has no company code, hence the empty text, and the caption below has no "DEMO
    // : " in front.
    ASSERT_TRUE(e->LoadFromDb(dm->descriptions().quYldTrykiVorm(), 802, 0, QString()));
    EXPECT_EQ(caption, QStringLiteral("Üldarve - Dokumendi trükivorm"));
    const QByteArray before = stored(sysCentral, 802);
    e->form().report->addBand(zq::report::BandType::Title, QStringLiteral("Tiitel"));
    e->setModified();

    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kirjutame üldbaasi vormi üle?"));
    e->Save(); // DEMO is the administrator
    // Compared as bytes, so a rewrite of the same form with any difference would show as well.
    EXPECT_EQ(stored(sysCentral, 802), before);
    // The editor still holds the band added above after the cancel, so the second Save has the
    // change to write.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kirjutame üldbaasi vormi üle?"));
    e->Save();
    // The stored form began without bands, so the added title band makes exactly one.
    EXPECT_EQ(printFormFromBytes(stored(sysCentral, 802)).report->bands().size(), 1u);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(PrintFormEditorTest, UserWhoIsNoAdministratorCannotWriteTheCentralStoreBySaveOrDirectly) {
    addUser(QStringLiteral("KAIE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("KAIE"));
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    // The login and the reopened company come first; the services then get the pointer that
    // belongs to this user's session.
    services.dmMainData = dm.get();
    // For an administrator the refusals below would not come, so the test stops here if the login
    // gave the wrong rights.
    ASSERT_FALSE(dm->IsAdmin());
    auto e = editor();
    ASSERT_TRUE(e->LoadFromDb(dm->descriptions().quYldTrykiVorm(), 802, 0, QString())); // reading is allowed
    const QByteArray before = stored(sysCentral, 802);
    e->SetFormName(QStringLiteral("Muudetud"));

    e->Save();
    // A row is chosen on purpose, so that the refusal cannot be put down to an empty choice.
    chosenRow = 802;
    e->SaveAs(PrintFormSaveTarget::Central);
    EXPECT_EQ(dialogs.Messages(), (QStringList{kNotAllowed, kNotAllowed}));
    // Past the window's check, straight to the row: the database refuses.
    dialogs.Answer(DialogAnswer::Yes, kDiffers);
    EXPECT_FALSE(e->SaveToDb(dm->descriptions().quYldTrykiVorm(), 802, QString()));
    // No answer left over means the overwrite question was asked, so the save got past the name
    // check and was stopped later.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(stored(sysCentral, 802), before);
    // A refused write must leave the shared dataset out of edit state and its transaction closed,
    // or the next user of the dataset would start with the rest of this one.
    EXPECT_FALSE(dm->descriptions().quYldTrykiVorm().isEditing());
    EXPECT_FALSE(dm->descriptions().quYldTrykiVorm().transaction()->isActive());
    EXPECT_EQ(refreshes, 0);
    // Into the company store the same user writes.
    addEmptyRow(sysFirma, 805, QString());
    // Row 805 has no name, so this save needs no scripted answer to the overwrite question.
    chosenRow = 805;
    e->SaveAs(PrintFormSaveTarget::Company);
    EXPECT_EQ(printFormFromBytes(stored(sysFirma, 805)).name, QStringLiteral("Muudetud"));
    EXPECT_TRUE(dialogs.Messages().constLast().startsWith(QStringLiteral("Uude kohta salvestatud vormide")));
}

TEST_F(PrintFormEditorTest, GeneralFormCopiedIntoTheCompanyRelinksTheTypesWhenTheUserAgrees) {
    // TRYKIVORM_OMA tells which store the id belongs to: 1 is the central one and 2 the company's.
    // The type therefore starts as 802/1.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TEH_LIIK (TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, "
                                "TRYKIVORM_ID, TRYKIVORM_OMA) VALUES ('ARVE', 'Arve', 'KSS', 802, 1)")});
    addEmptyRow(sysFirma, 806, QString());
    auto e = editor();
    ASSERT_TRUE(e->LoadFromDb(dm->descriptions().quYldTrykiVorm(), 802, 0, QString()));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Muudame seosed ka nendel tehinguliikidel?"));
    chosenRow = 806;
    e->SaveAs(PrintFormSaveTarget::Company);
    // Both columns must change together: 802/1 becomes 806/2. With 806/1 the type would look for
    // row 806 in the central store.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT TRYKIVORM_ID || '/' || TRYKIVORM_OMA FROM TEH_LIIK "
                                               "WHERE TEH_LIIK_KOOD = 'ARVE'"))
            .toString(),
        QStringLiteral("806/2"));
    EXPECT_EQ(caption, QStringLiteral("DEMO : Üldarve - Dokumendi trükivorm"));
    // A form saved into a row of its own database offers nothing.
    const qsizetype asked = dialogs.Questions().size();
    addEmptyRow(sysFirma, 807, QString());
    chosenRow = 807;
    e->SaveAs(PrintFormSaveTarget::Company);
    EXPECT_EQ(dialogs.Questions().size(), asked);
}

TEST_F(PrintFormEditorTest, FailedSaveRollsBackAndLeavesTheStoredRowAlsoInAnOpenTransaction) {
    const QByteArray before = stored(sysFirma, 801);
    // The name equals the one in row 801, so the failure is the one thing that sets this save
    // apart from a plain overwrite.
    const PrintForm form = newPrintForm(QStringLiteral("Arve"));
    // savePrintFormRow calls this with the transaction of the save, so the exception breaks the
    // work off from inside.
    auto failing = [](zq::db::Transaction&) { throw zq::util::EZQError(QStringLiteral("katkestatud")); };
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "caller's transaction" : "own transaction");
        zq::db::QueryDataSet& query = dm->descriptions().quFirTrykiVorm();
        if (open)
            query.transaction()->ensureStarted();
        EXPECT_EQ(savePrintFormRow(query, 2, 801, form, failing), PrintFormSaveResult::Failed);
        // A transaction the save started itself is closed again, while one the caller had open
        // stays open for the caller to end.
        EXPECT_EQ(query.transaction()->isActive(), open);
        // The commit comes before the comparison on purpose: a half-done write left in the
        // caller's transaction would become visible to stored() here.
        if (open)
            query.transaction()->commit();
        EXPECT_EQ(stored(sysFirma, 801), before);
        EXPECT_FALSE(query.isEditing());
    }
}

TEST_F(PrintFormEditorTest, RowOfANewerVersionIsNeitherOpenedNorOverwritten) {
    QByteArray newer = printFormBytes(newPrintForm(QStringLiteral("Tuleviku arve")));
    // The version is a little-endian 32-bit number at byte 4. Raising it by one above the version
    // known here makes otherwise good bytes count as coming from a newer program.
    qToLittleEndian<qint32>(kPrintFormVersion + 1, newer.data() + 4);
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TRYKIVORMID SET VORM_SISU = :S WHERE VORM_ID = 801")},
                {{QStringLiteral("S"), newer}});
    auto e = editor();
    EXPECT_FALSE(e->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO")));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("uuema versiooniga")));
    // The name matches the row's column, so no overwrite question comes up and the version alone
    // stops the save.
    e->setForm(newPrintForm(QStringLiteral("Arve")));
    EXPECT_FALSE(e->SaveToDb(dm->descriptions().quFirTrykiVorm(), 801, QStringLiteral("DEMO")));
    // Compared with the newer bytes and not with the sample, since those are what the row held
    // before the save was tried.
    EXPECT_EQ(stored(sysFirma, 801), newer);
    EXPECT_TRUE(dialogs.Messages().constLast().contains(QStringLiteral("Seda ei kirjutata üle")));
}

TEST_F(PrintFormEditorTest, FilesHoldTheSameBytesAndARefusedFileChangesNothing) {
    auto e = editor();
    e->setForm(zq::test::sampleInvoiceForm());
    e->Storage.FileName = folder.file(QStringLiteral("arve.ldt"));
    ASSERT_TRUE(e->SaveToFile());
    EXPECT_EQ(caption, e->Storage.FileName + QStringLiteral(" - Müügiarve õ/ä - Dokumendi trükivorm"));
    QFile file(e->Storage.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds what the database column would hold, with nothing added before or after.
    EXPECT_EQ(file.readAll(), printFormBytes(e->form()));
    file.close();

    // A file of a newer version, picked in the open dialog, is refused whole.
    QByteArray newer = printFormBytes(newPrintForm(QStringLiteral("Tulevik")));
    qToLittleEndian<qint32>(kPrintFormVersion + 1, newer.data() + 4);
    const QString newerPath = folder.file(QStringLiteral("uuem.ldt"));
    QFile out(newerPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(newer);
    out.close();
    auto pick = [](const QString& path) {
        // path is copied into the handler, because the handler runs later, when the dialog opens,
        // after pick has returned.
        return zq::test::whenModal([path](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(dlg);
            zq::test::chooseFile(dlg, path);
            // QFileDialog makes accept protected, while QDialog has it public. Calling through the
            // base type still runs the file dialog's own version.
            static_cast<QDialog*>(dlg)->accept();
        });
    };
    auto other = editor();
    // A form is loaded first so that there is a name and a place which a refused file could spoil.
    other->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO"));
    pick(newerPath);
    EXPECT_FALSE(other->LoadFromFile());
    EXPECT_TRUE(dialogs.Messages().constLast().contains(QStringLiteral("uuema versiooniga")));
    EXPECT_EQ(other->FormName(), QStringLiteral("Müügiarve õ/ä"));
    EXPECT_EQ(other->Storage.DbId, 801);
    EXPECT_TRUE(other->Storage.FileName.isEmpty());

    pick(e->Storage.FileName);
    ASSERT_TRUE(other->LoadFromFile());
    // Opening a file clears the database place: -1 and an empty company code mean the form is no
    // longer tied to row 801.
    EXPECT_EQ(other->Storage.DbId, -1);
    EXPECT_TRUE(other->Storage.FirKood.isEmpty());
    EXPECT_EQ(printFormBytes(other->form()), printFormBytes(e->form()));
}

TEST_F(PrintFormEditorTest, CloseQuestionAndNoPlaceToSave) {
    auto e = editor();
    e->setForm(newPrintForm(QStringLiteral("Arve")));
    // With neither a file nor a row behind the form, the caption puts "uus" where the place would
    // stand.
    EXPECT_EQ(e->Caption(), QStringLiteral("uus - Arve - Dokumendi trükivorm"));
    EXPECT_TRUE(e->CloseQuery()); // nothing changed
    e->setModified();
    const QString question = QStringLiteral("Trükivormi on muudetud.\n Kas salvestame?");
    dialogs.Answer(DialogAnswer::Cancel, question);
    EXPECT_FALSE(e->CloseQuery());
    dialogs.Answer(DialogAnswer::Yes, question);
    // Yes cannot be carried out without a place to save, so closing is refused; the changes would
    // be lost otherwise.
    EXPECT_FALSE(e->CloseQuery());
    EXPECT_EQ(dialogs.Messages().constLast(),
              QStringLiteral("Ei tea kuhu salvestada,\n kasuta \"Salvesta nimega\" menüüvalikut?"));
    dialogs.Answer(DialogAnswer::No, question);
    EXPECT_TRUE(e->CloseQuery());
    e->Save();
    // Save has its own wording for a missing place. It differs from the close question's message
    // in punctuation and line break, so the two texts cannot be shared.
    EXPECT_EQ(dialogs.Messages().constLast(),
              QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut"));
    // A database save needs a name.
    e->SetFormName(QStringLiteral("  "));
    e->SaveAs(PrintFormSaveTarget::Company);
    EXPECT_EQ(dialogs.Messages().constLast(), QStringLiteral("Vormi kirjeldusel peab olema nimi"));
    // Yes with a place: saved, and the window may close.
    addEmptyRow(sysFirma, 808, QString());
    e->SetFormName(QStringLiteral("Arve"));
    // The place is set by hand, as loading row 808 would set it, so that Save has somewhere to go.
    e->Storage.DbId = 808;
    e->Storage.FirKood = QStringLiteral("DEMO");
    dialogs.Answer(DialogAnswer::Yes, question);
    EXPECT_TRUE(e->CloseQuery());
    // Row 808 has no name, so the close question is the one answer this save needs.
    EXPECT_EQ(printFormFromBytes(stored(sysFirma, 808)).name, QStringLiteral("Arve"));
}

// The real chooser: "Lisa" adds an empty row of the class, the form fills it,
// and what was written is committed for every other reader.
TEST_F(PrintFormEditorTest, SaveAsThroughTheChooserWritesTheRowItAddsInEitherStore) {
    zq::test::WindowServicesSet set;
    set.services.dmMainData = dm.get();
    // The fixed answer is replaced by the real dialog. set is captured by reference and lives
    // until the end of the test, past the last SaveAs.
    program.choose = [&](QWidget* owner, zq::db::DataSource& source, zq::db::Transaction& tr, int dokKlass) {
        return zq::ui::choosePrintForm(set.services, owner, source, tr, dokKlass);
    };
    auto e = editor();
    e->setForm(zq::test::sampleInvoiceForm());
    for (const auto target : {PrintFormSaveTarget::Central, PrintFormSaveTarget::Company}) {
        const bool central = target == PrintFormSaveTarget::Central;
        SCOPED_TRACE(central ? "central" : "company");
        zq::db::Database& db = central ? sysCentral : sysFirma;
        auto count = [&db] {
            return selectAsOwner(db, QStringLiteral("SELECT COUNT(*) FROM TRYKIVORMID")).toInt();
        };
        const int before = count();
        {
            // The driver has to exist before SaveAs, which does not return while the dialog is
            // open. The inner block ends it before the next store's turn.
            zq::test::ModalDriver driver([](QWidget* w) {
                auto* chooser = qobject_cast<zq::ui::TfmValiTrykiVorm*>(w);
                ASSERT_NE(chooser, nullptr);
                EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Vali trükivorm"));
                EXPECT_EQ(chooser->DokKlass, 2);
                QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias")),
                                  Qt::LeftButton);
            });
            e->SaveAs(target);
            EXPECT_EQ(driver.Count(), 1);
        }
        // After SaveAs the editor's place is the row it wrote, which gives the id the chooser made
        // up.
        const int added = e->Storage.DbId;
        EXPECT_EQ(count(), before + 1);
        EXPECT_NE(added, central ? 802 : 801);
        EXPECT_EQ(e->Storage.FirKood, central ? QString() : QStringLiteral("DEMO"));
        EXPECT_EQ(printFormFromBytes(stored(db, added)).name, QStringLiteral("Müügiarve õ/ä"));
        EXPECT_EQ(selectAsOwner(db, QStringLiteral("SELECT DOK_KLASS FROM TRYKIVORMID WHERE VORM_ID = :I"),
                                {{QStringLiteral("I"), added}}),
                  QVariant(2));
        EXPECT_TRUE(
            dialogs.Messages().constLast().startsWith(QStringLiteral("Uude kohta salvestatud vormide")));
    }
    // One rebuild for the central save and one for the company save.
    EXPECT_EQ(refreshes, 2);
}

} // namespace
