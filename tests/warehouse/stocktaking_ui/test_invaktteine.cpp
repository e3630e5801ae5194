// The second-kind act window offscreen with real clicks and keys: the
// demo's act in a recount, confirming rows and their refusals, the bulk
// runs, unit costs, stock acts made and deleted by the real engine,
// finishing with warnings, the scanner items; and the base window's "Lisa"
// and count sheet.

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"
#include "tests/warehouse/stocktaking_ui/invaknad_fixture.h"
#include "ui/framework/fmbaasqreport.h"
#include "warehouse/stocktaking/invreatoimingud.h"
#include "warehouse/stocktaking_ui/dlginvlisapartii.h"
#include "warehouse/stocktaking_ui/fminvaktmditeine.h"
#include "warehouse/stocktaking_ui/fminvlehtprintsetup.h"
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"
#include "warehouse/stocktaking_ui/fminvsuhtsailivkoef.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::TfmInvAktMDI;
using zq::stocktaking::TfmInvAktMDIEsimene;
using zq::stocktaking::TfmInvAktMDITeine;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

// The item picker answers the code the test chose, as the user's choice.
class PickingOtsija : public zq::lookup::TdmOtsija {
public:
    using zq::lookup::TdmOtsija::TdmOtsija;
    // Only kind 9 is answered from the test's own fields; any other request goes on to the real
    // lookup. Both halves of the answer matter: the name is written back into the request and the
    // code is the return value, so a test sets code and name together before it clicks.
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        if (request.kind != 9)
            return zq::lookup::TdmOtsija::LookupByKind(request);
        ++picks;
        request.name = name;
        return code;
    }
    QString code, name;
    int picks = 0;
};

// Adds three things to the base fixture: a picker the test can steer, the document type sets
// needed for stock acts, and helpers that write and read INV_READ directly. Tests prepare rows in
// the database, open a window on the act, drive it by clicks, and then check the database rather
// than the window's own data.
class InvAktTeine : public InvAknad {
protected:
    // The base set-up comes first because the picker is built on zq() and is put into services.
    // The raw pointer is taken before the move: otsija then owns the picker, while picker and
    // services->dmOtsija only borrow it.
    void SetUp() override {
        InvAknad::SetUp();
        auto picking = std::make_unique<PickingOtsija>(zq());
        picker = picking.get();
        services->dmOtsija = picker;
        otsija = std::move(picking);
    }
    // The order matters. The window works on services, and services may point to sets, so the
    // window goes first, then the sets, and the base fixture with its connections last.
    void TearDown() override {
        window.reset();
        sets.reset();
        InvAknad::TearDown();
    }
    // Shows a second-kind window on the act and returns a reference to it. The fixture keeps
    // ownership, and the next open() destroys this window, so a reference from an earlier call
    // must not be used afterwards.
    TfmInvAktMDITeine& open(int id) {
        // The old window is destroyed before the new one is built, so two windows never work on
        // the same act at once.
        window.reset();
        auto* w = new TfmInvAktMDITeine(*services, id, nullptr);
        window.reset(w);
        // A fixed, roomy size keeps the grid and buttons laid out the same way in each run;
        // select() takes its click position from that layout.
        w->resize(1400, 700);
        show(*w);
        return *w;
    }
    // Makes a fresh act over the fixture's test items and returns its id, which the other helpers
    // take. A test that uses it starts from rows no other test has counted, costed or confirmed.
    int testAct() { return newAct(InvArtikliTingimus::Koik, testItems()); }
    // Writes straight to the table, past the window and its checks. The assignments are pasted in
    // as SQL text, while the id and item are bound. All the item's rows in the act are changed, so
    // both yoghurt batches get the same values. The tests call it before open(), so that the
    // window starts with the prepared rows.
    void setRow(int id, const char* art, const QString& assignments) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE INV_READ SET %1 WHERE INV_PAIS_ID = :ID AND ART_ID = :A")
                         .arg(assignments)},
                    {{QStringLiteral("ID"), id}, {QStringLiteral("A"), QLatin1String(art)}});
    }
    // Reads from the database, so a check through it proves that the window's change was saved.
    // The column name is pasted in because an identifier cannot be a bound parameter. FIRST 1 has
    // no ordering: for an item with several batches it gives one of the rows, with no promise
    // which.
    QVariant rowValue(int id, const char* art, const char* column) {
        return value(QStringLiteral("SELECT FIRST 1 %1 FROM INV_READ WHERE INV_PAIS_ID = :ID AND ART_ID = :A")
                         .arg(QLatin1String(column)),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("A"), QLatin1String(art)}});
    }
    // The item's row made current in the grid, as a click on it does.
    void select(TfmInvAktMDI& w, const QString& art) {
        // The scan starts from the first record and counts as it goes, so the count is also the
        // row number in the grid's model. The item code is trimmed before comparing, so padding in
        // the column does not hide a match.
        zq::db::QueryDataSet& r = w.dmInvAktData().quInvRead();
        int row = 0;
        for (r.first(); !r.eof(); r.next(), ++row)
            if (r.value(QStringLiteral("ART_ID")).toString().trimmed() == art)
                break;
        // A failed ASSERT leaves only this helper, not the test that called it; the item's name in
        // the message shows which select() went wrong.
        ASSERT_FALSE(r.eof()) << art.toStdString();
        const QModelIndex index =
            zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->model()->index(row, 1);
        QTest::mouseClick(
            zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->viewport(), Qt::LeftButton, {},
            zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->visualRect(index).center());
        // Record numbers start at 1 and model rows at 0: the third row has row 2 and record number
        // 3. Setting it explicitly leaves the dataset on the wanted row whatever the click did.
        r.setRecNo(row + 1);
        // Asks for the remove button's state explicitly, so that the checks after select() see it
        // matched to this row.
        w.UpdateRemoveButton();
    }
    // The id of the chosen show mode. The tests rely on 0 as the mode before any run, 1 for
    // unconfirmed rows, 2 for confirmed rows and 3 for rows with stock acts; Qt gives -1 when no
    // button is checked.
    static int mode(const TfmInvAktMDITeine& w) {
        return zq::test::child<QButtonGroup>(w, QStringLiteral("naitaGroup"))->checkedId();
    }
    // The write-on and write-off transaction types of the stock acts.
    void stockTypes() {
        // One template for both types. The last two values are the flags INV_PEALE and INV_MAHA:
        // IPE gets 1 and 0, IMA gets 0 and 1, so each type serves exactly one direction.
        const QString ins = QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                                           "TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE, "
                                           "INV_PEALE, INV_MAHA) VALUES ('SL', '%1', '%2', 0, 1, 0, %3, %4)");
        execAsOwner(sysFirma, {ins.arg(QStringLiteral("IPE"), QStringLiteral("Pealekandmine"),
                                       QStringLiteral("1"), QStringLiteral("0")),
                               ins.arg(QStringLiteral("IMA"), QStringLiteral("Mahakandmine"),
                                       QStringLiteral("0"), QStringLiteral("1"))});
        // Loaded after the inserts, so that the two new types can be among those read. Services
        // gets only a borrowed pointer, which is why TearDown drops the sets after the window.
        // Tests that make stock acts call this before open().
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
        services->dokDescSets = sets.get();
    }

    // Borrowed: otsija from the base fixture owns the object. Tests set its code and name before
    // clicking the add button.
    PickingOtsija* picker = nullptr;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    // A reference to the host's list, not a copy, so clearing it here clears what the host has
    // recorded. Each entry has the form document:row, such as 90001:0, where row 0 means no
    // particular line.
    QStringList& openedDocs = host.openedDocs;
};

