// The stocktaking windows offscreen with real keys on the demo company: the
// new-stocktaking dialog's checks and its item choice, the act made only
// when no unconfirmed document would change the count, the act search and
// the act window with its row filter, hand counts and a confirmed act shown
// read-only.

#include "core/db/querydataset.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/child_widget.h"
#include "tests/support/grid_headers.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/stocktaking_ui/invaknad_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stocktaking/invvalik.h"
#include "warehouse/stocktaking_ui/fmartinvvalik.h"
#include "warehouse/stocktaking_ui/fminvaktmdi.h"
#include "warehouse/stocktaking_ui/fminvaktmditeine.h"
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"
#include "warehouse/stocktaking_ui/fmuusinventuur.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::InvValikuTingimused;
using zq::stocktaking::TfmArtInvValik;
using zq::stocktaking::TfmInvAktMDIEsimene;
using zq::stocktaking::TfmOtsiInvAktList;
using zq::stocktaking::TfmUusInventuur;

namespace zq::test {
namespace {

TEST_F(InvAknad, TheNewDialogChecksItsValuesBeforeShowingTheChoice) {
    TfmUusInventuur d(*services, nullptr);
    show(d);
    // Nothing is filled in yet, so the first complaint is about the warehouse.
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btNaitaArtikliValik")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ladu määramata !"));
    // Fills every value the checks ask for, but with a day that does not exist, which brings the
    // check as far as the date.
    fill(d, QStringLiteral("31.02.2026"));
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btNaitaArtikliValik")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("'31.02.2026' ei ole sobiv kuupäev !"));
    // With the date corrected, the bad item group is the one value left to refuse.
    type(zq::test::child<QLineEdit>(d, QStringLiteral("edKuupaev")), QStringLiteral("31.01.2026"));
    type(zq::test::child<QLineEdit>(d, QStringLiteral("edArtGrupid")), QStringLiteral("x"));
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btNaitaArtikliValik")), Qt::LeftButton);
    EXPECT_TRUE(
        dialogs.Messages().last().startsWith(QStringLiteral("'x' ei ole sobiv artikligrupi tingimus !")));
    // The host notes an act in made before making it, so an empty list shows that no refused click
    // got that far.
    EXPECT_TRUE(made.empty());
}

