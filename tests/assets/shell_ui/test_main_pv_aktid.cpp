// The main window's acts on the demo company: a new act from a card's
// chosen components (the dialog's date rules, the depreciation computed
// first), an open act brought forward, a reader, a list row opening its act.

#include "assets/act_ui/fmpvaktliigid.h"
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/shell_ui/dlgpvuusakt.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "registers/register_pickers_classifiers.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace zq::assets;
using zq::test::child;
using zq::test::execAsOwner;
using zq::test::MainPVTest;

namespace {

// Drives the fixed-assets main window on the demo company and checks what comes of it in windows,
// messages and database rows. A test usually prepares the database first, opens the window through
// main() and installs a ModalDriver or queues an answer before the call that raises a dialog,
// because that call returns only once the dialog has closed. The driver's lambda fills in the
// dialog while the call is waiting, and the expectations after it read what the lambda captured.
// Asset 4530 with its acts 4531 and 4532 is the demo data most tests lean on, while the
// depreciation tests make an asset of their own.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// Adds to the shared fixture an asset card's data module and short helpers for preparing data and
// working the new-act dialog. The helpers that use modules or sysFirma are called from test
// bodies, after the fixture's own set-up.
class MainPVAktidTest : public MainPVTest {
protected:
    // The card was built on *modules->dmPohiVarad, so it is released before the base fixture takes
    // down its own state. The reverse order could leave it holding a reference to a module already
    // gone.
    void TearDown() override {
        card.reset();
        MainPVTest::TearDown();
    }
    // A missing fixed-assets service is recorded as a failure but does not stop the test, since a
    // function returning a reference cannot use the ASSERT macros.
    TfmMainPV& main() {
        TfmMainPV& w = withDemoCompany();
        EXPECT_NE(w.services().pohiVarad, nullptr);
        return w;
    }
    // Opens asset 4530 in a fresh data module and keeps it in card. The returned reference is good
    // only until card is reset or assigned again, which also happens in TearDown.
    TdmPohiVaraKaart& forklift() {
        card = std::make_unique<TdmPohiVaraKaart>(*modules->dmPohiVarad);
        card->Open(4530);
        return *card;
    }
    // This is a plain UPDATE, so the parameter's row must already exist; without it nothing
    // changes and no error is raised here. The date is written to the company's database directly,
    // past the program's own screens.
    void setModuleStart(const QDate& d) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_DATE_VALUE = :D WHERE PARAM_NAME = "
                                    "'PV_MOODUL_KASUTUSEL_ALATES'")},
                    {{QStringLiteral("D"), d}});
    }
    // A lathe of one component acquired on 1 January 2021: its asset and
    // component ids.
    std::pair<int, int> lathe() {
        // The act is filled and saved through the same data module the act windows use, not by
        // SQL, so asset and component come out of a real acquisition. Callers run main() first and
        // then open a card on the returned asset id.
        TdmPvAkt soetus(*modules->dmPohiVarad);
        soetus.New(PvAktiLiik::Arvele);
        soetus.head().dokKuup = QDate(2021, 1, 1);
        soetus.head().tehLiikKood = QStringLiteral("PVSOET");
        soetus.head().pvNimi = QStringLiteral("Treipink");
        soetus.head().apKood = QStringLiteral("LIN");
        TPvAktRida& r = soetus.addRow();
        r.pvkNimi = QStringLiteral("Treipink");
        // Cost and remaining value are both 1200 because AMORT below is zero: 1200 - 0 = 1200.
        for (const char* c : {"SOETUSMAKSUMUS", "JAAKVAARTUS"})
            r.values[QString::fromLatin1(c)] = QVariant::fromValue(zq::Decimal::fromString(u"1200"));
        r.values[QStringLiteral("AMORT")] = QVariant::fromValue(zq::Decimal());
        r.values[QStringLiteral("AMORDI_MAAR")] = QVariant::fromValue(zq::Decimal::fromString(u"12"));
        r.values[QStringLiteral("EELDATAV_JAAK_VAARTUS")] = QVariant::fromValue(zq::Decimal());
        soetus.Save();
        // Both ids are read after Save() from the act itself: the asset's from the head, the
        // component's from the single row added above.
        return {soetus.head().pvId, soetus.rows().front().pvKompId};
    }
    // Changes the act's description behind the program's back. No window sends a notice for it, so
    // an open list can show the new text only after something else makes it reload.
    void exec4531(const QString& selgitus) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PV_AKT_HEAD SET SELGITUS = :S WHERE PV_AKT_HEAD_ID = 4531")},
                    {{QStringLiteral("S"), selgitus}});
    }
    // The dialog opens with a proposed date in the field. It is cleared first, as keyClicks would
    // otherwise add the new characters to the old ones.
    static void typeDate(TdlgPvUusAkt& d, const QString& text) {
        auto* ed = child<zq::db::TEditBtn>(d, QStringLiteral("edKuup"));
        ed->clear();
        QTest::keyClicks(ed, text);
    }
    // Clicks the real button so that the dialog's own checks run. When they refuse the input the
    // dialog stays open, and the caller's driver has to deal with it again.
    static void ok(TdlgPvUusAkt& d) {
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
    }
    // Owned here rather than by the window: UusAkt gets a plain pointer, so the module must live
    // through the whole call.
    std::unique_ptr<TdmPohiVaraKaart> card;
};

