// The person card window on the demo company offscreen: its caption, the
// tabs of each program, the card's files, the sub-account link, the history
// and the funded-pension check from the window, and the card print read
// back as PDF.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "registers/persons/isikukaart.h"
#include "registers/persons_ui/fmisikukaardiajalugu.h"
#include "registers/persons_ui/fmisikukaartreport.h"
#include "tests/registers/persons_ui/isikukaart_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_long_values.h"
#include "tests/support/server_tls.h"
#include "ui/framework/lookup_request.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::QueryDataSet;
using zq::persons::TfmIsikuKaartEdit;
using zq::persons::TKaardiFail;
using zq::ui::TLDokState;
using zq::util::DialogAnswer;

namespace {

// Returns captions in tab order. A hidden tab stays in the QTabWidget and still counts in count(),
// so each index is checked with isTabVisible; comparing the result with a list therefore tests
// both which tabs show and their order.
QStringList visibleTabs(TfmIsikuKaartEdit& w) {
    auto* tabs = child<QTabWidget>(w, QStringLiteral("pcIsikuKaart"));
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            out << tabs->tabText(i);
    return out;
}

// Answers the change-reason dialog with the reason's button.
void answerReason(const char* button) {
    // Must be called before the click that opens the dialog: a modal dialog blocks its caller
    // until it closes, so the answer has to be waiting already. The button is given by its object
    // name, for example "rbTaiendused".
    whenModal([button](QWidget* w) {
        child<QRadioButton>(*w, QString::fromLatin1(button))->setChecked(true);
        child<QPushButton>(*w, QStringLiteral("btOk"))->click();
    });
}

// A failed ASSERT here leaves only this helper, not the calling test. The file is closed when f
// goes out of scope, so the bytes are on disk once the call returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened gives an empty array, the same as an empty file. The callers compare
// with non-empty content, so a missing file still fails their check.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(IsikuKaartWindowTest, TheCaptionNamesThePersonAndANewCard) {
    // Card 4 loses both names so that the last case has a saved card with nothing to put after
    // "Isikukaart".
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET EESNIMI = '', PERENIMI = '' WHERE I_K_ID = 4")});
    const struct {
        bool uus;
        int id;
        const char* eesnimi;
        const char* caption;
        const char* name;
    } cases[] = {
        {true, -1, "Mari", "Isikukaart - Mari - UUS", "Mari"},
        {true, -1, "D'Artagnan", "Isikukaart - D'Artagnan - UUS", "D'Artagnan"},
        {true, -1, "", "Isikukaart - UUS", ""},
        {false, 2, "", "Isikukaart - Jüri Õunapuu", "Jüri"},
        {false, 4, "", "Isikukaart", ""},
    };
    // The caption is built from the parts that exist, joined by " - ". A new card with "Mari"
    // gives "Isikukaart - Mari - UUS", and without a name the empty part goes together with its
    // separator: "Isikukaart - UUS". The saved cards take their names from the database, so their
    // eesnimi is left empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto w = aken(c.id, 1, c.uus, QString::fromUtf8(c.eesnimi));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        // The name from the window must reach the data set unchanged, the apostrophe of D'Artagnan
        // included. trimmed() keeps padding blanks out of the comparison.
        EXPECT_EQ(w->Kaart().quIsikuKaart().value(QStringLiteral("EESNIMI")).toString().trimmed(),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(w->objectName(), QStringLiteral("ISIKU_KAART"));
        EXPECT_EQ(w->State(), c.uus ? TLDokState::New : TLDokState::Saved);
    }
    // A name typed later changes the caption at once.
    auto w = aken(-1, -1, true);
    // A new card takes the value without an edit() call before it, and the caption is expected to
    // follow without a post().
    w->Kaart().quIsikuKaart().setValue(QStringLiteral("PERENIMI"), QStringLiteral("Kask"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Isikukaart - Kask - UUS"));
    QStringList params;
    // The parameters carry the card's id only; the version that the window was opened with is not
    // among them.
    aken(2, 1)->FillTSParams(params);
    EXPECT_EQ(params, QStringList{QStringLiteral("I_K_ID=2")});
}

TEST_F(IsikuKaartWindowTest, EachProgramShowsItsTabsAndTaxRatesOnlyAbroad) {
    // The tabs common to both programs, in their order on screen. Each program's expected list is
    // this one with its own tabs inserted.
    const QStringList yhised = {QStringLiteral("Amet(id)"),     QStringLiteral("Haridustee"),
                                QStringLiteral("Ülalpeetavad"), QStringLiteral("Maksuvaba tulu"),
                                QStringLiteral("Lepingud"),     QStringLiteral("Varad"),
                                QStringLiteral("Makseviisid"),  QStringLiteral("Põhipuhkus"),
                                QStringLiteral("Muud"),         QStringLiteral("Töövõimet.pens")};
    auto palgas = aken(2, 1);
    QStringList oodatud = yhised;
    // Each insert shifts what follows, so the later positions count the tabs already added.
    // Position 3 puts "Palgapaketid" after "Ülalpeetavad"; "Muud" then stands at 9, so inserting
    // at 9 and 10 places "Algsaldod" and "Klassif" just before it.
    oodatud.insert(3, QStringLiteral("Palgapaketid"));
    oodatud.insert(9, QStringLiteral("Algsaldod"));
    oodatud.insert(10, QStringLiteral("Klassif"));
    EXPECT_EQ(visibleTabs(*palgas), oodatud);
    // Jurisdiction 0: the rates are neither shown nor read.
    EXPECT_FALSE(palgas->Kaart().quIsikuTmMaarad().isActive());
    palgas.reset();

    // The flag is changed while no window is open, so the next window is built under it from the
    // start.
    teenused.palgaProgramm = false;
    auto finants = aken(2, 1);
    oodatud = yhised;
    // Both of this program's own tabs go between "Ülalpeetavad" and "Maksuvaba tulu". The class
    // data must stay unread as well, since "Klassif" is not among the tabs.
    oodatud.insert(3, QStringLiteral("Töölepingu peatamised"));
    oodatud.insert(4, QStringLiteral("Makstud tasud"));
    EXPECT_EQ(visibleTabs(*finants), oodatud);
    EXPECT_FALSE(finants->Kaart().quIsikuKlass().isActive());
    finants.reset();

    // The data modules are closed before the company's country changes and opened again
    // afterwards, so that the new country code is in force from their opening.
    kaardid.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = 'FI' WHERE FIR_KOOD = 'DEMO'")});
    openKaardid();
    // kaardid was destroyed and built again, so the services must be given the new pointers before
    // the next window uses them; the old ones no longer point to a live object.
    set.services.dmMainData = &zq();
    teenused.isikuKaardid = kaardid.get();
    auto valismaal = aken(2, 1);
    EXPECT_TRUE(visibleTabs(*valismaal).contains(QStringLiteral("Tulumaksumäärad")));
    EXPECT_TRUE(valismaal->Kaart().quIsikuTmMaarad().isActive());
}

TEST_F(IsikuKaartWindowTest, FilesChangeOnlyWhileEditingAndOpenUnderTheirBareName) {
    QTemporaryDir dir;
    const QString leping = dir.filePath(QStringLiteral("leping.pdf"));
    writeFile(leping, "%PDF-1.4 leping");
    auto w = aken(2, 1);
    // This reference is used through the whole test, before and after the switch to editing, so
    // the card's data set object must stay the same one across btMuudaClick.
    QueryDataSet& lepingud = w->Kaart().quLepingud();
    ASSERT_EQ(lepingud.recordCount(), 1);
    // Saved (state 0): adding asks nothing and changes nothing; the module
    // refuses it too.
    bool asked = false;
    // The pointer is a QPointer because the timer may be gone by the time it is deleted; it is
    // then null, and deleting null does nothing.
    QPointer<QTimer> watch = whenModal([&](QWidget* d) {
        asked = true;
        static_cast<QDialog*>(d)->reject();
    });
    // The second argument picks the action: in this test 2 adds a file, 0 writes the stored file
    // out and opens it, and 3 removes it.
    w->FailiToiming(TKaardiFail::Leping, 2);
    w->FailiToiming(TKaardiFail::Dokument, 0); // nothing stored: nothing to open
    EXPECT_FALSE(asked);
    // The watcher has to go before the next dialog is expected; left running, it could reject the
    // change-reason dialog that btMuudaClick opens.
    delete watch.data();
    // Calls the module directly, past the window, to show that the refusal does not depend on the
    // window's own check.
    EXPECT_FALSE(w->Kaart().LisaFail(TKaardiFail::Leping, leping));
    EXPECT_TRUE(lepingud.fieldByName(QStringLiteral("LEPINGU_FAIL")).isNull());

    answerReason("rbTaiendused");
    w->btMuudaClick();
    ASSERT_EQ(w->State(), TLDokState::Editing);
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("_lblTegevus"))->text(),
              QStringLiteral("Tegevus: Andmete täiendamine"));
    whenModal([&](QWidget* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Faili lisamine andmebaasi"));
        chooseFile(fd, leping);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class. It is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(fd)->accept();
    });
    w->FailiToiming(TKaardiFail::Leping, 2);
    // The file was chosen by its full path, yet only "leping.pdf" is stored as its name.
    EXPECT_EQ(lepingud.value(QStringLiteral("LEPINGU_FAILINIMI")).toString(), QStringLiteral("leping.pdf"));
    EXPECT_EQ(lepingud.value(QStringLiteral("LEPINGU_FAIL")).toByteArray(), QByteArray("%PDF-1.4 leping"));

