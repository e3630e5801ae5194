// The posting-description window over the demo installation's databases:
// loading a KONTEERINGUD row, "Salvesta" and "Salvesta nimega" into the
// company and the central database, the administrator's sole right to the
// central rows, the overwrite question and a company switched meanwhile.

#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/formdesceditorservices.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zq::autopost;
using zq::registers::TContDescServices;
using zq::registers::TfmContDescMDI_TP;
using zq::util::DialogAnswer;

// Checks what the posting-description window reads from and writes to KONTEERINGUD in the company
// database (sysFirma) and the central one (sysCentral). The fixture stores one central row, 9001,
// and two company rows, 9101 and 9102; a test then logs in, opens a company, loads a row into the
// editor and saves it by one of several paths. Results are read back by direct SELECTs rather than
// through the window. Dialog answers are queued before the step that asks, and the recorded
// messages and listener calls pile up over a whole test.
const QString kCentralRefused =
    QStringLiteral("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut");

// Builds a KONT_SISU value with the description's own SaveToStream, so the window can load it like
// a stored one: one group named HEADER_GROUP holding one row. The row name is a marker that lets a
// test see whether the content survived a round trip.
QByteArray descBytes(const QString& name, const QString& rowName) {
    ContDesc desc;
    desc.Name = name;
    ContVarGroup* g = desc.Groups.Get(desc.NewGroup());
    g->Name = QStringLiteral("HEADER_GROUP");
    g->Rows.Get(g->NewRow(-1))->ReaNimi = rowName;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return buffer.data();
}

// Stands in for the main window and counts how often the editor reports a change, which the tests
// use to tell a completed save from a refused one.
struct CountingListener : zq::ui::TScreenFormsListener {
    void screenFormsChanged() override { ++calls; }
    int calls = 0;
};

class ContDescStoreTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // One statement serves both databases; the name in KONTO_NIMI and the name inside the
        // stream are given the same text for each row.
        const QString insert = QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) "
                                              "VALUES (:ID, :N, :S)");
        zq::test::execAsOwner(
            sysCentral, {insert},
            {{QStringLiteral("ID"), 9001},
             {QStringLiteral("N"), QStringLiteral("Üldine müük")},
             {QStringLiteral("S"), descBytes(QStringLiteral("Üldine müük"), QStringLiteral("KM"))}});
        // The shared INSERT does not set KPLAAN_ID, so the central row gets its chart of accounts
        // separately. The relinking test relies on it to see the window change to the company's
        // chart.
        zq::test::execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KONTEERINGUD SET KPLAAN_ID = 'EE2003' WHERE KONT_ID = 9001")});
        for (const auto& [id, name] :
             {std::pair{9101, QStringLiteral("Müük")}, std::pair{9102, QStringLiteral("Ost")}})
            zq::test::execAsOwner(sysFirma, {insert},
                                  {{QStringLiteral("ID"), id},
                                   {QStringLiteral("N"), name},
                                   {QStringLiteral("S"), descBytes(name, QStringLiteral("RIDA"))}});
    }
    void TearDown() override {
        // The editor was given pointers to the data module, the window services and the listener,
        // so it goes before the base class tears its part down. If a test has already deleted it,
        // the QPointer is null and the delete does nothing.
        delete editor.data();
        MainDataTest::TearDown();
    }

    // Creates an empty editor and remembers it in the editor member. The member is simply
    // overwritten, so a test that opens several windows in a loop must delete the previous one
    // first, or TearDown will not reach it.
    TfmContDescMDI_TP& makeEditor() {
        TContDescServices services;
        services.dmMainData = dm.get();
        services.windows = &windows;
        services.mainWindow = &listener;
        windows.dmMainData = dm.get();
        editor = new TfmContDescMDI_TP(services);
        editor->show();
        return *editor;
    }
    // The editor on a row of the company (central false) or central database.
    TfmContDescMDI_TP& opened(bool central, int id) {
        // Needs an open company, because the company's query and code are taken from the data
        // module. A central row is loaded with an empty company code.
        TfmContDescMDI_TP& e = makeEditor();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(e.LoadFromDb(central ? dm->descriptions().quYldKonteering()
                                         : dm->descriptions().quFirmaKonteering(),
                                 id, 0, central ? QString() : dm->GetFirKood().trimmed()));
        return e;
    }
    void rename(const QString& name) {
        QLineEdit* edit = zq::test::child<QLineEdit>(*editor, QStringLiteral("edContName"));
        edit->setFocus();
        // With everything selected, insert() replaces the old name; otherwise the new text would
        // be put in beside it.
        edit->selectAll();
        edit->insert(name);
    }
    QString storedName(zq::db::Database& db, int id) {
        return zq::test::selectAsOwner(
                   db, QStringLiteral("SELECT KONTO_NIMI FROM KONTEERINGUD WHERE KONT_ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .toString();
    }
    // The raw bytes let a test prove that a refused save left the content untouched, not just the
    // name.
    QByteArray storedContent(zq::db::Database& db, int id) {
        return zq::test::selectAsOwner(
                   db, QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .toByteArray();
    }
    // Registers a company MUU and links the user DEMO to it, so that the same user can switch
    // companies within a test.
    void addSecondCompany() {
        zq::test::execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                            "VALUES ('MUU', 'Muu', 'Muu AS', 'demo.fdb', 1)"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA) "
                            "VALUES ('DEMO', 'MUU', 2, 'REZUZO', 0)")});
    }

    zq::util::ScriptedUserDialogs dialogs;
    // Holds a reference to dialogs, so it must be declared after it and is destroyed before it.
    zq::util::UserDialogsScope scope{dialogs};
    zq::ui::TWindowServices windows;
    CountingListener listener;
    // Becomes null when the window is deleted, which is what lets both a test and TearDown delete
    // it.
    QPointer<TfmContDescMDI_TP> editor;
};