// The demo's act is in its first recount: the round is shown, the recount
// controls are there, and "kordus" keeps the marked pencils only.
TEST_F(InvAktTeine, TheDemoRecountActShowsItsRoundAndItsMarkedRows) {
    TfmInvAktMDITeine& w = open(2);
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // it shows the window's own decision about the control.
    EXPECT_FALSE(zq::test::child<QLabel>(w, QStringLiteral("lbInvState"))->isHidden());
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInvState"))->text(), QStringLiteral("Kordus"));
    EXPECT_FALSE(zq::test::child<QCheckBox>(w, QStringLiteral("cbKordus"))->isHidden());
    EXPECT_TRUE(w.dmInvAktData().quInvRead().fieldByName(QStringLiteral("DO_REPEAT")).isVisible());
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("mnuApiAlustaLugemist"))->text(),
              QStringLiteral("Alusta lugemist uuesti"));
    // In a recount, starting the count afresh is off while starting a further recount is on; the
    // two commands are checked together because the act's state drives both.
    EXPECT_FALSE(zq::test::child<QAction>(w, QStringLiteral("mnuApiAlustaLugemist"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("mnuApiAlustakorduslugemist"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("mnuKordusesseKoik"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QMenu>(w, QStringLiteral("mnuKordusesse"))->menuAction()->isVisible());
    QTest::mouseClick(zq::test::child<QCheckBox>(w, QStringLiteral("cbKordus")), Qt::LeftButton);
    zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood"))->setFocus();
    // Enter in the code field runs the search. Nothing is typed there, so the "kordus" tick is
    // what narrows the rows to the pencils.
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), Qt::Key_Return);
    EXPECT_EQ(rows(w.dmInvAktData().quInvRead(), "ART_ID"), QStringList{QStringLiteral("PLIIATS")});
    EXPECT_TRUE(w.dmInvAktData().FiltriKirjeldus.contains(QStringLiteral("korduslugemine")));
    // The other rows are confirmed and wait for their stock acts.
    QTest::mouseClick(zq::test::child<QCheckBox>(w, QStringLiteral("cbKordus")), Qt::LeftButton);
    // The tick was taken off just before, since it would otherwise combine with the show mode.
    // Button 2 picks the confirmed rows, and this time the search runs from its button instead of
    // the Enter key.
    QTest::mouseClick(zq::test::child<QButtonGroup>(w, QStringLiteral("naitaGroup"))->button(2),
                      Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    const QStringList confirmed = rows(w.dmInvAktData().quInvRead(), "ART_ID");
    EXPECT_FALSE(confirmed.isEmpty());
    EXPECT_FALSE(confirmed.contains(QStringLiteral("PLIIATS")));
    select(w, confirmed.first());
    // A confirmed row can only have its confirmation cancelled. Confirming it again and removing
    // it are both off until that is done.
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btTyhistaRida"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaArtikkel"))->isEnabled());
    // The pencils go to a second recount: the marks start again.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Saadame kõik koguse erinevusega"));
    zq::test::child<QAction>(w, QStringLiteral("mnuKordusesseKoik"))->trigger();
    // The bulk command must set the mark first; starting the round then clears it. The value 1
    // here and 0 at the end of the test show that the clearing really happened.
    EXPECT_EQ(rowValue(2, "PLIIATS", "DO_REPEAT").toInt(), 1);
    zq::test::child<QAction>(w, QStringLiteral("mnuApiAlustakorduslugemist"))->trigger();
    // State 3 is shown as "Kordus 2": the number in the label is one less than the stored state,
    // and the first recount carries no number at all.
    EXPECT_EQ(value(QStringLiteral("SELECT INV_STATE FROM INV_PAIS WHERE INV_PAIS_ID = 2")).toInt(), 3);
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInvState"))->text(), QStringLiteral("Kordus 2"));
    EXPECT_EQ(rowValue(2, "PLIIATS", "DO_REPEAT").toInt(), 0);
}

