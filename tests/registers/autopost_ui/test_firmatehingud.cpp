/*
 * Drives the window of a company's document and transaction types against a demo database, and
 * checks what it shows, asks and stores. The fixture fills a central and a company store, then
 * puts a data object and the window over them; it must take them down in the opposite order. The
 * tests click in the window, answer its modal choosers through callbacks set up beforehand and
 * read results from the current dataset row or, after the window has closed, from the table
 * itself. A link to a description is a pair of columns, an id and a store, where 1 means the
 * central database and 2 the company's own. Editors and menu rebuilds are replaced by a recorder
 * that the tests look into.
 */
#include "core/db/datasetmodel.h"
#include "core/util/scripted_user_dialogs.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "tests/registers/autopost_ui/grid_rows.h"
#include "tests/registers/autopost_ui/recording_editors.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/fmbaasomayld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ledger;
using namespace zq::registers;
using zq::test::clickRow;
using zq::test::RecordingTehLiikEditors;
using zq::test::rowOf;
using zq::util::DialogAnswer;

namespace {

// Answers a description chooser: the row of that key on the company page,
// or on the central one, with or without the copy.
void choose(QWidget* w, const QString& key, int id, bool central, bool copy = false) {
    // Runs inside the chooser's modal loop, called by the callback that the test has set up. The
    // cast makes sure that the dialog which came up is the chooser and not some other one.
    auto* chooser = qobject_cast<zq::ui::TfmBaasOmaYld*>(w);
    ASSERT_NE(chooser, nullptr) << w->metaObject()->className();
    // The page has to be brought to the front before its grid is used, as a grid on a hidden page
    // cannot be clicked.
    zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*chooser, central ? QStringLiteral("TabSheet2")
                                                                      : QStringLiteral("TabSheet1")));
    QTableView* grid = zq::test::child<QTableView>(*chooser, central ? QStringLiteral("DBGrid2")
                                                                     : QStringLiteral("DBGrid1"));
    const int row = rowOf(grid, key, QString::number(id));
    ASSERT_GE(row, 0) << key.toStdString() << " " << id << " is listed";
    clickRow(grid, row, 0);
    // "copy" counts for a central row only: true presses "btKopeeriJaKasuta", false "btKasutaYld".
    // With central false the company button is pressed whatever "copy" says.
    const char* button = !central ? "btKasutaOma" : copy ? "btKopeeriJaKasuta" : "btKasutaYld";
    QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QString::fromLatin1(button)), Qt::LeftButton);
}