// A company row loads with the company in the caption; "Salvesta" writes
// it back under the typed name and tells the main window.
TEST_F(ContDescStoreTest, ACompanyDescriptionIsLoadedAndSavedBack) {
    openDemo();
    TfmContDescMDI_TP& e = opened(false, 9101);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("DEMO : 9101 : Müük - Konteeringu kirjeldus"));
    EXPECT_FALSE(e.isDescriptionModified());
    rename(QStringLiteral("Müük 2027"));
    EXPECT_TRUE(e.isDescriptionModified());
    e.Save(dm->IsAdmin());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(storedName(sysFirma, 9101), QStringLiteral("Müük 2027"));
    ContDesc back;
    // QBuffer works on the byte array it is pointed at without copying it, so the bytes need a
    // variable that outlives the stream.
    QByteArray bytes = storedContent(sysFirma, 9101);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    back.LoadFromStream(stream);
    // The name is stored twice, in the KONTO_NIMI column and inside the content, and a save has to
    // update both.
    EXPECT_EQ(back.Name, QStringLiteral("Müük 2027"));
    EXPECT_EQ(back.Groups.Get(0)->Rows.Get(0)->ReaNimi, QStringLiteral("RIDA"));
    EXPECT_FALSE(e.isDescriptionModified());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("DEMO : 9101 : Müük 2027 - Konteeringu kirjeldus"));
}

// An id that is gone: the message, and the opener discards the window.
TEST_F(ContDescStoreTest, AMissingRowIsNotLoaded) {
    openDemo();
    for (const bool central : {false, true}) {
        SCOPED_TRACE(central ? "central" : "company");
        // Messages are not cleared between passes, so the count so far marks where this pass
        // begins.
        const qsizetype seen = dialogs.Messages().size();
        TfmContDescMDI_TP& e = makeEditor();
        EXPECT_FALSE(e.LoadFromDb(central ? dm->descriptions().quYldKonteering()
                                          : dm->descriptions().quFirmaKonteering(),
                                  9999, 0, central ? QString() : QStringLiteral("DEMO")));
        EXPECT_EQ(dialogs.Messages().mid(seen),
                  QStringList{QStringLiteral("Ei leia sobivat konteeringut andmebaasis")});
        delete editor.data();
    }
}