    // A document kind opens at once once written out.
    const QString valja = dir.filePath(QStringLiteral("valja.pdf"));
    whenModal([&](QWidget* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Faili salvestamine andmebaasist kettale"));
        chooseFile(fd, valja);
        static_cast<QDialog*>(fd)->accept();
    });
    w->FailiToiming(TKaardiFail::Leping, 0);
    EXPECT_EQ(readFile(valja), QByteArray("%PDF-1.4 leping"));
    // The list holds exactly one path, which also shows that the earlier action 0 on the empty
    // document opened nothing.
    EXPECT_EQ(opener.opened, QStringList{valja});

    // A stored name with folders is proposed bare; a kind that runs what it
    // holds is opened only when the user agrees.
    QueryDataSet& card = w->Kaart().quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIK_PILT_FAIL"), QByteArray("@echo off"));
    // The stored name mixes both kinds of separator on purpose. Cutting at "/" alone would do
    // here, but the backslashes before it show that the folders are dropped whichever way they are
    // written; what remains is "kaivita.cmd".
    card.setValue(QStringLiteral("ISIK_PILT_FAILINIMI"), QStringLiteral("..\\..\\Startup/kaivita.cmd"));
    QString proposed;
    const QString cmd = dir.filePath(QStringLiteral("kaivita.cmd"));
    whenModal([&](QWidget* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_TRUE(fd);
        // "fileNameEdit" is the name field inside Qt's own file dialog. It is read before
        // chooseFile puts another name there; if the field is not found, proposed stays empty and
        // the check below fails.
        if (auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            proposed = edit->text();
        chooseFile(fd, cmd);
        static_cast<QDialog*>(fd)->accept();
    });
    // The answer is set before the action because the question comes up inside FailiToiming, after
    // the file dialog has closed.
    dialogs.Answer(DialogAnswer::No);
    w->FailiToiming(TKaardiFail::Pilt, 0);
    EXPECT_EQ(proposed, QStringLiteral("kaivita.cmd"));
    // Answering No stops only the opening: the file is still written, and opener.opened keeps the
    // single entry left by the contract.
    EXPECT_EQ(readFile(cmd), QByteArray("@echo off"));
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(dialogs.Questions().last().contains(QStringLiteral("kaivita.cmd")));

    // Removing clears the content and the name together, so that no name is left pointing to a
    // file that is not there.
    w->FailiToiming(TKaardiFail::Pilt, 3);
    EXPECT_TRUE(card.fieldByName(QStringLiteral("ISIK_PILT_FAIL")).isNull());
    EXPECT_TRUE(card.fieldByName(QStringLiteral("ISIK_PILT_FAILINIMI")).isNull());
}

TEST_F(IsikuKaartWindowTest, TheSubAccountLinkTakesAFreeSubAccountOrOffersItsCard) {
    zq::lookup::TdmOtsija& o = makeOtsija();
    QString konto, otsing;
    int valik = 0;
    // The picker notes what it was asked and answers with valik, where 0 stands for closing
    // without a choice (an empty string). It captures by reference, so setting valik before a
    // click decides what that click gets.
    o.setPicker(QStringLiteral("PickAllkonto"), [&](zq::ui::LookupRequest& r, const QString& arg) {
        konto = arg;
        otsing = r.searchText;
        return valik ? QString::number(valik) : QString();
    });
    // Card 4 starts without a link, so a link found later in the test can only come from the
    // test's own clicks.
    exec({QStringLiteral("DELETE FROM ISIKU_AK_SEOS WHERE I_K_ID = 4")});
    auto w = aken(4, 1);
    // Saved: the buttons are off until Muuda.
    EXPECT_FALSE(child<QPushButton>(*w, QStringLiteral("btSeostaAllkontoga"))->isEnabled());
    answerReason("rbTaiendused");
    w->btMuudaClick();
    ASSERT_EQ(w->State(), TLDokState::Editing);
    EXPECT_TRUE(child<QPushButton>(*w, QStringLiteral("btSeostaAllkontoga"))->isEnabled());
    // Nothing chosen: nothing changes.
    w->btSeostaAllkontogaClick();
    // The picker gets the account as its argument and the person's full name as the search text,
    // so the list opens already narrowed to likely matches.
    EXPECT_EQ(konto, QStringLiteral("2291"));
    EXPECT_EQ(otsing, QStringLiteral("Kalle Kivi"));
    // Jüri's sub-account: the user may open his card instead.
    valik = 2;
    // Sub-account 2 already belongs to card 2. The answer is tied to the start of the question's
    // text, which names both numbers.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Allkonto nr '2' on juba seotud isikukaardiga '2'"));
    w->btSeostaAllkontogaClick();
    EXPECT_TRUE(dialogs.Questions().last().endsWith(
        QStringLiteral("isiku nimi 'Jüri Õunapuu'.\nAvame isikukaardi?")));
    // Opening the other person's card replaces the linking: card 2 is opened and card 4 still has
    // no link in the database.
    ASSERT_EQ(avatud.size(), 1u);
    EXPECT_EQ(avatud[0].first, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_AK_SEOS WHERE I_K_ID = 4")), 0);
    // A free one is linked in the card's transaction and shown.
    valik = 40;
    w->btSeostaAllkontogaClick();
    // The link shows both in the data set and in the window's field while the card is still
    // unsaved.
    EXPECT_EQ(w->Kaart().quIsikuAllkVast().value(QStringLiteral("ALLKONTO_NR")).toInt(), 40);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("edALLKONTO_NR"))->text(), QStringLiteral("40"));
    // "X" asks first; Cancel keeps it.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Eemaldame isiku-allkonto seose?"));
    w->btDelAllkontoSeosClick();
    // After Cancel the link row must still be there; only the Ok below empties the data set.
    EXPECT_EQ(w->Kaart().quIsikuAllkVast().recordCount(), 1);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Eemaldame isiku-allkonto seose?"));
    w->btDelAllkontoSeosClick();
    EXPECT_TRUE(w->Kaart().quIsikuAllkVast().isEmpty());
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Kinnita"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(IsikuKaartWindowTest, TheHistoryLeavesOutCorrectionsAndOpensTheChosenVersion) {
    {
        // Each edit's reason, as the test sets it.
        struct Kysija : zq::persons::TMuutmisePohjuseKysija {
            // The answer given to the module each time it asks why a card is changed. Returning
            // true lets the edit go ahead, so no dialog is needed here.
            zq::persons::TMuudatusePohjus next = zq::persons::TMuudatusePohjus::Vigane;
            bool KysiMuutmisePohjus(zq::persons::TMuudatusePohjus& r) override {
                r = next;
                return true;
            }
        } kysija;
        // The module keeps a pointer to kysija, which is declared first and therefore outlives it.
        // The surrounding block ends both before the history list is opened.
        zq::persons::TdmIsikuKaart kaart(*kaardid, nullptr, true, &kysija);
        zq::persons::TMuudatusePohjus& next = kysija.next;
        kaart.IKId = 2;
        kaart.Versioon = 1;
        kaart.Open(false);
        // Each round saves a new version of card 2. Starting from version 1, the reason Vigane
        // gives version 2 and Taiendused gives version 3, so version 2 is the one the history
        // should leave out.
        for (auto reason :
             {zq::persons::TMuudatusePohjus::Vigane, zq::persons::TMuudatusePohjus::Taiendused}) {
            next = reason;
            ASSERT_TRUE(kaart.StartEdit());
            QueryDataSet& card = kaart.quIsikuKaart();
            card.edit();
            card.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), QDate(2026, 12, 1));
            card.post();
            ASSERT_TRUE(kaart.Save());
        }
    }
    // Versions without a reason count as right ones.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET MUUDAT_POHJUS = NULL WHERE I_K_ID = 2 AND VERSIOON = 1")});
    zq::persons::TfmIsikuKaardiAjalugu list(set.services, nullptr, *kaardid, 2, true, 0,
                                            &kaardid->trIsikuKaardid());
    list.AfterConstruction();
    list.RunQuery(true);
    // Reads the rows in the list's own order, newest version first. The data set is fetched on
    // every call, so the result is right after the filter has run the query again.
    const auto versions = [&list] {
        QList<int> out;
        zq::db::DataSet* ds = list.GetDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("VERSIOON")).toInt();
        return out;
    };
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Isikukaardi ajalugu"));
    EXPECT_EQ(versions(), (QList<int>{3, 1}));
    // The click alone must refresh the list; no RunQuery follows it. Version 2, saved with the
    // reason Vigane, then appears between the other two.
    child<QCheckBox>(list, QStringLiteral("cbOigedVersioonid"))->click();
    EXPECT_EQ(versions(), (QList<int>{3, 2, 1}));
    EXPECT_EQ(child<QPushButton>(list, QStringLiteral("btOk"))->text(), QStringLiteral("&Ava"));

    // From the window: the chosen version opens in its own window, the shown one does not.
    auto w = aken(2, 3);
    // The window shows version 3. Picking 1 must add (2, 1) to avatud, and picking 3 must add
    // nothing, so one entry is left after both rounds.
    for (int pick : {1, 3}) {
        whenModal([pick](QWidget* d) {
            auto* l = qobject_cast<zq::persons::TfmIsikuKaardiAjalugu*>(d);
            ASSERT_TRUE(l);
            // locate moves the data set to the wanted version, and btOk then takes the current
            // row.
            l->GetDataSet()->locate(QStringLiteral("VERSIOON"), pick);
            child<QPushButton>(*l, QStringLiteral("btOk"))->click();
        });
        w->btAjaluguClick();
    }
    ASSERT_EQ(avatud.size(), 1u);
    EXPECT_EQ(avatud[0], std::make_pair(2, 1));
}

