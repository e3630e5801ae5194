// The calculation card's document window over the demo company: the card a
// run computed shown with its rows, a confirmed card (state 15) that can only
// be unconfirmed, the period pick that resets the card's own dates, dropped
// files of which the refused kinds are skipped, and the card written to PDF
// through its transaction type's print form.
#include "core/db/ui/edit_helpers.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"
#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/preview_pages.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TfmPalgaArvestKaart;
using zq::payroll::TKaardiPeriood;
using zq::payroll::TPalgaArvestKaardiSeosed;

namespace {

// Fixture for the card window. A test usually gets a card id from detsembriKaart(), installs
// pickers with valib(), opens the window with aken() and then works through its widgets by object
// name. The window's calls to the main window end in seosed, which records them in the fixture's
// lists or answers from its fields.
class CardWindowTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // The runtime folder is process-wide state: it points to a temporary folder during the
        // test and is put back in TearDown().
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void TearDown() override {
        // The window refers to the module, the document settings and the broker, and the broker
        // refers to the module, so they go in this order before the base class destroys the
        // module.
        fm.reset();
        otsija.reset();
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        TooPalkFirmaTest::TearDown();
    }
    TfmPalgaArvestKaart& aken(int id) {
        // Keeps a module that is already open, because a broker made by valib() refers to that
        // very object.
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        // The broker reaches the window through the services, so pickers have to be installed
        // before this call.
        if (otsija)
            set.services.dmOtsija = otsija.get();
        fm = std::make_unique<TfmPalgaArvestKaart>(set.services, *palk, *palgaDokSeaded, &seosed, false, 0,
                                                   id);
        fm->show();
        // Waits until the window is really on screen; clicks and focus changes before that would
        // be unreliable.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
        return *fm;
    }
    // Mari Maasikas's December card computed by the run; its id.
    int detsembriKaart() {
        // Makes a new module even when one is open. Call it before valib() or aken(), whose broker
        // and window would otherwise refer to the module it replaces.
        openPalk();
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        // Limits the run to the single person whose id follows.
        p.IsikuValik = 1;
        p.IsikId = 1;
        int avatud = 0;
        // The run hands the finished card to the lent window side, which is how its id gets out.
        // The loan is declared after the variable it writes to and ends with this method.
        const TTestKaardiAknad kaardiAknad(*palk, [&avatud](int id) { avatud = id; });
        // The answer is set before the run starts: No to breaking off lets the calculation go on
        // to its end.
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        EXPECT_TRUE(palk->ArvutaPerioodiKaardid(p));
        EXPECT_GT(avatud, 0);
        return avatud;
    }
    template <class T> T* w(const char* name) { return child<T>(*fm, QString::fromLatin1(name)); }
    // Gives the enabled state as seven digits: OK, Cancel, edit and confirm buttons, then the menu
    // items for adding a row, confirming and making a payment order. A saved card shows 0011010, a
    // card in edit 1100100 and a confirmed one 0010011.
    QString nupud() {
        QString s;
        for (const char* b : {"btOk", "btCancel", "btMuuda", "btKinnita"})
            s += w<QPushButton>(b)->isEnabled() ? u'1' : u'0';
        for (const char* a : {"mnuLisaRida", "mnuKinnita", "mnuKoostaPalgaOrder"})
            s += w<QAction>(a)->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Reads the stored row, not the window. The column is put into the SQL text as it stands, so
    // an expression over several columns works too.
    QString kaardiVali(int id, const char* col) {
        return value(QStringLiteral("SELECT %1 FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H")
                         .arg(QLatin1String(col)),
                     {{QStringLiteral("H"), id}})
            .toString();
    }

    // The payroll broker with the pickers a test installs, each recording
    // the kind it was asked for and the context it was given.
    zq::payroll::TdmOtsijaPalk& broker() {
        if (!palk)
            openPalk();
        if (!otsija)
            otsija = std::make_unique<zq::payroll::TdmOtsijaPalk>(zq(), *palk);
        return *otsija;
    }
    // Installs a picker that always picks the same value. The lambda keeps the operation's
    // pointer, not a copy of the text, so pass a string literal.
    void valib(const char* operation, const QString& valitud, const QString& nimi = {}) {
        broker().setPicker(QString::fromLatin1(operation),
                           [this, valitud, nimi, operation](zq::ui::LookupRequest& r, const QString&) {
                               // Recorded as operation, search text and context in brackets; a
                               // missing context gives empty brackets.
                               kysitud << QStringLiteral("%1 %2 [%3]")
                                              .arg(QString::fromLatin1(operation), r.searchText,
                                                   r.contextText.value_or(QString()));
                               r.name = nimi;
                               r.result = valitud;
                               return valitud;
                           });
    }

    TempFolder runtime;
    WindowServicesSet set;
    std::unique_ptr<zq::payroll::TdmOtsijaPalk> otsija;
    std::unique_ptr<TfmPalgaArvestKaart> fm;
    // The look-ups that were asked for, in order; a test clears it to show that a step asked for
    // none.
    QStringList kysitud;
    // Cards the window asked the main window to open.
    QList<int> avatudKaardid;
    // The date the calendar picks (none: cancelled).
    QString kalendrist;
    // Cards the window reported as changed.
    QList<int> uuendatud;
    QStringList tuletatud;
    // The answer the next period pick will get; set it before clicking the button.
    TKaardiPeriood valitav;
    // The main window's side of the card window: it records what it was asked.
    struct Seosed : TPalgaArvestKaardiSeosed {
        explicit Seosed(CardWindowTest& test)
            : t(test) {}
        void uuendaKaart(int kaart) override { t.uuendatud << kaart; }
        // The card's id is ignored; whatever the test put into valitav is the choice.
        TKaardiPeriood valiKaardiPeriood(int) override { return t.valitav; }
        void tuletaPalgaOrderid(int iKId, const QString& nimi) override {
            t.tuletatud << QStringLiteral("%1 %2").arg(iKId).arg(nimi);
        }
        void avaKaart(int kaart) override { t.avatudKaardid << kaart; }
        // False means cancelled and leaves the edit untouched; otherwise the date is written into
        // the edit as text.
        bool valiKuupaev(QLineEdit& edit) override {
            if (t.kalendrist.isEmpty())
                return false;
            edit.setText(t.kalendrist);
            return true;
        }
        void avaIsikuKaardiVersioon(int, int) override {}
        void avaSeotudPalgaOrder(int) override {}
        CardWindowTest& t;
    } seosed{*this};

private:
    QByteArray m_savedRuntime;
};

TEST_F(CardWindowTest, ShowsTheCardThatTheRunComputed) {
    const int avatud = detsembriKaart();
    ASSERT_GT(avatud, 0);
    aken(avatud);
    EXPECT_EQ(w<QLineEdit>("edIsik")->text(), QStringLiteral("Mari Maasikas"));
    // The payment date the run set: the tenth of the month after the period.
    EXPECT_EQ(w<QLineEdit>("edMakstaKuup")->text(), QStringLiteral("10.01.2027"));
    // The card's own dates stay empty while it simply follows its period.
    EXPECT_TRUE(w<QLineEdit>("edPerAlgusEri")->text().isEmpty());
    EXPECT_TRUE(w<QLabel>("lblSeisund")->text().startsWith(QStringLiteral("Seisund: Salvestatud")));
    EXPECT_TRUE(fm->windowTitle().startsWith(QStringLiteral("Palga arvestuskaart nr. ")));
    EXPECT_TRUE(fm->windowTitle().endsWith(QStringLiteral(" - Mari Maasikas - 01.12.2026-31.12.2026")));
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 4);
    EXPECT_EQ(read->item(0, 0)->text(), QStringLiteral("PALK"));
    EXPECT_EQ(read->item(0, 3)->text(), QStringLiteral("1 850,00"));
    EXPECT_EQ(read->item(1, 3)->text(), QStringLiteral("-238,35"));
    EXPECT_EQ(read->editTriggers(), QAbstractItemView::NoEditTriggers) << "a saved card is read-only";
    // Edit and confirm are offered, but no payment order yet: that needs a confirmed card.
    EXPECT_EQ(nupud(), QStringLiteral("0011010"));

