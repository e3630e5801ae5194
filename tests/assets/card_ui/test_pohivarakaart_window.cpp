// The asset card window on the demo company: the component tabs, rows struck
// out from yesterday, opening acts from the histories by F3, the act
// commands, editing, the simplified view, and dropped files attached.
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarakaart.h"
#include "core/db/ui/editbtn.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::PvAktiLiik;
using zq::assets::TfmPohiVaraKaart;

// The main window's side of the card, as the tests see it.
class KaardiTeenused : public zq::assets::TPvKaardiTeenused {
public:
    // Records the act kind and the id of the asset on the calling card, and composes nothing. The
    // kinds come out as plain numbers, so a click on the depreciation button leaves {4, asset id}.
    void uusAkt(int liik, zq::assets::TdmPohiVaraKaart& k) override {
        composed << QList<int>{liik, k.PvId()};
    }
    // The last number tells which history asked: 0 when the act is opened from the asset's
    // history, the id of the act row when it is opened from a component's.
    void avaAkt(int akt, int liik, int rida) override { opened << QList<int>{akt, liik, rida}; }
    void pohiVaraMuutus(int id, bool removed) override {
        // The flag is written as a digit, so a saved asset 12 gives "12 0" and a deleted one "12
        // 1".
        changed << QStringLiteral("%1 %2").arg(id).arg(removed);
    }
    void avaPohivaraKaart(int id) override { cards << id; }

    // The lists only grow. A test that checks several cases in turn has to clear them between the
    // cases.
    QList<QList<int>> opened, composed;
    QList<int> cards;
    QStringList changed;
};