// The dialog proposes the module start when today is before it, and keeps
// a component off the books at the date from the act with its name.
TEST_F(MainPVAktidTest, TheNewActDialogsDateRules) {
    // Counted from today so that the module start lies in the future on whatever day the test
    // runs.
    const QDate later = QDate::currentDate().addDays(40);
    setModuleStart(later);
    TfmMainPV& w = main();
    TdmPohiVaraKaart& k = forklift();
    QString proposed, caption;
    QList<bool> checks;
    // Counts the driver's visits to the dialog. The first visit reads the proposals and presses OK
    // with bad input; the next finds the dialog still open after the refusal and cancels it, which
    // ends UusAkt.
    int steps = 0;
    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* dlg = qobject_cast<TdlgPvUusAkt*>(modal);
        // A modal of another kind is closed at once, so an unexpected dialog shows up as a failed
        // expectation instead of a test that waits.
        if (!dlg) {
            modal->close();
            return;
        }
        auto* list = child<QListWidget>(*dlg, QStringLiteral("clbKomponendid"));
        if (steps++ == 0) {
            // Date, caption and check marks are captured before anything is typed, so they are the
            // dialog's own proposals.
            proposed = child<zq::db::TEditBtn>(*dlg, QStringLiteral("edKuup"))->text();
            caption = dlg->windowTitle();
            for (int i = 0; i < list->count(); ++i)
                checks << (list->item(i)->checkState() == Qt::Checked);
            // Today, the battery written off in 2025 among the chosen.
            typeDate(*dlg, shortDate(QDate::currentDate()));
            // Row 1 is the battery, which the dialog left unticked. Ticking it by hand gives the
            // second run a component that is off the books at the typed date.
            list->item(1)->setCheckState(Qt::Checked);
            ok(*dlg);
            return;
        }
        dlg->reject();
    });
    // Null because the dialog was cancelled on its second visit; by now the lambda has filled
    // proposed, caption and checks.
    EXPECT_EQ(w.UusAkt(int(PvAktiLiik::ArveltMaha), &k), nullptr);
    EXPECT_EQ(proposed, shortDate(later));
    EXPECT_EQ(caption, QStringLiteral("Uus akt: Arvelt maha"));
    // The frame is ticked and the battery is not: the proposed date, 40 days ahead, falls after
    // the battery was written off in 2025.
    EXPECT_EQ(checks, (QList<bool>{true, false}));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // Today is 40 days before the module start, so the refusal is about the date, although the
    // battery is ticked as well.
    EXPECT_EQ(
        dialogs.Messages().back(),
        QStringLiteral("VIGA: akti kuupäeva ei saa panna varasemaks mooduli kasutuselevõtu kuupäevast!"));

    // With the start in the past, today passes the first rule and the component rule is reached.
    // The window is already open, so this also shows that the new start is picked up for the next
    // dialog.
    setModuleStart(QDate(2024, 1, 1));
    // Without the reset the driver would cancel at once, no date would be confirmed, and the last
    // message would still be the one from the first run.
    steps = 0;
    EXPECT_EQ(w.UusAkt(int(PvAktiLiik::ArveltMaha), &k), nullptr);
    EXPECT_EQ(proposed, shortDate(QDate::currentDate()));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(
        dialogs.Messages().back(),
        QStringLiteral("VIGA: Osad valitud komponendid ei ole sellel kuupäeval arvel:\r\n* Tõstuki aku"));
    // Neither refused run may leave an act window behind.
    EXPECT_EQ(w.findChildren<TfmPvAktBaas*>().size(), 0);
}

