/*
 * Drives a versioned document window through creating, editing, saving, cancelling, deleting,
 * restoring and closing, and checks the table rows left behind after each. The window passes its
 * actions to a small data module that keeps every version as a row of TEST_DOK and marks its
 * standing in STATE. Both work on one database made afresh for each test, while the checks read it
 * through a separate transaction and so see committed rows only. Closed windows are deleted later,
 * so tests must flush pending deletions before they look whether a window is gone.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmmdibaasl.h"

#include "core/db/database.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "ui/framework/fquicksearch.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::util;
using namespace zq::ui;

namespace {

// A document kept in versions in a table of its own: each change makes a
// working version (STATE 3) that is saved (0, the old one 1) or given up.
class TdmTestDok : public TdmLBaasData {
public:
    TdmTestDok(Database& db, int dokId)
        : tr(db)
        , quMaster(tr, QStringLiteral("SELECT DOK_ID, VERSIOON, STATE, NIMI, KONTO_NR FROM TEST_DOK "
                                      "WHERE DOK_ID = :DOK_ID AND VERSIOON = :VERSIOON"))
        , DokId(dokId) {
        // The slots used are insert and update. The update finds its row by the old key values and
        // writes only the name and the account; STATE of an existing row is changed solely by the
        // statements sent through `run`.
        quMaster.setUpdateSql(
            {QString(),
             QStringLiteral("INSERT INTO TEST_DOK (DOK_ID, VERSIOON, STATE, NIMI, KONTO_NR) VALUES (:DOK_ID, "
                            ":VERSIOON, :STATE, :NIMI, :KONTO_NR)"),
             QStringLiteral(
                 "UPDATE TEST_DOK SET NIMI = :NIMI, KONTO_NR = :KONTO_NR WHERE DOK_ID = :OLD_DOK_ID AND "
                 "VERSIOON = :OLD_VERSIOON"),
             QString()});
        // A new document starts as version 1 with STATE 5; `Save` turns that into 0, so document 8
        // ends up as 8/1/0.
        quMaster.onNewRecord = [this](DataSet& ds) {
            ds.setValue(QStringLiteral("DOK_ID"), DokId);
            ds.setValue(QStringLiteral("VERSIOON"), 1);
            ds.setValue(QStringLiteral("STATE"), 5);
        };
    }
    DataSet* MasterDataSet() override { return &quMaster; }
    bool Open(bool isNew) override {
        quMaster.close();
        // Id -1 matches no row, which gives an empty dataset for the new record. Otherwise
        // `Versioon` picks the row, so it must be right before `Open` is called.
        quMaster.setParam(QStringLiteral("DOK_ID"), isNew ? -1 : DokId);
        quMaster.setParam(QStringLiteral("VERSIOON"), Versioon);
        quMaster.open();
        return true;
    }
    // A parameter named ID gets the document id and every other one the current version, so
    // statements passed here may use only `:ID` and a version parameter. They run in the same
    // transaction as the master dataset.
    void run(const QString& sql) {
        Query q(tr, sql);
        for (const QString& p : q.paramNames())
            q.setParam(p, p == QLatin1String("ID") ? QVariant(DokId) : QVariant(Versioon));
        q.execute();
    }
    // Copies the current row to the next version with STATE 3: from 7/1/0 comes a second row
    // 7/2/3. The commit makes the copy visible to other transactions, which also means that a
    // later rollback cannot remove it.
    bool StartEdit() override {
        run(QStringLiteral(
            "INSERT INTO TEST_DOK (DOK_ID, VERSIOON, STATE, NIMI, KONTO_NR) SELECT DOK_ID, VERSIOON + 1, "
            "3, NIMI, KONTO_NR FROM TEST_DOK WHERE DOK_ID = :ID AND VERSIOON = :V"));
        tr.commitRetaining();
        ++Versioon;
        Open(false);
        // `Versioon` starts at 1 and has just been raised, so this holds after an ordinary start
        // of editing.
        return Versioon > 1;
    }
    // Writes only the STATE values; the field values must already have been posted to `quMaster`
    // by the caller. A refused save returns before any SQL, leaving the working version as it was.
    bool Save() override {
        ++saves;
        if (refuseSave)
            return false;
        // All lower versions become 1 before the current one becomes 0, so a single version is
        // left as the valid one.
        run(QStringLiteral("UPDATE TEST_DOK SET STATE = 1 WHERE DOK_ID = :ID AND VERSIOON < :V"));
        run(QStringLiteral("UPDATE TEST_DOK SET STATE = 0 WHERE DOK_ID = :ID AND VERSIOON = :V"));
        tr.commitRetaining();
        Open(false);
        return true;
    }
    bool Cancel() override {
        ++cancels;
        // Drops field changes and a new row that are not yet committed. The working row was
        // committed by `StartEdit`, so it needs the DELETE below; the condition STATE = 3 keeps
        // that from touching a saved version.
        tr.rollbackRetaining();
        if (Versioon > 1) {
            run(QStringLiteral("DELETE FROM TEST_DOK WHERE DOK_ID = :ID AND VERSIOON = :V AND STATE = 3"));
            // Leads `Open` back to the version the edit started from, for example from 3 to 2.
            --Versioon;
        }
        tr.commitRetaining();
        Open(false);
        return true;
    }
    // Deleting keeps the row and only marks the current version with STATE 2; restoring sets it to
    // 0.
    bool DeleteRestore(bool restore) override {
        run(restore ? QStringLiteral("UPDATE TEST_DOK SET STATE = 0 WHERE DOK_ID = :ID AND VERSIOON = :V")
                    : QStringLiteral("UPDATE TEST_DOK SET STATE = 2 WHERE DOK_ID = :ID AND VERSIOON = :V"));
        tr.commitRetaining();
        quMaster.refresh();
        Open(false);
        return true;
    }
    // Declared before `quMaster`, which is constructed on it and must be destroyed first.
    Transaction tr;
    QueryDataSet quMaster;
    int DokId;
    int Versioon = 1;
    // `cancels` lets a test see that closing a window really went through `Cancel`, and only once.
    int saves = 0, cancels = 0;
    bool refuseSave = false;
};

class TfmTestDok : public TfmMDIBaasL {
public:
    TfmTestDok(TWindowServices& services, Database& db, int dokId, bool isNew)
        : TfmMDIBaasL(services, nullptr, isNew)
        , m_db(db)
        , m_dokId(dokId) {
        setWindowTitle(QStringLiteral("Testdokument"));
        btKustuta->show(); // this document can be deleted
        DetailSource = new DataSource(this);
        // Called here and not left to the base constructor: virtual calls reach the overrides
        // below only once this class's own constructor is running, when `m_db` and `m_dokId` are
        // also set.
        OpenDocument();
    }
    void CreateDataModule() override {
        // A repeated call keeps the existing module, together with its transaction and version
        // number.
        if (!FDataModule)
            FDataModule = std::make_unique<TdmTestDok>(m_db, m_dokId);
    }
    bool LoadDocument(bool isNew) override {
        const bool ok = FDataModule->Open(isNew);
        MasterDataSource->setDataSet(FDataModule->MasterDataSet());
        return ok;
    }
    // The cast is valid because `CreateDataModule` makes no other type; the module must exist by
    // then.
    TdmTestDok& dm() { return static_cast<TdmTestDok&>(*FDataModule); }
    DataSource* DetailSource;

private:
    Database& m_db;
    int m_dokId;
};

class VersionedDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points ZQ_INI into the temporary folder. `TearDown` unsets it so that it does not carry
        // over to later tests in the same process.
        qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8());
        db =
            zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
        // The key spans id and version, so several versions of one document can stand side by
        // side.
        zq::test::execAsOwner(
            db, {QStringLiteral("CREATE TABLE TEST_DOK (DOK_ID INTEGER NOT NULL, VERSIOON INTEGER NOT "
                                "NULL, STATE SMALLINT NOT NULL, NIMI VARCHAR(40), KONTO_NR "
                                "VARCHAR(10), PRIMARY KEY (DOK_ID, VERSIOON))")});
        zq::test::execAsOwner(db,
                              {QStringLiteral("INSERT INTO TEST_DOK VALUES (7, 1, 0, 'Leping', '1000')")});
    }
    void TearDown() override {
        // Removes a window the test left open while the database it refers to still exists. If the
        // window is already gone, the pointer is null and the delete does nothing.
        delete window.data();
        qunsetenv("ZQ_INI");
    }
    TfmTestDok& open(int dokId, bool isNew) {
        // `window` follows only the latest window, so an earlier one has to be closed and freed
        // before the next call.
        window = new TfmTestDok(set.services, db, dokId, isNew);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        return *window;
    }
    QString rows() {
        // A transaction of its own with read-committed isolation: changes the module has not
        // committed do not show up. Each row reads id/version/state/name, so 7/2/3/Leping is the
        // working version 2 of document 7.
        Transaction t(db, {Isolation::ReadCommitted, true});
        Query q(t, QStringLiteral(
                       "SELECT DOK_ID, VERSIOON, STATE, NIMI FROM TEST_DOK ORDER BY DOK_ID, VERSIOON"));
        q.open();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toString());
        return out.join(u' ');
    }
    // Gives eight digits: OK, cancel, edit and delete as buttons, then the matching menu actions
    // in the same order. "11001100" means that only save and cancel are enabled, in both places.
    static QString buttons(const TfmMDIBaasL& w) {
        QString s;
        for (const QPushButton* b : {zq::test::child<QPushButton>(w, QStringLiteral("btOk")),
                                     zq::test::child<QPushButton>(w, QStringLiteral("btCancel")),
                                     zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")),
                                     zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))})
            s += b->isEnabled() ? u'1' : u'0';
        for (const QAction* a : {zq::test::child<QAction>(w, QStringLiteral("mnuSalvesta")),
                                 zq::test::child<QAction>(w, QStringLiteral("mnuCancel")),
                                 zq::test::child<QAction>(w, QStringLiteral("mnuMuuda")),
                                 zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))})
            s += a->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Delivers the pending deferred deletions at once. Without it a closed window would still
    // exist and `window` would not yet be null.
    void freed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared ahead of `db`, so the folder outlives the database created in it.
    zq::test::TempFolder folder;
    Database db;
    zq::test::WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QPointer<TfmTestDok> window;
};

TEST_F(VersionedDocumentTest, ANewDocumentIsSavedOrGivenUpWithoutATrace) {
    TfmTestDok& w = open(8, true);
    EXPECT_EQ(w.State(), TLDokState::New);
    EXPECT_EQ(buttons(w), QStringLiteral("11001100")); // only Salvesta and Jäta
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))
        ->dataSet()
        ->setValue(QStringLiteral("NIMI"), QStringLiteral("Uus"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    freed();
    EXPECT_TRUE(window.isNull()); // Jäta closed it
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping"));
    // Kustuta on a new document closes it with no question.
    TfmTestDok& again = open(8, true);
    // The delete button is disabled in a new document, as the fourth digit above shows, so a mouse
    // click would do nothing; the handler is called directly.
    again.btKustutaClick();
    freed();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    // Salvesta writes it.
    TfmTestDok& saved = open(8, true);
    zq::test::child<zq::db::DataSource>(saved, QStringLiteral("MasterDataSource"))
        ->dataSet()
        ->setValue(QStringLiteral("NIMI"), QStringLiteral("Uus"));
    zq::test::child<QAction>(saved, QStringLiteral("mnuSalvesta"))->trigger();
    EXPECT_EQ(saved.State(), TLDokState::Saved);
    // The digits flip after saving: edit and delete are now available, save and cancel are not.
    EXPECT_EQ(buttons(saved), QStringLiteral("00110011"));
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping 8/1/0/Uus"));
}

TEST_F(VersionedDocumentTest, MuudaMakesAWorkingVersionThatIsSavedOrCancelled) {
    TfmTestDok& w = open(7, false);
    EXPECT_EQ(w.State(), TLDokState::Saved);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Editing);
    EXPECT_EQ(buttons(w), QStringLiteral("11001100"));
    // The saved row is untouched and the copy already visible, because `StartEdit` commits.
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping 7/2/3/Leping"));
    // A detail row in edit is posted with the document.
    MemDataSet detail;
    detail.addField(QStringLiteral("RIDA"), FieldType::VarChar, 10);
    detail.open();
    // Leaves the detail row unposted, so the test can see whether saving the document posts it.
    detail.append();
    detail.setValue(QStringLiteral("RIDA"), QStringLiteral("1"));
    w.DetailSource->setDataSet(&detail);
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))->dataSet()->edit();
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))
        ->dataSet()
        ->setValue(QStringLiteral("NIMI"), QStringLiteral("Leping 2"));
    // A save that the module refuses leaves the state and the buttons.
    w.dm().refuseSave = true;
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Editing);
    EXPECT_EQ(buttons(w), QStringLiteral("11001100"));
    // The detail row was posted although the module refused, so the window posts its datasets
    // before it asks the module to save.
    EXPECT_EQ(detail.state(), DataSetState::Browse);
    w.dm().refuseSave = false;
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Saved);
    // Version 1 is now marked as old with its former name, and version 2 is valid with the new
    // one.
    EXPECT_EQ(rows(), QStringLiteral("7/1/1/Leping 7/2/0/Leping 2"));
    // Jäta gives a working version up and shows the saved one again.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::LeftButton);
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))->dataSet()->edit();
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))
        ->dataSet()
        ->setValue(QStringLiteral("NIMI"), QStringLiteral("Ei jää"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Saved);
    // The edit had made version 3; cancelling deleted it and went back to version 2, so the rows
    // are the same as after the save.
    EXPECT_EQ(rows(), QStringLiteral("7/1/1/Leping 7/2/0/Leping 2"));
    EXPECT_EQ(zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))
                  ->dataSet()
                  ->value(QStringLiteral("NIMI"))
                  .toString(),
              QStringLiteral("Leping 2"));
    // `detail` is local and dies before `TearDown` deletes the window, so the source must let go
    // of it here.
    w.DetailSource->setDataSet(nullptr);
}

TEST_F(VersionedDocumentTest, KustutaAsksThenTaastaBringsItBack) {
    TfmTestDok& w = open(7, false);
    // The first answer is No and must leave the document valid; only the second attempt deletes
    // it.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame dokumendi ?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Saved);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi ?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(w.State(), TLDokState::Deleted);
    // The row is still there with STATE 2, which is what makes restoring possible.
    EXPECT_EQ(rows(), QStringLiteral("7/1/2/Leping"));
    EXPECT_EQ(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))->text(),
              QStringLiteral("&Taasta"));
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))->text(), QStringLiteral("&Taasta"));
    // In a deleted document only the delete command stays enabled, in both places, now captioned
    // as restore.
    EXPECT_EQ(buttons(w), QStringLiteral("00010001"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Taastame kustutatud dokumendi kehtivuse ?"));
    zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))->trigger();
    EXPECT_EQ(w.State(), TLDokState::Saved);
    EXPECT_EQ(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))->text(),
              QStringLiteral("&Kustuta"));
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(VersionedDocumentTest, ClosingAWorkingVersionAsksWhetherToSave) {
    TfmTestDok& w = open(7, false);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::LeftButton);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    // Cancel in the question refuses the close, so the same window can be used for the next
    // attempt.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.State(), TLDokState::Editing);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    EXPECT_TRUE(w.close());
    // The window may still be read here, because closing only schedules its deletion; after
    // `freed()` the reference `w` is dead.
    EXPECT_EQ(w.dm().cancels, 1);
    freed();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping"));
    // Yes saves; the window's end commits what its module still holds.
    TfmTestDok& second = open(7, false);
    QTest::mouseClick(zq::test::child<QPushButton>(second, QStringLiteral("btMuuda")), Qt::LeftButton);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    EXPECT_TRUE(second.close());
    freed();
    EXPECT_TRUE(window.isNull());
    // Nothing was typed, yet saving still keeps the working copy as version 2 and marks version 1
    // as old.
    EXPECT_EQ(rows(), QStringLiteral("7/1/1/Leping 7/2/0/Leping"));
}

// Esc closes a card as its close box does: unchanged at once, a working
// version after the question, which can keep it open.
TEST_F(VersionedDocumentTest, EscapeClosesTheCardAskingAboutAWorkingVersion) {
    TfmTestDok& w = open(7, false);
    QTest::keyClick(&w, Qt::Key_Escape);
    freed();
    EXPECT_TRUE(window.isNull());
    // A document that is not being edited closes without a question.
    EXPECT_TRUE(dialogs.Questions().isEmpty());

    TfmTestDok& working = open(7, false);
    QTest::mouseClick(zq::test::child<QPushButton>(working, QStringLiteral("btMuuda")), Qt::LeftButton);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    QTest::keyClick(&working, Qt::Key_Escape);
    freed();
    // Fatal, because the lines below go on using `working`, which would be a dead reference if the
    // window had closed.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(working.State(), TLDokState::Editing);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
    QTest::keyClick(&working, Qt::Key_Escape);
    freed();
    EXPECT_TRUE(window.isNull());
    // Counts the whole test: one question answered Cancel and one answered No, and none from the
    // first, unedited window.
    EXPECT_EQ(dialogs.Questions().size(), 2);
    EXPECT_EQ(rows(), QStringLiteral("7/1/0/Leping"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(VersionedDocumentTest, BackspaceClearsALookupComboUnlessAModifierIsHeld) {
    TfmTestDok& w = open(7, false);
    MemDataSet accounts;
    accounts.addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10);
    accounts.addField(QStringLiteral("KONTO_NIMI"), FieldType::VarChar, 40);
    accounts.open();
    for (const auto& [nr, nimi] : {std::pair{"1000", "Kassa"}, std::pair{"1020", "Arveldusarve"}}) {
        accounts.append();
        accounts.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(nr));
        accounts.setValue(QStringLiteral("KONTO_NIMI"), QString::fromLatin1(nimi));
        accounts.post();
    }
    DataSource accountsSource(&accounts);
    // The combo has the window as parent but lives on the stack. It is destroyed at the end of the
    // test, before `TearDown` deletes the window, and so is not deleted twice.
    QComboBox combo(&w);
    DataControls controls;
    LookupComboBinding& binding = controls.bindLookup(
        &combo, zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource")),
        QStringLiteral("KONTO_NR"), &accountsSource, QStringLiteral("KONTO_NR"),
        QStringLiteral("KONTO_NIMI"));
    // Passes each key press on the combo to the window's handler, together with the modifiers that
    // decide whether the value may be cleared.
    zq::ui::onKeyPress(&combo, [&](QKeyEvent* key) {
        return w.ClearDBLookupOnKeyDown(&binding, key->key(), key->modifiers());
    });
    DataSet& master = *zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource"))->dataSet();
    QTest::keyClick(&combo, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(master.value(QStringLiteral("KONTO_NR")).toString(), QStringLiteral("1000"));
    // A read-only binding must keep its value as well, here tried with Delete instead of
    // Backspace.
    binding.setReadOnly(true);
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(master.value(QStringLiteral("KONTO_NR")).toString(), QStringLiteral("1000"));
    binding.setReadOnly(false);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    // The plain key sets the field to null, not to an empty text, and puts the master dataset into
    // edit.
    EXPECT_TRUE(master.fieldByName(QStringLiteral("KONTO_NR")).isNull());
    EXPECT_EQ(master.state(), DataSetState::Edit);
    // Drops the open edit, so the window is not torn down with a pending change.
    master.cancel();
}

} // namespace
