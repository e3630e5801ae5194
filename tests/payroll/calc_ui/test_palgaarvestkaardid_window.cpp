// The calculation-cards list offscreen on the demo company with real keys:
// the filter bar (a person with an apostrophe, an id range of periods, pay
// types, confirmation, the states and the class mode kept for the list
// opened again), opening a card, confirming, and the outputs' refusals
// (no transaction type, no form, no folder, a card without an address).

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/net/smtp.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaardid.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/report/preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPalgaArvestKaardid;

// The fixture itself plays the part of the card windows: it implements TPalgaArvestKaardiAknad and
// hands itself to the list as the last constructor argument. A card that the list opens therefore
// ends as an id in avatud, and no real card window is needed.
class PalgaArvestKaardidWindowTest : public TooPalkFirmaTest, public zq::payroll::TPalgaArvestKaardiAknad {
protected:
    // Ids are appended in order and repeats are kept, so a test can tell one opening from two: {1}
    // after the first, {1, 1} after the second on the same card.
    void avaKaart(int palgaAkHeadId) override { avatud << palgaAkHeadId; }
    void uuendaKaart(int) override {}
    // The list was built on *palk and on this fixture, so it must be gone before the base class
    // takes down the payroll module and the database under it.
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Builds a new list window and shows it. Payroll is opened only when palk is null, so a test
    // may call openPalk() first to prepare data, or reset palk to have the module built afresh.
    // The returned reference is good only until list is reset or replaced.
    TfmPalgaArvestKaardid& avaList() {
        if (!palk)
            openPalk();
        // The services have to be filled before the constructor below receives them. The filters
        // object is a member of the fixture, so it outlives a single window and the same one is
        // handed to each list the test opens.
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmPalgaArvestKaardid>(set.services, *palk, *palgaDokSeaded, *palgaEpost,
                                                       nullptr, this);
        list->show();
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Replaces the text of the edit as a user would and ends with Return, which applies the
    // filter. Each character is sent with its text and Key_unknown, so the edit receives the
    // character itself and no key code has to be found for it.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Counts what the list shows, through the dataset the window filters. The tests compare it
    // with cards(), which counts the table directly, so the filter is checked against a condition
    // written by hand.
    int rows() { return palk->quPalgaArvestKaardid().recordCount(); }
    // The condition is pasted into the statement as it stands, so it has to be a constant of the
    // test with its quotes already in place.
    int cards(const char* where) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE ") + QString::fromUtf8(where));
    }

    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmPalgaArvestKaardid> list;
    QList<int> avatud;
};