// Confirming a row: a count is needed, and a unit cost unless the count is
// 0; the refusals are told and change nothing.
TEST_F(InvAktTeine, ConfirmingARowNeedsACountAndACostUnlessTheCountIsZero) {
    const int id = testAct();
    // These two counts set up three different rows: the yoghurt has no count at all, the pencils
    // have a count but no cost, and the notebook has a count of 0, which needs no cost.
    setRow(id, "T_PLIIATS", QStringLiteral("LOET_KOGUS = 100"));
    setRow(id, "T_VIHIK", QStringLiteral("LOET_KOGUS = 0"));
    const struct {
        const char* art;
        const char* message; // nullptr: confirmed
    } cases[] = {
        {"T_JOGURT", "Loetud kogus väärtustamata!"},
        {"T_PLIIATS", "Loetud koguse ühikusoetus väärtustamata (veerg 'Hinnatud ühe soetus') !"},
        {"T_VIHIK", nullptr},
    };
    TfmInvAktMDITeine& w = open(id);
    for (const auto& c : cases) {
        select(w, QLatin1String(c.art));
        // The number of messages before the click is also the index of the next one. With 2
        // messages so far, the refusal is expected at index 2; value() gives an empty string if
        // nothing came, so the comparison fails without reading past the end.
        const int before = int(dialogs.Messages().size());
        // The button is enabled for incomplete rows too. The refusal comes from the click, not
        // from a disabled button.
        ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida"))->isEnabled()) << c.art;
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida")), Qt::LeftButton);
        // The message decides both expectations: where one is expected the confirmation time must
        // still be null, and where none is expected it must be set.
        EXPECT_EQ(rowValue(id, c.art, "KOGUS_KINNITATUD").isNull(), c.message != nullptr) << c.art;
        if (c.message)
            EXPECT_EQ(dialogs.Messages().value(before), QString::fromUtf8(c.message)) << c.art;
        else
            EXPECT_EQ(int(dialogs.Messages().size()), before) << c.art;
    }
    // The confirmed row: no recompute, no removal; its confirmation is
    // cancelled keeping its time, and confirmed again.
    select(w, QStringLiteral("T_VIHIK"));
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btArvutaRidaYle"))->isEnabled());
    // The button is disabled, so the method is called directly to reach its own guard. The same
    // holds for the removal just below: each must refuse by itself and not lean on the button's
    // state.
    EXPECT_FALSE(w.ArvutaRidaYle(true));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Rida on juba kinnitatud!"));
    w.btKustutaArtikkelClick();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Kinntatud ridu ei saa kustutada!"));
    EXPECT_TRUE(rowValue(id, "T_VIHIK", "DELETED").isNull());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhistaRida")), Qt::LeftButton);
    // Cancelling does not clear the confirmation time; it adds a cancellation time beside it. A
    // row is therefore confirmed only while KOGUS_KINNITATUD is set and KOGUS_TYHISTATUD is null,
    // and confirming again just has to clear the second column.
    EXPECT_FALSE(rowValue(id, "T_VIHIK", "KOGUS_KINNITATUD").isNull());
    EXPECT_FALSE(rowValue(id, "T_VIHIK", "KOGUS_TYHISTATUD").isNull());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida")), Qt::LeftButton);
    EXPECT_TRUE(rowValue(id, "T_VIHIK", "KOGUS_TYHISTATUD").isNull());
}

// "Eemalda" marks the row removed (struck out in the grid) and "Taasta"
// brings it back; only the typed columns take typing.
TEST_F(InvAktTeine, RemovingAndRestoringARow) {
    const int id = testAct();
    TfmInvAktMDITeine& w = open(id);
    select(w, QStringLiteral("T_VIHIK"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Eemaldame artikli 'Testvihik' ?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaArtikkel")), Qt::LeftButton);
    // Removal keeps the record and only fills DELETED, which is what makes "Taasta" possible. The
    // messages are printed on failure because an unexpected refusal would show there.
    EXPECT_FALSE(rowValue(id, "T_VIHIK", "DELETED").isNull()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaArtikkel"))->text(),
              QStringLiteral("Taasta"));
    QAbstractItemModel* model = zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->model();
    // Turns the 1-based record number into the model's 0-based row.
    const int row = w.dmInvAktData().quInvRead().recNo() - 1;
    EXPECT_TRUE(model->data(model->index(row, 1), Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaRida"))->isEnabled());
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Lubame artikli 'Testvihik' ?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaArtikkel")), Qt::LeftButton);
    EXPECT_TRUE(rowValue(id, "T_VIHIK", "DELETED").isNull());
    // Restoring also fills KASITSI_LISATUD, so a row brought back carries the same mark as one
    // added by hand.
    EXPECT_FALSE(rowValue(id, "T_VIHIK", "KASITSI_LISATUD").isNull());
    // The cost column takes typing, the computed one does not.
    const auto column = [&](const char* field) {
        return w.dmInvAktData().quInvRead().fieldByName(QLatin1String(field)).displayLabel();
    };
    // Columns are found by their heading, taken from the field's display label, so the test does
    // not depend on their order in the grid. The -1 stays if a heading is missing, and the ASSERTs
    // then stop the test before a bad index is used.
    int maaratud = -1, arvutatud = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString h = model->headerData(c, Qt::Horizontal).toString();
        if (h == column("MAARATUD_YHIKU_SOETUS"))
            maaratud = c;
        if (h == column("ARVUTATUD_YHIKU_SOETUS"))
            arvutatud = c;
    }
    ASSERT_GE(maaratud, 0);
    ASSERT_GE(arvutatud, 0);
    EXPECT_TRUE(model->flags(model->index(0, maaratud)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, arvutatud)) & Qt::ItemIsEditable);
}

// "Kinnita kõik" with no row assessed confirms nothing and stays on the
// unconfirmed rows; once costs are set from the computed cost, it confirms
// them all and shows the confirmed ones.
TEST_F(InvAktTeine, ConfirmingAllWaitsForUnitCosts) {
    const int id = testAct();
    // Both items get a count but no cost, so they pass the first condition for confirming and fail
    // the second.
    setRow(id, "T_PLIIATS", QStringLiteral("LOET_KOGUS = 118"));
    setRow(id, "T_JOGURT", QStringLiteral("LOET_KOGUS = 20"));
    TfmInvAktMDITeine& w = open(id);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kinnitame kõik kinnitamata read?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaKoikRead")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Osasid ridu ei saanud kinnitada: Loetud koguse ühikusoetus väärtustamata "
                             "(veerg 'Hinnatud ühe soetus') !"));
    EXPECT_EQ(mode(w), 1);
    // Checks all rows of the act: a run that cannot confirm the counted rows must not leave some
    // other row confirmed either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND "
                                   "KOGUS_KINNITATUD IS NOT NULL"),
                    {{QStringLiteral("ID"), id}}),
              0);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("arvutusliku soetushinna?"));
    // The bulk command copies each row's computed unit cost into the assigned one. The check
    // compares the two columns with each other, so no amount from the test data is written into
    // the test.
    zq::test::child<QAction>(w, QStringLiteral("mnuMaaraRidadeleArvutatudSoetus"))->trigger();
    EXPECT_EQ(rowValue(id, "T_PLIIATS", "MAARATUD_YHIKU_SOETUS").toString(),
              rowValue(id, "T_PLIIATS", "ARVUTATUD_YHIKU_SOETUS").toString());
    // What is left without a cost is shown: rows with nothing computed.
    EXPECT_TRUE(zq::test::child<QCheckBox>(w, QStringLiteral("cbHindPuudub"))->isChecked());
    // The run ticked "hind puudub" itself, so the grid now holds only rows still without a cost.
    // Pencils and yoghurt must have left it.
    const QStringList left = rows(w.dmInvAktData().quInvRead(), "ART_ID");
    EXPECT_FALSE(left.contains(QStringLiteral("T_PLIIATS")) || left.contains(QStringLiteral("T_JOGURT")))
        << left.join(u',').toStdString();
    // The show mode keeps the other conditions: "hind puudub" goes first.
    QTest::mouseClick(zq::test::child<QCheckBox>(w, QStringLiteral("cbHindPuudub")), Qt::LeftButton);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kinnitame kõik kinnitamata read?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnitaKoikRead")), Qt::LeftButton);
    EXPECT_EQ(mode(w), 2) << dialogs.Messages().join(u'|').toStdString();
    // One row of pencils and two of yoghurt make 3. The uncounted items stay unconfirmed and so
    // are not in this mode.
    EXPECT_EQ(rows(w.dmInvAktData().quInvRead(), "ART_ID").size(), 3); // both batches of yoghurt
    EXPECT_FALSE(zq::test::child<QLabel>(w, QStringLiteral("lbHinnatudKokku"))->text().isEmpty());
}

