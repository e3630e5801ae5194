// The act windows on the demo company: each kind opens, is edited, saved
// and posted; a revaluation stores only what changed; a component cannot go
// on an act twice; a locked period refuses the posting.
#include "assets/act_ui/fmpvaktliigid.h"
#include "assets/data/dmpohivarakaart.h"
#include "core/maindata/attd_dok.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/attachments/fmmanusdokpv.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::assets;

// The main window's side of the act windows: the cards asked for and the
// changes told; a copy shows on its own.
struct AktiAknaTeenused : TPvAktiAknaTeenused {
    void avaPohivaraKaart(int pvId, int kompId) override { openedCards.push_back({pvId, kompId}); }
    void aktMuutus(int aktId, int, bool removed, int) override { changes.push_back({aktId, removed}); }
    void naitaAken(TfmPvAktBaas* w) override { w->show(); }
    std::vector<std::pair<int, int>> openedCards;
    std::vector<std::pair<int, bool>> changes;
};

// Answers the act's component pick list: the row given chosen with OK, none:
// cancelled; offered, when given, is told how many components it showed.
std::unique_ptr<ModalDriver> pickComponent(std::optional<int> row, std::function<void(int)> offered = {}) {
    return std::make_unique<ModalDriver>([row, offered](QWidget* modal) {
        auto* dlg = qobject_cast<QDialog*>(modal);
        if (!dlg || dlg->objectName() != QLatin1String("dlgKomponendiValik")) {
            ADD_FAILURE() << "not the component pick list: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        auto* list = child<QListWidget>(*dlg, QStringLiteral("lbKomponendid"));
        if (offered)
            offered(list->count());
        if (!row) {
            dlg->reject();
            return;
        }
        list->setCurrentRow(*row);
        dlg->accept();
    });
}

class PvAktAkenTest : public AmortTest {
protected:
    void TearDown() override {
        delete window.data();
        AmortTest::TearDown();
    }
    TPvAktiAknaAlus alus() {
        set.services.dmMainData = dm.get();
        return {set.services, *pv, zq(), &teenused};
    }
    TfmPvAktBaas& openAct(int aktId, PvAktiLiik liik) {
        TPvAktiAvamine a;
        a.liik = liik;
        a.isNew = false;
        a.aktId = aktId;
        return show(LooAktiAken(alus(), a));
    }
    TfmPvAktBaas& newAct(PvAktiLiik liik, TdmPohiVaraKaart* kaart, const QString& tehLiik,
                         const QDate& kuup = QDate::currentDate()) {
        TPvAktiAvamine a;
        a.liik = liik;
        a.kaart = kaart;
        a.tehLiikKood = tehLiik;
        a.kuup = kuup;
        return show(LooAktiAken(alus(), a));
    }
    TfmPvAktBaas& show(TfmPvAktBaas* w) {
        window = w;
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return *w;
    }
    void type(const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(*window, QString::fromLatin1(name));
        ASSERT_FALSE(edit->isReadOnly()) << name;
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void click(const char* name) {
        QTest::mouseClick(child<QPushButton>(*window, QString::fromLatin1(name)), Qt::LeftButton);
    }
    QVariant stored(const QString& column, int rowId) {
        return value(QStringLiteral("SELECT %1 FROM PV_AKT_READ WHERE PV_AKT_READ_ID = :R").arg(column),
                     {{QStringLiteral("R"), rowId}});
    }
    int entryOf(int aktId) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), aktId}})
            .toInt();
    }
    // The demo's two fixed-asset periods are open for these cases.
    void openPeriods() {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2023-12-31' WHERE FIR_KOOD = "
                                    "'DEMO'")});
    }
    int amortAct(int pvId, int kompId, const QDate& date) {
        TdmPvAkt akt(*pv);
        akt.New(PvAktiLiik::Amort, pvId);
        akt.head().dokKuup = date;
        akt.head().tehLiikKood = QStringLiteral("AMORT");
        akt.SetAmortRow(kompId, 0, 0, zq::Decimal(), zq::Decimal(), zq::Decimal::fromString(u"10"));
        return akt.Save();
    }

    WindowServicesSet set;
    QPointer<TfmPvAktBaas> window;
    AktiAknaTeenused teenused;
    std::vector<std::pair<int, int>>& openedCards = teenused.openedCards;
    std::vector<std::pair<int, bool>>& changes = teenused.changes;
};