    // The totals page lists the card's totals.
    w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_GT(w<QTableWidget>("KoondDBGrid")->rowCount(), 0);
    // The window recognises its own card by id and no other.
    EXPECT_TRUE(fm->IsKaart(avatud));
    EXPECT_FALSE(fm->IsKaart(avatud + 1000));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The run's card confirmed by the button shows state 15: the button is off,
// the menu item takes the confirmation back, editing is refused.
TEST_F(CardWindowTest, AConfirmedCardOnlyUnconfirmsThroughTheMenu) {
    const int id = detsembriKaart();
    ASSERT_GT(id, 0);
    aken(id);
    w<QPushButton>("btKinnita")->click();
    // State 15 is what the window shows for a confirmed card; the STATE column in the table
    // remains 0, as checked further down. The confirmation itself is stored in KINNITATUD.
    ASSERT_EQ(int(fm->State()), 15) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(w<QLabel>("lblSeisund")->text().startsWith(QStringLiteral("Seisund: KINNITATUD")));
    EXPECT_FALSE(kaardiVali(id, "KINNITATUD").isEmpty());
    // Confirming also fills the reference to the entry, KANDE_HEAD_ID.
    EXPECT_FALSE(kaardiVali(id, "KANDE_HEAD_ID").isEmpty());
    // The edit button stays enabled on a confirmed card, and it is the click that gets refused.
    // The confirm button is off, while the menu item stays on to take the confirmation back.
    EXPECT_EQ(nupud(), QStringLiteral("0010011"));
    EXPECT_EQ(w<QAction>("mnuKinnita")->text(), QStringLiteral("Kinnitus maha"));
    // The main window is told of the change exactly once.
    EXPECT_EQ(uuendatud, QList<int>{id});
    // The payment order is made on the main window's side; the card window passes on just the
    // person's card id and name.
    w<QAction>("mnuKoostaPalgaOrder")->trigger();
    EXPECT_EQ(tuletatud, QStringList{QStringLiteral("1 Mari Maasikas")});

    w<QPushButton>("btMuuda")->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Dokument on kinnitatud, ei saa muuta!"));
    EXPECT_EQ(int(fm->State()), 15);
    EXPECT_EQ(kaardiVali(id, "STATE"), QStringLiteral("0"));

    // The same menu item works both ways: with the card confirmed it removes the confirmation, and
    // its text then changes back.
    w<QAction>("mnuKinnita")->trigger();
    EXPECT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(kaardiVali(id, "KINNITATUD").isEmpty());
    EXPECT_EQ(nupud(), QStringLiteral("0011010"));
    EXPECT_EQ(w<QAction>("mnuKinnita")->text(), QStringLiteral("Kinnita"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Card 1 of the demo lies in the confirmed November: its confirmation stays.
TEST_F(CardWindowTest, AConfirmedCardOfAConfirmedPeriodKeepsItsConfirmation) {
    // No run is needed here, as the card is in the demo data; aken() opens the module itself.
    aken(1);
    ASSERT_EQ(int(fm->State()), 15);
    w<QAction>("mnuKinnita")->trigger();
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Viga: Kaardi perioodiga kattuv(ad) palgaperiood(id) on kinnitatud!"));
    EXPECT_EQ(int(fm->State()), 15);
    EXPECT_FALSE(kaardiVali(1, "KINNITATUD").isEmpty());
}

TEST_F(CardWindowTest, ThePeriodPickResetsTheCardsOwnDatesAndRefusesAClosedPeriod) {
    // One case of the period pick. A null teade means the pick is accepted, and then the card's
    // own dates are expected to be emptied; with a message the typed dates must remain.
    struct Juht {
        const char* name;
        bool kinnitatud;
        const char* teade;
        const char* algusEri;
        const char* loppEri;
    };
    const Juht juhud[] = {
        {"the card's own period again", false, nullptr, "", ""},
        {"a closed period", true, "Palgaperiood Detsember 2026 on lõpetatud!", "03.12.2026", "20.12.2026"},
    };
    // Both passes compute the card again and open a fresh window, so the second does not start
    // from the first one's edit.
    for (const Juht& juht : juhud) {
        SCOPED_TRACE(juht.name);
        const int kaart = detsembriKaart();
        ASSERT_GT(kaart, 0);
        aken(kaart);
        ASSERT_EQ(int(fm->State()), 0);
        w<QPushButton>("btMuuda")->click();
        ASSERT_EQ(int(fm->State()), 3);
        // Editing works on a new version with its own id. Until it is saved the window answers to
        // both ids, so a search for the opened version still finds this window.
        const int id = fm->PalgaAkHeadId();
        EXPECT_NE(id, kaart) << "editing makes a new version";
        EXPECT_TRUE(fm->IsKaart(id));
        EXPECT_TRUE(fm->IsKaart(kaart)) << "the version it opened";
        // Own dates inside the period, typed first so that the pick has something to reset or to
        // keep.
        w<QLineEdit>("edPerAlgusEri")->setText(QStringLiteral("03.12.2026"));
        w<QLineEdit>("edPerLoppEri")->setText(QStringLiteral("20.12.2026"));
        // Period 2 is the period the card already has; the last member says whether it is closed
        // and is the one thing that differs between the cases.
        valitav = {2, QStringLiteral("Detsember 2026"), QDate(2026, 12, 1), QDate(2026, 12, 31),
                   juht.kinnitatud};
        w<QPushButton>("btValiPalgaPer")->click();
        if (juht.teade) {
            EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(juht.teade));
        }
        EXPECT_EQ(w<QLineEdit>("edPerAlgusEri")->text(), QString::fromLatin1(juht.algusEri));
        EXPECT_EQ(w<QLineEdit>("edPerLoppEri")->text(), QString::fromLatin1(juht.loppEri));
        w<QPushButton>("btOk")->click();
        ASSERT_EQ(int(fm->State()), 0);
        // After saving, the stored start date must be empty just in the accepted case, which has
        // no message.
        EXPECT_EQ(kaardiVali(fm->PalgaAkHeadId(), "P_PER_ALGUS_ERI").isEmpty(), juht.teade == nullptr);
        EXPECT_EQ(kaardiVali(fm->PalgaAkHeadId(), "P_PER_ID"), QStringLiteral("2"));
        // The window goes before the module it refers to, and both go before the next pass makes
        // its own.
        fm.reset();
        palk.reset();
    }
}

// In edit the rows take typed values through the card's row rules; the
// computed columns refuse, and a deleted row goes after the question.
TEST_F(CardWindowTest, AnEditedCardTakesTypedRowsAndHeadValues) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    aken(kaart);
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    EXPECT_EQ(nupud(), QStringLiteral("1100100"));
    auto* read = w<QTableWidget>("ReadDBGrid");
    // The count before adding; it is also the index of the new last row.
    const int enne = read->rowCount();
    w<QAction>("mnuLisaRida")->trigger();
    ASSERT_EQ(read->rowCount(), enne + 1);
    // Typed in small letters, the pay type is turned into its stored form PALK. The assertion
    // stops the test here if the row rule refuses it, as the later cells depend on it.
    read->item(enne, 0)->setText(QStringLiteral("palk"));
    ASSERT_EQ(read->item(enne, 0)->text(), QStringLiteral("PALK"))
        << dialogs.Messages().join(u'|').toStdString();
    read->item(enne, 1)->setText(QStringLiteral("Preemia"));
    // Typed with its thousands grouped as the grid shows amounts; the
    // shown "1 850,00" of the other rows reads back as typed too.
    read->item(enne, 3)->setText(QStringLiteral("1 120,5"));
    EXPECT_EQ(read->item(enne, 0)->text(), QStringLiteral("PALK"));
    EXPECT_EQ(read->item(enne, 3)->text(), QStringLiteral("1 120,50"));
    w<QCheckBox>("cbKordub")->setChecked(false);
    w<QLineEdit>("edMakstaKuup")->setText(QStringLiteral("08.01.2027"));
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    const int id = fm->PalgaAkHeadId();
    // Looked up under the id of the saved version. The cast gives two decimals, so 1120,5 as typed
    // must read 1120.50.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SUMMA AS NUMERIC(18,2)) || ' ' || TRIM(SELGITUS) FROM "
                                   "PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND SELGITUS = 'Preemia'"),
                    {{QStringLiteral("H"), id}})
                  .toString(),
              QStringLiteral("1120.50 Preemia"));
    EXPECT_EQ(kaardiVali(id, "KORDUB_PERIOODIS"), QStringLiteral("0"));
    // Typed as day, month, year and stored as a date, which reads back in ISO form.
    EXPECT_EQ(kaardiVali(id, "MAKSTA_KUUP"), QStringLiteral("2027-01-08"));

    // The row goes only after OK.
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    // The row to delete is the current one, here the last, which is the added row.
    read->setCurrentCell(read->rowCount() - 1, 1);
    // The same question is answered twice: Cancel must leave the row in the grid, and Ok takes it
    // out.
    dialogs.Answer(zq::util::DialogAnswer::Cancel, QStringLiteral("Kustutame dokumendi rea?"));
    w<QAction>("mnuKustutaRida")->trigger();
    EXPECT_EQ(read->rowCount(), enne + 1);
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Kustutame dokumendi rea?"));
    w<QAction>("mnuKustutaRida")->trigger();
    EXPECT_EQ(read->rowCount(), enne);
    w<QPushButton>("btOk")->click();
    // The id is asked of the window again, because this edit has made one more version; the row
    // must be missing from that one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND "
                                   "SELGITUS = 'Preemia'"),
                    {{QStringLiteral("H"), fm->PalgaAkHeadId()}})
                  .toInt(),
              0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(CardWindowTest, DroppedFilesBecomeAttachmentsExceptTheRefusedKinds) {
    QTemporaryDir dir;
    QStringList failid;
    // Two kinds that are accepted and two that are refused: an executable and a name without an
    // extension.
    for (const char* nimi : {"tooleping.pdf", "skript.exe", "avaldus.txt", "ilma_laiendita"}) {
        // The file is closed when the object ends with the loop pass, so its contents are on disk
        // before the drop.
        QFile f(dir.filePath(QString::fromLatin1(nimi)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        failid << f.fileName();
    }
    aken(1);
    // Counted before the drop, so the names listed afterwards can come from nowhere else.
    const QString enne =
        value(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = 1"))
            .toString();
    // Calls the drop handler directly with the paths, without a drag by the mouse.
    fm->tdtDropManusDropFiles(failid);
    // The window turns to the attachments page by itself.
    EXPECT_EQ(w<QTabWidget>("PageControl1")->currentIndex(), 2);
    // The names are sorted inside the subquery so that the joined list has a fixed order.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(D.DOCUMENT_NAME, ',') FROM (SELECT D.DOCUMENT_NAME FROM "
                                   "ATTD_PALGA_AK_HEAD L JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                                   "L.ATTD_DOKUMENT_ID WHERE L.PALGA_AK_HEAD_ID = 1 ORDER BY 1) D"))
                  .toString(),
              QStringLiteral("avaldus.txt,tooleping.pdf"));
    EXPECT_EQ(enne, QStringLiteral("0"));
    EXPECT_EQ(w<QTableWidget>("ManusedGrid")->rowCount(), 2);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // One message names both skipped files; the refusal of one does not stop the others.
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("skript.exe")));
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ilma_laiendita")));

    // "Kustuta" removes the card's link of the current row.
    w<QTableWidget>("ManusedGrid")->setCurrentCell(0, 1);
    w<QPushButton>("btKustutaAttdDok")->click();
    EXPECT_EQ(w<QTableWidget>("ManusedGrid")->rowCount(), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = 1")).toInt(),
        1);
}