// The coefficient of a relative shelf life: a value on a lower bound takes
// that range, one on an upper bound the next; a coefficient of 0 gives 0;
// nothing matches outside the ranges.
TEST_F(InvAktTeine, ShelfLifeCoefficientsTakeTheRangeOfTheirLowerBound) {
    // No window is needed: the test works on the ranges held by the act's data module and on the
    // function that reads them.
    reopen(testAct());
    zq::db::MemDataSet& koef = akt->tamSuhtSailivusKoef();
    koef.open();
    // The table already has one range when opened. It is narrowed to end at 0.5 instead of being
    // replaced, and its lower bound stays as it was; the case of -5 shows that this bound reaches
    // below zero.
    koef.first();
    koef.edit();
    koef.setValue(QStringLiteral("SuhtSailivusKuni"), 0.5);
    koef.setValue(QStringLiteral("Koef"), 0.0);
    koef.post();
    // The second range starts exactly where the first ends. With lower bounds included and upper
    // bounds left out, 0.5 belongs to this range alone, so the two neither overlap nor leave a
    // gap.
    koef.append();
    koef.setValue(QStringLiteral("SuhtSailivusAlates"), 0.5);
    koef.setValue(QStringLiteral("SuhtSailivusKuni"), 1.0);
    koef.setValue(QStringLiteral("Koef"), 0.8);
    koef.post();
    // Traced: 0.4999 is below 0.5 and gets 0; 0.5 is the second range's lower bound and gets 0.8;
    // 1 is the last range's upper bound, so no range takes it.
    const struct {
        const char* suht;
        const char* koef; // nullptr: no range
    } cases[] = {{"-5", "0"}, {"0.4999", "0"}, {"0.5", "0.8"}, {"0.9", "0.8"}, {"1", nullptr}};
    for (const auto& c : cases) {
        // The result is optional because a coefficient of 0 and no matching range are different
        // answers: the first makes the cost 0, the second gives no cost. The bounds are tested
        // with decimals made from text, so 0.4999 is exact.
        const auto k =
            zq::stocktaking::invSailivusKoef(koef, zq::Decimal::fromString(QString::fromLatin1(c.suht)));
        ASSERT_EQ(k.has_value(), c.koef != nullptr) << c.suht;
        if (k) {
            EXPECT_EQ(*k, zq::Decimal::fromString(QString::fromLatin1(c.koef))) << c.suht;
        }
    }
}

// "Suhtelise säilivuse alusel ...": the ranges asked in their dialog, each
// yoghurt batch costed at its last purchase cost times its range's
// coefficient (0 for the short-lived range); rows without a shelf life stay.
TEST_F(InvAktTeine, UnitCostsFromTheShelfLifeRanges) {
    const int id = testAct();
    setRow(id, "T_JOGURT", QStringLiteral("LOET_KOGUS = 4"));
    setRow(id, "T_PLIIATS", QStringLiteral("LOET_KOGUS = 100"));
    TfmInvAktMDITeine& w = open(id);
    int asked = 0;
    // Stands in for the user. No dialog is shown; the handler changes the ranges as typing in the
    // dialog would and then answers as if OK had been pressed.
    host.runModal = [&](QDialog& d) {
        EXPECT_NE(dynamic_cast<zq::stocktaking::TfmInvSuhtSailivKoef*>(&d), nullptr);
        ++asked;
        zq::db::MemDataSet& koef = w.dmInvAktData().tamSuhtSailivusKoef();
        // The ranges are entered only while the single starting one is there. A second call would
        // otherwise append the upper range again.
        if (koef.fetchedCount() == 1) {
            koef.first();
            koef.edit();
            koef.setValue(QStringLiteral("SuhtSailivusKuni"), 0.5);
            koef.setValue(QStringLiteral("Koef"), 0.0);
            koef.post();
            koef.append();
            koef.setValue(QStringLiteral("SuhtSailivusAlates"), 0.5);
            // The last range ends at kKoefMax, so relative shelf lives of 1 and above are also
            // covered here, unlike in the coefficient test.
            koef.setValue(QStringLiteral("SuhtSailivusKuni"), zq::stocktaking::TdmInvAktData::kKoefMax);
            // A coefficient of 2 makes the result differ from the last purchase cost itself, so a
            // run that merely copied that cost would be caught.
            koef.setValue(QStringLiteral("Koef"), 2.0);
            koef.post();
        }
        return int(QDialog::Accepted);
    };
    zq::test::child<QAction>(w, QStringLiteral("mnuRidadeleViimaneSoetusSuhtSailivusKoef"))->trigger();
    EXPECT_EQ(asked, 1);
    // Gives one "assigned/expected" pair for each row, joined by spaces, with the expected cost
    // worked out by the database from the same view. A last cost of 0.45 in the upper range gives
    // 0.9000/0.9000. Both sides are cast to four decimals so that they compare as text, and -1
    // stands for null, which would otherwise wipe out the whole pair.
    const auto rowsOf = [&](const QString& where) {
        return value(QStringLiteral(
                         "SELECT LIST(CAST(COALESCE(MAARATUD_YHIKU_SOETUS, -1) AS NUMERIC(18,4)) || '/' || "
                         "CAST(COALESCE(IIF(SUHTELINE_SAILIVUS < 0.5, 0, 2 * VIIMANE_OSTU_SOETUS), -1) "
                         "AS NUMERIC(18,4)), ' ') FROM INV_READ_VIEW (:ID, NULL) WHERE ") +
                         where,
                     {{QStringLiteral("ID"), id}})
            .toString();
    };
    const QStringList jogurt = rowsOf(QStringLiteral("ART_ID = 'T_JOGURT'")).split(u' ');
    ASSERT_EQ(jogurt.size(), 2);
    // Each pair must have equal halves, whichever range its batch fell into.
    for (const QString& pair : jogurt)
        EXPECT_EQ(pair.section(u'/', 0, 0), pair.section(u'/', 1, 1)) << pair.toStdString();
    // The pencils are counted, so it is the missing shelf life and not a missing count that keeps
    // them without a cost.
    EXPECT_TRUE(rowValue(id, "T_PLIIATS", "MAARATUD_YHIKU_SOETUS").isNull());
    // The ranges stay with the window for the next use.
    EXPECT_EQ(w.dmInvAktData().tamSuhtSailivusKoef().fetchedCount(), 2);
}