// Each kind's existing act: "Muuda", one value typed, "Salvesta" stores it,
// the list is told, and "Konteeri" posts the act.
TEST_F(PvAktAkenTest, EachKindOpensEditsSavesAndPosts) {
    openPeriods();
    open(0, 0);
    const int amort = amortAct(4530, 4530, QDate(2025, 11, 30));
    struct Case {
        int aktId;
        PvAktiLiik liik;
        const char* caption;
        const char* edit;   // a row card field typed
        const char* text;   // its new text
        const char* column; // the stored column
        const char* stored;
        bool posts; // the demo has no posting description of acquisitions
    } cases[] = {
        {4530, PvAktiLiik::Arvele, "Põhivara arvelevõtu akt", "edRida_SOETUSMAKSUMUS", "8100",
         "SOETUSMAKSUMUS", "8100", false},
        {4532, PvAktiLiik::Umberhindlus, "Põhivara ümberhindamise akt", "edRida_TURUVAARTUS", "6900",
         "TURUVAARTUS", "6900", true},
        {4531, PvAktiLiik::ArveltMaha, "Põhivara arvelt mahavõtmise akt", "edSELGITUS", "Aku vahetatud",
         nullptr, nullptr, true},
        {amort, PvAktiLiik::Amort, "Põhivara amortisatsiooni akt", "edRida_AMORT", "12.5", "AMORT", "12.5",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        changes.clear();
        TfmPvAktBaas& w = openAct(c.aktId, c.liik);
        EXPECT_TRUE(w.windowTitle().startsWith(QString::fromUtf8(c.caption)))
            << w.windowTitle().toStdString();
        EXPECT_EQ(w.State(), zq::ui::TLDokState::Saved);
        ASSERT_GE(child<QTableWidget>(w, QStringLiteral("dgPohiVaraKomp"))->rowCount(), 1);
        EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("edRida_PVK_NIMI"))->isReadOnly());
        click("btMuuda");
        EXPECT_EQ(w.State(), zq::ui::TLDokState::Editing);
        EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btKonteeri"))->isEnabled());
        type(c.edit, QString::fromUtf8(c.text));
        click("btOk");
        ASSERT_EQ(w.State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), std::make_pair(c.aktId, false));
        const int rowId = w.akt().rows().front().id;
        if (c.column)
            EXPECT_EQ(*zq::Decimal::fromVariant(stored(QString::fromLatin1(c.column), rowId)),
                      zq::Decimal::fromString(QString::fromLatin1(c.stored)));
        else
            EXPECT_EQ(value(QStringLiteral("SELECT SELGITUS FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = 4531"))
                          .toString(),
                      QString::fromUtf8(c.text));
        click("btKonteeri");
        if (c.posts)
            EXPECT_GT(entryOf(c.aktId), 0) << dialogs.Messages().join(u'\n').toStdString();
        else
            EXPECT_EQ(entryOf(c.aktId), 0);
        delete window.data();
    }
}