// Builds the card over the database and data modules of AmortTest, with the recorder in place of
// the main window. Tests prepare their data first and call openCard after it. What is written
// behind an open card is shown only once the card is told, as with RefreshAfterAct.
class PohiVaraKaartWindowTest : public AmortTest {
protected:
    void TearDown() override {
        // The card works on *pv from the base fixture, so it has to be gone before the base takes
        // its own state down.
        card.reset();
        AmortTest::TearDown();
    }
    // Puts a new card on the screen for the asset. The ASSERT inside needs a void function, and a
    // failure there returns to the test rather than ending it. To open a second time, reset the
    // card first: the assignment below would build the new card while the old one is still alive.
    void openCard(int pvId) {
        // Set before the construction, because the card is handed the services there. Whatever
        // else a test puts into the services, such as a lookup module, must likewise be in place
        // before openCard is called.
        set.services.dmMainData = dm.get();
        card = std::make_unique<TfmPohiVaraKaart>(set.services, *pv, &teenused, false, pvId);
        card->AfterConstruction();
        card->show();
        // The tests send keys and move the focus, which needs a window that is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    }
    // A further component of the asset, acquired on the date.
    int addComponent(int pvId, const QDate& date, const QString& name) {
        // Saves an acquisition act with a single row through its own data module, so an open card
        // does not notice it. The result of Save is the act's id, which a test can pass on to
        // RefreshAfterAct.
        zq::assets::TdmPvAkt akt(*pv);
        akt.New(PvAktiLiik::Arvele, pvId);
        akt.head().dokKuup = date;
        akt.head().tehLiikKood = QStringLiteral("PVSOET");
        zq::assets::TPvAktRida& r = akt.addRow();
        r.pvkNimi = name;
        // The acquisition cost and the residual value are both 300, with nothing depreciated yet.
        // Beside a first component of 1200 this makes a total of 1500 for the asset.
        r.values[QStringLiteral("SOETUSMAKSUMUS")] = dec("300");
        r.values[QStringLiteral("JAAKVAARTUS")] = dec("300");
        r.values[QStringLiteral("EELDATAV_JAAK_VAARTUS")] = dec("0");
        r.values[QStringLiteral("AMORDI_MAAR")] = dec("12");
        r.values[QStringLiteral("AMORT")] = dec("0");
        return akt.Save();
    }
    // Takes one component off the books on the given date. The row names the component and carries
    // no amounts, and the asset's other components keep their state.
    int writeOff(int pvId, int kompId, const QDate& date) {
        zq::assets::TdmPvAkt akt(*pv);
        akt.New(PvAktiLiik::ArveltMaha, pvId);
        akt.head().dokKuup = date;
        akt.head().tehLiikKood = QStringLiteral("PVMAHA");
        akt.addRow().pvKompId = kompId;
        return akt.Save();
    }
    QTabWidget* lower() { return child<QTabWidget>(*card, QStringLiteral("pgPohiVaraKomp")); }
    QTabWidget* upper() { return child<QTabWidget>(*card, QStringLiteral("pgPvKomplekt")); }
    // Asks whether the tab itself is offered, not whether its page is in front. A page that is not
    // in the given tab widget has the index -1 and counts as not shown.
    bool tabShown(QTabWidget* tabs, const char* page) {
        return tabs->isTabVisible(tabs->indexOf(child<QWidget>(*card, QString::fromLatin1(page))));
    }
    // Brings a page to the front by its object name, as a click on its tab would. Grids on a page
    // behind another cannot take the focus.
    void showUpper(const char* page) {
        upper()->setCurrentWidget(child<QWidget>(*card, QString::fromLatin1(page)));
    }
    QTableWidget* grid(const char* name) { return child<QTableWidget>(*card, QString::fromLatin1(name)); }

    // Members are destroyed in reverse order, so the card declared after the services and the
    // recorder goes before them even without TearDown.
    WindowServicesSet set;
    KaardiTeenused teenused;
    std::unique_ptr<TfmPohiVaraKaart> card;
    // Shorter names for the recorder's own lists, not copies, so they show each call as soon as it
    // is made. They must stay below teenused, which they are bound to.
    QList<QList<int>>& opened = teenused.opened;
    QList<QList<int>>& composed = teenused.composed;
    QList<int>& cards = teenused.cards;
};

// Follows one card from one component to two. With one component the list and the totals panel
// would only repeat the component's data, so the data page is in front; the second component
// brings both out.
TEST_F(PohiVaraKaartWindowTest, OneComponentHidesTheComponentsUntilAnActAddsASecond) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    openCard(pvId);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Põhivara kaart - Vara 1"));
    EXPECT_FALSE(tabShown(lower(), "tsKomponendid"));
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // widget that merely lies on a page behind another.
    EXPECT_TRUE(child<QWidget>(*card, QStringLiteral("panKokku"))->isHidden());
    EXPECT_EQ(lower()->currentWidget()->objectName(), QStringLiteral("tsKomponendiAndmed"));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompPVK_NIMI"))->text(), QStringLiteral("Vara 1"));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompSOETUSMAKSUMUS"))->text(),
              QStringLiteral("1 200,00"));

    // Written past the open card, which still shows a single component until the next call.
    const int akt = addComponent(pvId, QDate(2026, 3, 1), QStringLiteral("Lisaseade"));
    // The act's id and its kind, 1 for an acquisition. The card reads the asset again, shows the
    // hidden parts and moves to the list of components.
    card->RefreshAfterAct(akt, 1);
    EXPECT_TRUE(tabShown(lower(), "tsKomponendid"));
    EXPECT_FALSE(child<QWidget>(*card, QStringLiteral("panKokku"))->isHidden());
    EXPECT_EQ(lower()->currentWidget()->objectName(), QStringLiteral("tsKomponendid"));
    EXPECT_EQ(grid("dgPohiVaraKomp")->rowCount(), 2);
    // The totals are summed over the components: 1200 + 300 = 1500.
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedSOETUSMAKSUMUS_K"))->text(),
              QStringLiteral("1 500,00"));
    // The component the user was on stays current.
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompPVK_NIMI"))->text(), QStringLiteral("Vara 1"));
    // The component added last is the last in the list. Selecting it by id fills the component
    // fields and also turns the lower tabs back to the data page.
    card->SelectKomponent(card->Kaart().components().back().id);
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompPVK_NIMI"))->text(),
              QStringLiteral("Lisaseade"));
    EXPECT_EQ(lower()->currentWidget()->objectName(), QStringLiteral("tsKomponendiAndmed"));
}