// The choice lists the items the conditions take; its search hides the
// others; "Tee inventuuriakt" is refused while a document is unconfirmed
// and makes the act once it is gone.
TEST_F(InvAknad, TheItemChoiceMakesTheActWhenNoDocumentIsUnconfirmed) {
    TfmUusInventuur d(*services, nullptr);
    show(d);
    // The date is typed with dashes on purpose; the dialog has to accept it and rewrite it with
    // dots, as checked below.
    fill(d, QStringLiteral("31-01-2026"));
    // Filled inside the modal callback and checked after it. The callback returns int, and ASSERT
    // macros, which return without a value, cannot be used there.
    QStringList shown, filtered, warned;
    // Stands in for exec() and runs in the middle of the click on btNaitaArtikliValik, so it must
    // be set before that click. It captures locals by reference, which is fine as the click
    // happens within this test.
    host.runModal = [&](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast if the dialog opened is another one, instead
        // of going on with a null pointer.
        auto& list = dynamic_cast<TfmArtInvValik&>(dialog);
        show(list);
        shown = rows(list.quArtInvValik(), "ART_ID");
        type(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), QStringLiteral("T_VIHIK"));
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOtsi")), Qt::LeftButton);
        filtered = rows(list.quArtInvValik(), "ART_ID");
        // The document appears after the choice is already on screen, so the check has to run when
        // the act is asked for, not when the list is opened. It is for T_VANA, which the search is
        // hiding at that moment, and is dated one day before the act. Its number 777 differs from
        // its key 92001, which shows that the message names the number.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                            "STATE, DOK_KUUP, SIHT_LADU, MUUDAB_LADU) VALUES (92001, 777, 'TST', 1, 5, "
                            "'2026-01-30', 1, 1)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU) VALUES (92001, 92001, 1, 'T_VANA', 1, "
                            "5, 1, '2026-01-30', 1)")});
        // This click is refused: the warning is shown, no act is made, and the choice stays open
        // for a second try.
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
        warned = dialogs.Messages();
        EXPECT_TRUE(made.empty());
        // The row is removed before the head it points to.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_READ WHERE L_DOK_HEAD_ID = 92001"),
                               QStringLiteral("DELETE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = 92001")});
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
        // The result is the one the dialog set itself on the second click, so the outer dialog
        // reacts as it would after a real exec().
        return list.result();
    };
    // The whole callback above has run by the time this click returns.
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btNaitaArtikliValik")), Qt::LeftButton);
    // The dialog messages are printed on failure, since a refused value would explain why the date
    // was not rewritten.
    EXPECT_EQ(zq::test::child<QLineEdit>(d, QStringLiteral("edKuupaev"))->text(),
              QStringLiteral("31.01.2026"))
        << dialogs.Messages().join(u'|').toStdString();
    // These are the three items that fill() typed, read before the search was used.
    EXPECT_EQ(shown, QStringList(
                         {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VANA"), QStringLiteral("T_VIHIK")}));
    EXPECT_EQ(filtered, QStringList{QStringLiteral("T_VIHIK")}) << filtered.join(u',').toStdString();
    // Stops here if nothing was warned, because last() must not be called on an empty list.
    ASSERT_FALSE(warned.isEmpty());
    EXPECT_TRUE(warned.last().startsWith(
        QStringLiteral("Osad inventuuri mõjutavad laodokumendid on kinnitamata (kokku 1 dokumenti)!\r\n"
                       "(dokumendi numbrid: 777)")));
    // Two clicks on btOk, one act: the refused click left nothing in made. The ASSERT also guards
    // the front() calls below.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front().arvKuup, kAktKuup);
    EXPECT_EQ(made.front().omaLaduId, 1);
    // The act is found by the name that fill() typed. It has three rows although the list was
    // narrowed to T_VIHIK when it was made: the search hides rows on screen but does not change
    // what goes into the act.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ R JOIN INV_PAIS P ON P.INV_PAIS_ID = "
                                   "R.INV_PAIS_ID WHERE P.INV_NIMI = 'Jaanuar'")),
              3);
    // Making the act closes the new-stocktaking dialog as well, as accepted.
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The stocktaking lists show captions, no bare column name and no key: the
// item choice of a new stocktaking and the act search with an act found.
TEST_F(InvAknad, TheStocktakingListsShowCaptionsOnly) {
    // Gives the act search at the end something to find.
    newAct(InvArtikliTingimus::Koik, testItems());
    // A marker that is replaced when the callback runs. Had it started empty, the check below
    // would also pass if the choice never opened.
    QStringList choice = {QStringLiteral("not shown")};
    TfmUusInventuur d(*services, nullptr);
    show(d);
    fill(d, QStringLiteral("31-01-2026"));
    // Looks at the headers while the choice is on screen, then rejects it, so no act is made from
    // it.
    host.runModal = [&](QDialog& dialog) {
        show(dialog);
        choice = gridHeaderProblems(&dialog);
        dialog.reject();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btNaitaArtikliValik")), Qt::LeftButton);
    EXPECT_EQ(choice, QStringList()) << "item choice";

    TfmOtsiInvAktList list(*services, nullptr);
    // Called by hand after construction and before the window is shown, as in the search test
    // below.
    list.AfterConstruction();
    show(list);
    type(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), QStringLiteral("T_PLIIATS"));
    // Return in the field starts the search.
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), Qt::Key_Return);
    // The headers are to be judged on a list with an act in it, so an empty result ends the test
    // here.
    ASSERT_FALSE(list.quOtsiInvAkt().isEmpty());
    EXPECT_EQ(gridHeaderProblems(&list), QStringList()) << "act search";
}