TEST_F(CardWindowTest, TheCardIsWrittenToPdfThroughItsPrintFormAndNamedByTheFileRule) {
    aken(1);
    // The name is built from the card: the company, the person with the space turned into an
    // underscore, the period as year and month (202611) and the card number.
    EXPECT_EQ(fm->GetDefaultFileName(QStringLiteral(".pdf")),
              QStringLiteral("Tasuarvestuskaart-Demo-Mari_Maasikas-202611-nr-1.pdf"));
    // The address belongs to the person's record, found through the card id. It is set after the
    // window has opened, so the window must read it when asked.
    exec({QStringLiteral("UPDATE ISIK SET E_POST = 'mari.kodu@demo.ee' WHERE ISIK_ID = (SELECT ISIK_ID FROM "
                         "ISIKUTE_POHI WHERE I_K_ID = 1)")});
    EXPECT_EQ(fm->GetEmailAadress(0), QStringLiteral("mari.kodu@demo.ee"));
    QStringList ts;
    fm->FillTSParams(ts);
    // Parameters are handed over as name=value lines.
    EXPECT_TRUE(ts.contains(QStringLiteral("PALGA_AK_NR=1")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaart.pdf"));
    ASSERT_TRUE(fm->ExportPDF(path, false));
    // The text is taken from the finished PDF, so the check covers the printed form with its
    // formatted amounts, not just the fact that a file was written.
    const QString text = pdfText(path);
    for (const char* osa : {"PALGA ARVESTUSKAART", "Nr 1", "Töötaja: Mari Maasikas", "1 850,00", "1 545,05"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(osa))) << osa << "\n" << text.toStdString();

    // Without a print form for the card's transaction type nothing is written.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_AK_TEH_LIIK'")});
    const QString teine = dir.filePath(QStringLiteral("teine.pdf"));
    // With the transaction type's setting deleted above, the export reports failure, leaves no
    // file behind and tells the user why.
    EXPECT_FALSE(fm->ExportPDF(teine, false));
    EXPECT_FALSE(QFile::exists(teine));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Tehinguliik määramata!"));
}

// A pay type typed into a row stays when the row asks for its base pay
// type: "PUHK", the vacation pay of two pay types, keeps its cell and the
// base pay type cell is made current; the base typed there makes the row.
TEST_F(CardWindowTest, ATypedPayTypeStaysAndItsBasePayTypeIsAskedFor) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    aken(kaart);
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    auto* read = w<QTableWidget>("ReadDBGrid");
    w<QAction>("mnuLisaRida")->trigger();
    // A new row is added at the end, so the last index is the row to fill.
    const int rida = read->rowCount() - 1;
    // PUHK has two possible base pay types, so the row cannot be completed from it alone and the
    // window asks for the base.
    read->item(rida, 0)->setText(QStringLiteral("PUHK"));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Vajalik määrata alustasuliik!"));
    EXPECT_EQ(read->item(rida, 0)->text(), QStringLiteral("PUHK"));
    EXPECT_EQ(read->currentRow(), rida);
    // Column 5 is the base pay type; the cell is made current so that the user can type on at
    // once.
    EXPECT_EQ(read->currentColumn(), 5);
    read->item(rida, 5)->setText(QStringLiteral("TKTASU"));
    EXPECT_EQ(read->item(rida, 0)->text(), QStringLiteral("PUHK"));
    EXPECT_EQ(read->item(rida, 5)->text(), QStringLiteral("TKTASU"));
    // The card's own rows are checked besides the grid, under the same index: the typed values
    // must have reached the data and not just the cells.
    EXPECT_EQ(fm->Kaart().Read()[size_t(rida)].tasuLiik, QStringLiteral("PUHK"));
    EXPECT_EQ(fm->Kaart().Read()[size_t(rida)].alusTasuLiik, QStringLiteral("TKTASU"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Without a printer "Dokument → Trüki" of the card ends in no printer
// error: it says so and offers the card's preview, from which it is saved
// as a PDF file; declined, nothing is shown.
TEST_F(CardWindowTest, PrintingWithoutAPrinterOffersTheCardsPreview) {
    // With a default printer the menu item would not take the path tested here.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    aken(1);
    // The helper runs the action for both answers to the offer and returns the pages seen: some
    // when it is taken, none when it is declined.
    const auto [taken, declined] =
        previewPagesWithoutPrinter(dialogs, [this] { w<QAction>("Trki1")->trigger(); });
    EXPECT_GT(taken, 0);
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The head's look-up buttons and the rows grid's F4 land the picked values
// in the edited card, which keeps them on save; a base pay type is refused
// before the row has a pay type, and is then picked among those of it.
TEST_F(CardWindowTest, PickersLandTheirValuesInTheEditedCard) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    // Installed after the run, since detsembriKaart() makes a new module, and before the window,
    // which gets the broker when it is made.
    valib("PickObjKl", QStringLiteral("TARTU"), QStringLiteral("Tartu esindus"));
    valib("PickProjekt", QStringLiteral("3"), QStringLiteral("Kontori remont"));
    valib("PickLeping", QStringLiteral("3"), QStringLiteral("Kontoriruumi rendileping"));
    valib("PickTooTasuLiik", QStringLiteral("PALK"), QStringLiteral("Põhipalk"));
    aken(kaart);
    // The look-up buttons come on with editing.
    EXPECT_FALSE(w<QPushButton>("btObklValik")->isEnabled()) << "a saved card takes no picks";
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    struct Nupp {
        const char* button;
        const char* edit;
        const char* value;
    };
    // Two different fields share the PickObjKl picker; the value has to land in the edit that
    // belongs to the clicked button.
    for (const Nupp& n : {Nupp{"btObklValik", "edObkl", "TARTU"}, Nupp{"btObkl3Valik", "edObkl3", "TARTU"},
                          Nupp{"btProjektValik", "edProjekt", "3"}, Nupp{"btLepingValik", "edLeping", "3"}}) {
        SCOPED_TRACE(n.button);
        ASSERT_TRUE(w<QPushButton>(n.button)->isEnabled());
        w<QPushButton>(n.button)->click();
        EXPECT_EQ(w<QLineEdit>(n.edit)->text(), QString::fromLatin1(n.value));
    }
    // The calendar lands its date in the payment date; a cancelled one
    // leaves it.
    kalendrist = QStringLiteral("12.01.2027");
    w<QPushButton>("DBEditBtn1")->click();
    EXPECT_EQ(w<QLineEdit>("edMakstaKuup")->text(), QStringLiteral("12.01.2027"));
    // An empty date makes the calendar answer as cancelled.
    kalendrist.clear();
    w<QPushButton>("DBEditBtn1")->click();
    EXPECT_EQ(w<QLineEdit>("edMakstaKuup")->text(), QStringLiteral("12.01.2027"));
    // A typed value beside the picks is kept: the pick reads the head first.
    w<QLineEdit>("edObkl2")->setText(QStringLiteral("TALLINN-2"));
    // The pick shows the head again after it sets the project. Unless the edits were read first,
    // the text typed into edObkl2 would be lost.
    w<QPushButton>("btProjektValik")->click();
    EXPECT_EQ(w<QLineEdit>("edObkl2")->text(), QStringLiteral("TALLINN-2"));

    auto* read = w<QTableWidget>("ReadDBGrid");
    w<QAction>("mnuLisaRida")->trigger();
    const int uus = read->rowCount() - 1;
    // Column 5, the base pay type, of a row that has no pay type yet.
    read->setCurrentCell(uus, 5);
    // Forgets the earlier look-ups, so that an empty list proves the refusal came before any
    // picker was asked.
    kysitud.clear();
    w<QAction>("actReaValik")->trigger();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Tasuliik määramata!"));
    EXPECT_TRUE(kysitud.isEmpty());
    read->setCurrentCell(uus, 0);
    w<QAction>("actReaValik")->trigger();
    EXPECT_EQ(read->item(uus, 0)->text(), QStringLiteral("PALK"));
    read->setCurrentCell(uus, 5);
    w<QAction>("actReaValik")->trigger();
    EXPECT_EQ(read->item(uus, 5)->text(), QStringLiteral("PALK"));
    // The two spaces are right: the search text between the operation and the context is empty.
    EXPECT_EQ(kysitud.last(), QStringLiteral("PickTooTasuLiik  [PALK]"))
        << "the row's pay type is the context";
    // Column 7 takes the same kind of code as the head's edObkl and uses the same picker.
    read->setCurrentCell(uus, 7);
    w<QAction>("actReaValik")->trigger();
    EXPECT_EQ(read->item(uus, 7)->text(), QStringLiteral("TARTU"));
    read->setCurrentCell(uus, 3);
    // The count before the attempt; on the amount column the action must do nothing.
    const int enne = int(kysitud.size());
    w<QAction>("actReaValik")->trigger();
    EXPECT_EQ(int(kysitud.size()), enne) << "an amount has no picker";
    read->item(uus, 3)->setText(QStringLiteral("15"));

    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    const int id = fm->PalgaAkHeadId();
    // Joining the columns checks them in one go. In SQL a NULL in any of them makes the whole
    // result NULL, so a value that was not saved fails the comparison.
    EXPECT_EQ(kaardiVali(id,
                         "TRIM(OBJKL_KOOD) || '/' || TRIM(OBJKL_KOOD_2) || '/' || TRIM(OBJKL_KOOD_3) || '/' "
                         "|| PROJEKT_ID || '/' || LEPING_ID"),
              QStringLiteral("TARTU/TALLINN-2/TARTU/3/3"));
    EXPECT_EQ(kaardiVali(id, "MAKSTA_KUUP"), QStringLiteral("2027-01-12"));
    // MASINA_TEHTUD = 0 selects the row added by hand and leaves out the rows the run made.
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRIM(TOOTASU_LIIK_ALUS) || '/' || TRIM(OBJKL_KOOD) FROM PALGA_AK_READ "
                             "WHERE PALGA_AK_HEAD_ID = :H AND MASINA_TEHTUD = 0"),
              {{QStringLiteral("H"), id}})
            .toString(),
        QStringLiteral("PALK/TARTU"));
}

// The person's picker gives the card the person with the person's own
// dimensions; cancelling keeps the saved card as it was.
TEST_F(CardWindowTest, ThePersonPickBringsThePersonsDimensions) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    // Any person other than the card's own will do; the lowest id keeps the choice fixed.
    const int teine = value(QStringLiteral("SELECT MIN(I_K_ID) FROM ISIKUTE_POHI WHERE I_K_ID <> 1")).toInt();
    ASSERT_GT(teine, 0);
    // Gives that person a dimension the card does not get from elsewhere, so TARTU in the window
    // shows where it came from.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = 'TARTU' WHERE I_K_ID = :I")},
         {{QStringLiteral("I"), teine}});
    // A person's card has versions; the name is taken from the newest.
    const QString nimi =
        value(QStringLiteral("SELECT FIRST 1 ISIK_KOGUNIMI FROM ISIKU_KAARDID WHERE I_K_ID = :I ORDER BY "
                             "VERSIOON DESC"),
              {{QStringLiteral("I"), teine}})
            .toString();
    valib("PickIsikuKaart", QString::number(teine), nimi);
    aken(kaart);
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    w<QPushButton>("btIsikValik")->click();
    ASSERT_FALSE(kysitud.isEmpty());
    // The look-up starts from the person the card has now, card id 1.
    EXPECT_TRUE(kysitud.last().startsWith(QStringLiteral("PickIsikuKaart 1")))
        << kysitud.last().toStdString();
    EXPECT_EQ(w<QLineEdit>("edIsik")->text(), nimi);
    EXPECT_EQ(w<QLineEdit>("edObkl")->text(), QStringLiteral("TARTU"));
    EXPECT_TRUE(fm->windowTitle().contains(nimi));
    // Cancelling drops the edited version: the window shows the saved person again, and the stored
    // card still belongs to person 1.
    w<QPushButton>("btCancel")->click();
    EXPECT_EQ(int(fm->State()), 0);
    EXPECT_EQ(w<QLineEdit>("edIsik")->text(), QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(kaardiVali(fm->PalgaAkHeadId(), "I_K_ID"), QStringLiteral("1"));
}

