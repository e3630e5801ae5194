/*
 * Drives the list windows and forms behind a partner's details through their widgets: bank
 * accounts, locations, contacts, groups, related partners and notes. A test places a shared
 * dataset on a known demo row, opens a window, works its edits and buttons, and then checks the
 * dataset, the window's result fields, the recorded dialogs or the tables. Windows and tests use
 * the same dataset objects from partners, so a locate in a test also moves the row the window
 * works on. Modal windows block the click that opens them, so the step to run inside one, and any
 * scripted answers, must be set up before that click.
 */
#include "ledger/maindata/zqmaindata_preferences.h"
#include "registers/address_dialog.h"
#include "registers/address_services.h"
#include "registers/dbaddressparserform.h"
#include "registers/fmkontaktisikudlist.h"
#include "registers/fmpartgruplist.h"
#include "registers/fmpartnerikohadlist.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/fmpartneripangakontod.h"
#include "registers/fmseotudpartnlist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

// Sends each character as a key click that carries its text and no real key code, so letters such
// as õ go the same way as ASCII ones.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Replaces whatever the edit held and presses Return to run the search. An empty text just clears
// this edit and searches again. Other edits of the window keep their text and go on narrowing the
// result, so a test must clear them itself.
void search(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Gives one column of the whole result, in the dataset's order. Rows are read by index, without a
// locate. fetchAll comes first because fetchedCount covers just the rows already fetched; trimming
// removes the padding of fixed-width codes.
QStringList column(zq::db::DataSet& ds, const char* name) {
    QStringList out;
    ds.fetchAll();
    const zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
    for (int r = 0; r < ds.fetchedCount(); ++r)
        out << ds.rowValue(r, f).toString().trimmed();
    return out;
}

} // namespace

// Fixture for the partner detail windows: it hands them the shared modules and keeps the timers
// that wait for modal windows. The scripted dialogs used by the tests come from the base class.
class PartnerDetailWindows : public zq::test::LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        set.services.dmMainData = &zq();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
    }
    void TearDown() override {
        // A step whose window never appeared would still be waiting, with references to locals of
        // a finished test. Timers that are already gone read as null here, and deleting null does
        // nothing.
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        LaduMainDataTest::TearDown();
    }
    // AfterConstruction has to be called by hand before the window is shown. As in any helper, a
    // failed ASSERT leaves this function and not the test.
    template <class W> void showWindow(W& w) {
        w.AfterConstruction();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Arranges for step to run once a modal window is up. Call it before the click that opens the
    // window, because that click does not return until the window closes. The tests pass the
    // window that is already open as except, so that the new one is meant.
    void whenModal(QWidget* except, std::function<void(QWidget*)> step) {
        timers.push_back(zq::test::whenModal(std::move(step), except));
    }
    // Makes partId the current partner. The location and note lists get no partner number in their
    // constructors, so this must run before they are built.
    void currentPartner(int partId) {
        zq::db::QueryDataSet& p = partners->quPartner();
        if (!p.isActive())
            p.open();
        ASSERT_TRUE(p.locate(QStringLiteral("PART_ID"), partId));
    }

    zq::test::WindowServicesSet set;
    std::vector<QPointer<QTimer>> timers;
};

// The list is built for partner 1, whose account 2 is inactive. The same Enter is tried on both
// rows, so the refusal on 2 is shown to come from the row and not from the key.
TEST_F(PartnerDetailWindows, TheAccountsOfAFixedPartnerListActiveFirstAndRefuseAnInactiveChoice) {
    TfmPartneriPangaKontod list(set.services, nullptr, 1, 0, true, &ladu->trBaasAndmed());
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartnPangaKontod();
    ASSERT_TRUE(ds.isActive());
    EXPECT_EQ(column(ds, "PKONTO_ID"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(zq::test::child<QLabel>(list, QStringLiteral("_lblPartNimi"))->text(),
              QStringLiteral("Põhjala Puit"));
    EXPECT_FALSE(zq::test::child<QLineEdit>(list, QStringLiteral("dbedMAKSEBILANSI_KOOD"))
                     ->isVisible()); // no master partner
    // The inactive second account: Enter in the grid chooses nothing.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down);
    // Proves that Down reached the inactive account; otherwise the empty result below would say
    // nothing.
    ASSERT_EQ(ds.value(QStringLiteral("PKONTO_ID")).toInt(), 2);
    list.SetNavigated(true);
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    // A refused choice leaves the window open and ResultKey empty, so the user can go on to
    // another row.
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.ResultKey.isEmpty());
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Up);
    list.SetNavigated(true);
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_EQ(list.ResultKey, QStringLiteral("1"));
    // The result name is put together from the IBAN and the bank's name.
    EXPECT_EQ(list.ResultName, QStringLiteral("EE052200022123456784, Swedbank"));
}