// The rule has a strict edge: a component written off yesterday is struck out, one written off
// today is not yet, and one still on the books never is.
TEST_F(PohiVaraKaartWindowTest, AComponentOffTheBooksBeforeTodayIsStruckOut) {
    open(0, 0);
    // The card judges by the current date, so the write-off dates are counted from it and cannot
    // be fixed ones.
    const QDate today = QDate::currentDate();
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const int eile = lastComponent;
    struct Case {
        const char* name;
        int daysBack; // -1: stays on the books
        bool struck;
    };
    // The order matters: case i belongs to component i. The first component comes from newAsset
    // and is called "Vara 1" on the card; the other two bear the names of their cases.
    const Case cases[] = {{"eile", 1, true}, {"täna", 0, false}, {"arvel", -1, false}};
    QList<int> ids{eile};
    addComponent(pvId, QDate(2026, 2, 1), QStringLiteral("täna"));
    addComponent(pvId, QDate(2026, 2, 1), QStringLiteral("arvel"));
    {
        // The ids are read through a data module of its own, which is gone again before the
        // write-offs are saved.
        zq::assets::TdmPohiVaraKaart k(*pv);
        k.Open(pvId);
        ids = {k.components()[0].id, k.components()[1].id, k.components()[2].id};
    }
    // Yesterday is today minus 1 and today is today minus 0. The case with -1 gets no write-off
    // act at all.
    for (int i = 0; i < 3; ++i)
        if (cases[i].daysBack >= 0)
            writeOff(pvId, ids[i], today.addDays(-cases[i].daysBack));
    openCard(pvId);
    QTableWidget* komp = grid("dgPohiVaraKomp");
    ASSERT_EQ(komp->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The first cell of a row carries the component's id as user data, which proves that the
        // rows come in the order of the cases before their fonts are judged.
        EXPECT_EQ(komp->item(i, 0)->data(Qt::UserRole).toInt(), ids[i]);
        for (int c = 0; c < komp->columnCount(); ++c)
            EXPECT_EQ(komp->item(i, c)->font().strikeOut(), cases[i].struck)
                << cases[i].name << " column " << c;
    }
    // The font is set on the cells of the rows, so the header above a struck first row stays
    // plain.
    EXPECT_FALSE(komp->horizontalHeaderItem(0)->font().strikeOut());

    // The navigator moves through the components.
    const auto name = [&] { return child<QLineEdit>(*card, QStringLiteral("dbedKompPVK_NIMI"))->text(); };
    // Each move starts where the one before ended: last is row 2, back one is row 1, first is row
    // 0, back again stays on row 0 as there is nothing before it, and forward ends on row 1. The
    // order of the entries can't be changed without new expectations.
    const struct {
        const char* button;
        const char* name;
    } moves[] = {{"btKompLast", "arvel"},
                 {"btKompPrior", "täna"},
                 {"btKompFirst", "Vara 1"},
                 {"btKompPrior", "Vara 1"},
                 {"btKompNext", "täna"}};
    for (const auto& m : moves) {
        child<QToolButton>(*card, QString::fromLatin1(m.button))->click();
        EXPECT_EQ(name(), QString::fromUtf8(m.name)) << m.button;
    }
    // The grid's current row has to move along with the component fields, not only the fields
    // themselves.
    EXPECT_EQ(komp->currentRow(), 1);
}

// Sends F3 to the asset's history and to the component's history, bare and with modifiers. Both
// lead to the same act, but only the component's history also names the row within it.
TEST_F(PohiVaraKaartWindowTest, F3OpensTheActOfAHistoryRowOnlyWithoutShiftCtrlOrAlt) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const int kompId = lastComponent;
    // The asset has just its acquisition act here, so the lowest act id is that one, and the act
    // has a single row.
    const int soetus = count(QStringLiteral("SELECT MIN(PV_AKT_HEAD_ID) FROM PV_AKT_HEAD WHERE PV_ID = :P"),
                             {{QStringLiteral("P"), pvId}});
    const int rida = count(QStringLiteral("SELECT PV_AKT_READ_ID FROM PV_AKT_READ WHERE PV_AKT_HEAD_ID = :A"),
                           {{QStringLiteral("A"), soetus}});
    openCard(pvId);
    showUpper("tsAjalugu");
    // Both histories are brought to the front before the loop, because the keys go to whichever
    // grid holds the focus.
    lower()->setCurrentWidget(child<QWidget>(*card, QStringLiteral("tsKomponendiAjalugu")));
    struct Case {
        const char* grid;
        Qt::KeyboardModifiers mods;
        QList<QList<int>> expected;
    };
    // An empty list means that the key must open nothing. With no modifier the expected call is
    // the act, the kind 1 and the row, which is 0 from the asset's history.
    const Case cases[] = {
        {"DBGrid1", Qt::NoModifier, {{soetus, 1, 0}}},
        {"DBGrid1", Qt::ShiftModifier, {}},
        {"DBGrid1", Qt::ControlModifier, {}},
        {"DBGrid1", Qt::AltModifier, {}},
        {"dgPvKompAjalugu", Qt::NoModifier, {{soetus, 1, rida}}},
        {"dgPvKompAjalugu", Qt::ShiftModifier, {}},
    };
    for (const Case& c : cases) {
        // Without this a call from the case before would be counted again, and the cases that
        // expect nothing would fail.
        opened.clear();
        QTableWidget* g = grid(c.grid);
        ASSERT_EQ(g->rowCount(), 1) << c.grid;
        g->setFocus();
        QTest::keyClick(g, Qt::Key_F3, c.mods);
        EXPECT_EQ(opened, c.expected) << c.grid << " " << int(c.mods);
    }
    opened.clear();
    // The button under the component's history does the same as F3 there, row id included.
    child<QPushButton>(*card, QStringLiteral("btAvaPvKompAkt"))->click();
    EXPECT_EQ(opened, (QList<QList<int>>{{soetus, 1, rida}}));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompPV_KOMP_ID"))->text(), QString::number(kompId));
}