// A revaluation dated 15.06.2021 computes its component up to the day
// before, then opens with the component as its row.
TEST_F(MainPVAktidTest, ARevaluationComputesDepreciationToTheDayBefore) {
    // Sets DEMO's lock to the end of 2020, so both the acquisition of 1 January 2021 and the
    // months computed up to June lie after it.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2020-12-31' WHERE FIR_KOOD = "
                                            "'DEMO'")});
    setModuleStart(QDate(2021, 1, 1));
    TfmMainPV& w = main();
    const auto [pvId, kompId] = lathe();
    // lathe() works on an act, not on a card, so the new asset is opened separately here to be
    // handed to UusAkt.
    card = std::make_unique<TdmPohiVaraKaart>(*modules->dmPohiVarad);
    card->Open(pvId);

    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* dlg = qobject_cast<TdlgPvUusAkt*>(modal);
        if (!dlg) {
            modal->close();
            return;
        }
        typeDate(*dlg, shortDate(QDate(2021, 6, 15)));
        auto* amort = child<QCheckBox>(*dlg, QStringLiteral("cbArvutaAmort"));
        // The offer to compute depreciation is there for a revaluation but not ticked: the user
        // has to ask for it. The date is typed first, so this is the state for 15 June 2021.
        EXPECT_TRUE(amort->isVisibleTo(dlg));
        EXPECT_FALSE(amort->isChecked());
        amort->setChecked(true);
        ok(*dlg);
    });
    // Dialog, computation and the opening of the window all happen inside this call; the driver
    // above answers the dialog meanwhile.
    TfmPvAktBaas* akt = w.UusAkt(int(PvAktiLiik::Umberhindlus), card.get());
    // The collected messages are printed on failure, because a null result alone does not tell
    // which check refused the act.
    ASSERT_NE(akt, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_NE(qobject_cast<TfmPvAktYmberHindlus*>(akt), nullptr);
    EXPECT_EQ(akt->akt().head().dokKuup, QDate(2021, 6, 15));
    EXPECT_EQ(akt->akt().head().tehLiikKood, QStringLiteral("PVYH"));
    // One row, since the lathe has one component and it stays chosen in the dialog. The size is
    // asserted because front() on an empty container is undefined.
    ASSERT_EQ(akt->akt().rows().size(), 1u);
    EXPECT_EQ(akt->akt().rows().front().pvKompId, kompId);
    // The component is computed up to 14 June, the day before the act's 15 June, so the
    // revaluation starts from values that are complete to that point.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma,
                                      QStringLiteral("SELECT ARVUTATUD_KUNI FROM POHIVARA_KOMPONENT WHERE "
                                                     "PV_KOMP_ID = :K"),
                                      {{QStringLiteral("K"), kompId}})
                  .toDate(),
              QDate(2021, 6, 14));
    // The computation leaves an act of its own on the asset, of kind 4 and dated 14 June. MAX over
    // no rows is null and turns into an invalid QDate, so a missing act fails the comparison too.
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma,
                                QStringLiteral("SELECT MAX(DOK_KUUP) FROM PV_AKT_HEAD WHERE PV_ID = :P AND "
                                               "PV_AKTI_LIIK = 4 AND DELETED IS NULL"),
                                {{QStringLiteral("P"), pvId}})
            .toDate(),
        QDate(2021, 6, 14));
}