// The demo company with four document types of the classes the window
// tells apart and four transaction types of the stock class that share a
// central posting description; descriptions in both stores.
class TehLiigid : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The central ids are 701 and 801 and the company's are 901 to 903, so an id looked up in
        // the wrong store is not found by chance. The names here end in a blank, which the tests
        // expect to be gone when the window shows them.
        zq::test::execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES "
                            "(701, 'Üld müük ', 'KONT-701')"),
             QStringLiteral("INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES "
                            "(801, 1, 'Üld ekraan ', 'EKR-801')")});
        // T0 to T7 have the classes 0, 1, 2, 3 and 7. TA to TD all point to the posting
        // description 701 in store 1, which gives the copy and usage tests a shared description,
        // while K1 starts with no links at all.
        zq::test::execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, DOK_KLASS) VALUES "
                            "('T0', 'Klassita', 0)"),
             QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, DOK_KLASS) VALUES "
                            "('T1', 'Kassa', 1)"),
             QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, DOK_KLASS) VALUES "
                            "('T2', 'Ladu', 2)"),
             QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, DOK_KLASS) VALUES "
                            "('T3', 'Hinnakiri', 3)"),
             QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, DOK_KLASS) VALUES "
                            "('T7', 'Pank', 7)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                            "KONT_OMA) VALUES ('T2', 'TA', 'Esimene', 701, 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                            "KONT_OMA) VALUES ('T2', 'TB', 'Teine', 701, 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                            "KONT_OMA) VALUES ('T2', 'TC', 'Kolmas', 701, 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                            "KONT_OMA) VALUES ('T2', 'TD', 'Neljas', 701, 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) VALUES "
                            "('T1', 'K1', 'Kassa liik')"),
             QStringLiteral("INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES "
                            "(901, 2, 'Oma ekraan')"),
             QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (902, 'Oma konteering')"),
             QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES "
                            "(903, 2, 'Oma arve')")});
        // The rows are put in before the company is opened, so the window's first reading of its
        // tables already finds them.
        openDemo();
        open();
    }
    void TearDown() override {
        // The window works on the data object by reference, and that object was built on the
        // fixture's database module, so they go in that order: window, data, base class. A test
        // may have closed or deleted the window already; the guarded pointer is then null, and
        // deleting null does nothing.
        delete window.data();
        data.reset();
        MainDataTest::TearDown();
    }

    // A window closed before waits for its deletion: it goes first, then
    // its datasets.
    void open() {
        delete window.data();
        data.reset();
        // A new data object goes with each new window, so neither edits nor the memory of earlier
        // changes carry over. The recorder is the fixture's own and keeps its counts from one
        // window to the next.
        data = std::make_unique<TFirmaTehingudData>(*dm);
        window = new TfmFirmaTehingudMDI(*data, &editors);
        window->resize(1200, 800);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    // Selects the document type and, when given, its transaction type.
    void select(const QString& dokTyyp, const QString& tehLiik = {}) {
        // The document type comes first, because the second grid lists the transaction types of
        // the selected one. The dataset is checked after each click, so a click that missed is
        // reported here and not as a puzzling failure later. The codes are trimmed since they may
        // come padded with blanks.
        QTableView* types = zq::test::child<QTableView>(window, QStringLiteral("DBGrid1"));
        clickRow(types, rowOf(types, QStringLiteral("DOK_TYYP_KOOD"), dokTyyp));
        ASSERT_EQ(data->quFirDok.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(), dokTyyp);
        if (tehLiik.isEmpty())
            return;
        QTableView* teh = zq::test::child<QTableView>(window, QStringLiteral("DBGrid2"));
        clickRow(teh, rowOf(teh, QStringLiteral("TEH_LIIK_KOOD"), tehLiik));
        ASSERT_EQ(data->quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(), tehLiik);
    }
    QPushButton* button(const char* name) const {
        return zq::test::child<QPushButton>(window, QString::fromLatin1(name));
    }
    QString shown(const char* edit) const {
        return zq::test::child<QLineEdit>(window, QString::fromLatin1(edit))->text();
    }
    // A column of a stored transaction type.
    QVariant stored(const QString& code, const QString& column) {
        // A column name cannot be a bound parameter, so it is put into the text, while the code is
        // bound. The value comes from the table and not from the window's dataset, so an edit that
        // has not been posted does not show here.
        return zq::test::selectAsOwner(
            sysFirma, QStringLiteral("SELECT %1 FROM TEH_LIIK WHERE TEH_LIIK_KOOD = :K").arg(column),
            {{QStringLiteral("K"), code}});
    }
    // A row that is already being edited or inserted is carried on with, so setRow() also
    // completes what the controls or append() have begun. All values go in before the one post,
    // which keeps an id and its store together.
    void setRow(std::initializer_list<std::pair<const char*, QVariant>> values) {
        if (!data->quFirTeh.isEditing())
            data->quFirTeh.edit();
        for (const auto& [column, value] : values)
            data->quFirTeh.setValue(QLatin1String(column), value);
        data->quFirTeh.post();
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    RecordingTehLiikEditors editors;
    std::unique_ptr<TFirmaTehingudData> data;
    QPointer<TfmFirmaTehingudMDI> window;
};

// The names of the linked screen form and posting description by store:
// a central id the central table lacks is "Üldine: TUNDMATU", no store or
// store 0 is "Määramata" whatever the id.
TEST_F(TehLiigid, LinkedNamesSayWhereTheDescriptionLives) {
    select(QStringLiteral("T2"), QStringLiteral("TB"));
    struct Case {
        // The id and the store are variants so that a case can leave the store null, which is not
        // the same input as 0 although both must read "Määramata".
        QVariant id, oma;
        const char* ekraan;
        const char* konteering;
    };
    // The same id goes into both links, so each line tests two tables. With 801 in store 1 the
    // screen form is found, but no central posting description has that id, hence "Üldine:
    // TUNDMATU". With 901 in store 2 the company's form is found and the posting description reads
    // "Oma: TUNDMATU".
    const Case cases[] = {
        {801, 1, "Üldine: Üld ekraan", "Üldine: TUNDMATU"}, {701, 1, "Üldine: TUNDMATU", "Üldine: Üld müük"},
        {901, 2, "Oma: Oma ekraan", "Oma: TUNDMATU"},       {902, 2, "Oma: TUNDMATU", "Oma: Oma konteering"},
        {701, QVariant(), "Määramata", "Määramata"},        {801, 0, "Määramata", "Määramata"},
    };
    for (const Case& c : cases) {
        setRow({{"EKR_VORMI_ID", c.id}, {"EKR_OMA", c.oma}, {"KONT_ID", c.id}, {"KONT_OMA", c.oma}});
        EXPECT_EQ(shown("edEkraanivorm"), QString::fromUtf8(c.ekraan))
            << c.id.toInt() << "/" << c.oma.toInt();
        EXPECT_EQ(shown("edKonteering"), QString::fromUtf8(c.konteering))
            << c.id.toInt() << "/" << c.oma.toInt();
    }
}

// Copying the central posting description that three other types use:
// the question comes once and lists the three, never the type itself; Yes
// moves them to the company copy, No leaves them on the central one.
class CentralCopy : public TehLiigid, public ::testing::WithParamInterface<bool> {};

TEST_P(CentralCopy, ThreeOtherTypesFollowOnlyOnYes) {
    const bool yes = GetParam();
    select(QStringLiteral("T2"), QStringLiteral("TA"));
    // Two dialogs follow from one click: the chooser, answered by the callback, and then the
    // question about the other types, answered from the script. Both answers must be ready before
    // the click, which does not return until the dialogs are done.
    dialogs.Answer(yes ? DialogAnswer::Yes : DialogAnswer::No, QStringLiteral("Muudame seosed ka nendel"));
    zq::test::whenModal([](QWidget* w) { choose(w, QStringLiteral("KONT_ID"), 701, true, true); });
    QTest::mouseClick(button("btValiKonteering"), Qt::LeftButton);
    ASSERT_EQ(dialogs.Questions().size(), 1);
    const QString question = dialogs.Questions().first();
    EXPECT_TRUE(question.contains(QStringLiteral("\"Üldine: Üld müük\""))) << question.toStdString();
    for (const char* other : {"* TB ", "* TC ", "* TD "})
        EXPECT_TRUE(question.contains(QLatin1String(other))) << other;
    EXPECT_FALSE(question.contains(QStringLiteral("* TA "))) << question.toStdString();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();

    // The copy gets an id of its own in the company store, so the link must have changed both its
    // id and its store. The shown name therefore turns from "Üldine: Üld müük" into "Oma: Üld
    // müük".
    const int copy = data->quFirTeh.value(QStringLiteral("KONT_ID")).toInt();
    EXPECT_NE(copy, 701);
    EXPECT_EQ(shown("edKonteering"), QStringLiteral("Oma: Üld müük"));
    // The copy and the relinking are committed at once.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma, QStringLiteral("SELECT KONTO_NIMI FROM KONTEERINGUD WHERE KONT_ID = :ID"),
                  {{QStringLiteral("ID"), copy}}),
              QStringLiteral("Üld müük"));
    // The contents must come along with the name; a copy with the name alone would look right in
    // the window and post nothing of use.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysFirma, QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :ID"),
                  {{QStringLiteral("ID"), copy}})
                  .toByteArray(),
              QByteArray("KONT-701"));
    // The links are compared in the table after the window has closed, when the row of TA has to
    // be stored as well and is no longer just edited in the window.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(stored(QStringLiteral("TA"), QStringLiteral("KONT_ID")), copy);
    EXPECT_EQ(stored(QStringLiteral("TA"), QStringLiteral("KONT_OMA")), 2);
    for (const char* other : {"TB", "TC", "TD"}) {
        // With Yes, TB, TC and TD have the id of the copy and store 2. With No they still have 701
        // and store 1, though TA has moved away from it.
        EXPECT_EQ(stored(QLatin1String(other), QStringLiteral("KONT_ID")), yes ? copy : 701) << other;
        EXPECT_EQ(stored(QLatin1String(other), QStringLiteral("KONT_OMA")), yes ? 2 : 1) << other;
    }
}