// Checks the filter on the history from both sides: a refresh after a depreciation act must
// respect the cleared box, and once the box is set the refresh must also find the act.
TEST_F(PohiVaraKaartWindowTest, TheDepreciationHistoryFollowsNaitaAmortAndItsActs) {
    open(0, 0);
    const int pvId = newAsset(QDate(2025, 1, 1), "1200");
    openCard(pvId);
    showUpper("tsAjalugu");
    QTableWidget* ajalugu = grid("DBGrid1");
    EXPECT_EQ(ajalugu->rowCount(), 1);
    // A depreciation act saved while "Näita amort" is cleared leaves the
    // history as it was.
    QString messages;
    // Depreciates only the one component, up to the end of March. The acquisition lies at the
    // start of the year, so there are months to depreciate and at least one act comes of it.
    ASSERT_TRUE(run->ArvutaAmortisatsioon(false, zq::assets::TAmordiValik::Komponent, false, messages,
                                          QString::number(lastComponent), QDate(2025, 3, 31)))
        << messages.toStdString();
    // Kind 4 is a depreciation act. The run may save more than one, and the highest id is the
    // latest.
    const int amort = count(QStringLiteral("SELECT MAX(PV_AKT_HEAD_ID) FROM PV_AKT_HEAD WHERE PV_ID = :P AND "
                                           "PV_AKTI_LIIK = 4"),
                            {{QStringLiteral("P"), pvId}});
    ASSERT_GT(amort, 0);
    // The act is not among the rows while the box is cleared, so the refresh has nothing to move
    // to and the count stays at 1.
    card->RefreshAfterAct(amort, 4);
    EXPECT_EQ(ajalugu->rowCount(), 1);
    child<QCheckBox>(*card, QStringLiteral("cbPvAjaluguAmort"))->setChecked(true);
    // Only "more than one" is asked, so the test does not depend on how many acts the run split
    // the period into.
    EXPECT_GT(ajalugu->rowCount(), 1);
    card->RefreshAfterAct(amort, 4);
    // With the act now listed, the refresh makes its row current. The first column holds the act's
    // id.
    EXPECT_EQ(ajalugu->item(ajalugu->currentRow(), 0)->text(), QString::number(amort));
}

// First the four act commands on a saved card, then an edit of asset and component together, then
// an edit that is refused and given up.
TEST_F(PohiVaraKaartWindowTest, ActsAreComposedOnTheSavedCardOnlyAndEditsAreSaved) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const QStringList& changed = teenused.changed;
    openCard(pvId);
    // The order of the buttons is the order of the act kinds 1 to 4 expected below.
    const char* buttons[] = {"btLisaKomponent", "btYmberhindlus", "btArveltMaha", "btKoostaAmordiakt"};
    for (const char* b : buttons)
        child<QPushButton>(*card, QString::fromLatin1(b))->click();
    EXPECT_EQ(composed, (QList<QList<int>>{{1, pvId}, {2, pvId}, {3, pvId}, {4, pvId}}));

    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // An act is composed on what is stored, so the commands are off as long as the card holds
    // unsaved changes.
    for (const char* b : buttons)
        EXPECT_FALSE(child<QPushButton>(*card, QString::fromLatin1(b))->isEnabled()) << b;
    child<QLineEdit>(*card, QStringLiteral("dbedPV_NIMI"))->setText(QStringLiteral("Treipink"));
    child<QLineEdit>(*card, QStringLiteral("dbedMARK"))->setText(QStringLiteral("Optimum"));
    child<QLineEdit>(*card, QStringLiteral("dbedART_ID"))->setText(QStringLiteral("TREI-01"));
    child<QCheckBox>(*card, QStringLiteral("cbVAJAB_TAPSUSTUST"))->setChecked(true);
    // A field of the component, edited along with those of the asset. One press of btOk has to
    // write both tables.
    child<QLineEdit>(*card, QStringLiteral("dbedKompAMORT_ALATES"))->setText(QStringLiteral("01.02.2026"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    EXPECT_EQ(card->State(), zq::ui::TLDokState::Saved);
    // The title is taken from the saved name, so it changes with the save.
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Põhivara kaart - Treipink"));
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI || '/' || MARK || '/' || VAJAB_TAPSUSTUST FROM POHIVARA "
                                   "WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}})
                  .toString(),
              QStringLiteral("Treipink/Optimum/1"));
    // An article's key is its code.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ART_ID FROM POHIVARA WHERE PV_ID = :P"), {{QStringLiteral("P"), pvId}})
            .toString(),
        QStringLiteral("TREI-01"));
    EXPECT_EQ(value(QStringLiteral("SELECT AMORT_ALATES FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = :K"),
                    {{QStringLiteral("K"), lastComponent}})
                  .toDate(),
              QDate(2026, 2, 1));
    // Exactly one notice for the whole save, with 0 for "not removed". Composing the acts before
    // it gave none.
    EXPECT_EQ(changed, QStringList{QStringLiteral("%1 0").arg(pvId)});

    // A wrong date is refused and the edit goes on.
    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // February has no 31st day, so the text has the right form but is no date.
    child<QLineEdit>(*card, QStringLiteral("dbedTOOTMISKUUP"))->setText(QStringLiteral("31.02.2026"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    EXPECT_EQ(card->State(), zq::ui::TLDokState::Editing);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().back().contains(QStringLiteral("Vigane kuupäev")))
        << dialogs.Messages().back().toStdString();
    // Giving up the edit takes the card back to the saved state without another attempt to store
    // the date.
    child<QPushButton>(*card, QStringLiteral("btCancel"))->click();
    EXPECT_EQ(card->State(), zq::ui::TLDokState::Saved);
}