// The computation's warnings are asked about first: No makes no act.
TEST_F(MainPVAktidTest, TheComputationsWarningsMustBeConfirmed) {
    // The fixed-asset module's books are locked over the months to compute.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2020-12-31' WHERE FIR_KOOD = "
                                "'DEMO'"),
                 QStringLiteral("UPDATE OR INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                "VALUES ('DEMO', 3, '2021-12-31') MATCHING (FIR_KOOD, MOODULI_ID)")});
    // The rows above let the company's books open in 2021 but hold module 3 locked to the end of
    // that year. The computation up to 14 June 2021 falls inside that lock, which is where the
    // warning comes from.
    setModuleStart(QDate(2021, 1, 1));
    TfmMainPV& w = main();
    const int pvId = lathe().first;
    card = std::make_unique<TdmPohiVaraKaart>(*modules->dmPohiVarad);
    card->Open(pvId);
    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* dlg = qobject_cast<TdlgPvUusAkt*>(modal);
        if (!dlg) {
            modal->close();
            return;
        }
        typeDate(*dlg, shortDate(QDate(2021, 6, 15)));
        // The tick is what brings the computation, and with it the warnings, into play; the input
        // is otherwise that of the revaluation test above.
        child<QCheckBox>(*dlg, QStringLiteral("cbArvutaAmort"))->setChecked(true);
        ok(*dlg);
    });
    // The answer is set up beforehand because the question is asked within UusAkt, before control
    // comes back to the test.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kas ikka soovite jätkata?"));
    EXPECT_EQ(w.UusAkt(int(PvAktiLiik::Umberhindlus), card.get()), nullptr);
    // Exactly one question: the warnings come gathered under one heading, and after No nothing
    // further is asked.
    ASSERT_EQ(dialogs.Questions().size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Questions().front().startsWith(QStringLiteral("Hoiatused ja vead:")));
    EXPECT_EQ(w.findChildren<TfmPvAktBaas*>().size(), 0);
}

// An open act is brought forward instead of a second window; a reader may
// open acts but neither start one nor reach the asset card from it.
TEST_F(MainPVAktidTest, AnOpenActIsBroughtForwardAndAReaderOnlyReads) {
    TfmMainPV& w = main();
    // The third argument names the row to stand on. Row 4533 is the act's first, hence index 0
    // below.
    w.OpenAkt(4532, int(PvAktiLiik::Umberhindlus), 4533);
    TfmPvAktBaas* first = w.FindAktWindow(4532);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentRow(), 0);
    w.OpenAkt(4532, int(PvAktiLiik::Umberhindlus));
    // Comparing the whole list with the one pointer proves two things: there is no second window,
    // and the one that remains is the window opened first.
    EXPECT_EQ(w.findChildren<TfmPvAktBaas*>(), QList<TfmPvAktBaas*>{first});
    QTest::mouseClick(child<QPushButton>(*first, QStringLiteral("btAvaPvKaart")), Qt::LeftButton);
    ASSERT_NE(w.FindPohiVaraKaart(4530), nullptr) << "the act's asset card opens";
    // Deleted so that the lookup after the next click can find only a card opened by that click.
    // Left in place, it would make the reader's check fail for the wrong reason.
    delete w.FindPohiVaraKaart(4530);
    // No window for a kind without one, nor for no act.
    w.OpenAkt(4531, 9);
    w.OpenAkt(0, 3);
    EXPECT_EQ(w.FindAktWindow(4531), nullptr);

    // The flag is switched while the act window is open, so the same button that worked a moment
    // ago must now do nothing: the right is looked at when the button is used.
    w.Lugeja = 1;
    QTest::mouseClick(child<QPushButton>(*first, QStringLiteral("btAvaPvKaart")), Qt::LeftButton);
    EXPECT_EQ(w.FindPohiVaraKaart(4530), nullptr);
    // A new acquisition starts without an asset card, so the null pointer is not what stops it;
    // the message below names the reader's missing right.
    EXPECT_EQ(w.UusAkt(int(PvAktiLiik::Arvele), nullptr), nullptr);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Lugejal ei ole õigust akte koostada"));
    // Reading stays allowed: the reader still gets the write-off's own window class for act 4531.
    w.OpenAkt(4531, int(PvAktiLiik::ArveltMaha));
    EXPECT_NE(qobject_cast<TfmPvAktMahaKandm*>(w.FindAktWindow(4531)), nullptr);
}