// A locked warehouse period stops the stock acts before anything changes.
TEST_F(InvAktTeine, ALockedPeriodStopsTheStockActs) {
    // The types and a confirmed, costed row are both in place, so nothing but the lock can be what
    // stops the run.
    stockTypes();
    const int id = testAct();
    setRow(
        id, "T_VIHIK",
        QStringLiteral("LOET_KOGUS = 5, MAARATUD_YHIKU_SOETUS = 0.60, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"));
    ASSERT_TRUE(dm->periodLocks().SetPeriodLock(zq::maindata::ModuleId::Warehouse,
                                                QStringLiteral("inventuur"), kAktKuup));
    // The locks are loaded again after the new one is stored, so that the copy in memory knows
    // about it when the window checks.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    TfmInvAktMDITeine& w = open(id);
    // No answer is prepared for a question, because the refusal has to come before the window asks
    // anything.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnita")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Periood kuni 31.01.2026 on lukustatud!"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ_VIEW (:ID, NULL) WHERE PEALEKANDMISE_DOK_ID "
                             "IS NOT NULL"),
              {{QStringLiteral("ID"), id}}),
        0);
    // The show mode has not moved to the rows with stock acts, as it does after a successful run.
    EXPECT_EQ(mode(w), 0);
}

// A row without a count and with nothing computed gets a count of 0; the
// counted and the computed rows stay.
TEST_F(InvAktTeine, ZeroComputedRowsGetAZeroCount) {
    const int id = testAct();
    // The pencils already have a count, and the 3 must survive: the command fills only missing
    // counts.
    setRow(id, "T_PLIIATS", QStringLiteral("LOET_KOGUS = 3"));
    TfmInvAktMDITeine& w = open(id);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Paneme ilma loetud koguseta"));
    zq::test::child<QAction>(w, QStringLiteral("mnuNullArvutKogusToNullLoetKogus"))->trigger();
    // Fetches the count as a decimal so that it is compared as a number. The yoghurt is checked
    // for null separately, since a count of 0 and no count mean different things in an act.
    const auto loet = [&](const char* art) {
        return zq::Decimal::fromVariant(rowValue(id, art, "LOET_KOGUS"));
    };
    EXPECT_EQ(loet("T_VIHIK"), zq::Decimal::fromInt(0));
    EXPECT_EQ(loet("T_MARKER"), zq::Decimal::fromInt(0));
    EXPECT_EQ(loet("T_PLIIATS"), zq::Decimal::fromInt(3));
    EXPECT_TRUE(rowValue(id, "T_JOGURT", "LOET_KOGUS").isNull());
}

// Stock acts for the confirmed rows by the real engine; an acted act is not
// cancelled; "Kustuta laoaktid" deletes the run's pair and frees the rows.
TEST_F(InvAktTeine, StockActsAreMadeForConfirmedRowsAndDeletedByThePair) {
    // Must come before open(): without the two transaction types the window has nothing to make
    // the write-on and write-off documents with.
    stockTypes();
    const int id = testAct();
    setRow(id, "T_PLIIATS",
           QStringLiteral(
               "LOET_KOGUS = 100, MAARATUD_YHIKU_SOETUS = 0.30, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"));
    setRow(
        id, "T_VIHIK",
        QStringLiteral("LOET_KOGUS = 5, MAARATUD_YHIKU_SOETUS = 0.60, KOGUS_KINNITATUD = CURRENT_TIMESTAMP"));
    TfmInvAktMDITeine& w = open(id);
    // Two questions come in this order: whether to make the acts, then whether to show them. The
    // second Ok is what makes the host record opened documents.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Teeme kinnitatud ridade kohta laokanded?"))
        .Answer(DialogAnswer::Ok, QStringLiteral("Näitame koostatud laokandeid?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKinnita")), Qt::LeftButton);
    // Two documents for two rows: one write-on and one write-off document serve the whole run, and
    // each row has a line in both. An ASSERT is used because the rest of the test needs those
    // documents.
    ASSERT_EQ(openedDocs.size(), 2) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(mode(w), 3);
    EXPECT_EQ(rows(w.dmInvAktData().quInvRead(), "ART_ID"),
              QStringList({QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK")}));
    select(w, QStringLiteral("T_PLIIATS"));
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btNaitaLaoDok"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaLaoDok"))->isEnabled());
    // "Näita laoakte" opens the row's write-on, then its write-off document,
    // each on the row's own line.
    const QString expected =
        value(
            QStringLiteral("SELECT PEALEKANDMISE_DOK_ID || ':' || PEALEKANDMISE_REA_ID || ' ' || "
                           "MAHAKANDMISE_DOK_ID || ':' || MAHAKANDMISE_REA_ID FROM INV_READ_VIEW (:ID, NULL) "
                           "WHERE ART_ID = 'T_PLIIATS'"),
            {{QStringLiteral("ID"), id}})
            .toString();
    // Drops the two documents opened at the end of the run, so that the comparison sees only what
    // this click opens.
    openedDocs.clear();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btNaitaLaoDok")), Qt::LeftButton);
    EXPECT_EQ(openedDocs.join(u' '), expected);
    // The command is enabled on an acted row as well; it is the click that refuses. Cancelling the
    // confirmation would leave stock documents behind for a row no longer confirmed.
    ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btTyhistaRida"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhistaRida")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Rida on juba akteeritud!"));
    // Cancelling is refused while rows are acted.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Osad read on juba akteeritud, ei saa tühistada!"));
    // KINNITATUD is still 0, so the refused cancelling left the act open.
    EXPECT_EQ(value(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = %1").arg(id)).toInt(),
              0);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kustutame inventuuri laodokumendi(d) nr "));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaLaoDok")), Qt::LeftButton);
    // Only the pencils row was current, yet no row of the act may still point to a document. The
    // notebook row shared the same pair and is freed with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ_VIEW (:ID, NULL) WHERE "
                                   "PEALEKANDMISE_DOK_ID IS NOT NULL OR MAHAKANDMISE_DOK_ID IS NOT NULL"),
                    {{QStringLiteral("ID"), id}}),
              0)
        << dialogs.Messages().join(u'|').toStdString();
}