// An extra card made the person's second main card of the period is
// refused; the user who wants to see the main card gets its window.
TEST_F(CardWindowTest, ASecondMainCardIsRefusedAndTheMainCardsWindowOpens) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    int lisa = 0;
    {
        // Made through the card's data module without a window. The block ends that module before
        // the window opens the same card; only the id is carried out.
        zq::payroll::TdmPalgaArvestKaart k(zq());
        k.Open(true);
        k.New();
        k.Head().pPerId = 2;
        k.Head().perAlgus = QDate(2026, 12, 1);
        k.Head().perLopp = QDate(2026, 12, 31);
        // As an extra card it may stand beside the main card the run has computed for the same
        // person and period.
        k.Head().lisakaart = 1;
        k.Head().makstaKuup = QDate(2027, 1, 10);
        k.SetIsik(1);
        k.PostHead();
        k.Save();
        // Read after Save(), when the card has its id.
        lisa = k.Head().palgaAkHeadId;
    }
    ASSERT_GT(lisa, 0);
    aken(lisa);
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    // Turning off the mark would make this a second main card of the period, which the save must
    // refuse.
    w<QCheckBox>("cbLisakaart")->setChecked(false);
    // Yes to the offer sends the existing main card's id to the main window, recorded in
    // avatudKaardid.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Avame kaardi?"));
    w<QPushButton>("btOk")->click();
    EXPECT_EQ(int(fm->State()), 3) << "the card stays in edit";
    EXPECT_EQ(avatudKaardid, QList<int>{kaart});
    // The table still holds a single main card for the person and period in these states.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "LISAKAART = 0 AND STATE IN (0, 3, 5)"))
                  .toInt(),
              1);
    w<QPushButton>("btCancel")->click();
}