// Presses the lookup buttons with prepared answers in place of the pick windows, and checks where
// each answer lands and that a card not being edited asks nothing.
TEST_F(PohiVaraKaartWindowTest, TheLookUpButtonsPickIntoTheEditedFieldOnly) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    zq::lookup::TdmOtsija otsija(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    // The card takes the lookups from the services, so the module must be set before openCard. It
    // is a local of the test, which is why the end of the test unhooks it.
    set.services.dmOtsija = &otsija;
    QStringList asked;
    // Each picker notes what it was asked for and returns a code, as if the user had chosen it.
    otsija.setPicker(QStringLiteral("PickPohivaraGrupp"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << QStringLiteral("grupp %1").arg(r.kind);
        return QStringLiteral("SOIDUK");
    });
    otsija.setPicker(QStringLiteral("PickTehLiik"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << QStringLiteral("tehliik %1 %2").arg(r.kind).arg(r.contextId);
        return QStringLiteral("AMORT");
    });
    otsija.setPicker(QStringLiteral("PickObjKl"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << QStringLiteral("objekt %1").arg(r.kind);
        return QStringLiteral("LADU");
    });
    openCard(pvId);
    auto* grupp = child<zq::db::TEditBtn>(*card, QStringLiteral("dbedPV_GR_KOOD"));
    auto* tehLiik = child<zq::db::TEditBtn>(*card, QStringLiteral("dbedAMORT_TEH_LIIK"));
    // Only while editing.
    Q_EMIT grupp->btnClick();
    // The button was pressed while the card was only being viewed, so the picker must not even
    // have been called.
    EXPECT_TRUE(asked.isEmpty());
    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    Q_EMIT grupp->btnClick();
    Q_EMIT tehLiik->btnClick();
    EXPECT_EQ(grupp->text(), QStringLiteral("SOIDUK"));
    EXPECT_EQ(tehLiik->text(), QStringLiteral("AMORT"));
    // The component's object, not the asset's.
    Q_EMIT child<zq::db::TEditBtn>(*card, QStringLiteral("dbedKompOBJKL_KOOD"))->btnClick();
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompOBJKL_KOOD"))->text(), QStringLiteral("LADU"));
    // Both fields hold an object code and differ only by "Komp" in their names. The asset's stays
    // empty.
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedOBJKL_KOOD"))->text(), QString());
    // One entry for each press made while editing, in the order of the presses. The early press on
    // the group button has left no trace.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("grupp 65"), QStringLiteral("tehliik 56 4"),
                                  QStringLiteral("objekt 82")}));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    // Trimmed, so padding of the stored code does not count as a difference.
    EXPECT_EQ(value(QStringLiteral("SELECT PV_GR_KOOD FROM POHIVARA WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}})
                  .toString()
                  .trimmed(),
              QStringLiteral("SOIDUK"));
    EXPECT_EQ(value(QStringLiteral("SELECT OBJKL_KOOD FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = :K"),
                    {{QStringLiteral("K"), lastComponent}})
                  .toString(),
              QStringLiteral("LADU"));
    // The lookup module dies at the end of this body, before TearDown runs. The card that may use
    // it has to be destroyed here, while the module still exists.
    set.services.dmOtsija = nullptr;
    card.reset();
}

// The asset's own sub-account ("Konteerimise erisused") is on the card but
// not shown, the storage warehouse ("Täiendavad andmed") is shown; an edit
// of the card writes them back as they were, and the sub-account's picker
// offers the asset's name as edited, never touching the component's. The
// storage place is picked from the stock locations of its warehouse and
// brings the warehouse it belongs to; another warehouse typed alone leaves
// the asset without a place.
TEST_F(PohiVaraKaartWindowTest, TheAssetsSubAccountIsKeptHiddenAndItsStorageShown) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    // Written straight to the table before the card is opened, so the card reads the values as
    // stored ones and not as edits.
    exec({QStringLiteral("UPDATE POHIVARA SET ALLKONTO_NUMBER = 7, STORAGE_WAREHOUSE_ID = 1, "
                         "STORAGE_ADDRESS_ID = 5 WHERE PV_ID = :P")},
         {{QStringLiteral("P"), pvId}});
    zq::lookup::TdmOtsija otsija(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    set.services.dmOtsija = &otsija;
    openCard(pvId);
    const struct {
        const char* column;
        const char* page;
        const char* caption;
        const char* text;
        bool hidden;
    } fields[] = {{"ALLKONTO_NUMBER", "tsKonteerimiseErisused", "Allkonto nr", "7", true},
                  {"STORAGE_WAREHOUSE_ID", "tsTaiendavad", "Hoiuladu", "1", false},
                  {"STORAGE_ADDRESS_ID", "tsTaiendavad", "Hoiukoht", "5", false}};
    for (const auto& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        // Fields and labels are found by their column: "dbed" and "lb" in front of the column's
        // name.
        auto* edit = child<QLineEdit>(*card, QStringLiteral("dbed") + column);
        auto* label = child<QLabel>(*card, QStringLiteral("lb") + column);
        EXPECT_EQ(edit->parentWidget()->objectName(), QString::fromLatin1(f.page)) << f.column;
        EXPECT_EQ(label->text(), QString::fromUtf8(f.caption)) << f.column;
        // The pages are not in front here, so only the hidden state of the widget itself tells the
        // two kinds of fields apart.
        EXPECT_EQ(edit->isHidden(), f.hidden) << f.column;
        EXPECT_EQ(label->isHidden(), f.hidden) << f.column;
        EXPECT_EQ(edit->text(), QString::fromLatin1(f.text)) << f.column;
    }
    // Hidden in the simplified view and out of it.
    child<QCheckBox>(*card, QStringLiteral("cbLihtPohiVKaart"))->setChecked(true);
    // Leaving the simplified view shows again what it had hidden. The sub-account is hidden for
    // good and must not come back with the rest.
    child<QCheckBox>(*card, QStringLiteral("cbLihtPohiVKaart"))->setChecked(false);
    EXPECT_TRUE(child<QWidget>(*card, QStringLiteral("dbedALLKONTO_NUMBER"))->isHidden());
    EXPECT_FALSE(child<QWidget>(*card, QStringLiteral("dbedSTORAGE_WAREHOUSE_ID"))->isHidden());

    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // An edit of another field only. The save must not lose the three columns, the hidden one
    // included.
    child<QLineEdit>(*card, QStringLiteral("dbedPV_NIMI"))->setText(QStringLiteral("Treipink"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    ASSERT_EQ(card->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    // Reads the three columns as one text. A NULL would make the whole concatenation NULL, so it
    // is turned into an empty piece: "12/3/" means a warehouse without a place.
    const auto stored = [&] {
        return value(QStringLiteral(
                         "SELECT COALESCE(ALLKONTO_NUMBER, '') || '/' || COALESCE(STORAGE_WAREHOUSE_ID, "
                         "'') || '/' || COALESCE(STORAGE_ADDRESS_ID, '') FROM POHIVARA WHERE PV_ID = :P"),
                     {{QStringLiteral("P"), pvId}})
            .toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("7/1/5"));

    // The sub-account picker of the asset's own field.
    QStringList asked;
    // Notes the search text and the account it was offered for. An account starting with 17 is
    // noted as "17xx", so the test holds for any account of that group.
    otsija.setPicker(QStringLiteral("PickAllkonto"), [&](zq::ui::LookupRequest& r, const QString& konto) {
        // On an account of the fixed assets' sub-account group.
        asked << r.searchText + QLatin1Char('|') + (konto.startsWith(QLatin1String("17")) ? "17xx" : konto);
        return QStringLiteral("12");
    });
    // The stock locations' list: asked for the storage address of the
    // card's warehouse, it answers a place in another warehouse.
    QStringList places;
    // The request goes both ways: it arrives with the card's warehouse, 1, as its context and
    // leaves with 2, the warehouse of the chosen place. The card has to take over the place and
    // the warehouse together.
    otsija.setPicker(QStringLiteral("PickLaoKoht"), [&](zq::ui::LookupRequest& r, const QString&) {
        places << QStringLiteral("%1|%2").arg(r.kind).arg(r.contextId);
        r.contextId = 2;
        return QStringLiteral("6");
    });
    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // Typed but not saved. The picker must get this text and not the stored "Treipink".
    child<QLineEdit>(*card, QStringLiteral("dbedPV_NIMI"))->setText(QStringLiteral("Treipink Optimum"));
    Q_EMIT child<zq::db::TEditBtn>(*card, QStringLiteral("dbedALLKONTO_NUMBER"))->btnClick();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Treipink Optimum|17xx")});
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedALLKONTO_NUMBER"))->text(), QStringLiteral("12"));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompALLKONTO_NUMBER"))->text(), QString());
    Q_EMIT child<zq::db::TEditBtn>(*card, QStringLiteral("dbedSTORAGE_ADDRESS_ID"))->btnClick();
    EXPECT_EQ(places, QStringList{QStringLiteral("119|1")});
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedSTORAGE_ADDRESS_ID"))->text(), QStringLiteral("6"));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedSTORAGE_WAREHOUSE_ID"))->text(),
              QStringLiteral("2"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    ASSERT_EQ(card->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("12/2/6"));
    // The component's own sub-account was never filled, in the field or in the table.
    EXPECT_TRUE(value(QStringLiteral("SELECT ALLKONTO_NUMBER FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = :K"),
                      {{QStringLiteral("K"), lastComponent}})
                    .isNull());

    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // Place 6 belongs to warehouse 2. With 3 typed alone it no longer fits, so the save drops it
    // and "12/2/6" becomes "12/3/".
    child<QLineEdit>(*card, QStringLiteral("dbedSTORAGE_WAREHOUSE_ID"))->setText(QStringLiteral("3"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    ASSERT_EQ(card->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("12/3/"));
    set.services.dmOtsija = nullptr;
    card.reset();
}

// Switches the simplified view on, opens a second card to see that the choice outlives the first,
// and switches it off again.
TEST_F(PohiVaraKaartWindowTest, TheSimplifiedViewHidesTheDepreciationAndIsKept) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    openCard(pvId);
    const char* hidden[] = {"dbedAP_KOOD", "dbedKompAMORT_SOETUSEKS", "dbedKompKOGURESURSS",
                            "dbedKompAMORDI_MAAR", "dbedAMORT_SOETUSEKS_K"};
    // Called with the expected view. The listed widgets, the button for depreciation acts and the
    // tab of posting exceptions all follow it; the residual value must be there in both views.
    const auto check = [&](bool simple) {
        for (const char* h : hidden)
            EXPECT_EQ(child<QWidget>(*card, QString::fromLatin1(h))->isHidden(), simple) << h;
        EXPECT_EQ(child<QPushButton>(*card, QStringLiteral("btKoostaAmordiakt"))->isHidden(), simple);
        EXPECT_EQ(tabShown(upper(), "tsKonteerimiseErisused"), !simple);
        EXPECT_FALSE(child<QWidget>(*card, QStringLiteral("dbedKompJAAKVAARTUS"))->isHidden());
    };
    check(false);
    child<QCheckBox>(*card, QStringLiteral("cbLihtPohiVKaart"))->setChecked(true);
    check(true);
    // The first card is closed and destroyed, so the second can know of the choice only from where
    // it was kept.
    card->close();
    card.reset();
    openCard(pvId);
    EXPECT_TRUE(child<QCheckBox>(*card, QStringLiteral("cbLihtPohiVKaart"))->isChecked());
    check(true);
    child<QCheckBox>(*card, QStringLiteral("cbLihtPohiVKaart"))->setChecked(false);
    check(false);
}

// Drops three files at once, one of a refused kind, and follows the accepted ones from the drop to
// the link table and the grid.
TEST_F(PohiVaraKaartWindowTest, DroppedFilesBecomeTheAssetsDocumentsRefusedOnesSkippedQuietly) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    QTemporaryDir dir;
    QList<QUrl> urls;
    // Each file gets some content and is closed when f goes out of scope, so it is complete on the
    // disk before the drop.
    for (const char* name : {"arve.pdf", "paigaldus.exe", "foto.jpg"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        urls << QUrl::fromLocalFile(f.fileName());
    }
    openCard(pvId);
    QMimeData mime;
    mime.setUrls(urls);
    // Dropped on the components' grid, the files reach the card.
    QWidget* komponendid = grid("dgPohiVaraKomp")->viewport();
    // The events are sent by hand, without a real drag. Both keep only a pointer to the mime data,
    // which therefore has to live until the drop is handled.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(komponendid, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(komponendid, &dropped);

    // The card turns to the attachments by itself after a drop, so the user sees what was added.
    EXPECT_EQ(upper()->currentWidget()->objectName(), QStringLiteral("tsManused"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_POHIVARA WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}}),
              2);
    // The names are sorted in the inner query before they are joined, so the order in which the
    // files were attached does not matter.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(D.DOCUMENT_NAME, ',') FROM (SELECT D.DOCUMENT_NAME FROM "
                                   "ATTD_POHIVARA A JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                                   "A.ATTD_DOCUMENT_ID WHERE A.PV_ID = :P ORDER BY 1) D"),
                    {{QStringLiteral("P"), pvId}})
                  .toString(),
              QStringLiteral("arve.pdf,foto.jpg"));
    EXPECT_TRUE(dialogs.Recorded().isEmpty()) << "refused files are skipped without a word";
    QTableWidget* manused = grid("dgManused");
    ASSERT_EQ(manused->rowCount(), 2);
    // "Eemalda" removes the link, never the document.
    manused->setCurrentCell(0, 0);
    // Read before the button is pressed, as the row is gone afterwards. The first column holds the
    // document's id.
    const int docId = manused->item(0, 0)->text().toInt();
    child<QPushButton>(*card, QStringLiteral("btKustutaAttdDok"))->click();
    EXPECT_EQ(manused->rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = :D"),
                    {{QStringLiteral("D"), docId}}),
              1);
}