// "Valmis" warns of counted rows not confirmed and shows them; No keeps
// the act open.
TEST_F(InvAktTeine, FinishingWarnsOfUnconfirmedCounts) {
    const int id = testAct();
    // A count without a confirmation is what triggers the warning; the uncounted rows of the act
    // do not matter here.
    setRow(id, "T_PLIIATS", QStringLiteral("LOET_KOGUS = 100"));
    TfmInvAktMDITeine& w = open(id);
    dialogs.Answer(DialogAnswer::No,
                   QStringLiteral("HOIATUS:\r\n* Osad loetud read on kinnitamata!\r\n\r\nKas "
                                  "ikka soovite inventuuri lõpetada?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btAktValmis")), Qt::LeftButton);
    // The window moves to the unconfirmed rows even though the answer was No, so the user lands on
    // what is left to do.
    EXPECT_EQ(mode(w), 1);
    // KINNITATUD holds 0 for an open act, 1 for a finished one and 2 for a cancelled one; the rest
    // of this test steps through the other two values.
    EXPECT_EQ(value(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = %1").arg(id)).toInt(),
              0);
    // A finished act: the row and bulk commands are off.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 1 WHERE INV_PAIS_ID = %1").arg(id)});
    // The act is changed behind the window's back, so a new window is opened to read it. This
    // destroys w, and from here on only f may be used; the same happens again with c below.
    TfmInvAktMDITeine& f = open(id);
    for (QPushButton* b : {zq::test::child<QPushButton>(f, QStringLiteral("btKinnitaRida")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btTyhistaRida")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btArvutaRidaYle")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btKinnitaKoikRead")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btArvutaKoikReadYle")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btKinnita")),
                           zq::test::child<QPushButton>(f, QStringLiteral("btLisaArtikkel"))})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(zq::test::child<QMenu>(f, QStringLiteral("mnuMaaraSoetus"))->isEnabled());
    // Printing is the exception: a finished act can still be printed, and only a cancelled one
    // cannot.
    EXPECT_TRUE(zq::test::child<QPushButton>(f, QStringLiteral("btTryki"))->isEnabled());
    // A cancelled act is not printed.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 2 WHERE INV_PAIS_ID = %1").arg(id)});
    TfmInvAktMDITeine& c = open(id);
    EXPECT_FALSE(zq::test::child<QPushButton>(c, QStringLiteral("btTryki"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(c, QStringLiteral("btNaitaLaoDok"))->isEnabled());
    // Called directly, since the print button is disabled: making the report must refuse by itself
    // as well and return null.
    EXPECT_EQ(c.CreateReport(), nullptr);
}

// Runs on the base fixture as it is, with the scanner hook left alone. Besides the hidden items it
// checks that the end command has its plain caption, with no mention of locking scanners.
TEST_F(InvAktTeine, WithoutTheScannerInterfaceTheScannerItemsAreHidden) {
    TfmInvAktMDITeine& w = open(2);
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKasiSkannerid"))->isHidden());
    EXPECT_FALSE(zq::test::child<QAction>(w, QStringLiteral("mnuApiKannakogused"))->isVisible());
    EXPECT_FALSE(zq::test::child<QAction>(w, QStringLiteral("mnuApiLoetleSkannerid"))->isVisible());
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("mnuApiLopetaLugemine"))->text(),
              QStringLiteral("Lugemisega valmis"));
    // Ending the count asks nothing without scanners.
    zq::test::child<QAction>(w, QStringLiteral("mnuApiLopetaLugemine"))->trigger();
    // Ending the count puts the state to 0 in the database, from the recount the demo's act was
    // in. No answer was prepared, so a question here would not have been expected.
    EXPECT_EQ(value(QStringLiteral("SELECT INV_STATE FROM INV_PAIS WHERE INV_PAIS_ID = 2")).toInt(), 0);
}

// The same set-up and helpers with a single difference, the scanner hook answering true. The tests
// on it therefore differ from those above only in what the scanner interface brings.
class InvAktTeineSkanner : public InvAktTeine {
protected:
    bool scannerInterface() const override { return true; }
};

// Some commands exist twice, once with the mnu prefix and once with pm. Both copies need the same
// treatment, so the end command's caption is checked on each.
TEST_F(InvAktTeineSkanner, WithTheScannerInterfaceTheItemsShowAndEndingLocksTheScanners) {
    TfmInvAktMDITeine& w = open(2);
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKasiSkannerid"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKasiSkannerid"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("pmApiKannakogused"))->isVisible());
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("mnuApiLopetaLugemine"))->text(),
              QStringLiteral("Lugemisega valmis (lukustab skännerid)"));
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("pmApiLopetaLugemine"))->text(),
              QStringLiteral("Lugemisega valmis (lukustab skännerid)"));
}