TEST_F(IsikuKaartWindowTest, ThePensionCheckReportsUnderTheWindowsCaption) {
    // The local server gives the same single record whatever is asked. The request itself is
    // checked at the end through server.targets().
    LocalHttpsServer server([](const std::string&) {
        return QByteArray("<?xml version=\"1.0\"?><PAYMENT_DUTIES><P CONTRIBUTION_BEGIN_DATE=\"20020701\" "
                          "CONTRIBUTION_END_DATE=\"20200901\" Y_2020=\"Y\"/></PAYMENT_DUTIES>");
    });
    // The certificate file must exist before the check runs, because KogumPensTeenus names it by
    // path as the one to verify the server with.
    server.writeCertificate(torDir.filePath(QStringLiteral("ca.pem")).toStdString());
    kaardid->KogumPensTeenus = {server.host(), torDir.filePath(QStringLiteral("ca.pem"))};
    auto w = aken(2, 1);
    w->btKogPensKontrollClick();
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral("Isikukaardil on korrektsed andmed")));
    // The message carries the window's own caption, so the user sees which person's card it is
    // about.
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Isikukaart - Jüri Õunapuu"));
    EXPECT_EQ(server.targets().at(0), "/ws/paymentduties-query?PERSON_CODE=38002290005");
}