// A new acquisition act without an asset creates it on its first save, and
// the window gives way to the new asset's card.
TEST_F(PvAktAkenTest, ANewAcquisitionGivesWayToTheNewAssetsCard) {
    openPeriods();
    open(0, 0);
    TfmPvAktBaas& w = newAct(PvAktiLiik::Arvele, nullptr, QStringLiteral("PVSOET"), QDate(2026, 1, 5));
    EXPECT_EQ(w.State(), zq::ui::TLDokState::New);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - UUS")));
    EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("pcRead"))->currentIndex(), 1);
    type("edPV_NIMI", QStringLiteral("Kohvimasin"));
    type("edPV_GR_KOOD", QStringLiteral("ARVUTID"));
    type("edJOON_KOOD", QStringLiteral("4740000000017"));
    EXPECT_FALSE(child<QCheckBox>(w, QStringLiteral("cbRES_KULU_SISEST"))->isEnabled());
    click("btLisaRida");
    type("edRida_PVK_NIMI", QStringLiteral("Kohvimasin"));
    type("edRida_SOETUSMAKSUMUS", QStringLiteral("900"));
    type("edRida_JAAKVAARTUS", QStringLiteral("900"));
    // Resources are read only while neither the asset nor the act has a unit.
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("edRida_KOGURESURSS"))->isReadOnly());
    click("btOk");
    EXPECT_TRUE(window.isNull() || window->isHidden());
    ASSERT_EQ(openedCards.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    const int pvId = openedCards.front().first;
    EXPECT_EQ(
        value(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = :P"), {{QStringLiteral("P"), pvId}})
            .toString(),
        QStringLiteral("Kohvimasin"));
    EXPECT_EQ(value(QStringLiteral("SELECT JOON_KOOD FROM POHIVARA WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}})
                  .toString(),
              QStringLiteral("4740000000017"));
    EXPECT_EQ(value(QStringLiteral("SELECT PV_KOMP_ID FROM POHIVARA_KOMPONENT WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}})
                  .toInt(),
              openedCards.front().second);
}

// A revaluation: the value typed equal to the current one is stored empty,
// the changed market value is stored and marked.
TEST_F(PvAktAkenTest, ARevaluationStoresOnlyTheChangedValue) {
    openPeriods();
    open(0, 0);
    TdmPohiVaraKaart kaart(*pv);
    kaart.Open(4530);
    TfmPvAktBaas& w = newAct(PvAktiLiik::Umberhindlus, &kaart, QStringLiteral("PVYH"), QDate(2026, 1, 10));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edPV_NIMI"))->text(), QStringLiteral("Tõstuk"));
    // The battery is off the books: only the frame is offered.
    auto pick = pickComponent(0, [](int offered) { EXPECT_EQ(offered, 1); });
    click("btLisaRida");
    ASSERT_EQ(w.akt().rows().size(), 1u);
    EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("pcRead"))->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edRida_JAAKVAARTUS"))->text(), QStringLiteral("7 000,00"));
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("edRida_SOETUSMAKSUMUS"))->isReadOnly());
    // The asset has a resource unit: its quantities may be revalued.
    EXPECT_FALSE(child<QLineEdit>(w, QStringLiteral("edRida_KOGURESURSS"))->isReadOnly());
    type("edRida_JAAKVAARTUS", QStringLiteral("7000"));
    type("edRida_TURUVAARTUS", QStringLiteral("6400"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbM_JAAKVAARTUS"))->text(), QString());
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbM_TURUVAARTUS"))->text(), QStringLiteral("!"));
    // The current values stay beside the typed ones.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbA_TURUVAARTUS"))->text(),
              QStringLiteral("kehtiv: 7 000,00"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbA_JAAKVAARTUS"))->text(),
              QStringLiteral("kehtiv: 7 000,00"));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("lbA_SOETUSMAKSUMUS"))->isHidden());
    click("btOk");
    ASSERT_EQ(w.State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    const int rowId = w.akt().rows().front().id;
    EXPECT_TRUE(stored(QStringLiteral("JAAKVAARTUS"), rowId).isNull());
    EXPECT_EQ(zq::Decimal::fromVariant(stored(QStringLiteral("TURUVAARTUS"), rowId))->toString(),
              QStringLiteral("6400.0000"));
    EXPECT_TRUE(stored(QStringLiteral("KASULIK_ELUIGA"), rowId).isNull());
}

// The kinds that take existing components refuse one already on the act.
TEST_F(PvAktAkenTest, AComponentAlreadyOnTheActIsRefused) {
    open(0, 0);
    TdmPohiVaraKaart kaart(*pv);
    kaart.Open(4530);
    for (auto [liik, tehLiik] :
         {std::pair{PvAktiLiik::Umberhindlus, "PVYH"}, std::pair{PvAktiLiik::ArveltMaha, "PVMAHA"},
          std::pair{PvAktiLiik::Amort, "AMORT"}}) {
        SCOPED_TRACE(int(liik));
        TfmPvAktBaas& w = newAct(liik, &kaart, QString::fromLatin1(tehLiik));
        auto pick = pickComponent(0);
        click("btLisaRida");
        ASSERT_EQ(w.akt().rows().size(), 1u);
        const qsizetype before = dialogs.Messages().size();
        click("btLisaRida");
        EXPECT_EQ(w.akt().rows().size(), 1u);
        ASSERT_EQ(dialogs.Messages().size(), before + 1);
        EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Komponent on juba aktil!"));
        // Nothing picked adds nothing either.
        pick.reset();
        auto cancel = pickComponent(std::nullopt);
        click("btLisaRida");
        EXPECT_EQ(w.akt().rows().size(), 1u);
        w.CancelEdit();
        delete window.data();
    }
}

// "Konteeri" refuses an act in a locked period and leaves it unposted.
TEST_F(PvAktAkenTest, PostingFromTheWindowRefusesALockedPeriod) {
    // The books are locked up to the revaluation's date.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' WHERE FIR_KOOD = "
                                            "'DEMO' AND MOODULI_ID = 0")});
    open(0, 0);
    TfmPvAktBaas& w = openAct(4532, PvAktiLiik::Umberhindlus);
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("btKonteeri"))->isEnabled());
    click("btKonteeri");
    EXPECT_EQ(entryOf(4532), 0);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_FALSE(dialogs.Messages().back().isEmpty());
    EXPECT_TRUE(changes.empty());
}