// "Lisa": an item only in a filtered-out row is found through the module
// and not added twice; a removed one is restored; a new one is added by
// hand; an item that is not stocked is refused; a further batch left in
// its dialog adds nothing.
TEST_F(InvAktTeine, AddingAnItemFindsItsRowOrAddsOne) {
    // Prepares the two special items: T_TEENUS is not stocked and must be refused, and T_JOGURT
    // now requires batches, which leads to the question about a further batch.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES "
                                "('T_TEENUS', 'Testteenus', 'h', 0)"),
                 QStringLiteral("UPDATE ARTIKKEL SET PARTII_KOHUSTUSLIK = 1 WHERE ART_ID = 'T_JOGURT'")});
    // T_MARKER is left out on purpose, so that it can be the item that is really new to the act.
    const int id = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK"),
                                                     QStringLiteral("T_JOGURT")});
    setRow(id, "T_VIHIK", QStringLiteral("DELETED = CURRENT_TIMESTAMP"));
    // Built by hand because open() makes only the second-kind window, while this test covers the
    // other class. Ownership still goes to the fixture's window, so TearDown cleans up as usual.
    auto* w = new TfmInvAktMDIEsimene(*services, id, nullptr);
    window.reset(w);
    show(*w);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), QStringLiteral("T_JOGURT"));
    // From here the grid shows only yoghurt. An add that looked for the item among the shown rows
    // would miss the pencils and insert them twice.
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), Qt::Key_Return);
    // The picker's answer is set before the click, because the lookup runs while the click is
    // being handled.
    const auto add = [&](const char* code, const char* name) {
        picker->code = QLatin1String(code);
        picker->name = QString::fromUtf8(name);
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisaArtikkel")), Qt::LeftButton);
    };
    // Counts only rows that are not removed. The notebook therefore starts at 0 and reaches 1 when
    // restored, while a second row inserted beside the removed one would still leave DELETED set
    // on the old one.
    const auto rowsOf = [&](const char* art) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND ART_ID = :A AND "
                           "DELETED IS NULL"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("A"), QLatin1String(art)}});
    };
    add("T_PLIIATS", "Testpliiats");
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Artikkel 'Testpliiats' on juba olemas!"));
    EXPECT_EQ(rowsOf("T_PLIIATS"), 1);
    dialogs.Answer(DialogAnswer::Yes,
                   QStringLiteral("Artikkel 'Testvihik' on märgitud kustutatuks !\r\nTaastame "
                                  "kehtivuse ?"));
    add("T_VIHIK", "Testvihik");
    EXPECT_EQ(rowsOf("T_VIHIK"), 1);
    EXPECT_FALSE(rowValue(id, "T_VIHIK", "KASITSI_LISATUD").isNull());
    add("T_MARKER", "Testmarker");
    EXPECT_EQ(rowsOf("T_MARKER"), 1) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_FALSE(rowValue(id, "T_MARKER", "KASITSI_LISATUD").isNull());
    add("T_TEENUS", "Testteenus");
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Artikkel 'T_TEENUS' ei ole ladustatav, ei saa inventuurile lisada !"));
    EXPECT_EQ(rowsOf("T_TEENUS"), 0);
    // The number of batches is taken before the add and compared after it, so the test does not
    // depend on how many the data holds.
    const int batches = rowsOf("T_JOGURT");
    int batchDialogs = 0;
    // Each dialog is answered with Cancel, but only the batch dialog is counted. A count of 1
    // proves that the question led to that dialog and that it was opened just once.
    host.runModal = [&](QDialog& d) {
        if (dynamic_cast<zq::stocktaking::TdlgInvLisaPartii*>(&d))
            ++batchDialogs;
        return int(QDialog::Rejected);
    };
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovite lisada täiendava partii?"));
    add("T_JOGURT", "Maasikajogurt");
    EXPECT_EQ(batchDialogs, 1) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(rowsOf("T_JOGURT"), batches);
    // Cancelling must also end the dataset's edit; a row left half entered could be posted by a
    // later step.
    EXPECT_FALSE(w->dmInvAktData().quInvRead().isEditing());
}

// A first-kind act shows its shortage and surplus documents.
TEST_F(InvAktTeine, AFirstKindActOpensItsShortageAndSurplusDocuments) {
    const int id = testAct();
    // Turns the act into a finished one of the first kind with two document ids written in
    // directly. The documents need not exist, because the host only records what it was asked to
    // open.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = 1, KINNITATUD = 1, PUUDU_L_DOK_ID = 90001, "
                                "YLE_L_DOK_ID = 90002 WHERE INV_PAIS_ID = %1")
                     .arg(id)});
    auto* w = new TfmInvAktMDIEsimene(*services, id, nullptr);
    window.reset(w);
    show(*w);
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());
    ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btNaitaLaoDok"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btNaitaLaoDok")), Qt::LeftButton);
    // The shortage document comes first and the surplus second. Both have row 0, as these ids
    // belong to the whole act and not to one of its lines.
    EXPECT_EQ(openedDocs, QStringList({QStringLiteral("90001:0"), QStringLiteral("90002:0")}));
}

// The count sheet goes through its print setup: Cancel makes nothing; OK
// hands the sheet the initial conditions and the current filter.
TEST_F(InvAktTeine, TheCountSheetTakesItsSetupAndTheFilter) {
    const int id = testAct();
    TfmInvAktMDITeine& w = open(id);
    EXPECT_FALSE(zq::test::child<QLineEdit>(w, QStringLiteral("edAlgTingimused"))->text().isEmpty());
    // Any dialog is now cancelled, so CreateReport() has to give up and return null.
    host.runModal = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(w.CreateReport(), nullptr);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), QStringLiteral("T_VIHIK"));
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), Qt::Key_Return);
    // The handler receives whatever dialog is opened, so it checks the type before ticking the
    // box. The tick is made on the real setup dialog, which shows that the setting travels from
    // there to the sheet.
    host.runModal = [](QDialog& d) {
        if (auto* s = dynamic_cast<zq::stocktaking::TfmInvLehtPrintSetup*>(&d))
            zq::test::child<QCheckBox>(s, QStringLiteral("cbVahe"))->setChecked(true);
        return int(QDialog::Accepted);
    };
    // The caller owns the report, hence the unique_ptr. It is declared after w is opened and so is
    // destroyed before TearDown removes the window.
    std::unique_ptr<zq::ui::TfmBaasQReport> report(w.CreateReport());
    ASSERT_NE(report, nullptr);
    auto* leht = dynamic_cast<zq::stocktaking::TfmInvLugemisLehtQRep*>(report.get());
    ASSERT_NE(leht, nullptr);
    EXPECT_TRUE(leht->NaitaVahe);
    // The two texts are joined by " & ": first the act's initial conditions as shown in the
    // window, then the filter from the last search. The filter was applied after the cancelled
    // attempt, so the sheet must take it as it is now.
    EXPECT_EQ(leht->Tingimused, zq::test::child<QLineEdit>(w, QStringLiteral("edAlgTingimused"))->text() +
                                    QStringLiteral(" & Art.kood='T_VIHIK'"));
    // Its batch rows print the sheet in landscape.
    EXPECT_NE(dynamic_cast<zq::stocktaking::TfmInvLugemisLehtQRepLands*>(leht), nullptr);
}