// Only the administrator writes the central rows: the window refuses anyone
// else through "Salvesta" and "Salvesta nimega", and the database refuses a
// write that gets past the window.
TEST_F(ContDescStoreTest, OnlyTheAdministratorWritesACentralDescription) {
    addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("MARI"));
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    ASSERT_FALSE(dm->IsAdmin());
    const QByteArray before = storedContent(sysCentral, 9001);
    struct Path {
        const char* what;
        // Gives the three ways of saving one signature. The first two return a fixed false and are
        // judged by their message and the unchanged row; the third passes on the real result of
        // SaveToDb.
        std::function<bool(TfmContDescMDI_TP&)> save;
        QStringList messages;
    };
    for (const Path& p : {
             Path{"Salvesta",
                  [](TfmContDescMDI_TP& e) {
                      e.Save(false);
                      return false;
                  },
                  {kCentralRefused}},
             Path{"Salvesta nimega, Üldisesse andmebaasi",
                  [](TfmContDescMDI_TP& e) {
                      e.SaveAs(false, 3);
                      return false;
                  },
                  {kCentralRefused}},
             Path{"straight into the row",
                  [](TfmContDescMDI_TP& e) { return e.SaveToDb(e.GetCentralQuery(), 9001, QString()); },
                  {}},
         }) {
        SCOPED_TRACE(p.what);
        const qsizetype seen = dialogs.Messages().size();
        TfmContDescMDI_TP& e = opened(true, 9001);
        EXPECT_EQ(e.KplaanId(), QStringLiteral("EE2003"));
        rename(QStringLiteral("Kellegi muu müük"));
        EXPECT_FALSE(p.save(e));
        // The direct write expects an empty list: it is refused without a message to the user.
        EXPECT_EQ(dialogs.Messages().mid(seen), p.messages);
        EXPECT_EQ(storedContent(sysCentral, 9001), before);
        EXPECT_EQ(storedName(sysCentral, 9001), QStringLiteral("Üldine müük"));
        EXPECT_TRUE(e.isDescriptionModified()) << "the edits are still to be saved";
        // The counter runs on across the three paths, so zero here also covers the earlier ones.
        EXPECT_EQ(listener.calls, 0);
        dialogs.Answer(DialogAnswer::No);
        delete editor.data();
    }
}