// Bool() gives false and true, so the test runs once for No and once for Yes, each time with
// freshly filled tables.
INSTANTIATE_TEST_SUITE_P(YesAndNo, CentralCopy, ::testing::Bool());

// A central row that is gone by the time of the copy: the message, and
// the link stays as it was.
TEST_F(TehLiigid, ACentralRowGoneBeforeTheCopyChangesNothing) {
    select(QStringLiteral("T2"), QStringLiteral("TB"));
    // The data object is called directly with ids that the fixture did not put into the central
    // store. That gives the state after a row has been listed and then deleted, which is hard to
    // bring about through the chooser.
    EXPECT_FALSE(data->setKirjeldus(data->quFirTeh, konteeringColumns(), 799, DescStore::Central, true));
    EXPECT_FALSE(data->setKirjeldus(data->quFirTeh, ekraanivormColumns(), 899, DescStore::Central, true));
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Ei leia üldandmebaasist valitud konteeringut"),
                                               QStringLiteral("Ei leia üldandmebaasist valitud vormi")}));
    // TB keeps its posting description 701 and still has no screen form. The dataset is not left
    // in edit mode either, so the failed copy gives a later post nothing to write.
    EXPECT_EQ(data->quFirTeh.value(QStringLiteral("KONT_ID")), 701);
    EXPECT_TRUE(data->quFirTeh.value(QStringLiteral("EKR_VORMI_ID")).isNull());
    EXPECT_FALSE(data->quFirTeh.isEditing());
}