// Goes through the attachment commands: opening with nothing chosen, giving up the list, choosing
// a document, opening it, and from there back to the asset.
TEST_F(PohiVaraKaartWindowTest, LisaLinksTheChosenDocumentAndAvaOpensIt) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    openCard(pvId);
    showUpper("tsManused");
    QTableWidget* manused = grid("dgManused");
    // "Ava" on no link does nothing.
    child<QPushButton>(*card, QStringLiteral("btAvaAttd"))->click();
    EXPECT_TRUE(card->findChildren<zq::ui::TfmManusDokPv*>().isEmpty());

    int choices = 0;
    {
        // The list runs as a modal dialog, so the click that opens it does not return until it is
        // closed. The driver must be in place before the click and acts from inside the dialog.
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<zq::ui::TfmManusDokListPv*>(dlg);
            if (!list)
                return;
            // Counts the lists that appeared, which also tells the two clicks apart. Other dialogs
            // are passed over above.
            ++choices;
            // The first time the user gives up, then takes the receipt.
            if (choices == 1) {
                list->reject();
                return;
            }
            // The list has to be filled before the document can be looked up in it, and the row
            // has to be current before the choice is accepted.
            list->RunQuery(true);
            ASSERT_TRUE(
                list->GetDataSet()->locate(QStringLiteral("DOCUMENT_NAME"), QStringLiteral("Kviitung.png")));
            list->SetNavigated(true);
            list->AcceptChoice();
        });
        child<QPushButton>(*card, QStringLiteral("btLisaAttd"))->click();
        // Giving up the list leaves the asset without a link.
        EXPECT_EQ(manused->rowCount(), 0);
        child<QPushButton>(*card, QStringLiteral("btLisaAttd"))->click();
    }
    // Without this count the test could pass over a click that opened no list at all.
    EXPECT_EQ(choices, 2);
    ASSERT_EQ(manused->rowCount(), 1);
    EXPECT_EQ(manused->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(manused->item(0, 1)->text(), QStringLiteral("Kviitung.png"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ATTD_POHIVARA WHERE PV_ID = :P AND ATTD_DOCUMENT_ID = 2"),
              {{QStringLiteral("P"), pvId}}),
        1);
    // DEMO was asked to read the receipt: choosing it counts as reading.
    EXPECT_EQ(
        count(QStringLiteral("SELECT VAJAB_TUTVUMIST FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = 2 "
                             "AND KASUTAJA = 'DEMO'")),
        0);

    manused->setCurrentCell(0, 0);
    child<QPushButton>(*card, QStringLiteral("btAvaAttd"))->click();
    // The document's window is a child of the card, so it is found there and goes with the card.
    const QList<zq::ui::TfmManusDokPv*> windows = card->findChildren<zq::ui::TfmManusDokPv*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    // Its link to the asset opens the asset's card through the main window.
    auto* links = child<QTableView>(windows.front(), QStringLiteral("DBGridLingid"));
    ASSERT_EQ(links->model()->rowCount(), 1);
    links->setCurrentIndex(links->model()->index(0, 0));
    // Opening the link ends in the recorder's avaPohivaraKaart, so the asset's id is noted and no
    // second card appears.
    windows.front()->btAvaManusDokDokClick();
    EXPECT_EQ(cards, QList<int>{pvId});
}