// "Ajalugu" lists every version of the card number and opens the chosen one's
// window; cancelling the list opens nothing.
TEST_F(CardWindowTest, TheHistoryOpensTheChosenVersion) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    aken(kaart);
    // Editing and saving without a change is enough to make a second version of the card.
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    const int uus = fm->PalgaAkHeadId();
    ASSERT_NE(uus, kaart);
    const int nr = kaardiVali(uus, "PALGA_AK_NR").toInt();
    QString pealkiri;
    QList<int> versioonid;
    // The list's function captures this by reference, so assigning it between the clicks changes
    // the answer without lending a new chooser.
    std::optional<QVariant> vastus;
    std::optional<zq::test::TTestLihtValik> valik;
    valik.emplace(*palk,
                  [&](zq::db::DataSet& ds, const QString& caption, const QString& voti,
                      const QString&) -> std::optional<QVariant> {
                      pealkiri = caption;
                      // Walks the whole offered list and reads the key column by the name the
                      // caller passed, so the ids are those a choice would return.
                      for (ds.first(); !ds.eof(); ds.next())
                          versioonid << ds.fieldByName(voti).asInteger();
                      return vastus;
                  });
    vastus = QVariant(kaart);
    w<QPushButton>("btAjalugu")->click();
    EXPECT_EQ(pealkiri, QStringLiteral("Palgaarvestuskaardi nr.%1 ajalugu").arg(nr));
    // Both versions have to be listed, the replaced one as well as the current one.
    EXPECT_TRUE(versioonid.contains(kaart) && versioonid.contains(uus)) << versioonid.size();
    EXPECT_EQ(avatudKaardid, QList<int>{kaart});
    // An empty answer is a cancelled list; the list of opened cards must stay at one.
    vastus = std::nullopt;
    w<QPushButton>("btAjalugu")->click();
    EXPECT_EQ(avatudKaardid, QList<int>{kaart});
    // Ends the loan while the module is still there; TearDown() destroys the module later.
    valik.reset();
}