TEST_F(PartnerDetailWindows, AnAccountAddedThroughItsFormGetsItsIbanFromTheTypedNumber) {
    currentPartner(4);
    TfmPartneriPangaKontod list(set.services, nullptr, 4, 0, true, &ladu->trBaasAndmed());
    showWindow(list);
    whenModal(&list, [&](QWidget* modal) {
        auto* form = static_cast<TfmPartneriPangaKonto*>(modal);
        // The bank is set straight in the dataset, which the form shares. It comes before the
        // number, since an IBAN contains the bank's code as well.
        partners->quPartnPangaKontod().setValue(QStringLiteral("PANK_ID"), 1);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edPKONTO_NR")),
                 QStringLiteral("22123456784"));
        zq::test::child<QLineEdit>(*form, QStringLiteral("edIBAN"))
            ->setFocus(); // leaving the edit writes the number
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The typed 22123456784 has 11 digits. The expected IBAN is EE0522, then three filling zeros,
    // then those 11 digits: 20 characters in all.
    EXPECT_EQ(value(QStringLiteral("SELECT IBAN FROM PART_PANGAKONTOD WHERE PART_ID = 4")).toString(),
              QStringLiteral("EE052200022123456784"));
    // Nothing in the step touches POHIKONTO, so the 1 is set on the way to the table and not by
    // the user.
    EXPECT_EQ(value(QStringLiteral("SELECT POHIKONTO FROM PART_PANGAKONTOD WHERE PART_ID = 4")).toInt(), 1);
}

TEST_F(PartnerDetailWindows, TheLocationSearchFindsNameAndAddressAndSurvivesAQuote) {
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartneriKoht();
    EXPECT_EQ(column(ds, "PART_KOHT_ID").size(), 2);
    // Lower case finds Rakvere, so case does not matter. Location 102 has the word in its address,
    // Vabriku 3, 44306 Rakvere.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("rakvere"));
    EXPECT_EQ(column(ds, "PART_KOHT_ID"), QStringList{QStringLiteral("102")});
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Peterburi"));
    EXPECT_EQ(column(ds, "PART_KOHT_ID"), QStringList{QStringLiteral("101")});
    // Pasted into the SQL as it stands, this text would either break the statement or, through
    // 1=1, match every row. An open dataset, no rows and no message together show that it was
    // searched for as plain text.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("O'Brien') OR (1=1"));
    EXPECT_TRUE(ds.isActive());
    EXPECT_TRUE(column(ds, "PART_KOHT_ID").isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// Partner 1 has locations 101 and 102. Deleting 101 asks two questions with a picker between them,
// and the contact tied to 101 must end up on 102.
TEST_F(PartnerDetailWindows, DeletingALocationWithAReplacementMovesItsContact) {
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartneriKoht();
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_KOHT_ID"), 101));
    // Answers are queued in the order the questions come: first whether to choose a replacement,
    // checked by its text, then whether to delete.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovite valida asendava tegevuskoha?"));
    dialogs.Answer(DialogAnswer::Yes);
    whenModal(&list, [&](QWidget* modal) {
        auto* pick = qobject_cast<zq::ui::TfmLihtValikuList*>(modal);
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(
            pick->windowTitle().startsWith(QStringLiteral("Valige asendus tegevuskohale 'Põhjala Puit "
                                                          "Tallinna ladu Peterburi tee 71")));
        // The picker works on the same dataset, so moving it to 102 chooses the replacement. The
        // row to delete was 101 when the button was pressed, so the window has to remember it by
        // itself.
        ds.locate(QStringLiteral("PART_KOHT_ID"), 102);
        pick->SetNavigated(true);
        QTest::mouseClick(zq::test::child<QPushButton>(*pick, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Exactly two questions: a third would mean a step nobody scripted, one fewer that the
    // replacement or the deletion went unasked.
    ASSERT_EQ(dialogs.Questions().size(), 2);
    EXPECT_TRUE(dialogs.Questions().at(1).startsWith(
        QStringLiteral("Kustutame tegevuskoha 'Põhjala Puit Tallinna ladu")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER_KOHT WHERE PART_KOHT_ID = 101")), 0);
    // Together with the previous check this shows the contact was moved and not deleted along with
    // its location.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_KONT WHERE PART_KOHT_ID = 102")), 1);
    EXPECT_EQ(column(ds, "PART_KOHT_ID"), QStringList{QStringLiteral("102")});
}

// The journal-entry modules that exist while a location is saved drop it
// from their caches, so that a document opened later reads its new address;
// a change cancelled in the form tells nobody.
TEST_F(PartnerDetailWindows, ASavedLocationIsForgottenByTheOpenJournalModules) {
    // Notes each call as kind|key, so a single string comparison covers both arguments.
    struct Heard : zq::ledger::TMasterRecordCache {
        QStringList records;
        void ForgetCachedRecord(int kind, const QString& key) override {
            records << QString::number(kind) + u'|' + key;
        }
    } heard;
    // The returned value is kept for the whole test. It is declared after heard, so it is
    // destroyed first and heard outlives it.
    const auto listening = zq().masterRecordCaches().add(&heard);
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartneriKoht();
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_KOHT_ID"), 101));
    whenModal(&list, [&](QWidget* form) {
        zq::test::child<QLineEdit>(*form, QStringLiteral("edAADR"))->setText(QStringLiteral("Narva mnt 7"));
        zq::test::child<QPushButton>(*form, QStringLiteral("btOk"))->click();
        // If the save was refused the form is still open, and EditRecord would never return.
        // Rejecting it turns a hang into a failed check on the result.
        if (form->isVisible())
            static_cast<QDialog*>(form)->reject();
    });
    EXPECT_EQ(list.EditRecord(), 1);
    // One save gives one call: kind 18 with the key of the location, 101.
    EXPECT_EQ(heard.records, QStringList{QStringLiteral("18|101")});
    whenModal(&list, [&](QWidget* form) { static_cast<QDialog*>(form)->reject(); });
    EXPECT_EQ(list.EditRecord(), 0);
    // The count is still the 1 from the first save, so the cancelled edit added no call.
    EXPECT_EQ(heard.records.size(), 1);
}

TEST_F(PartnerDetailWindows, ALocationCannotReplaceItselfAndCancelDeletesNothing) {
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartneriKoht();
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_KOHT_ID"), 101));
    // One answer is enough: Yes to choosing a replacement. The refusal comes before the question
    // about deleting.
    dialogs.Answer(DialogAnswer::Yes);
    whenModal(&list, [&](QWidget* modal) {
        auto* pick = static_cast<zq::ui::TfmLihtValikuList*>(modal);
        // Points the shared dataset at the very row being deleted, so the picker returns 101 as
        // the replacement for 101.
        ds.locate(QStringLiteral("PART_KOHT_ID"), 101);
        pick->SetNavigated(true);
        QTest::mouseClick(zq::test::child<QPushButton>(*pick, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tegevuskohta ei saa iseendaga asendada!")});
    // Second attempt: Cancel at the first question has to stop the whole deletion, so no picker
    // step is set up for it.
    dialogs.Answer(DialogAnswer::Cancel);
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btKustuta")), Qt::LeftButton);
    // Both of partner 1's locations, 101 and 102, must survive the two attempts.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER_KOHT WHERE PART_ID = 1")), 2);
}

TEST_F(PartnerDetailWindows, TheContactsOfALocationAreOnlyItsOwn) {
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    ASSERT_TRUE(partners->quPartneriKoht().locate(QStringLiteral("PART_KOHT_ID"), 101));
    QStringList names;
    // Starts as true, the value the check below rejects, so the test also fails if the contacts
    // window never opens.
    bool buttonWhileOpen = true;
    whenModal(&list, [&](QWidget* modal) {
        auto* contacts = qobject_cast<TfmPartneriKontaktidList*>(modal);
        ASSERT_NE(contacts, nullptr);
        names = column(partners->quPartKont(), "ISIK_NIMI");
        // Works out the list's buttons again while the contacts window is open. The button that
        // opened it has to come out disabled, and enabled once the window has closed.
        list.SetupEditButtons();
        buttonWhileOpen =
            zq::test::child<QPushButton>(list, QStringLiteral("btPartneriKontaktid"))->isEnabled();
        QTest::keyClick(contacts, Qt::Key_Escape);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btPartneriKontaktid")),
                      Qt::LeftButton);
    // Partner 1 has more than one contact person in the demo data's lists; just the one tied to
    // location 101 may show.
    EXPECT_EQ(names, QStringList{QStringLiteral("Peeter Paju")});
    EXPECT_FALSE(buttonWhileOpen);
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btPartneriKontaktid"))->isEnabled());
}

TEST_F(PartnerDetailWindows, APersonIsFoundByNamesInEitherOrderOrByTheExactCode) {
    // The person gets a code before the list is opened, because the second half of the test
    // searches by it.
    exec({QStringLiteral("UPDATE ISIK SET ISIKUKOOD = '48001010005' WHERE ISIK_ID = 1")});
    TfmKontaktisikudList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    auto* edIsikuKood = zq::test::child<QLineEdit>(list, QStringLiteral("edIsikuKood"));
    auto* edNimi = zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"));
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quKontIsikud();
    // Family name first here, given name first in the next search, and that one in lower case:
    // each must find its one person.
    search(edNimi, QStringLiteral("Karu Kati"));
    EXPECT_EQ(column(ds, "ISIK_ID"), QStringList{QStringLiteral("1")});
    search(edNimi, QStringLiteral("peeter paju"));
    EXPECT_EQ(column(ds, "ISIK_ID"), QStringList{QStringLiteral("2")});
    // The name is cleared before searching by code. Left in place, peeter paju would still limit
    // the list to person 2 and hide person 1.
    search(edNimi, QString());
    // The first ten of the eleven digits. A search by prefix would find person 1, an exact one
    // finds nobody.
    search(edIsikuKood, QStringLiteral("4800101000"));
    EXPECT_TRUE(column(ds, "ISIK_ID").isEmpty());
    search(edIsikuKood, QStringLiteral("48001010005"));
    EXPECT_EQ(column(ds, "ISIK_ID"), QStringList{QStringLiteral("1")});
    list.SetNavigated(true);
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    // The result puts the given name first, although the person was first found as Karu Kati.
    EXPECT_EQ(list.ResultName, QStringLiteral("Kati Karu"));
}

TEST_F(PartnerDetailWindows, GroupsSearchTheExactCodeAndTheirSubgroupsFollowTheGroup) {
    TfmPartGrupList list(set.services, nullptr, 0, &ladu->trBaasAndmed());
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartGrupp();
    // One letter short of KLIENT: the code has to match in full, unlike the name, where suppl is
    // enough to find HANKIJA.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("KLIEN"));
    EXPECT_TRUE(column(ds, "PART_G_KOOD").isEmpty());
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("KLIENT"));
    EXPECT_EQ(column(ds, "PART_G_KOOD"), QStringList{QStringLiteral("KLIENT")});
    // The code KLIENT would otherwise go on filtering, and the search by name could not reach
    // another group.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QString());
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("suppl"));
    EXPECT_EQ(column(ds, "PART_G_KOOD"), QStringList{QStringLiteral("HANKIJA")});
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QString());
    // With both edits empty all groups are listed again, so KLIENT can be made current; its row
    // decides which subgroups the next window shows.
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_G_KOOD"), QStringLiteral("KLIENT")));
    QStringList subgroups;
    whenModal(&list, [&](QWidget* modal) {
        ASSERT_NE(qobject_cast<TfmPartAlamGrupList*>(modal), nullptr);
        subgroups = column(partners->quPartAllGrupp(), "PART_SUB_KOOD");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btAllgrupid")), Qt::LeftButton);
    EXPECT_EQ(subgroups, (QStringList{QStringLiteral("EHITUS"), QStringLiteral("TOIT")}));
}

TEST_F(PartnerDetailWindows, RelatedPartnersAreSearchedByNameAndKind) {
    TfmSeotudPartnList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quSeotudPartnerid();
    // The demo's relations: Kontoriabi's first, then the annexes' partners.
    EXPECT_EQ(column(ds, "PART_ID"),
              (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2"),
                           QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_EQ(ds.value(QStringLiteral("SEOTUSELIIK_NIMI")).toString(), QStringLiteral("Sidusettevõte"));
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edSeotuseLiik")), QStringLiteral("2"));
    EXPECT_EQ(column(ds, "PART_ID"), QStringList{QStringLiteral("2")});
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edSeotuseLiik")), QStringLiteral("3"));
    EXPECT_EQ(column(ds, "PART_ID"), QStringList{QStringLiteral("4")});
    // The kind is still 3 from the search before, and that kind gives just partner 4. A name with
    // Puit cannot meet both conditions, so the list is empty; Kontori can.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edPartnerNimi")), QStringLiteral("Puit"));
    EXPECT_TRUE(column(ds, "PART_ID").isEmpty());
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edPartnerNimi")), QStringLiteral("Kontori"));
    EXPECT_EQ(column(ds, "PART_ID"), QStringList{QStringLiteral("4")});
    // The kind is entered as a number. A letter must lead to one message and not to a failed
    // query.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edSeotuseLiik")), QStringLiteral("x"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(PartnerDetailWindows, TheContactFormKeepsTheRightAndItsLevelTogether) {
    currentPartner(1);
    zq::db::QueryDataSet& ds = partners->quPartKont();
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("PK_ID"), 1));
    // The form edits the row through this dataset, so the test puts it into edit state first, as a
    // calling window would have to.
    ds.edit();
    auto* form = new TfmPartneriKontaktisik(nullptr, *partners, &ds);
    form->AfterConstruction();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Starting state of contact 1: no right, so the box for its basis is disabled. Both must
    // change together once the right is given.
    EXPECT_FALSE(zq::test::child<QCheckBox>(*form, QStringLiteral("cbON_ESINDUSOIGUS"))->isChecked());
    EXPECT_FALSE(zq::test::child<QComboBox>(*form, QStringLiteral("dblcESINDUSE_ALUS"))->isEnabled());
    EXPECT_TRUE(
        zq::test::child<QLineEdit>(*form, QStringLiteral("edOSALUSE_PROTS"))->isEnabled()); // an owner
    // Choosing "Piiratud (ainult vaatamine)" gives the right at once.
    zq::test::child<QComboBox>(*form, QStringLiteral("cbREPRESENTATIVE_LEVEL"))->setFocus();
    // The entry is found by its text, so its position in the box may change without breaking the
    // test.
    const int limited = zq::test::child<QComboBox>(*form, QStringLiteral("cbREPRESENTATIVE_LEVEL"))
                            ->findText(QStringLiteral("Piiratud (ainult vaatamine)"));
    ASSERT_GE(limited, 0);
    zq::test::child<QComboBox>(*form, QStringLiteral("cbREPRESENTATIVE_LEVEL"))->setCurrentIndex(limited);
    // Qt emits activated when a user picks an entry, not when setCurrentIndex is called, so the
    // signal is sent by hand to reach the form's handler.
    Q_EMIT zq::test::child<QComboBox>(*form, QStringLiteral("cbREPRESENTATIVE_LEVEL"))->activated(limited);
    // The field is checked as well as the check box: the form has to write the dataset at once,
    // not when OK is pressed.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ON_ESINDUSOIGUS")).asInteger(), 1);
    EXPECT_TRUE(zq::test::child<QCheckBox>(*form, QStringLiteral("cbON_ESINDUSOIGUS"))->isChecked());
    EXPECT_TRUE(zq::test::child<QComboBox>(*form, QStringLiteral("dblcESINDUSE_ALUS"))->isEnabled());
    // Clearing the right sets "Ei ole õiguseid".
    QTest::mouseClick(
        zq::test::child<QCheckBox>(*form, QStringLiteral("cbON_ESINDUSOIGUS")), Qt::LeftButton, {},
        QPoint(4, zq::test::child<QCheckBox>(*form, QStringLiteral("cbON_ESINDUSOIGUS"))->height() / 2));
    // The other direction: taking the right away must put the level back to 0, the entry Ei ole
    // õiguseid, and disable the basis again.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("REPRESENTATIVE_LEVEL")).asInteger(), 0);
    EXPECT_EQ(zq::test::child<QComboBox>(*form, QStringLiteral("cbREPRESENTATIVE_LEVEL"))->currentText(),
              QStringLiteral("Ei ole õiguseid"));
    EXPECT_FALSE(zq::test::child<QComboBox>(*form, QStringLiteral("dblcESINDUSE_ALUS"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    // Cancel ends the edit that the test began before the form was built.
    EXPECT_FALSE(ds.isEditing());
}

TEST_F(PartnerDetailWindows, ANewNoteIsDatedTodayWithTheUsersOwnAccountManager) {
    partners->KasutajaAgentId = 0;
    exec({QStringLiteral(
        "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, SYSNIMI) VALUES (90, 2, 'Anne Agent', 'DEMO')")});
    // Partner 90 stands in for the signed-in user's account manager. It is set before the list is
    // built, and the row was inserted first so that the id belongs to a real partner.
    partners->KasutajaAgentId = 90;
    partners->KasutajaAgentNimi = QStringLiteral("Anne Agent");
    currentPartner(1);
    TfmPartnerNotesList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    // Partner 1 starts with note 1. The queries further down therefore ask for PART_NOTE_ID > 1 to
    // reach the new one.
    EXPECT_EQ(column(partners->quPartnerNotes(), "PART_NOTE_ID"), QStringList{QStringLiteral("1")});
    whenModal(&list, [&](QWidget* modal) {
        auto* form = static_cast<TfmPartnerNoteEdit*>(modal);
        // The name is already in the form before anything is typed, so it comes from
        // KasutajaAgentNimi and not from a choice.
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edAGENT_NIMI"))->text(),
                  QStringLiteral("Anne Agent"));
        // Return is pressed between two pieces of text. The stored note must read Helistas tagasi
        // on one line; a Return that reached the text would leave a break in the middle.
        zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmNOTE_TEXT"))->setFocus();
        typeText(zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmNOTE_TEXT")),
                 QStringLiteral("Helistas"));
        QTest::keyClick(zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmNOTE_TEXT")),
                        Qt::Key_Return); // no line break
        typeText(zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmNOTE_TEXT")),
                 QStringLiteral(" tagasi"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT NOTE_TEXT FROM PART_NOTES WHERE PART_ID = 1 AND PART_NOTE_ID > 1"))
                  .toString(),
              QStringLiteral("Helistas tagasi"));
    EXPECT_EQ(value(QStringLiteral("SELECT KUUPAEV FROM PART_NOTES WHERE PART_ID = 1 AND PART_NOTE_ID > 1"))
                  .toDate(),
              QDate::currentDate());
    // The form shows the name, but the note stores the id, so 90 is checked in the table.
    EXPECT_EQ(value(QStringLiteral("SELECT AGENT_ID FROM PART_NOTES WHERE PART_ID = 1 AND PART_NOTE_ID > 1"))
                  .toInt(),
              90);
}

TEST_F(PartnerDetailWindows, TheLocationFormsAddressButtonsOpenTheAddressDialogOnlyWithTheServices) {
    currentPartner(1);
    TAddressServices addressServices;
    // Declared before the list, which is given its address, so it is destroyed after the list.
    TAddressParserDialog addressDialog(addressServices);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    ASSERT_TRUE(partners->quPartneriKoht().locate(QStringLiteral("PART_KOHT_ID"), 102));
    // The same button is tried first without and then with the dialog, on one open list, so the
    // form has to look at AddressDialog each time it is opened.
    for (const bool withServices : {false, true}) {
        // Must stay above the next line, where a bool of the same name hides the dialog object for
        // the rest of the loop body.
        list.AddressDialog = withServices ? &addressDialog : nullptr;
        bool addressDialog = false;
        bool buttonEnabled = false;
        whenModal(&list, [&](QWidget* modal) {
            auto* form = static_cast<TfmPartneriKoht*>(modal);
            buttonEnabled = zq::test::child<QPushButton>(*form, QStringLiteral("btAadr"))->isEnabled();
            // Without the services no dialog opens, and a step waiting for one would then meet
            // some other modal window.
            if (buttonEnabled) {
                // A step inside a step: the address dialog opens on top of the form, so here the
                // form is the window to leave out.
                whenModal(form, [&](QWidget* dialog) {
                    addressDialog = qobject_cast<TdbAddressParserForm*>(dialog) != nullptr;
                    QTest::keyClick(dialog, Qt::Key_Escape);
                });
                QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btAadr")),
                                  Qt::LeftButton);
            }
            QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
        EXPECT_EQ(buttonEnabled, withServices);
        EXPECT_EQ(addressDialog, withServices);
    }
    // Escape in the address dialog and Cancel in the form, in both rounds, must leave the stored
    // address alone.
    EXPECT_EQ(value(QStringLiteral("SELECT AADR FROM PARTNER_KOHT WHERE PART_KOHT_ID = 102")).toString(),
              QStringLiteral("Vabriku 3, 44306 Rakvere"));
}

TEST_F(PartnerDetailWindows, TheAdditionalContactsPageShowsAndTakesTheLocationsOwn) {
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    zq::db::QueryDataSet& lisa = partners->quPartLisakontaktid();
    // A location and the number of additional contacts its page should show at first.
    struct Step {
        int koht;
        int rows;
    };
    // Location 101 comes first and has one contact; 102 has none, so a page that kept the rows of
    // the previous location would show 1 there.
    for (const Step& step : {Step{101, 1}, Step{102, 0}}) {
        ASSERT_TRUE(partners->quPartneriKoht().locate(QStringLiteral("PART_KOHT_ID"), step.koht));
        // No row count can be -1, so the value tells an empty page from a form that never opened.
        int shown = -1;
        whenModal(&list, [&](QWidget* modal) {
            auto* form = static_cast<TfmPartneriKoht*>(modal);
            auto* tabs =
                zq::test::child<QTabWidget>(*form, QStringLiteral("pgDetailid"))->findChild<QTabBar*>();
            // A real click on the second tab, through the tab bar's own rectangle, so the page is
            // opened the way a user does it.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            shown =
                zq::test::child<QTableView>(*form, QStringLiteral("dgrLisakontaktid"))->model()->rowCount();
            if (step.koht == 102) {
                QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btLisakontaktLisa")),
                                  Qt::LeftButton);
                // The add button has started a new row in this dataset. The name is set there
                // directly, and the location is not, so 102 must be filled in by the program.
                lisa.setValue(QStringLiteral("NIMI"), QStringLiteral("Saeveski valvur"));
                QTest::mouseClick(
                    zq::test::child<QPushButton>(*form, QStringLiteral("btLisakontaktSalvesta")),
                    Qt::LeftButton);
            }
            QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
        EXPECT_EQ(shown, step.rows) << step.koht;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The contact has to carry the key of the location it was added under, not just that of the
    // partner.
    EXPECT_EQ(
        value(QStringLiteral("SELECT PART_KOHT_ID FROM PART_LISAKONTAKTID WHERE NIMI = 'Saeveski valvur'"))
            .toInt(),
        102);
}

TEST_F(PartnerDetailWindows, ThePartnersOfAPersonAreShownAndNothingIsTakenBack) {
    // Person 40 belongs to no partner, which gives the empty case of the loop.
    exec({QStringLiteral(
        "INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, RIIGI_KOOD) VALUES (40, 'Uno', 'Üksik', 'EE')")});
    TfmKontaktisikudList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    struct Case {
        int isik;
        QStringList partners;
    };
    // Person 1 has one partner, person 40 none. Running the empty case second also shows that no
    // rows are left over from the first.
    for (const Case& c : {Case{1, {QStringLiteral("Põhjala Puit OÜ")}}, Case{40, {}}}) {
        ASSERT_TRUE(partners->quKontIsikud().locate(QStringLiteral("ISIK_ID"), c.isik));
        QStringList shown;
        QString caption;
        whenModal(&list, [&](QWidget* modal) {
            caption = modal->windowTitle();
            shown = column(partners->quKontPart(), "PART_NIMI");
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btSeotudPartnerid")),
                          Qt::LeftButton);
        // The caption is set inside the step, so this also proves that the window opened, which an
        // empty list of partners could not show.
        EXPECT_EQ(caption, QStringLiteral("Isikuga seotud partnerid"));
        EXPECT_EQ(shown, c.partners) << c.isik;
        // Closing the window must leave the list on the same person; nothing chosen in it may come
        // back.
        EXPECT_EQ(partners->quKontIsikud().value(QStringLiteral("ISIK_ID")).toInt(), c.isik);
    }
}

TEST_F(PartnerDetailWindows, TheAccountKindComesFromTheCentralKindList) {
    currentPartner(4);
    zq::db::QueryDataSet& ds = partners->quPartnPangaKontod();
    ds.open();
    ds.append();
    // A new account starts with the kind ARV, so the later HOIUS can only come from the picker.
    ASSERT_EQ(ds.value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed(), QStringLiteral("ARV"));
    auto* form = new TfmPartneriPangaKonto(nullptr, set.services, *partners, &ds);
    // Tells at the end whether the form has already deleted itself.
    QPointer<TfmPartneriPangaKonto> guard(form);
    form->AfterConstruction();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QString chosenFrom;
    whenModal(form, [&](QWidget* modal) {
        auto* list = static_cast<zq::ui::TfmListTransBaas*>(modal);
        chosenFrom = list->windowTitle();
        // Moves the central list's own dataset, not one of the partner module's. The kind reaches
        // the form just if the picker reads that same list.
        zq().classifiers().quPKontoLiigidYld().locate(QStringLiteral("PK_LIIK_KOOD"),
                                                      QStringLiteral("HOIUS"));
        list->SetNavigated(true);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btLiik")), Qt::LeftButton);
    EXPECT_FALSE(chosenFrom.isEmpty());
    EXPECT_EQ(ds.value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed(), QStringLiteral("HOIUS"));
    // Both halves are checked: the code in the dataset and the name the form shows for it.
    EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edPK_LIIK_NIMI"))->text(),
              QStringLiteral("Hoiusekonto"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    // Does nothing if the form is already gone, since guard is then null.
    delete guard.data();
    // The appended row must not stay open in the shared dataset when the test ends.
    if (ds.isEditing())
        ds.cancel();
}

TEST_F(PartnerDetailWindows,
       TheAllPartnersListFillsALocationFromItsPartnerAndListsAPartnerWithoutLocationsOnce) {
    TfmPartneriKohadListAll list(set.services, nullptr, QString(), 0, 1, true, &ladu->trBaasAndmed());
    showWindow(list);
    zq::db::QueryDataSet& ds = partners->quPartnerKohtKoond();
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Rakvere"));
    ASSERT_EQ(column(ds, "PART_KOHT_ID"), QStringList{QStringLiteral("102")});
    // Location 102 is found by its address, but the phone shown is the one of its partner, filled
    // in for the location.
    EXPECT_EQ(ds.value(QStringLiteral("TEL")).toString(), QStringLiteral("+372 600 1234")); // the partner's
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Kontoriabi"));
    ASSERT_EQ(column(ds, "PART_ID"), QStringList{QStringLiteral("4")});
    // Partner 4 has no location and still gets one row, with a null location key. A list built
    // from locations alone would leave the partner out.
    EXPECT_TRUE(ds.value(QStringLiteral("PART_KOHT_ID")).isNull());
    list.SetNavigated(true);
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    // Choosing such a row gives no location, so ResultKey stays empty while ResultPartId carries
    // the partner, 4.
    EXPECT_TRUE(list.ResultKey.isEmpty());
    EXPECT_EQ(list.ResultPartId, QStringLiteral("4"));
    // On a row without a location the contacts are all the partner's.
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Põhjala"));
    ASSERT_EQ(column(ds, "PART_KOHT_ID").size(), 2);
    // Gives partner 3 a second location next to 103, so that its rows belong to locations and not
    // to the bare partner.
    exec({QStringLiteral(
        "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI) VALUES (150, 3, 'Saare ladu')")});
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Saare Kala"));
    // The list was searched again after the insert; the row of 103 must be current before the
    // contacts are opened.
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_KOHT_ID"), 103));
    QStringList contacts;
    whenModal(&list, [&](QWidget* modal) {
        contacts = column(partners->quPartKont(), "ISIK_NIMI");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btPartneriKontaktid")),
                      Qt::LeftButton);
    // Contact Tiina Tamm belongs to partner 3 but not to location 103, so the window opened from
    // that row shows nobody.
    EXPECT_TRUE(contacts.isEmpty());
    // With both locations gone, the next search gives partner 3 a single row without a location,
    // and the same button must then show the partner's contacts.
    exec({QStringLiteral("DELETE FROM PARTNER_KOHT WHERE PART_KOHT_ID IN (103, 150)")});
    search(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Saare Kala"));
    ASSERT_EQ(column(ds, "PART_ID"), QStringList{QStringLiteral("3")});
    whenModal(&list, [&](QWidget* modal) {
        contacts = column(partners->quPartKont(), "ISIK_NIMI");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btPartneriKontaktid")),
                      Qt::LeftButton);
    EXPECT_EQ(contacts, QStringList{QStringLiteral("Tiina Tamm")});
}

namespace {

// The user's preferences as the preferences window would give them.
class PartsRequired : public zq::ledger::TZQPreferences {
public:
    QString DateSeparators() const override { return QStringLiteral(".:/-,"); }
    // The setting under test: with it on, the location form must not accept an address typed
    // straight into its edit.
    bool AadrJupitamineKohustuslik() const override { return true; }
    // This one and the next stay off, so that the requirement above is tested by itself.
    bool AadrAnalyysiJupitaKohe() const override { return false; }
    bool AadrAnalyysiJupitaKoheEE() const override { return false; }
};

} // namespace

TEST_F(PartnerDetailWindows, WithAddressPartsRequiredTheAddressIsTypedOnlyThroughTheDialog) {
    // Set before the list and its form are built, so they see the requirement from the start.
    zq().setPreferences(std::make_shared<PartsRequired>());
    currentPartner(1);
    TfmPartneriKohadList list(set.services, nullptr, &ladu->trBaasAndmed(), true, 0);
    showWindow(list);
    ASSERT_TRUE(partners->quPartneriKoht().locate(QStringLiteral("PART_KOHT_ID"), 102));
    QString addressAfterTyping;
    whenModal(&list, [&](QWidget* modal) {
        auto* form = static_cast<TfmPartneriKoht*>(modal);
        zq::test::child<QLineEdit>(*form, QStringLiteral("edAADR"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edAADR")), QStringLiteral("xyz"));
        // Read while the form is open, after the typing: xyz must not have reached the edit at
        // all, not merely have been dropped by Cancel.
        addressAfterTyping = zq::test::child<QLineEdit>(*form, QStringLiteral("edAADR"))->text();
        zq::test::child<QLineEdit>(*form, QStringLiteral("edNIMI"))->setFocus();
        // An ordinary edit still takes text. The change also gives the form something unsaved, so
        // that Cancel has a reason to ask.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edNIMI")), QStringLiteral("!"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // The question comes up inside the step above, during the click below, so the answer has to be
    // waiting by then.
    dialogs.Answer(DialogAnswer::No); // leave without saving
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    // The edit still shows the stored address of location 102, letter for letter.
    EXPECT_EQ(addressAfterTyping, QStringLiteral("Vabriku 3, 44306 Rakvere"));
}