// Tries the deletion twice, on an asset that has an act and on one that has none. Only the second
// is removed, announced and closed.
TEST_F(PohiVaraKaartWindowTest, KustutaDeletesAnAssetWithoutActsAndClosesTheCard) {
    open(0, 0);
    const QStringList& changed = teenused.changed;
    // An asset with acts stays.
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    openCard(pvId);
    // The answer is laid ready for this question before the click, since the click itself puts the
    // question.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi ?"));
    child<QPushButton>(*card, QStringLiteral("btKustuta"))->click();
    EXPECT_EQ(card->State(), zq::ui::TLDokState::Saved);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Põhivara ei saa kustutada: sellel on akte"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}}),
              1);
    // A refused deletion changes nothing, so the main window must not be told of any change.
    EXPECT_TRUE(changed.isEmpty());
    card.reset();

    // Inserted directly, because newAsset would also save an acquisition act, and that act would
    // block the deletion.
    exec({QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI) VALUES (4648, 'Tühi vara')")});
    openCard(4648);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Põhivara kaart - Tühi vara"));
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi ?"));
    child<QPushButton>(*card, QStringLiteral("btKustuta"))->click();
    // The card is closed but still owned by the fixture, so it can be asked after its deletion
    // command has finished.
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 4648")), 0);
    // One notice, with 1 for "removed". The refused deletion before it added none to the list.
    EXPECT_EQ(changed, QStringList{QStringLiteral("4648 1")});
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