TEST_F(InvAknad, TheSearchFindsActsAndOpensTheChosenOne) {
    // The two acts differ in items: open has all of the test's items, cancelled just T_VIHIK. A
    // search for T_PLIIATS can therefore find only the first one.
    const int open = newAct(InvArtikliTingimus::Koik, testItems());
    const int cancelled = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_VIHIK")});
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 2, INV_NIMI = 'Tühistatud akt' WHERE "
                                "INV_PAIS_ID = %1")
                     .arg(cancelled)});
    TfmOtsiInvAktList list(*services, nullptr);
    list.AfterConstruction();
    show(list);
    type(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), QStringLiteral("T_PLIIATS"));
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), Qt::Key_Return);
    EXPECT_EQ(rows(list.quOtsiInvAkt(), "INV_PAIS_ID"), QStringList{QString::number(open)});
    // Nothing ticked: all three are ticked again.
    EXPECT_TRUE(zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaPooleli"))->isChecked() &&
                zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaKinnitatud"))->isChecked() &&
                zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaTyhistatud"))->isChecked());
    // The item code has to be cleared first. Conditions are combined, and the cancelled act has no
    // T_PLIIATS, so with the code left in place nothing would be found.
    type(zq::test::child<QLineEdit>(list, QStringLiteral("edArtKood")), QString());
    // A piece from the middle of "Tühistatud akt": the name is matched anywhere, not just from its
    // start.
    type(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("istatud"));
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_EQ(rows(list.quOtsiInvAkt(), "INV_PAIS_ID"), QStringList{QString::number(cancelled)});
    // The state 2 written above is shown by its name.
    EXPECT_EQ(list.quOtsiInvAkt().fieldByName(QStringLiteral("KINNITATUD")).displayText(),
              QStringLiteral("Tühistatud"));
    // The key goes to the grid, where Return opens the act on the current row.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    // The host writes down id and kind. Kind 2 is the one shown as "Teine", which a new act gets
    // by default.
    EXPECT_EQ(opened, QStringList{QStringLiteral("%1:2").arg(cancelled)});
    // Opening an act also closes the search window.
    EXPECT_FALSE(list.isVisible());
}

TEST_F(InvAknad, TheActWindowFiltersItsRowsAndTakesCountsOnlyInTheCountColumn) {
    const int id = newAct(InvArtikliTingimus::Koik, testItems());
    // The fixture's window owns the act window and w is just a typed view of it. TearDown()
    // destroys the window before the services it was built on, so it must not be left to outlive
    // them.
    auto* w = new TfmInvAktMDIEsimene(*services, id, nullptr);
    window.reset(w);
    w->resize(1200, 600);
    show(*w);
    EXPECT_EQ(w->GetAktId(), id);
    // The title is put together from the act's name and its date.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventuuri lugemisakt - Jaanuari inventuur - 31.01.2026"));
    // An item hidden by the filter.
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), QStringLiteral("T_VIHIK"));
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("edArtKood")), Qt::Key_Return);
    // The rows are read from the data set and not from the grid, so the filter is seen to work on
    // the data that the grid shows.
    zq::db::QueryDataSet& r = w->dmInvAktData().quInvRead();
    EXPECT_EQ(rows(r, "ART_ID"), QStringList{QStringLiteral("T_VIHIK")});
    // The counted quantity is the column that takes typing.
    QAbstractItemModel* model = zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->model();
    // The count column is looked up by its caption, so the test does not depend on the order of
    // the columns. If no caption matches, -1 remains and the ASSERT below stops before an invalid
    // index is used.
    int loet = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() ==
            r.fieldByName(QStringLiteral("LOET_KOGUS")).displayLabel())
            loet = c;
    ASSERT_GE(loet, 0);
    // Both flags are read on row 0, the T_VIHIK row left by the filter; column 1 serves as the
    // counterexample that takes no typing.
    EXPECT_TRUE(model->flags(model->index(0, loet)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    // The act is still open, so it can be both cancelled and confirmed.
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKinnita"))->isEnabled());
}

TEST_F(InvAknad, AConfirmedActIsShownReadOnly) {
    const int id = newAct(InvArtikliTingimus::Koik, testItems());
    // The state is changed in the database before the window is built, so the window opens on an
    // act that is already confirmed.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 1 WHERE INV_PAIS_ID = %1").arg(id)});
    auto* w = new TfmInvAktMDIEsimene(*services, id, nullptr);
    window.reset(w);
    show(*w);
    // These are the buttons that would change the act or its rows.
    for (QPushButton* b : {zq::test::child<QPushButton>(w, QStringLiteral("btKinnita")),
                           zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")),
                           zq::test::child<QPushButton>(w, QStringLiteral("btKustutaArtikkel"))})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->editTriggers(),
              QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbSeisund"))->text(), QStringLiteral("Kinnitatud"));
    // Beyond checking the settings, the test tries to type a count with real keys, from a current
    // cell in the first row.
    zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->setFocus();
    zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))
        ->setCurrentIndex(zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->model()->index(0, 0));
    QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid")), QStringLiteral("9"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid")), Qt::Key_Return);
    // Asks the database and not the grid. A new act starts with empty counted quantities, so one
    // stored value would be enough to show that the typing got through.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND LOET_KOGUS IS NOT "
                             "NULL"),
              {{QStringLiteral("ID"), id}}),
        0);
}