// Which choosers and look-ups a document class enables: screen forms and
// extra print forms for cash and stock documents, the first two print
// languages for the print classes, the e-mail template for stock
// documents only; the third language and the posting description always.
TEST_F(TehLiigid, TheDocumentClassEnablesTheChoosers) {
    struct Case {
        const char* dokTyyp;
        bool ekraan, trykk12, extra, ekiri;
    };
    // Read by class: 0 enables none of the four, 1 and 2 enable screen and extra print forms, and
    // 3 and 7 enable just the first two print languages. The e-mail template sets class 2 apart
    // from class 1.
    const Case cases[] = {
        {"T0", false, false, false, false}, {"T1", true, true, true, false},   {"T2", true, true, true, true},
        {"T3", false, true, false, false},  {"T7", false, true, false, false},
    };
    for (const Case& c : cases) {
        select(QLatin1String(c.dokTyyp));
        EXPECT_EQ(button("btValiEkraanivorm")->isEnabled(), c.ekraan) << c.dokTyyp;
        EXPECT_EQ(button("btValiTrykivorm1")->isEnabled(), c.trykk12) << c.dokTyyp;
        EXPECT_EQ(button("btValiTrykivorm2")->isEnabled(), c.trykk12) << c.dokTyyp;
        EXPECT_TRUE(button("btValiTrykivorm3")->isEnabled()) << c.dokTyyp;
        EXPECT_TRUE(button("btValiKonteering")->isEnabled()) << c.dokTyyp;
        EXPECT_EQ(button("btFirTehTrykiVormid")->isEnabled(), c.extra) << c.dokTyyp;
        EXPECT_EQ(zq::test::child<QComboBox>(window, QStringLiteral("dblcEKirjaVorm"))->isEnabled(), c.ekiri)
            << c.dokTyyp;
    }
    // A class-0 type is told why nothing can be chosen.
    select(QStringLiteral("T0"));
    // The screen form button is disabled for this class and a click on it would do nothing, so the
    // handler is called directly. The third print language has its button enabled even here, so
    // there the message is what stops the user.
    window->btValiEkraanivormClick();
    window->btValiTrykivormClick(data->quFirTeh, TrykivormKeel::Kolmas);
    EXPECT_EQ(
        dialogs.Messages(),
        (QStringList{QStringLiteral("Ei saa määrata ekraanivormi, kuna pole defineeritud dokumendiklass"),
                     QStringLiteral("Ei saa määrata trükivormi, kuna pole defineeritud dokumendiklass")}));
}