// A deleted row is struck out; the row id selects its row on the card tab.
TEST_F(PvAktAkenTest, GotoRowShowsTheRowsCardAndDeletedRowsAreStruckOut) {
    open(0, 0);
    TfmPvAktBaas& w = openAct(4530, PvAktiLiik::Arvele);
    w.GotoRow(4531);
    EXPECT_EQ(w.CurrentRow(), 1);
    EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("pcRead"))->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edRida_PVK_NIMI"))->text(), QStringLiteral("Tõstuki aku"));
    EXPECT_TRUE(w.ShowsAct(4530));
    EXPECT_FALSE(w.ShowsAct(4531));
    delete window.data();
    exec({QStringLiteral("UPDATE PV_AKT_READ SET DELETED = CURRENT_TIMESTAMP WHERE PV_AKT_READ_ID = 4533")});
    TfmPvAktBaas& y = openAct(4532, PvAktiLiik::Umberhindlus);
    auto* grid = child<QTableWidget>(y, QStringLiteral("dgPohiVaraKomp"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(grid->item(0, 0)->font().strikeOut());
}

// Files dropped on the window become documents of their own linked to the
// act; a kind that may not be stored is skipped.
TEST_F(PvAktAkenTest, DroppedFilesBecomeTheActsDocuments) {
    open(0, 0);
    TfmPvAktBaas& w = openAct(4531, PvAktiLiik::ArveltMaha);
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char* name : {"akt.pdf", "foto.jpg", "ohtlik.exe"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        urls << QUrl::fromLocalFile(f.fileName());
    }
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &dropped);
    EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("pcRead"))->currentIndex(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE PV_AKT_HEAD_ID = 4531")), 2);
    auto* grid = child<QTableWidget>(w, QStringLiteral("dgManused"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("akt.pdf"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("foto.jpg"));
    // "Eemalda" removes the link, the document stays.
    grid->setCurrentCell(0, 0);
    click("btKustutaAttdDok");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE PV_AKT_HEAD_ID = 4531")), 1);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE DOCUMENT_NAME = 'akt.pdf'")), 1);
}