// The act list's row opens its act and a save refreshes the row.
TEST_F(MainPVAktidTest, AListRowOpensItsActAndASaveRefreshesTheRow) {
    TfmMainPV& w = main();
    QAction* list = w.findMenuAction(QStringLiteral("Otsi / ava akt"));
    ASSERT_NE(list, nullptr);
    list->trigger();
    auto* acts = w.findChild<TfmPvAktidList*>();
    ASSERT_NE(acts, nullptr);
    // The filter is applied before any row is looked for, as the locate below needs the search's
    // result in the dataset.
    ASSERT_TRUE(acts->ApplyFilter());
    // The dataset behind the list. Reading it shows what the list holds, without going through the
    // grid's cells.
    zq::db::QueryDataSet& ds = modules->dmPohiVarad->quOtsiPvAkt();
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_AKT_HEAD_ID"), 4531));
    // Acts on the dataset's current row, which is why the locate above has to succeed first.
    acts->OpenDocument(false);
    TfmPvAktBaas* akt = w.FindAktWindow(4531);
    ASSERT_NE(akt, nullptr);
    EXPECT_NE(qobject_cast<TfmPvAktMahaKandm*>(akt), nullptr);
    EXPECT_TRUE(akt->windowTitle().startsWith(QStringLiteral("Põhivara arvelt mahavõtmise akt 31.10.2025")));

    // Saving the act refreshes its row in the open list.
    akt->btMuudaClick();
    // The description is set in the act's data between the two button handlers: the first opens
    // the act for changing, the second saves it.
    akt->akt().head().selgitus = QStringLiteral("Aku vahetus");
    akt->btOkClick();
    ASSERT_EQ(akt->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    // The row is looked up again, since a refresh may have moved the dataset's position.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_AKT_HEAD_ID"), 4531));
    EXPECT_EQ(ds.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Aku vahetus"));

    // The dataset's row opens its act at the row when the dataset has one.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_AKT_HEAD_ID"), 4532));
    w.OpenAktFromDataSet(ds);
    EXPECT_NE(qobject_cast<TfmPvAktYmberHindlus*>(w.FindAktWindow(4532)), nullptr);

    // While an import runs the notices are ignored.
    w.ImportKaib = true;
    // From here the database says "Importimisel" while the list still holds "Aku vahetus", so the
    // two texts tell whether a notice caused a reload.
    exec4531(QStringLiteral("Importimisel"));
    w.AktChanged(4531, 3, false, 4530);
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_AKT_HEAD_ID"), 4531));
    EXPECT_EQ(ds.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Aku vahetus"));
    w.ImportKaib = false;
    // The same notice as before, now with the flag down, so the flag alone accounts for the
    // different result. The value is read without a new locate, which also checks that the refresh
    // stays on act 4531.
    w.AktChanged(4531, 3, false, 4530);
    EXPECT_EQ(ds.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Importimisel"));
}

// "Uue põhivara arvelevõtt" asks for the acquisition's transaction type:
// none picked makes no act, a picked one a new act without an asset.
TEST_F(MainPVAktidTest, TheMenusNewAcquisitionTakesThePickedTransactionType) {
    TfmMainPV& w = main();
    // As the program's start-up installs them.
    zq::registers::installClassifierPickers(*modules->dmOtsija, modules->windows);
    QAction* uus = w.findMenuAction(QStringLiteral("Uue põhivara arvelevõtt"));
    ASSERT_NE(uus, nullptr);
    // One driver serves both runs: with pick false it cancels the list, with pick true it takes
    // PVSOET.
    bool pick = false;
    QString caption;
    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* list = qobject_cast<zq::ui::TfmListBaas*>(modal);
        if (!list) {
            modal->close();
            return;
        }
        caption = list->windowTitle();
        // If the code is not found the list is cancelled as well, so the test then fails on the
        // number of windows instead of hanging.
        if (pick && list->GetDataSet()->locate(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("PVSOET"))) {
            list->SetNavigated(true);
            list->AcceptChoice();
        } else {
            list->reject();
        }
    });
    uus->trigger();
    // The caption is set only by the driver, so this also proves that the list really appeared on
    // the cancelled run.
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Tehinguliigid"))) << caption.toStdString();
    EXPECT_EQ(w.findChildren<TfmPvAktSoetus*>().size(), 0);
    pick = true;
    uus->trigger();
    const QList<TfmPvAktSoetus*> windows = w.findChildren<TfmPvAktSoetus*>();
    ASSERT_EQ(windows.size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    TfmPvAktSoetus& akt = *windows.front();
    EXPECT_EQ(akt.State(), zq::ui::TLDokState::New);
    EXPECT_EQ(akt.akt().head().tehLiikKood, QStringLiteral("PVSOET"));
    EXPECT_EQ(akt.akt().head().pvId, 0);
    // The test sets neither this nor the component code below; they are what a new acquisition
    // begins with.
    EXPECT_TRUE(akt.akt().head().koguPohivara);
    EXPECT_EQ(akt.akt().head().pvkKood, QStringLiteral("MASIN"));
    EXPECT_EQ(child<QLineEdit>(akt, QStringLiteral("edTEH_LIIK_NIMI"))->text(),
              QStringLiteral("Põhivara soetus"));
}

// An acquisition from the menu to its posted act: the transaction type
// picked, the asset named and grouped, a row added with Insert, the save
// warns of the component without a sub-account and, the type posting at
// once, posts the act. The demo's depreciation description stands in for
// one of acquisitions: it books a row's AMORT, here the depreciation done
// before the acquisition.
TEST_F(MainPVAktidTest, AnAcquisitionFromTheMenuIsSavedAndPosted) {
    // The lock ends on 31 December 2023, so the act dated 5 January 2026 below lies outside it.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2023-12-31' WHERE FIR_KOOD = 'DEMO'")});
    // Set before the menu is used, so the type picked there already carries its posting
    // description and the mark to post at once.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 2071, KONT_OMA = 2, KONTEERI_KOHE = 1 WHERE "
                                "TEH_LIIK_KOOD = 'PVSOET'")});
    TfmMainPV& w = main();
    zq::registers::installClassifierPickers(*modules->dmOtsija, modules->windows);
    QAction* uus = w.findMenuAction(QStringLiteral("Uue põhivara arvelevõtt"));
    ASSERT_NE(uus, nullptr);
    zq::test::ModalDriver driver(zq::test::pickTransactionType(QStringLiteral("PVSOET")));
    uus->trigger();
    const QList<TfmPvAktSoetus*> windows = w.findChildren<TfmPvAktSoetus*>();
    ASSERT_EQ(windows.size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    TfmPvAktSoetus& akt = *windows.front();
    // Types as a user would: the old text is selected so the typing replaces it, and Return ends
    // the entry in the field.
    auto type = [&](const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(akt, QString::fromLatin1(name));
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type("edDOK_KUUP", QStringLiteral("05.01.2026"));
    type("edPV_NIMI", QStringLiteral("Monitor"));
    type("edPV_GR_KOOD", QStringLiteral("ARVUTID"));
    // The row must exist before the edRida_ fields are typed into, since those edit a row of this
    // grid.
    QTest::keyClick(child<QTableWidget>(akt, QStringLiteral("dgPohiVaraKomp")), Qt::Key_Insert);
    ASSERT_EQ(akt.akt().rows().size(), 1u);
    // Only cost and depreciation are entered; the remaining value is left to the act, 500 - 50 =
    // 450, and is checked in the saved row.
    type("edRida_SOETUSMAKSUMUS", QStringLiteral("500"));
    type("edRida_AMORT", QStringLiteral("50"));
    // Prepared before the click, as saving asks about the component without a sub-account and goes
    // on only with Yes.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("on allkontoga sidumata"));
    child<QPushButton>(akt, QStringLiteral("btOk"))->click();
    // The new act's id is not known in advance, so it is found by the asset's name. If nothing was
    // saved MAX gives null, toInt() makes it 0 and the assertion below stops the test.
    const int aktId =
        zq::test::selectAsOwner(
            sysFirma, QStringLiteral("SELECT MAX(H.PV_AKT_HEAD_ID) FROM PV_AKT_HEAD H JOIN POHIVARA P ON "
                                     "P.PV_ID = H.PV_ID WHERE P.PV_NIMI = 'Monitor'"))
            .toInt();
    ASSERT_GT(aktId, 0) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(
        zq::test::selectAsOwner(
            sysFirma, QStringLiteral("SELECT R.SOETUSMAKSUMUS || '/' || R.AMORT || '/' || R.JAAKVAARTUS FROM "
                                     "PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = %1")
                          .arg(aktId))
            .toString(),
        QStringLiteral("500.0000/50.0000/450.0000"));
    // LIST joins the entry's lines with semicolons, so two lines split into two parts. An act that
    // was not posted gives an empty text, which still splits into one part, so 1 means no entry
    // and not one line.
    EXPECT_EQ(
        zq::test::selectAsOwner(
            sysFirma, QStringLiteral("SELECT LIST(KR.KONTO_NR || ' ' || COALESCE(KR.D_SUM, 0) || ' ' || "
                                     "COALESCE(KR.K_SUM, 0), ';') FROM PV_AKT_HEAD H JOIN KANDE_READ KR ON "
                                     "KR.HEAD_ID = H.KANDE_HEAD_ID WHERE H.PV_AKT_HEAD_ID = %1")
                          .arg(aktId))
            .toString()
            .split(u';')
            .size(),
        2)
        << "the act is posted";
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Kestra's lookup broker answers the storage place with the stock
// locations' list.
TEST_F(MainPVAktidTest, TheStoragePlaceIsPickedFromTheStockLocations) {
    TfmMainPV& w = main();
    // As the program's start-up makes the shared modules and the pickers.
    modules->makeSharedData(w.services());
    // Done after the shared modules are made, the same order the program follows at start-up.
    modules->installPickers();
    ASSERT_TRUE(modules->dmOtsija->hasPicker(QStringLiteral("PickLaoKoht")));
    QString shown;
    // Records the class of whatever dialog appears and closes it without a choice. The name is
    // compared as text with its namespace, as Qt's meta-object reports it.
    zq::test::ModalDriver driver([&](QWidget* modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    zq::ui::LookupRequest request;
    request.kind = 119;
    request.forceList = true;
    // Empty because the list was closed with nothing picked; which list it was is checked on the
    // next line.
    EXPECT_TRUE(modules->dmOtsija->LookupByKind(request).isEmpty());
    EXPECT_EQ(shown, QStringLiteral("zq::registers::TfmLaoKohad"));
}

} // namespace