// A chosen row of another name asks first; No leaves it untouched but the
// window now targets it, and "Salvesta" asks again.
TEST_F(ContDescStoreTest, TheOverwriteQuestionAnsweredNoLeavesTheRow) {
    openDemo();
    TfmContDescMDI_TP& e = opened(false, 9101);
    const QByteArray before = storedContent(sysFirma, 9102);
    const QString question =
        QStringLiteral("Konteeringu nimi ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
    dialogs.Answer(DialogAnswer::No, question);
    // The window holds "Müük" while row 9102 is called "Ost", and this difference is what raises
    // the question.
    EXPECT_FALSE(e.SaveToDb(e.GetCompanyQuery(), 9102, QStringLiteral("DEMO")));
    EXPECT_EQ(storedContent(sysFirma, 9102), before);
    EXPECT_EQ(storedName(sysFirma, 9102), QStringLiteral("Ost"));
    // The target moves from 9101 to 9102 even though nothing was written.
    EXPECT_EQ(e.StorageKeeper().DbId, 9102);
    dialogs.Answer(DialogAnswer::Yes, question);
    // Save goes to the remembered target, so 9102 takes the name "Müük" while 9101 keeps its own,
    // and two rows now share a name.
    e.Save(true);
    EXPECT_EQ(storedName(sysFirma, 9102), QStringLiteral("Müük"));
    EXPECT_EQ(storedName(sysFirma, 9101), QStringLiteral("Müük"));
    // Two attempts but one notification: the one answered No does not count.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

// A description of company A is not written after the user switched to B.
TEST_F(ContDescStoreTest, ADescriptionOfAnotherCompanyIsNotSaved) {
    addSecondCompany();
    openDemo();
    TfmContDescMDI_TP& e = opened(false, 9101);
    // Leaves an unsaved edit, so the later Save has something it could write.
    rename(QStringLiteral("Muudetud"));
    dm->OpenFirma(QStringLiteral("MUU"), QString(), QString(), QString());
    ASSERT_EQ(dm->GetFirKood().trimmed(), QStringLiteral("MUU"));
    e.Save(true);
    // The refusal is silent: no message, no question and no notification, while the edit stays in
    // the window as unsaved.
    EXPECT_EQ(storedName(sysFirma, 9101), QStringLiteral("Müük"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(e.isDescriptionModified());
    dialogs.Answer(DialogAnswer::No);
}

// "Salvesta nimega" -> "Firma  andmebaasi" of a central description into a
// row added in "Vali konteering": the company's types that used the central
// description may move to the copy; without that the user is told to do it
// by hand. The window then follows the company's chart of accounts.
TEST_F(ContDescStoreTest, ACentralDescriptionSavedIntoTheCompanyOffersTheRelinking) {
    openDemo();
    const QString warning =
        QStringLiteral("Uude kohta salvestatud vormide kasutuselevõtt ei toimu automaatselt. "
                       "\nVali vajalike tehinguliikide juures uus vorm käsitsi!");
    struct Case {
        DialogAnswer relink;
        bool moved;
    };
    // Both answers run on the same databases, so the second pass still finds the row added by the
    // first.
    for (const Case& c : {Case{DialogAnswer::No, false}, Case{DialogAnswer::Yes, true}}) {
        SCOPED_TRACE(c.moved ? "relinked" : "not relinked");
        // Puts the type MYA on the central description before each pass. KONT_OMA is 1 for a
        // central description and 2 for one of the company's own, as the check after the save
        // shows.
        zq::test::execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 9001, KONT_OMA = 1 "
                                                        "WHERE TEH_LIIK_KOOD = 'MYA'")});
        const qsizetype seen = dialogs.Messages().size();
        TfmContDescMDI_TP& e = opened(true, 9001);
        // Counted anew in each pass, because the first pass leaves its copy behind.
        const int before =
            zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KONTEERINGUD")).toInt();
        // Registered before the trigger, since the row is chosen in a modal window that opens
        // during the save; btLias adds a new row there.
        zq::test::whenModal([](QWidget* w) {
            ASSERT_EQ(w->windowTitle(), QStringLiteral("Vali konteering"));
            QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btLias")), Qt::LeftButton);
        });
        dialogs.Answer(c.relink, QStringLiteral("Muudame seosed ka nendel tehinguliikidel?"));
        QAction* toCompany = e.findChild<QAction*>(QStringLiteral("Firmaamdmebaasi1"));
        ASSERT_NE(toCompany, nullptr);
        toCompany->trigger();
        // After the save the window targets the copy, so its id is read from the window instead of
        // being looked up.
        const int added = e.StorageKeeper().DbId;
        EXPECT_EQ(
            zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KONTEERINGUD")).toInt(),
            before + 1);
        EXPECT_NE(added, 9001);
        EXPECT_EQ(e.StorageKeeper().FirKood, QStringLiteral("DEMO"));
        EXPECT_EQ(storedName(sysFirma, added), QStringLiteral("Üldine müük"));
        // Joins both link columns into one text, so a single comparison covers them: "9001:1" if
        // the type stayed on the central row, or the new id followed by ":2" if it moved.
        const QString mya = zq::test::selectAsOwner(
                                sysFirma, QStringLiteral("SELECT KONT_ID || ':' || KONT_OMA FROM TEH_LIIK "
                                                         "WHERE TEH_LIIK_KOOD = 'MYA'"))
                                .toString();
        EXPECT_EQ(mya, c.moved ? QStringLiteral("%1:2").arg(added) : QStringLiteral("9001:1"));
        // The warning about choosing the form by hand appears only when the relinking was
        // declined.
        EXPECT_EQ(dialogs.Messages().mid(seen), c.moved ? QStringList{} : QStringList{warning});
        // The window was loaded with the central row's chart and must now show that of the open
        // company.
        EXPECT_EQ(e.KplaanId(), dm->KPLAAN_ID());
        EXPECT_EQ(storedName(sysCentral, 9001), QStringLiteral("Üldine müük")) << "the central row stays";
        // The next pass creates a new window and would lose track of this one.
        delete editor.data();
    }
    // One notification for each pass, whether or not the types were relinked.
    EXPECT_EQ(listener.calls, 2);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

} // namespace