// "Lisa" links the document chosen in the asset documents' list and marks
// it read by the user.
TEST_F(PvAktAkenTest, AChosenDocumentIsLinkedAndMarkedRead) {
    open(0, 0);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("arve.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sisu");
    f.close();
    int docId = 0;
    {
        zq::maindata::TdmAttdDok store(zq(), nullptr, false, false, 0);
        docId = store.AddNewAttdDocumentWithFile(f.fileName());
        store.saveChanges();
    }
    ASSERT_GT(docId, 0);
    TfmPvAktBaas& w = openAct(4532, PvAktiLiik::Umberhindlus);
    ModalDriver driver([&](QWidget* modal) {
        auto* list = qobject_cast<zq::ui::TfmManusDokListPv*>(modal);
        if (!list) {
            modal->close();
            return;
        }
        list->RunQuery(true);
        ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), docId));
        list->SetNavigated(true);
        list->AcceptChoice();
    });
    click("btLisaAttd");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE PV_AKT_HEAD_ID = 4532 AND "
                                   "ATTD_DOCUMENT_ID = :D"),
                    {{QStringLiteral("D"), docId}}),
              1);
    // Beside the demo's appraisal of the revaluation.
    auto* grid = child<QTableWidget>(w, QStringLiteral("dgManused"));
    ASSERT_EQ(grid->rowCount(), 2);
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        names << grid->item(r, 1)->text();
    EXPECT_TRUE(names.contains(QStringLiteral("arve.pdf"))) << names.join(u',').toStdString();
    EXPECT_EQ(
        value(QStringLiteral("SELECT VAJAB_TUTVUMIST FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = :D "
                             "AND KASUTAJA = 'DEMO'"),
              {{QStringLiteral("D"), docId}})
            .toInt(),
        0);
}

// The resource quantities open with a resource unit: the asset's or, on a
// revaluation, the one the act chooses.
TEST_F(PvAktAkenTest, AResourceUnitOpensTheResourceQuantities) {
    open(0, 0);
    const int pvId = newAsset(QDate(2025, 6, 1), "1200");
    TdmPohiVaraKaart kaart(*pv);
    kaart.Open(pvId);
    TfmPvAktBaas& w = newAct(PvAktiLiik::Umberhindlus, &kaart, QStringLiteral("PVYH"));
    auto pick = pickComponent(0);
    click("btLisaRida");
    ASSERT_EQ(w.akt().rows().size(), 1u);
    for (const char* c : {"edRida_KOGURESURSS", "edRida_JAAKVAARTUS_RESURSIS"})
        EXPECT_TRUE(child<QLineEdit>(w, QString::fromLatin1(c))->isReadOnly()) << c;
    type("edRESURSI_YHIK", QStringLiteral("KUU"));
    for (const char* c : {"edRida_KOGURESURSS", "edRida_JAAKVAARTUS_RESURSIS"})
        EXPECT_FALSE(child<QLineEdit>(w, QString::fromLatin1(c))->isReadOnly()) << c;
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbM_RESURSI_YHIK"))->text(), QStringLiteral("!"));
    // A revaluation never opens the depreciation in resource.
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("edRida_AMORT_RESURSIS"))->isReadOnly());
}

// "Uus koopia" of a saved acquisition: a new act of its figures, with its
// second-language name, without asset or components; saving it creates a
// second asset.
TEST_F(PvAktAkenTest, ANewCopyOfAnAcquisitionMakesANewAsset) {
    openPeriods();
    open(0, 0);
    exec({QStringLiteral("UPDATE POHIVARA SET PV_NIMI_2 = 'Forklift' WHERE PV_ID = 4530")});
    TfmPvAktBaas& w = openAct(4530, PvAktiLiik::Arvele);
    auto* soetus = qobject_cast<TfmPvAktSoetus*>(&w);
    ASSERT_NE(soetus, nullptr);
    EXPECT_FALSE(child<QLabel>(w, QStringLiteral("lbMADE"))->text().isEmpty());
    // An existing asset's names belong to its card.
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("edPV_NIMI"))->isReadOnly());
    QPointer<TfmPvAktSoetus> copy = soetus->MakeNewCopy();
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->State(), zq::ui::TLDokState::New);
    EXPECT_EQ(copy->akt().head().pvId, 0);
    EXPECT_EQ(copy->akt().head().pvNimi2, QStringLiteral("Forklift"));
    EXPECT_EQ(child<QLineEdit>(*copy, QStringLiteral("edPV_NIMI_2"))->text(), QStringLiteral("Forklift"));
    ASSERT_EQ(copy->akt().rows().size(), 2u);
    EXPECT_EQ(copy->akt().rows().front().pvKompId, 0);
    EXPECT_FALSE(child<QLineEdit>(*copy, QStringLiteral("edPV_NIMI"))->isReadOnly());
    copy->btOkClick();
    ASSERT_EQ(openedCards.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_NE(openedCards.front().first, 4530);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), openedCards.front().first}}),
              2);
    delete copy.data();
}