// "Kanna skännerite kogused akti ridadele" with two scanners on one item:
// Yes adds them up, No takes the latest scanner, Cancel moves nothing; an
// item read by one scanner moves in the first two cases.
TEST_F(InvAktTeineSkanner, ScannerCountsMoveAsTheUserChooses) {
    // Traced with the scans below: the notebook was read as 3 by scanner A and, later, as 2 by B.
    // Yes gives 3 + 2 = 5, No keeps B's 2, and the pencils, read once, give 7 in both. Cancel
    // stops the whole transfer, so the pencils stay too.
    const struct {
        DialogAnswer answer;
        const char* vihik; // nullptr: not moved
        const char* pliiats;
    } cases[] = {{DialogAnswer::Yes, "5", "7"},
                 {DialogAnswer::No, "2", "7"},
                 {DialogAnswer::Cancel, nullptr, nullptr}};
    for (const auto& c : cases) {
        // Each answer gets its own act, so counts moved in one case cannot show up in the next.
        const int id = testAct();
        // Stores one scanner reading. The last argument is its age in seconds, so the smaller
        // number is the later reading: 10 is newer than 60, which makes B the latest scanner.
        const auto scan = [&](const char* art, const char* q, const char* scanner, int secondsAgo) {
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO INV_RESULT (INV_RESULT_ID, INV_PAIS_ID, ART_ID, QUANTITY, "
                                "SCANNER_ID, MADE_TIME, DO_REPEAT) VALUES (GEN_ID(GEN_INV_RESULT_ID, 1), "
                                ":ID, :ART, :Q, :SC, :MADE, 0)")},
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("ART"), QString::fromLatin1(art)},
                 {QStringLiteral("Q"), zq::Decimal::fromString(QString::fromLatin1(q)).toVariant()},
                 {QStringLiteral("SC"), QString::fromLatin1(scanner)},
                 {QStringLiteral("MADE"), QDateTime::currentDateTime().addSecs(-secondsAgo)}});
        };
        scan("T_VIHIK", "3", "A", 60);
        scan("T_VIHIK", "2", "B", 10);
        scan("T_PLIIATS", "7", "A", 30);
        TfmInvAktMDITeine& w = open(id);
        ASSERT_TRUE(zq::test::child<QAction>(w, QStringLiteral("mnuApiKannakogused"))->isEnabled());
        // The question counts only items read by more than one scanner. That is 1 here, the
        // notebook, although two items have readings.
        dialogs.Answer(
            c.answer, QStringLiteral("Sama artiklit on loetud mitme skänneriga (kokku 1 sellist artiklit)!"));
        zq::test::child<QAction>(w, QStringLiteral("mnuApiKannakogused"))->trigger();
        // Rounded to no decimals before it becomes text, so that a stored 5.000 compares equal to
        // "5"; a row without a count gives an empty text.
        const auto moved = [&](const char* art) {
            const QVariant v = rowValue(id, art, "LOET_KOGUS");
            return v.isNull() ? QString() : zq::Decimal::fromVariant(v)->rescaled(0).toString();
        };
        EXPECT_EQ(moved("T_VIHIK"), QLatin1String(c.vihik ? c.vihik : "")) << int(c.answer);
        EXPECT_EQ(moved("T_PLIIATS"), QLatin1String(c.pliiats ? c.pliiats : "")) << int(c.answer);
    }
}

// The act windows at the programs' first size, the counting act and the
// recount act: within the client area of an 808 x 582 main window, with
// the head, the search and the buttons in sight, at least four rows of the
// rows grid and the act's date whole.
TEST_F(InvAktTeine, TheActWindowsFitTheFirstSize) {
    // A new act is needed for the counting case, because the demo's act 2 is in a recount and
    // serves as the other one.
    const int counting = testAct();
    FirstSizeMainWindow main;
    const struct {
        const char* kind;
        int act;
        bool recount;
    } kinds[] = {{"counting", counting, false}, {"recount", 2, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The window class goes with the act's stage: the recount case uses the second-kind class
        // and the counting case the base one. The cast gives both branches one common pointer
        // type.
        TfmInvAktMDI* w = k.recount
                              ? static_cast<TfmInvAktMDI*>(new TfmInvAktMDITeine(*services, k.act, nullptr))
                              : new TfmInvAktMDIEsimene(*services, k.act, nullptr);
        main.open(w);
        // The check returns a description of what does not fit, so comparing it with an empty
        // string prints the cause when it fails.
        EXPECT_EQ(main.misfit(*w), std::string());
        EXPECT_EQ(main.cutOff(*w, *w), std::string());
        EXPECT_GE(FirstSizeMainWindow::rowsShown(*child<QTableView>(w, QStringLiteral("ReadDBGrid"))), 4);
        // Every text of the head whole: no label narrower than its text.
        for (const char* name :
             {"lbLadu", "lbKuupaev", "lbValuuta", "lbNimi", "lbSeisund", "lbKoostatud", "lbKoostaja"}) {
            auto* label = child<QLabel>(w, QString::fromLatin1(name));
            // A label narrower than its size hint cuts its text off, so this catches a head
            // squeezed by the small window.
            EXPECT_GE(label->width(), label->sizeHint().width())
                << name << ' ' << label->text().toStdString();
        }
        // Ten characters is a full dd.mm.yyyy date, so a shortened or missing date fails here even
        // where the label is wide enough.
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text().size(), 10);
        // The window was put inside a wrapper when it was opened in the main window. Deleting the
        // wrapper deletes the window with it and leaves the main window empty for the next case; w
        // must not be used after this.
        delete w->parentWidget();
    }
}

} // namespace
} // namespace zq::test