// The card window at the programs' first size: within the client area of
// an 808 x 582 main window, with every head field and the buttons in
// sight, at least four rows of the rows grid and the dates whole.
TEST_F(CardWindowTest, TheCardFitsTheFirstSize) {
    const int kaart = detsembriKaart();
    ASSERT_GT(kaart, 0);
    // The window is made here and not by aken(), because it is to lie inside a main window; the
    // service aken() would set is therefore set by hand. As fm stays empty, w() cannot be used and
    // the widgets are looked up from the card itself.
    set.services.dmMainData = &zq();
    FirstSizeMainWindow main;
    auto* card = new TfmPalgaArvestKaart(set.services, *palk, *palgaDokSeaded, &seosed, false, 0, kaart);
    main.open(card);
    // An empty string means that nothing was found; otherwise the text says what does not fit and
    // appears in the failure.
    EXPECT_EQ(main.misfit(*card), std::string());
    EXPECT_EQ(main.cutOff(*card, {"panHead", "panButtons"}), std::string());
    // Four is also the number of rows the December card has, so the whole card can be seen without
    // scrolling.
    EXPECT_GE(FirstSizeMainWindow::rowsShown(*child<QTableView>(card, QStringLiteral("ReadDBGrid"))), 4);
    EXPECT_EQ(child<QLineEdit>(card, QStringLiteral("edMakstaKuup"))->text(), QStringLiteral("10.01.2027"));
    for (const char* name : {"edMakstaKuup", "edPerAlgusEri", "edPerLoppEri"}) {
        auto* edit = child<QLineEdit>(card, QString::fromLatin1(name));
        EXPECT_TRUE(FirstSizeMainWindow::textFits(*edit)) << name;
        // Two of the date fields are empty on this card, so their text would fit at any width; the
        // minimum width makes sure a full date will fit too.
        EXPECT_GE(edit->width(), zq::db::DateEditWidth(*edit)) << name;
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