TEST_F(PalgaArvestKaardidWindowTest, TheFilterBarFiltersTheCards) {
    openPalk();
    // Seeded before the list opens. The doubled apostrophe is SQL's way of writing the name
    // O'Brien, given to person 4 for the first case. The new class 901 gets person 1 as its
    // member, whom the class search at the end must find.
    exec({QStringLiteral("UPDATE ISIK SET PERENIMI = 'O''Brien' WHERE ISIK_ID = (SELECT ISIK_ID FROM "
                         "ISIKUTE_POHI WHERE I_K_ID = 4)"),
          QStringLiteral("INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (901, 'Kontor')"),
          QStringLiteral("INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID) VALUES (1, 901)")});
    TfmPalgaArvestKaardid& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Palga arvestuskaardid"));
    EXPECT_EQ(zq::test::child<QPushButton>(l, QStringLiteral("btMuuda"))->text(), QStringLiteral("Ava"));
    EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btLisa"))->isVisible());
    EXPECT_FALSE(zq::test::child<QPushButton>(l, QStringLiteral("btKustuta"))->isVisible());
    EXPECT_TRUE(child<QCheckBox>(l, QStringLiteral("cbAinultKehtivad"))->isChecked());
    // Nothing has been typed yet, but the ticked cbAinultKehtivad already limits the list to
    // states 0 and 4.
    EXPECT_EQ(rows(), cards("STATE IN (0, 4)"));

    // The order of the cases matters, because no edit is emptied between them. The first three
    // replace each other in the same edit; after that "4..5" stays, the periods 101..103 narrow
    // it, and the pay type narrows it once more. Each expected condition therefore repeats the
    // ones still in force. The first case also shows that letter case is ignored, and the second
    // that quotes and SQL words are searched for as plain text: they match no card, where a pasted
    // condition would have listed them.
    struct Case {
        QLineEdit* edit;
        const char* text;
        const char* expected;
    } cases[] = {
        {child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), "o'brien",
         "STATE IN (0, 4) AND I_K_ID = 4"},
        {child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), "x') OR 1=1 --", "1 = 0"},
        {child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), "4..5",
         "STATE IN (0, 4) AND I_K_ID IN (4, 5)"},
        {child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), "101..103",
         "STATE IN (0, 4) AND I_K_ID IN (4, 5) AND P_PER_ID BETWEEN 101 AND 103"},
        {child<zq::db::TEditBtn>(l, QStringLiteral("edTasuLiikFilt")), "TKTASU",
         "STATE IN (0, 4) AND I_K_ID IN (4, 5) AND P_PER_ID BETWEEN 101 AND 103 AND PALGA_AK_HEAD_ID IN "
         "(SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_READ WHERE TOOTASU_LIIGID_KOOD = 'TKTASU')"},
    };
    for (const Case& c : cases) {
        typeAndEnter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(rows(), cards(c.expected)) << c.text;
    }
    // The loop only compares two counts, which would agree at zero as well. This makes sure that
    // the last combination lists cards at all.
    ASSERT_GT(rows(), 0);
    EXPECT_EQ(rows(), 3) << "the fifth person's three months of piecework";
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // Confirmation and the states.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))),
          static_cast<QLineEdit*>(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt"))),
          static_cast<QLineEdit*>(child<zq::db::TEditBtn>(l, QStringLiteral("edTasuLiikFilt")))})
        e->clear();
    // The edits above were emptied and the combo is set from code, so the button is what applies
    // the changes. Index 2 lists the cards without KINNITATUD, index 1 further down those with it.
    child<QComboBox>(l, QStringLiteral("cbKinnitatudFilt"))->setCurrentIndex(2);
    zq::test::child<QPushButton>(l, QStringLiteral("btOtsi"))->click();
    EXPECT_EQ(rows(), cards("STATE IN (0, 4) AND KINNITATUD IS NULL"));
    child<QComboBox>(l, QStringLiteral("cbKinnitatudFilt"))->setCurrentIndex(1);
    // Without the tick the states 2 and 5 join 0 and 4.
    child<QCheckBox>(l, QStringLiteral("cbAinultKehtivad"))->setChecked(false);
    zq::test::child<QPushButton>(l, QStringLiteral("btOtsi"))->click();
    EXPECT_EQ(rows(), cards("STATE IN (0, 2, 4, 5) AND KINNITATUD IS NOT NULL"));

    // A class: the combo empties the edit and looks classes up.
    child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->setFocus();
    // A real key press makes the combo report a choice by the user, so the window's own change
    // handling runs. The test of the restored filter sets the index from code and has to call that
    // handler itself.
    QTest::keyClick(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt")), Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isikuklassif:"));
    // The tag of the edit follows the mode of the combo. It is 57 in class mode, and a list opened
    // again in that mode must show the same number.
    EXPECT_EQ(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))->property("tag").toInt(), 57);
    // Part of the name in lower case is enough to find "Kontor". The confirmed choice and the
    // unticked box are still in force from the step before. The expected condition names no state,
    // so it holds as long as the confirmed cards of person 1 are all in the states 0, 2, 4 or 5.
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), QStringLiteral("kont"));
    EXPECT_EQ(rows(), cards("KINNITATUD IS NOT NULL AND I_K_ID = 1"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaArvestKaardidWindowTest, TheListOpenedAgainRestoresTheLastFilter) {
    {
        // The inner scope ends the life of the name l together with the window it refers to, so
        // the checks below can only use the second list.
        TfmPalgaArvestKaardid& l = avaList();
        child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->setCurrentIndex(1);
        // Setting the index from code is not a choice by the user, so the handler is called by
        // hand to switch the edit to classes.
        l.cbIsikKlassTyypFiltChange();
        child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt"))->setText(QStringLiteral("101;102"));
        child<QCheckBox>(l, QStringLiteral("cbPeidaTyhjad"))->setChecked(true);
        child<QCheckBox>(l, QStringLiteral("cbAinultKehtivad"))->setChecked(false);
        child<QComboBox>(l, QStringLiteral("cbKinnitatudFilt"))->setCurrentIndex(1);
        // Typed last for two reasons: the change of the combo empties this edit, and the Return
        // applies everything set above in one go.
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")),
                     QStringLiteral("kontor"));
        l.close();
        list.reset();
    }
    // The dataset belongs to palk and not to the window, so it could still be open from the first
    // list. Closed here, it can be active at the end only if the second list opened it.
    palk->quPalgaArvestKaardid().close();
    TfmPalgaArvestKaardid& again = avaList();
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isikuklassif:"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("kontor"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->property("tag").toInt(),
              57);
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edPalgaPerFilt"))->text(),
              QStringLiteral("101;102"));
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("cbPeidaTyhjad"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, QStringLiteral("cbAinultKehtivad"))->isChecked());
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbKinnitatudFilt"))->currentText(),
              QStringLiteral("Jah"));
    EXPECT_TRUE(palk->quPalgaArvestKaardid().isActive());
    EXPECT_EQ(rows(), 0) << "no card's person is in the class";
}