// A deleted act's window closes and the list hears of the removal.
TEST_F(PvAktAkenTest, DeletingAnActClosesItsWindow) {
    open(0, 0);
    const int amort = amortAct(4530, 4530, QDate(2025, 11, 30));
    openAct(amort, PvAktiLiik::Amort);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame"));
    click("btKustuta");
    EXPECT_TRUE(window.isNull() || window->isHidden());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_pair(amort, true));
    EXPECT_FALSE(value(QStringLiteral("SELECT DELETED FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = :A"),
                       {{QStringLiteral("A"), amort}})
                     .isNull());
}

// A save is refused, with its message and nothing written, until the act
// is complete: an acquisition needs rows and, for a new asset, a group; no
// act goes before the module's start; the whole set is written off only
// with every component still on the books.
TEST_F(PvAktAkenTest, ASaveIsRefusedUntilTheActIsComplete) {
    openPeriods();
    open(0, 0);
    struct Case {
        const char* what;
        QDate date;
        const char* group;
        bool row;
        const char* refusal;
    } cases[] = {
        {"no rows", QDate(2026, 1, 5), "ARVUTID", false, "VIGA: Aktil puuduvad read!"},
        {"no group", QDate(2026, 1, 5), nullptr, true, "VIGA: Põhivaragrupp on kohustuslik täita!"},
        {"before the module's start", QDate(2023, 12, 31), "ARVUTID", true,
         "VIGA: akti kuupäeva ei saa panna varasemaks mooduli kasutuselevõtu kuupäevast!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfmPvAktBaas& w = newAct(PvAktiLiik::Arvele, nullptr, QStringLiteral("PVSOET"), c.date);
        type("edPV_NIMI", QStringLiteral("Printer"));
        if (c.group)
            type("edPV_GR_KOOD", QString::fromLatin1(c.group));
        if (c.row) {
            click("btLisaRida");
            type("edRida_SOETUSMAKSUMUS", QStringLiteral("300"));
        }
        const qsizetype before = dialogs.Messages().size();
        click("btOk");
        EXPECT_EQ(w.State(), zq::ui::TLDokState::New);
        ASSERT_EQ(dialogs.Messages().size(), before + 1);
        EXPECT_EQ(dialogs.Messages().back(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_NIMI = 'Printer'")), 0);
        w.CancelEdit();
        delete window.data();
    }

    // The forklift's frame is on the books: the whole set is not written off
    // without it.
    TdmPohiVaraKaart kaart(*pv);
    kaart.Open(4530);
    TfmPvAktBaas& maha = newAct(PvAktiLiik::ArveltMaha, &kaart, QStringLiteral("PVMAHA"), QDate(2026, 1, 10));
    child<QCheckBox>(maha, QStringLiteral("cbPV_ARVELE_MAHA"))->click();
    ASSERT_TRUE(maha.akt().head().koguPohivara);
    click("btOk");
    EXPECT_EQ(maha.State(), zq::ui::TLDokState::New);
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("Osad põhivarakomponendid on arvel, ei saa komplekti arvelt maha võtta!"));
    auto pick = pickComponent(0, [](int offered) { EXPECT_EQ(offered, 1); });
    click("btLisaRida");
    click("btOk");
    EXPECT_EQ(maha.State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
}

// Insert on the rows' grid adds a row as "+" does, and the buttons stay in
// a window shorter than the act's head. A new acquisition row takes the
// asset's name and the group's useful life; its residual value follows the
// cost less the depreciation before the acquisition, its expected residual
// value is set once from the group's percentage, its residual resource
// follows the total resource less its depreciation.
TEST_F(PvAktAkenTest, InsertAddsAnAcquisitionRowThatDerivesItsValues) {
    openPeriods();
    open(0, 0);
    TfmPvAktBaas& w = newAct(PvAktiLiik::Arvele, nullptr, QStringLiteral("PVSOET"), QDate(2026, 1, 5));
    w.resize(760, 420);
    QCoreApplication::processEvents();
    auto* plus = child<QPushButton>(w, QStringLiteral("btLisaRida"));
    const QRect shown(plus->mapTo(&w, QPoint(0, 0)), plus->size());
    EXPECT_TRUE(w.rect().contains(shown)) << "the row buttons stay in the window";
    type("edPV_NIMI", QStringLiteral("Kaubik"));
    type("edPV_GR_KOOD", QStringLiteral("SOIDUK"));
    // The group's principle and valuation method.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edAP_KOOD"))->text(), QStringLiteral("LIN"));
    EXPECT_EQ(w.akt().head().hindamiseMeetod, 1);
    auto* grid = child<QTableWidget>(w, QStringLiteral("dgPohiVaraKomp"));
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(w.akt().rows().size(), 1u);
    const TPvAktRida& row = w.akt().rows().front();
    auto amount = [&](const char* column) {
        const auto d = zq::Decimal::fromVariant(row.values.value(QString::fromLatin1(column)));
        return d ? d->toString() : QStringLiteral("-");
    };
    EXPECT_EQ(row.pvkNimi, QStringLiteral("Kaubik"));
    EXPECT_EQ(
        zq::Decimal::fromVariant(row.values.value(QStringLiteral("KASULIK_ELUIGA")))->rescaled(0).toString(),
        QStringLiteral("5"));
    type("edRida_SOETUSMAKSUMUS", QStringLiteral("20000"));
    EXPECT_EQ(zq::Decimal::fromString(amount("JAAKVAARTUS")), zq::Decimal::fromInt(20000));
    EXPECT_EQ(amount("EELDATAV_JAAK_VAARTUS"), QStringLiteral("-")) << "the cost is still being typed";
    QTest::keyClick(child<QLineEdit>(w, QStringLiteral("edRida_SOETUSMAKSUMUS")), Qt::Key_Return);
    EXPECT_EQ(zq::Decimal::fromString(amount("EELDATAV_JAAK_VAARTUS")), zq::Decimal::fromInt(2000));
    type("edRida_AMORT", QStringLiteral("1500"));
    EXPECT_EQ(zq::Decimal::fromString(amount("JAAKVAARTUS")), zq::Decimal::fromInt(18500));
    // The edit shows the residual value as money, in cents.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edRida_JAAKVAARTUS"))->text(), QStringLiteral("18 500,00"));
    type("edRida_SOETUSMAKSUMUS", QStringLiteral("21000"));
    QTest::keyClick(child<QLineEdit>(w, QStringLiteral("edRida_SOETUSMAKSUMUS")), Qt::Key_Return);
    EXPECT_EQ(zq::Decimal::fromString(amount("JAAKVAARTUS")), zq::Decimal::fromInt(19500));
    EXPECT_EQ(zq::Decimal::fromString(amount("EELDATAV_JAAK_VAARTUS")), zq::Decimal::fromInt(2000))
        << "set once";
    // A second row keeps its own name; Ctrl+Delete removes it after asking.
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(w.akt().rows().size(), 2u);
    EXPECT_TRUE(w.akt().rows().back().pvkNimi.isEmpty());
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kustutame akti rea?"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.akt().rows().size(), 2u);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame akti rea?"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.akt().rows().size(), 1u);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// A saved act's row is marked deleted and restored after a question, never
// removed, and cannot be edited while marked; an acquisition row of an
// existing component cannot be deleted at all.
TEST_F(PvAktAkenTest, ASavedRowIsMarkedDeletedAndRestoredAfterAQuestion) {
    openPeriods();
    open(0, 0);
    TfmPvAktBaas& w = openAct(4532, PvAktiLiik::Umberhindlus);
    click("btMuuda");
    ASSERT_EQ(w.akt().rows().size(), 1u);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Märgime akti rea kustutatuks?"));
    click("btKustutaRida");
    EXPECT_FALSE(w.akt().rows().front().deleted.isValid());
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Märgime akti rea kustutatuks?"));
    click("btKustutaRida");
    ASSERT_EQ(w.akt().rows().size(), 1u);
    EXPECT_TRUE(w.akt().rows().front().deleted.isValid());
    const qsizetype before = dialogs.Messages().size();
    auto* market = child<QLineEdit>(w, QStringLiteral("edRida_TURUVAARTUS"));
    const QString shown = market->text();
    QTest::keyClicks(market, QStringLiteral("1"));
    ASSERT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_EQ(
        dialogs.Messages().back(),
        QStringLiteral("Akti rida on märgitud kustutatuks, enne muutmist tuleb rea kehtivus taastada!"));
    EXPECT_EQ(market->text(), shown);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Taastame akti rea kehtivuse?"));
    click("btKustutaRida");
    EXPECT_FALSE(w.akt().rows().front().deleted.isValid());
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Märgime akti rea kustutatuks?"));
    click("btKustutaRida");
    click("btOk");
    ASSERT_EQ(w.State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(
        value(QStringLiteral("SELECT DELETED FROM PV_AKT_READ WHERE PV_AKT_READ_ID = 4533")).isNull());
    delete window.data();

    TfmPvAktBaas& soetus = openAct(4530, PvAktiLiik::Arvele);
    click("btMuuda");
    click("btKustutaRida");
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("Olemasoleva põhivarakomponendi soetuse rida ei saa kustutada!"));
    EXPECT_EQ(soetus.akt().rows().size(), 2u);
    EXPECT_FALSE(soetus.akt().rows().front().deleted.isValid());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// A new component is given its sub-account from the fixed assets' list when
// the act is saved; while none is chosen the user is warned, and may go on
// without one.
TEST_F(PvAktAkenTest, ANewComponentsSubAccountIsAskedUntilChosenOrLeftUnlinked) {
    openPeriods();
    open(0, 0);
    zq::lookup::TdmOtsija otsija(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    set.services.dmOtsija = &otsija;
    QStringList answers = {QString(), QStringLiteral("7")};
    QStringList asked;
    otsija.setPicker(QStringLiteral("PickAllkonto"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << r.searchText;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    const QString warning = QStringLiteral("Põhivarakomponent 'Skanner' on allkontoga sidumata.\r\nKas ikka "
                                           "soovite selliste andmetega jätkata?");
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        openedCards.clear();
        TfmPvAktBaas& w = newAct(PvAktiLiik::Arvele, nullptr, QStringLiteral("PVSOET"), QDate(2026, 1, 5));
        type("edPV_NIMI", QStringLiteral("Skanner"));
        type("edPV_GR_KOOD", QStringLiteral("ARVUTID"));
        click("btLisaRida");
        type("edRida_SOETUSMAKSUMUS", QStringLiteral("400"));
        // Linked: nothing chosen first, then 7. Unlinked: nothing chosen and
        // the warning accepted.
        dialogs.Answer(linked ? zq::util::DialogAnswer::No : zq::util::DialogAnswer::Yes, warning);
        click("btOk");
        ASSERT_EQ(openedCards.size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
        const QVariant allkonto =
            value(QStringLiteral("SELECT ALLKONTO_NUMBER FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = :K"),
                  {{QStringLiteral("K"), openedCards.front().second}});
        if (linked)
            EXPECT_EQ(allkonto.toInt(), 7);
        else
            EXPECT_TRUE(allkonto.isNull());
        delete window.data();
    }
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("Skanner"), QStringLiteral("Skanner"), QStringLiteral("Skanner")}));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    set.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test