// A finished second-kind act goes back to work only for the installation's
// administrator user; "Valmis" finishes an open one.
TEST_F(InvAknad, AFinishedActIsReopenedByTheAdministratorOnly) {
    const int id = newAct(InvArtikliTingimus::Koik, testItems());
    // The order matters, as both rounds share one act. The first round finishes it and may not
    // reopen it, so the second finds it finished and reopens it. In the reverse order the act
    // would end up finished.
    const struct {
        const char* admin;
        bool reopens;
    } users[] = {{"KEEGITEINE", false}, {"DEMO", true}};
    for (const auto& u : users) {
        // Set before the window is built. What changes between the rounds is the code named as
        // administrator, not the user running the test.
        dm->AdminUserCode = QLatin1String(u.admin);
        // The previous round's window is destroyed before another one is opened on the same act.
        window.reset();
        auto* w = new zq::stocktaking::TfmInvAktMDITeine(*services, id, nullptr);
        window.reset(w);
        show(*w);
        // True in the first round; in the second the act is already finished, so the button is not
        // pressed again.
        if (w->dmInvAktData().quInvPais().value(QStringLiteral("KINNITATUD")).toInt() == 0) {
            ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btAktValmis"))->isEnabled());
            // The answer must be given in advance, because the question comes up inside the click,
            // which does not return until it is answered.
            dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Märgime inventuuri lõpetatuks?"));
            QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btAktValmis")), Qt::LeftButton);
        }
        // Read from the database, so the finished state has really been stored and is not just
        // shown in the window. In the second round it also proves that the refused reopening
        // changed nothing.
        EXPECT_EQ(
            value(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = %1").arg(id)).toInt(),
            1);
        EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btAktValmis"))->isEnabled());
        EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("ReadDBGrid"))->editTriggers(),
                  QAbstractItemView::NoEditTriggers);
        // The menu item is offered only where the module would accept the call.
        EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("mnuAktKinnitatusMaha"))->isEnabled(), u.reopens)
            << u.admin;
        // Even called directly, the module refuses anyone else.
        if (!u.reopens)
            EXPECT_THROW(w->dmInvAktData().AktUuestiMuutmisele(), zq::util::EZQError);
        else
            zq::test::child<QAction>(w, QStringLiteral("mnuAktKinnitatusMaha"))->trigger();
    }
    // The menu item triggered in the second round has put the act back to open.
    EXPECT_EQ(value(QStringLiteral("SELECT KINNITATUD FROM INV_PAIS WHERE INV_PAIS_ID = %1").arg(id)).toInt(),
              0);
    // The loop's own pointer is out of scope, but window still holds the window of the last round,
    // which is of this type, so the cast is valid.
    auto* w = static_cast<zq::stocktaking::TfmInvAktMDITeine*>(window.get());
    // The same window, not one opened anew, has to allow work again once the act is reopened.
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btAktValmis"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista"))->isEnabled());
}

} // namespace
} // namespace zq::test