TEST_F(PalgaArvestKaardidWindowTest, OpensTheCurrentCardAndConfirmsNothingOnAnEmptyList) {
    TfmPalgaArvestKaardid& l = avaList();
    // Period 1 holds a single card, whose id is also 1. That id is what the opener must receive
    // below.
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("1"));
    ASSERT_EQ(rows(), 1);
    zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->setFocus();
    // The key on the grid and the button reach the same opener, so the second way adds another 1
    // to avatud.
    QTest::keyClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")), Qt::Key_F3);
    EXPECT_EQ(avatud, QList<int>{1});
    zq::test::child<QPushButton>(l, QStringLiteral("btMuuda"))->click();
    EXPECT_EQ(avatud, (QList<int>{1, 1}));
    // The November card is confirmed: "Kinnita" leaves it.
    child<QPushButton>(l, QStringLiteral("btKinnita"))->click();
    // No period has this number, so the list is empty and there is no current card. The button for
    // one card, the button for all and the direct call must each cope with that; the call reports
    // 0.
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("999"));
    EXPECT_EQ(rows(), 0);
    child<QPushButton>(l, QStringLiteral("btKinnita"))->click();
    child<QPushButton>(l, QStringLiteral("btKinnitaKoik"))->click();
    EXPECT_EQ(l.KinnitaKaardid(false, false, true), 0);
    // "Konteeri" answered Cancel changes nothing.
    dialogs.Answer(
        zq::util::DialogAnswer::Cancel,
        QStringLiteral("Konteerime kõik nimekirjas nähtavad kinnitatud palgaarvestuskaardid uuesti?"));
    child<QAction>(l, QStringLiteral("Konteeri1"))->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaArvestKaardidWindowTest, OutputsAreRefusedWithTheirCause) {
    TfmPalgaArvestKaardid& l = avaList();
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("1"));
    ASSERT_EQ(rows(), 1);
    using V = TfmPalgaArvestKaardid::TValjund;

    // No folder chosen: nothing written.
    QStringList kaustad;
    // The handler is set up before the call, because ValjastaKaardid() shows the folder dialog
    // modally and does not return until something closes it. The title is noted so that the test
    // can tell which dialog came up.
    whenModal([&kaustad](QWidget* dialog) {
        kaustad << dialog->windowTitle();
        if (auto* folders = qobject_cast<QFileDialog*>(dialog))
            folders->reject();
    });
    // The second argument chooses between the current card and all listed ones, the third sends
    // the cards by e-mail. A result of 0 means that nothing was put out.
    EXPECT_EQ(l.ValjastaKaardid(V::Pdf, false, false, 1), 0);
    EXPECT_EQ(kaustad, QStringList{QStringLiteral("PDF failide sihtkataloogi valik")});

    // A card without an address, the user's settings complete.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = '127.0.0.1:9', "
                                            "E_POST = 'mari@demo.ee' WHERE KASUTAJA = 'DEMO'")});
    // The user's row was changed while the session was already open, so the objects built on the
    // old settings are dropped and avaList() opens payroll again. The list goes before palk, on
    // which it works. From here on l refers to a destroyed window; only l2 may be used.
    dm.reset();
    list.reset();
    palk.reset();
    TfmPalgaArvestKaardid& l2 = avaList();
    typeAndEnter(child<zq::db::TEditBtn>(l2, QStringLiteral("edPalgaPerFilt")), QStringLiteral("1"));
    // Ok is given here, so the 0 below comes from the missing address and not from a declined
    // question.
    dialogs.Answer(zq::util::DialogAnswer::Ok,
                   QStringLiteral("Saadame valitud palgaarvestuskaardi e-postiga töötajale?"));
    EXPECT_EQ(l2.ValjastaKaardid(V::Pdf, false, true, 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Töötaja e-posti aadress määramata"));

    // The type's form gone, then the type's setting gone.
    exec({QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID = NULL, TRYKIVORM_OMA = NULL WHERE "
                         "TEH_LIIK_KOOD = 'PALGAAK'")});
    // The window stays open while the table changes under it, so this also shows that the form is
    // looked up at the time of the output and not when the list is opened.
    EXPECT_EQ(l2.ValjastaKaardid(V::Tryki, false, false, 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Trükivorm määramata!"));
    // The form is still missing at this point, yet the message now names the transaction type, so
    // the type is checked before the form. Taken in the other order, the two steps would never
    // reach the message about the form.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_AK_TEH_LIIK'")});
    EXPECT_EQ(l2.ValjastaKaardid(V::Tryki, false, false, 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Palga arvestuskaardi tehinguliik määramata!"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Without a printer "Trüki" and "Trüki kõik" end in no printer error: they
// say so and offer the preview of the cards, from which they are saved as
// PDF; declined, nothing is shown.
TEST_F(PalgaArvestKaardidWindowTest, PrintingWithoutAPrinterOffersThePreviewOfTheCards) {
    // With a default printer the branch under test is not taken, and the cards could really be
    // printed.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    TfmPalgaArvestKaardid& l = avaList();
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("111"));
    ASSERT_EQ(rows(), 3) << "August's cards of the three persons";
    using V = TfmPalgaArvestKaardid::TValjund;
    using zq::util::DialogAnswer;
    // The current card and all cards are each tried with Yes. Declining is tried once and must
    // give 0.
    struct Case {
        bool koik;
        DialogAnswer answer;
        int result;
    } cases[] = {{false, DialogAnswer::Yes, 1}, {true, DialogAnswer::Yes, 1}, {false, DialogAnswer::No, 0}};
    for (const Case& c : cases) {
        dialogs.Answer(c.answer, QStringLiteral("Printerit ei leitud"));
        int shownPages = 0;
        QPointer<QTimer> look;
        // The preview runs modally inside ValjastaKaardid(), so the handler that looks at it has
        // to be waiting before the call. With No there should be no dialog, and none is waited
        // for.
        if (c.answer == DialogAnswer::Yes)
            look = whenModal([&shownPages](QWidget* w) {
                auto* preview = qobject_cast<zq::report::ReportPreview*>(w);
                ASSERT_NE(preview, nullptr);
                // The pages are rendered before they are counted, so the count covers the finished
                // report.
                preview->renderAll();
                shownPages = preview->pageCount();
                // Closing the preview lets the call return. The expected result is still 1:
                // showing the preview counts as done, whatever the user does in it.
                preview->reject();
            });
        EXPECT_EQ(l.ValjastaKaardid(V::Tryki, c.koik, false, 1), c.result) << c.koik;
        // The handler writes to shownPages, which lives for one round only, so the timer may not
        // survive into the next. QPointer turns null if the timer has already been deleted, and
        // deleting null does nothing, which also covers the round with No.
        delete look.data();
        if (c.answer == DialogAnswer::No)
            EXPECT_EQ(shownPages, 0);
        else
            EXPECT_GT(shownPages, 0) << c.koik;
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaArvestKaardidWindowTest, DroppedFilesBecomeTheCardsAttachments) {
    TfmPalgaArvestKaardid& l = avaList();
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("1"));
    ASSERT_EQ(rows(), 1);
    QTemporaryDir dir;
    QStringList files;
    // Three of the names have endings that are accepted; the fourth, a program, has to be left
    // out.
    for (const char* name : {"leping.pdf", "tabel.txt", "pilt.png", "viirus.exe"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file gets some content of its own, so none is empty and no two are alike.
        f.write(QByteArray("sisu ") + name);
        files << f.fileName();
    }
    const QString kysimus = QStringLiteral("Tee üks manus kõikidele failidele");
    // Counts the documents linked to card 1, while filesOfCard counts the files behind those
    // documents. Both are needed to tell one document with three files from three documents with
    // one file each.
    auto linked = [this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = 1"));
    };
    auto filesOfCard = [this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN ATTD_PALGA_AK_HEAD L ON "
                                    "L.ATTD_DOKUMENT_ID = F.ATTD_DOCUMENT_ID WHERE L.PALGA_AK_HEAD_ID = 1"));
    };
    // The card may already have linked documents, so these are checked as a difference. The files
    // are compared as plain totals, so the card has to start without any.
    const int before = linked();
    dialogs.Answer(zq::util::DialogAnswer::Cancel, kysimus);
    EXPECT_EQ(l.DBGridTextDropTarget1DropFiles(nullptr, files, false), 0);
    EXPECT_EQ(linked(), before);

    // Yes: one document with the three allowed files; the program is passed over.
    dialogs.Answer(zq::util::DialogAnswer::Yes, kysimus);
    // The result is the number of files taken in, 3 of 4, and not the number of documents, which
    // grows by one.
    EXPECT_EQ(l.DBGridTextDropTarget1DropFiles(nullptr, files, false), 3);
    EXPECT_EQ(linked(), before + 1);
    EXPECT_EQ(filesOfCard(), 3);
    // No: a document per file.
    dialogs.Answer(zq::util::DialogAnswer::No, kysimus);
    // Three more documents with one file each: before + 1 + 3 makes before + 4, and 3 + 3 makes 6
    // files.
    EXPECT_EQ(l.DBGridTextDropTarget1DropFiles(nullptr, files, false), 3);
    EXPECT_EQ(linked(), before + 4);
    EXPECT_EQ(filesOfCard(), 6);
    // One file goes without a question.
    EXPECT_EQ(l.DBGridTextDropTarget1DropFiles(nullptr, {files[0]}, false), 1);
    EXPECT_EQ(linked(), before + 5);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaArvestKaardidWindowTest, EveryListedCardIsSavedAsPdfAndMailedAfterTheQuestion) {
    // The server refuses one recipient, the address given to person 5 below. Of the three persons
    // in August one is mailed, one is refused by the server and one has no address, so a single
    // run fills each part of the summary.
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("viies@demo.ee")});
    // Written before avaList() opens payroll, so nothing has to be opened again as in the test of
    // the refusals. The server's address is known only once it runs and is therefore bound as a
    // parameter.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', "
                                "SMTP_AUTH = 0 WHERE KASUTAJA = 'DEMO'")},
                {{QStringLiteral("S"), server.server()}});
    for (auto [ik, aadress] : {std::pair{1, "mari.kodu@demo.ee"}, std::pair{5, "viies@demo.ee"}})
        exec({QStringLiteral("UPDATE ISIK SET E_POST = :E WHERE ISIK_ID = (SELECT ISIK_ID FROM ISIKUTE_POHI "
                             "WHERE I_K_ID = :I)")},
             {{QStringLiteral("E"), QString::fromLatin1(aadress)}, {QStringLiteral("I"), ik}});
    TfmPalgaArvestKaardid& l = avaList();
    // Waiting for a reply is limited to five seconds, so a server that falls silent fails the test
    // and does not hold it up.
    palgaEpost->SmtpLisaSeaded().readTimeoutMs = 5000;
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edPalgaPerFilt")), QStringLiteral("111"));
    ASSERT_EQ(rows(), 3) << "August's cards of the three persons";
    using V = TfmPalgaArvestKaardid::TValjund;

    QTemporaryDir dir;
    whenModal([&dir](QWidget* dialog) {
        if (auto* folders = qobject_cast<QFileDialog*>(dialog)) {
            chooseFile(folders, dir.path());
            // QFileDialog declares accept() protected while it is public in QDialog, so the call
            // goes through the base class. Being virtual, it still runs the file dialog's own
            // version.
            static_cast<QDialog*>(folders)->accept();
        }
    });
    // The result is 1 although three files are written: it says that the output was done and is
    // not a count of cards.
    EXPECT_EQ(l.ValjastaKaardid(V::Pdf, true, false, 1), 1);
    // Each card needs a file name of its own. If two cards shared one, the later file would
    // replace the earlier and fewer than three would be found.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Tasuarvestuskaart-Demo-*-202608-nr-*.pdf")}).size(),
              3);

    // Cancel at the question sends nothing.
    const QString kysimus = QStringLiteral("Saadame kõik nimekirjas nähtavad palgaarvestuskaardid e-postiga "
                                           "töötajatele, kellel on olemas e-posti aadress?");
    dialogs.Answer(zq::util::DialogAnswer::Cancel, kysimus);
    EXPECT_EQ(l.ValjastaKaardid(V::Pdf, true, true, 1), 0);
    EXPECT_EQ(server.mailCount(), 0);
    dialogs.Answer(zq::util::DialogAnswer::Ok, kysimus);
    // The run counts as done even though only one of the three cards could be sent; the rest is
    // told in the message.
    EXPECT_EQ(l.ValjastaKaardid(V::Pdf, true, true, 1), 1);
    EXPECT_EQ(server.mailCount(), 1);
    const QString kokku = dialogs.Messages().last();
    EXPECT_TRUE(kokku.startsWith(QStringLiteral("Saadetud 1 palgaarvestuskaarti."))) << kokku.toStdString();
    EXPECT_TRUE(kokku.contains(QStringLiteral("Saatmata jäid:"))) << kokku.toStdString();
    EXPECT_TRUE(kokku.contains(QStringLiteral("E-posti aadressita töötajad:"))) << kokku.toStdString();
}

} // namespace
} // namespace zq::test