// "X", "Redigeeri" and "Kasutuskohad" follow their id; the typical-entry
// flag needs a posting description.
TEST_F(TehLiigid, LinkButtonsFollowTheirIds) {
    // K1 has neither link, so both sets of three buttons start disabled. Setting the posting
    // description alone must enable its own three and leave those of the screen form as they are.
    select(QStringLiteral("T1"), QStringLiteral("K1"));
    for (const char* name : {"btKorvaldaKonteering", "btEditKonteering", "btKontKasutus",
                             "btKorvaldaEkraanivorm", "btEditEkrVorm", "btEkrVormKasutus"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(zq::test::child<QCheckBox>(window, QStringLiteral("cbManTyyplausend"))->isEnabled());
    setRow({{"KONT_ID", 902}, {"KONT_OMA", 2}});
    for (const char* name : {"btKorvaldaKonteering", "btEditKonteering", "btKontKasutus"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(button("btEditEkrVorm")->isEnabled());
    EXPECT_TRUE(zq::test::child<QCheckBox>(window, QStringLiteral("cbManTyyplausend"))->isEnabled());

    // Two answers are queued for the same question and used in turn: the first click gets Cancel
    // and must change nothing, the second gets Ok and removes the link.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Eemaldame seose konteeringuga?"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Eemaldame seose konteeringuga?"));
    QTest::mouseClick(button("btKorvaldaKonteering"), Qt::LeftButton);
    EXPECT_EQ(data->quFirTeh.value(QStringLiteral("KONT_ID")), 902);
    QTest::mouseClick(button("btKorvaldaKonteering"), Qt::LeftButton);
    EXPECT_TRUE(data->quFirTeh.value(QStringLiteral("KONT_ID")).isNull());
    // The store is cleared together with the id. A store left behind without an id would be half a
    // link.
    EXPECT_TRUE(data->quFirTeh.value(QStringLiteral("KONT_OMA")).isNull());
    EXPECT_EQ(shown("edKonteering"), QStringLiteral("Määramata"));
    EXPECT_FALSE(button("btEditKonteering")->isEnabled());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Each "Redigeeri" calls its editor with the description's store and id
// (and the document type's class where the editor needs it).
TEST_F(TehLiigid, RedigeeriCallsItsEditorWithStoreAndId) {
    select(QStringLiteral("T2"), QStringLiteral("TB"));
    // The posting description is not set here, as TB has 701 in store 1 from the fixture. The
    // print forms 811 and 812 are not among the ids filled in above: the button passes on the id
    // it finds, and dealing with it is left to the editor.
    setRow({{"EKR_VORMI_ID", 901},
            {"EKR_OMA", 2},
            {"TRYKIVORM_ID", 903},
            {"TRYKIVORM_OMA", 2},
            {"TRYKIVORM_ID_2", 811},
            {"TRYKIVORM_OMA_2", 1},
            {"TRYKIVORM_ID_3", 812},
            {"TRYKIVORM_OMA_3", 1}});
    using Call = RecordingTehLiikEditors::Call;
    struct Case {
        const char* button;
        Call call;
    };
    // A call is noted as the editor's name, the store, the id and the class of the document type.
    // T2 has class 2, which the form editors get; the posting description has no class, so 0
    // stands there.
    const Case cases[] = {
        {"btEditEkrVorm", {QStringLiteral("EditEkraanivorm"), 2, 901, 2}},
        {"btEditKonteering", {QStringLiteral("EditKonteering"), 1, 701, 0}},
        {"btEditTrVorm1", {QStringLiteral("EditTrykivorm"), 2, 903, 2}},
        {"btEditTrVorm2", {QStringLiteral("EditTrykivorm"), 1, 811, 2}},
        {"btEditTrVorm3", {QStringLiteral("EditTrykivorm"), 1, 812, 2}},
    };
    for (const Case& c : cases) {
        // Clearing first means the comparison covers this press alone, and would also catch a
        // button that calls its editor twice or calls a second one.
        editors.calls.clear();
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        EXPECT_EQ(editors.calls, std::vector<Call>{c.call}) << c.button;
    }
}

// "Kasutuskohad" lists the types that use the description under its shown
// name; a company form nobody else uses says so.
TEST_F(TehLiigid, KasutuskohadListsTheTypesOfTheDescription) {
    select(QStringLiteral("T2"), QStringLiteral("TB"));
    QTest::mouseClick(button("btKontKasutus"), Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    const QString list = dialogs.Messages().first();
    EXPECT_TRUE(list.contains(QStringLiteral("\"Üldine: Üld müük\""))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Seotud tehinguliigid:")));
    // The list has all four users of the description including TB, the selected one. The question
    // asked on copying differs here: it leaves out the type itself.
    for (const char* code : {"* TA ", "* TB ", "* TC ", "* TD "})
        EXPECT_TRUE(list.contains(QLatin1String(code))) << code;
    select(QStringLiteral("T1"), QStringLiteral("K1"));
    // The second print language has its own pair of columns and its own usage button, so the
    // search has to go by that pair. K1 is then listed as a user of 903 in store 1.
    setRow({{"TRYKIVORM_ID_2", 903}, {"TRYKIVORM_OMA_2", 1}});
    QTest::mouseClick(button("btTrVormKasutus2"), Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("* K1 ")))
        << "the central id 903 in store 1";
}

// Choosing a posting description or a screen form posts a row being
// inserted; choosing a print form leaves it to the user.
TEST_F(TehLiigid, OnlyTheNonPrintChoicesPostANewRow) {
    struct Case {
        const char* button;
        const char* key;
        int id;
        bool posted;
    };
    const Case cases[] = {
        {"btValiKonteering", "KONT_ID", 902, true},
        {"btValiEkraanivorm", "VORM_ID", 901, true},
        {"btValiTrykivorm2", "VORM_ID", 903, false},
    };
    select(QStringLiteral("T2"));
    int n = 0;
    for (const Case& c : cases) {
        // The row stays unposted after append(), with just its code set, so the choice made next
        // decides whether it gets posted.
        data->quFirTeh.append();
        data->quFirTeh.setValue(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("N%1").arg(++n));
        const QString key = QLatin1String(c.key);
        const int id = c.id;
        // The key and the id are captured by value, as the callback runs later, from within the
        // dialog's event loop.
        zq::test::whenModal([key, id](QWidget* w) { choose(w, key, id, false); });
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        // After "btValiKonteering" and "btValiEkraanivorm" the row N1 or N2 is posted and the
        // dataset is out of edit mode. After "btValiTrykivorm2" the row N3 is still being
        // inserted, so it is cancelled to leave nothing pending.
        EXPECT_EQ(data->quFirTeh.isEditing(), !c.posted) << c.button;
        if (data->quFirTeh.isEditing())
            data->quFirTeh.cancel();
    }
}

// A window that posted nothing closes without a menu rebuild; a post of
// a transaction type or a new menu group makes the main window rebuild.
TEST_F(TehLiigid, MenusAreRebuiltOnlyAfterAChange) {
    select(QStringLiteral("T2"), QStringLiteral("TC"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(editors.rebuilds, 0);

    // The closed window is replaced by a new one with new data, so the change made next is the
    // first that this window knows of.
    open();
    select(QStringLiteral("T2"), QStringLiteral("TC"));
    zq::test::whenModal([](QWidget* w) {
        auto* title = zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit1"));
        // The letters are sent as key events that carry their text, because the key simulation by
        // character knows no key for "ü". The title is thus typed into the field like real input.
        for (const QChar c : QStringLiteral("Müük"))
            QTest::sendKeyEvent(QTest::Click, title, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(button("btUusMenyygrupp"), Qt::LeftButton);
    EXPECT_FALSE(data->quMenyyGrupid.isEditing());
    EXPECT_TRUE(window->close());
    // The recorder counts over all windows of this test: none after the first, one after the
    // second. The third window cancels its dialog, so the count must still be 1 at the end and not
    // 2.
    EXPECT_EQ(editors.rebuilds, 1);
    EXPECT_GT(zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT DOK_MENYYGRUPP_ID FROM DOK_MENYYGRUPP "
                                                               "WHERE DOK_MENYYGRUPP_TIITEL = 'Müük'"))
                  .toInt(),
              0);

    open();
    select(QStringLiteral("T2"), QStringLiteral("TC"));
    zq::test::whenModal([](QWidget* w) {
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(button("btUusMenyygrupp"), Qt::LeftButton);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(editors.rebuilds, 1) << "a cancelled new group is no change";
}

// Every column the panel edits is written, the ones it does not show are
// kept, and the drop-down of orders stores the value, not the position.
TEST_F(TehLiigid, EveryColumnIsStoredAndTheHiddenOnesKept) {
    // KM_OPT is set behind the window's back and has no control in the panel. The window is then
    // opened again so that its dataset has read the 2, and the check at the end shows that posting
    // the row does not overwrite it.
    zq::test::execAsOwner(sysFirma,
                          {QStringLiteral("UPDATE TEH_LIIK SET KM_OPT = 2 WHERE TEH_LIIK_KOOD = 'TD'")});
    open();
    select(QStringLiteral("T2"), QStringLiteral("TD"));
    // The list of orders below the visible part of the panel: by the keys.
    auto* tellimused = zq::test::child<QComboBox>(window, QStringLiteral("cbTellOpt"));
    // Three steps down lead to position 3 in the list, but the value stored for it is 15. Storing
    // the position would give 3 and fail the check below.
    tellimused->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(tellimused, Qt::Key_Down);
    ASSERT_EQ(tellimused->currentIndex(), 3);
    // The buttons come in the order in which they were created as children, so the index is the
    // place in the group. Their number is checked first, since an added or removed button would
    // shift the places.
    const auto radios =
        zq::test::child<QWidget>(window, QStringLiteral("rgReskontra"))->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 7);
    radios[4]->click();
    const auto uses =
        zq::test::child<QWidget>(window, QStringLiteral("rgKasutus"))->findChildren<QRadioButton*>();
    ASSERT_EQ(uses.size(), 8);
    // Place 6 stands for the stored value 11, so this group too has to translate. In the group
    // before, place 4 happens to be stored as 4.
    uses[6]->click();
    // The panel scrolls: the controls below its visible part are clicked
    // as the keyboard would.
    zq::test::child<QCheckBox>(window, QStringLiteral("cbKasitsiMuudetav"))->click();
    // If the clicks above have put the row into edit mode, setRow() adds to that edit, and its
    // single post stores the clicked and the set values together.
    setRow({{"TEH_LIIK_NIMI", QStringLiteral("Uus nimi")},
            {"KOONDAB_TEH_LIIK", QStringLiteral("TA")},
            {"ON_INTRASTAT_TEHING", 1},
            {"INV_PEALE", 1},
            {"AUT_YLEARV_KEELATUD", 1},
            {"PVK_KOOD", QStringLiteral("PV1")},
            {"EKR_VORMI_ID", 901},
            {"EKR_OMA", 2}});
    EXPECT_TRUE(window->close());
    const std::pair<const char*, QVariant> expected[] = {
        {"TELL_OPT", 15},
        {"RES_OPT", 4},
        {"TEH_LIIK_KASUTUS", 11},
        {"KASITSI_MUUDETAV", 0},
        {"TEH_LIIK_NIMI", "Uus nimi"},
        {"KOONDAB_TEH_LIIK", "TA"},
        {"ON_INTRASTAT_TEHING", 1},
        {"INV_PEALE", 1},
        {"AUT_YLEARV_KEELATUD", 1},
        {"PVK_KOOD", "PV1"},
        {"EKR_VORMI_ID", 901},
        {"EKR_OMA", 2},
        {"KONT_ID", 701},
        {"KM_OPT", 2},
    };
    // Both sides are compared as trimmed text, because the expected values mix numbers and strings
    // and the database may return another number type or pad a code with blanks.
    for (const auto& [column, value] : expected)
        EXPECT_EQ(stored(QStringLiteral("TD"), QLatin1String(column)).toString().trimmed(), value.toString())
            << column;
}

// A new type takes the flags' defaults and starts at its code.
TEST_F(TehLiigid, ANewTypeTakesTheDefaults) {
    select(QStringLiteral("T1"));
    data->quFirTeh.append();
    // The values are read from the dataset right after append(), before any post, so they must be
    // set when the row is begun. Active and the three "KASITSI" flags start at 1 and the rest at
    // 0.
    const std::pair<const char*, int> defaults[] = {{"MAN_TYYPLAUSEND", 0},   {"AKTIIVNE", 1},
                                                    {"KONTEERI_KOHE", 0},     {"INV_PUUDU", 0},
                                                    {"INV_YLE", 0},           {"RES_OPT", 0},
                                                    {"TEH_LIIK_KASUTUS", 0},  {"ON_INTRASTAT_TEHING", 0},
                                                    {"INV_MAHA", 0},          {"INV_PEALE", 0},
                                                    {"KASITSI_KOOSTATAV", 1}, {"KASITSI_MUUDETAV", 1},
                                                    {"KASITSI_TULETATAV", 1}, {"AUT_YLEARV_KEELATUD", 0},
                                                    {"TELL_OPT", 0}};
    for (const auto& [column, value] : defaults)
        EXPECT_EQ(data->quFirTeh.value(QLatin1String(column)), value) << column;
    // The document type is taken over from the row selected in the first grid, so the user does
    // not have to enter it. The new row is cancelled afterwards and does not reach the table.
    EXPECT_EQ(data->quFirTeh.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
              QStringLiteral("T1"));
    data->quFirTeh.cancel();
}

} // namespace