TEST_F(IsikuKaartWindowTest, APrintOfTheCardsOwnDataOnlyHasNoListSections) {
    QTemporaryDir dir;
    const struct {
        std::vector<int> osad; // the boxes left on
        std::vector<const char*> on, off;
    } cases[] = {
        {{1},
         {"Isikukaart", "Jüri", "Õunapuu", "Isikukood:", "38002290005"},
         {"Ametid:", "Arvestame maksuvaba tulu:", "Ülalpeetavad:"}},
        {{3}, {"Isikukaart", "Ametid:", "Laomees"}, {"Isikukood:", "Sõlmitud lepingud:"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto w = aken(2, 1);
        whenModal([&c](QWidget* d) {
            // Every box is set, on or off, so the result does not depend on which ones were
            // checked when the dialog opened. For {3} only cbOsa3 stays on and the other eight are
            // cleared.
            for (int i = 1; i <= 9; ++i)
                child<QCheckBox>(*d, QStringLiteral("cbOsa%1").arg(i))
                    ->setChecked(std::find(c.osad.begin(), c.osad.end(), i) != c.osad.end());
            static_cast<QDialog*>(d)->accept();
        });
        // Each case prints to its own file, kaart1.pdf and then kaart2.pdf, so a failed print
        // can't be hidden by the file of the case before.
        const QString pdf = dir.filePath(QStringLiteral("kaart%1.pdf").arg(++n));
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        const QString text = pdfText(pdf);
        for (const char* s : c.on)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        for (const char* s : c.off)
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    }
    // Cancel gives no print.
    auto w = aken(2, 1);
    whenModal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    // Cancelling the section dialog must both return false and leave no file behind, not even an
    // empty one.
    EXPECT_FALSE(w->ExportPDF(dir.filePath(QStringLiteral("ei.pdf")), false));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ei.pdf"))));
}

// The card print with every section on and the longest values in every
// field of the card and its lists: no text runs into another or out of its
// box.
TEST_F(IsikuKaartWindowTest, TheCardPrintHoldsTheLongestValuesOfEveryField) {
    auto w = aken(2, 1);
    // The report reads the data of the window's card, so the window must outlive it. Locals are
    // destroyed in reverse order, which ensures this.
    zq::persons::TfmIsikuKaartReport report(set.services, w->Kaart());
    auto pages = printLong(report, 3);
    QStringList texts;
    // Gathers the separate texts of all pages. contains() on the list compares whole entries, so a
    // value that was cut short would not match.
    for (int p = 0; p < pages->pageCount(); ++p)
        texts << pages->page(p)->texts(pages->totalPages());
    // The last of the lists is there with its rows.
    EXPECT_TRUE(texts.contains(QStringLiteral("Materiaalsesse vastutusse antud varad:")));
    // The thousands may be separated by ordinary or by no-break spaces; either form is accepted.
    EXPECT_TRUE(texts.contains(QStringLiteral("-999 999 999,99")) ||
                texts.contains(QStringLiteral("-999\u00a0999\u00a0999,99")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Andmed jõust.alates:"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("31.12.2026"))) << texts.join(u'|').toStdString();
}

// Ties the report class to the test that prints it. The test is named as text, so renaming that
// test means changing the string here too.
TEST(IsikuKaartPrintForms, EveryFormIsRenderedWithTheLongestValues) {
    expectEveryFormRendered(
        {{"TfmIsikuKaartReport", "IsikuKaartWindowTest.TheCardPrintHoldsTheLongestValuesOfEveryField"}},
        {QStringLiteral("registers/persons_ui")});
}

} // namespace

namespace {

// The card's classifiers are chosen by name; Backspace clears the choice
// while the card is being changed.
TEST_F(IsikuKaartWindowTest, BackspaceClearsAClassifierOfACardBeingChanged) {
    // The code is set before the window opens, so that the saved card has a choice that Backspace
    // could clear.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET HARID_TASE_KOOD = 'POHI' WHERE I_K_ID = 2")});
    auto w = aken(2, 1);
    // A saved card keeps its choice.
    auto* tase = child<QComboBox>(*w, QStringLiteral("dblcHaridTase"));
    EXPECT_EQ(tase->currentText(), QStringLiteral("Põhiharidus"));
    QTest::keyClick(tase, Qt::Key_Backspace);
    EXPECT_EQ(w->Kaart().quIsikuKaart().value(QStringLiteral("HARID_TASE_KOOD")).toString().trimmed(),
              QStringLiteral("POHI"));
    answerReason("rbTaiendused");
    w->btMuudaClick();
    ASSERT_EQ(w->State(), TLDokState::Editing);
    QueryDataSet& card = w->Kaart().quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIK_DOK_KOOD"), QStringLiteral("PASS"));
    auto* combo = child<QComboBox>(*w, QStringLiteral("dblcIsikDok"));
    // The data set holds the code "PASS" while the combo shows its name "Pass"; setting the value
    // in the data set is enough to update the combo.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Pass"));
    QTest::keyClick(combo, Qt::Key_Backspace);
    // Clearing must leave the field null, not an empty code.
    EXPECT_TRUE(card.fieldByName(QStringLiteral("ISIK_DOK_KOOD")).isNull());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace

namespace {

// ">>" makes the employment-register entry with the first job's
// occupation code; without jobs the code is empty.
TEST_F(IsikuKaartWindowTest, TheRegisterEntryTakesTheFirstJobsOccupation) {
    const struct {
        bool ametita;
        const char* osa;
    } cases[] = {{false, ";Õunapuu;Jüri;02.05.2025;TL;;4321;"}, {true, ";Õunapuu;Jüri;02.05.2025;TL;;;"}};
    // The order of the cases matters: the second deletes the jobs of card 2, and the first needs
    // them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osa);
        if (c.ametita)
            exec({QStringLiteral("DELETE FROM ISIKU_K_AMETID WHERE I_K_ID = 2")});
        auto w = aken(2, 1);
        // Confirms the starting point before the entry is made: jobs in the first round, none in
        // the second.
        EXPECT_EQ(w->Kaart().quAmetid().isEmpty(), c.ametita);
        dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Koostame töötamise registri muutmiskande?"));
        child<QPushButton>(*w, QStringLiteral("btTorRegExp"))->click();
        const QStringList files = torFiles();
        ASSERT_FALSE(files.isEmpty());
        // Takes the last file listed as the one just made. Only the end of the record differs
        // between the cases: "TL;;4321;" with a job and "TL;;;" without one, so the empty code
        // keeps its place between the separators.
        EXPECT_TRUE(torRecord(torDir.filePath(files.last())).contains(QString::fromUtf8(c.osa)))
            << torRecord(torDir.filePath(files.last())).toStdString();
    }
}

} // namespace
