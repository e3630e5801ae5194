/*
 * Drives the sub-account windows through their real widgets, with key presses and mouse clicks,
 * and checks the outcome in the grid, the result fields and the database. The first tests cover
 * the list of one account, the next the search across accounts with its movable sort order, and
 * the last the chart of accounts, whose button leads on to the sub-accounts of the account found.
 * A modal window blocks the click that opens it, so its handler is armed with whenModal before
 * that click and copies out what it needs while the window exists.
 */
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmakkontotalistex.h"
#include "registers/fmallkontolist.h"
#include "registers/fmkontoplaanlistak.h"
#include "registers/register_list.h"
#include "registers/register_pickers_finance.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/registers/partnlistfin_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/schema_metadata.h"
#include "ui/lookup/otsija.h"

#include <QLabel>
#include <QListWidget>

using namespace zq::registers;

namespace zq::test {
namespace {

class AllkontoLists : public RegistersTest {};

// The button is checked at three points per case: before the group is read, after GetGroup has
// read it, and after SetGroup has forced group 7. Usable needs both conditions: 2110 has group 7
// but is refused in kModeReadOnly, and 1200 is editable but has group 1.
TEST_F(AllkontoLists, ThePersonCardButtonIsUsableOnlyForThePersonGroupInAnEditableList) {
    // The AKG_ID of 7 given here is the group that GetGroup returns for 2110 below.
    exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                         "VALUES ('2110', 'Aruandvad isikud', 'PAS', 'LK', 7)")});
    zq::ledger::TdmZQMainData& m = openAs();
    struct Case {
        const char* konto;
        int mode;
        int group;
        bool usable;
    };
    const Case cases[] = {
        {"2110", kModeEditable, 7, true},
        {"2110", kModeReadOnly, 7, false},
        {"1200", kModeEditable, 1, false},
        {"9999", kModeEditable, -1, false}, // no such account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.konto + std::to_string(c.mode));
        TfmAllkontoList list(windows.services, nullptr, c.mode, {}, QString::fromLatin1(c.konto), false,
                             &m.trBaasAndmed());
        list.AfterConstruction();
        // This check has to stay ahead of GetGroup: AfterConstruction leaves the button disabled,
        // and it is the reading of the group that enables it.
        EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btIsikuKaart"))->isEnabled())
            << "unknown until the group is read";
        // An account that is not in KONTOPLAAN yields -1 instead of an error, so 9999 runs through
        // the same checks as the others.
        EXPECT_EQ(list.GetGroup(), c.group);
        EXPECT_EQ(zq::test::child<QPushButton>(list, QStringLiteral("btIsikuKaart"))->isEnabled(), c.usable);
        // Hidden and enabled are separate states. The button stays hidden even for 2110 in
        // kModeEditable, where it is enabled.
        EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btIsikuKaart"))->isHidden())
            << "no person cards in this program";
        // With the group forced to 7 the mode alone decides: 1200 and 9999 turn usable, while 2110
        // in kModeReadOnly stays disabled.
        list.SetGroup(7);
        EXPECT_EQ(zq::test::child<QPushButton>(list, QStringLiteral("btIsikuKaart"))->isEnabled(),
                  c.mode == kModeEditable);
    }
}

// The window chooses from the rows it has already loaded. If the chosen sub-account has meanwhile
// gone from ALLKONTOD, choosing it writes the row back with the same number and name, so the key
// given to the caller still refers to a stored row.
TEST_F(AllkontoLists, AChosenSubAccountIsStoredUnderTheAccountAgain) {
    // A sub-account without entries, which another user can remove (7 is
    // Baltic Trade SIA's).
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                         "VALUES ('1200', 8, 'Võru Mööbel OÜ')")});
    zq::ledger::TdmZQMainData& m = openAs();
    TfmAllkontoList list(windows.services, nullptr, kModeEditable, QStringLiteral("Nõuded"),
                         QStringLiteral("1200"), false, &m.trBaasAndmed());
    auto* edNr = zq::test::child<QLineEdit>(list, QStringLiteral("edNr"));
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    typeInto(edNr, QStringLiteral("8"));
    // This Return searches, because the typed number has not been searched yet. The second Return,
    // after the DELETE, finds the rows still matching the field and therefore chooses; typing in
    // between would turn it into a search again.
    QTest::keyClick(edNr, Qt::Key_Return);
    EXPECT_EQ(
        column(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), QStringLiteral("Allkonto nr.")),
        QStringList{QStringLiteral("8")});
    EXPECT_EQ(
        column(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), QStringLiteral("Allkonto nimi")),
        QStringList{QStringLiteral("Võru Mööbel OÜ")});
    // Removed by someone else while the list shows it.
    exec({QStringLiteral("DELETE FROM ALLKONTOD WHERE KONTO_NR = '1200' AND ALLKONTO_NR = 8")});
    QTest::keyClick(edNr, Qt::Key_Return); // chooses
    // The key is handed over as text, "8", though the database helper below takes the number as an
    // integer.
    EXPECT_EQ(list.ResultKey, QStringLiteral("8"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Võru Mööbel OÜ"));
    // The row was deleted above, so a name found here shows that the choice stored it again.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 8), QStringLiteral("Võru Mööbel OÜ"));
}

class AKKontotaListEx : public RegistersTest {
protected:
    static QStringList sortTitles(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list widget. The row must exist, since item() returns null outside the range, and it
    // must be scrolled into view for the click to hit it.
    static void select(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Reads the headings from the model and not from the view, so the result follows model order
    // and would include a column that the view hides.
    static QStringList titles(const QTableView* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
};

// The order of titles in the sort list is the order of the sort keys: the top one sorts first and
// those below break ties. The test searches in the starting order, moves the name to the top,
// searches again, and then relies on that order for the number search too.
TEST_F(AKKontotaListEx, TheSortListOrdersTheSearchAndStartsInGridOrder) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmAKKontotaListEx>(&m.trBaasAndmed(), false, kModeReadOnly);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Allkontode koondotsing"));
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    // The search ignores case for the non-ASCII letter as well: the lower-case text finds names
    // ending in "OÜ".
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("oü"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    const QStringList gridOrder{QStringLiteral("Konto nr"), QStringLiteral("Allkonto nr"),
                                QStringLiteral("Allkonto nimi"), QStringLiteral("Allkonto grupp")};
    EXPECT_EQ(titles(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))), gridOrder);
    EXPECT_EQ(sortTitles(zq::test::child<QListWidget>(*list, QStringLiteral("lbSorteeri"))), gridOrder);
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Konto nr")),
        (QStringList{QStringLiteral("1200"), QStringLiteral("1200"), QStringLiteral("1290"),
                     QStringLiteral("2000"), QStringLiteral("2000"), QStringLiteral("2015"),
                     QStringLiteral("2015")}));
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Konto nr")),
        (QStringList{QStringLiteral("1200"), QStringLiteral("1200"), QStringLiteral("1290"),
                     QStringLiteral("2000"), QStringLiteral("2000"), QStringLiteral("2015"),
                     QStringLiteral("2015")}));
    // Read together with the accounts above, the rows rise by account and then by number: 1200/1,
    // 1200/2, 1290/4, 2000/2, 2000/3, 2015/2, 2015/6.
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Allkonto nr")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("2"),
                     QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("6")}));
    // The suppliers' own sub-accounts on 2015 are of the partners' group.
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto grupp")),
              (QStringList{QStringLiteral("Ostjad"), QStringLiteral("Ostjad"), QStringLiteral("Ostjad"),
                           QStringLiteral("Tarnijad"), QStringLiteral("Tarnijad"), QStringLiteral("Ostjad"),
                           QStringLiteral("Ostjad")}));

    // The name first, then the account: up twice; a further up stays.
    select(zq::test::child<QListWidget>(*list, QStringLiteral("lbSorteeri")), 2);
    // The selection has to travel with the moved title, or the second click would move a different
    // one. The name goes from row 2 to 1 to 0, and the third click leaves it there, which puts the
    // account second and the number third.
    for (int i = 0; i < 3; ++i)
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btSorteeriUp")));
    EXPECT_EQ(sortTitles(zq::test::child<QListWidget>(*list, QStringLiteral("lbSorteeri"))),
              (QStringList{QStringLiteral("Allkonto nimi"), QStringLiteral("Konto nr"),
                           QStringLiteral("Allkonto nr"), QStringLiteral("Allkonto grupp")}));
    // The last one goes no further down.
    select(zq::test::child<QListWidget>(*list, QStringLiteral("lbSorteeri")), 3);
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btSorteeriDown")));
    EXPECT_EQ(sortTitles(zq::test::child<QListWidget>(*list, QStringLiteral("lbSorteeri"))).last(),
              QStringLiteral("Allkonto grupp"));
    click(zq::test::child<QPushButton>(
        *list, QStringLiteral("btOtsi"))); // the rows are current: Return would choose
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              (QStringList{QStringLiteral("Kontoriabi OÜ"), QStringLiteral("Kontoriabi OÜ"),
                           QStringLiteral("Põhjala Puit OÜ"), QStringLiteral("Saare Kala OÜ"),
                           QStringLiteral("Saare Kala OÜ"), QStringLiteral("Saare Kala OÜ"),
                           QStringLiteral("Tartu Mööbel OÜ")}));
    // Rows with equal names fall back to the second key, the account: Kontoriabi OÜ comes with
    // 2000 and 2015, Saare Kala OÜ with 1200, 2000 and 2015.
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Konto nr")),
        (QStringList{QStringLiteral("2000"), QStringLiteral("2015"), QStringLiteral("1200"),
                     QStringLiteral("1200"), QStringLiteral("2000"), QStringLiteral("2015"),
                     QStringLiteral("1290")}));

    // A number search binds the number; a text there is refused. Number 3
    // is the partners' and, on every account of the persons' group, that
    // of the demo's employee with it: the list is every sub-account of the
    // number, by name as sorted above.
    const QStringList numberThree =
        selectRows(sysFirma, QStringLiteral("SELECT ALLKONTO_NIMI FROM ALLKONTOD WHERE ALLKONTO_NR = 3 "
                                            "ORDER BY ALLKONTO_NIMI, KONTO_NR"));
    // The expected names come from the database, so these checks pin the query itself. Without
    // them an empty result on both sides would let the comparison with the grid pass.
    EXPECT_TRUE(numberThree.contains(QStringLiteral("Kontoriabi OÜ")));
    EXPECT_TRUE(numberThree.contains(QStringLiteral("Pärnu Ehitus AS")));
    EXPECT_FALSE(numberThree.contains(QStringLiteral("Saare Kala OÜ"))); // 2 on its accounts
    // The name text is cleared so that the number alone narrows the search. Pärnu Ehitus AS is
    // expected in the result and does not contain "oü".
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), QStringLiteral("3"));
    // The sort order set above still holds for this search, which is why the expected rows are
    // read by name and then by account.
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), Qt::Key_Return);
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              numberThree);
    // The field is judged as a whole: the leading 3 does not make the rest acceptable, and the
    // search ends in a message.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), QStringLiteral("3 OR 1=1"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), Qt::Key_Return);
    // ASSERT stops the test here if there is no message, as front() must not be called on an empty
    // list.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("täisarv")));

    // A new window starts in grid order again.
    list.reset();
    // The first window is destroyed before this one opens, so a sort order remembered outside the
    // window would show up here as a difference from gridOrder.
    auto again = showList<TfmAKKontotaListEx>(&m.trBaasAndmed(), false, kModeReadOnly);
    EXPECT_EQ(sortTitles(zq::test::child<QListWidget>(*again, QStringLiteral("lbSorteeri"))), gridOrder);
}

// The chart list of the menu with its sub-account button, with every picker
// of the finance program installed.
class KontoplaanListAK : public PartnListFinTest {
protected:
    // The pickers are installed after the base set-up, on the fixture's own otsija and with the
    // services that showChart also passes to the chart.
    void SetUp() override {
        PartnListFinTest::SetUp();
        zq::registers::installFinanceRegisterPickers(*otsija, set.services);
    }
    // AfterConstruction must run before the window is shown. The exposure check is an EXPECT
    // because fatal gtest assertions work only in functions that return void.
    std::unique_ptr<TfmKontoplaanListAK> showChart() {
        auto list = std::make_unique<TfmKontoplaanListAK>(set.services, nullptr, &zq().trBaasAndmed(), true,
                                                          kModeReadOnly);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return list;
    }
    // Leaves the account found as the one the sub-account button works on. A number that finds
    // nothing leaves the button without an account.
    void searchChart(TfmKontoplaanListAK& list, const QString& nr) {
        typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edID")), nr);
        QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edID")), Qt::Key_Return);
    }
};

// The same button takes three routes, depending on the account last searched: the plain
// sub-account list for 5100, the finance partner list for 1200, and a message when no account was
// found.
TEST_F(KontoplaanListAK, TheSubAccountButtonOpensTheListOfTheAccountsGroup) {
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                         "VALUES ('5100', 1, 'Kontoritarbed')")});
    auto chart = showChart();
    EXPECT_EQ(zq::test::child<QPushButton>(*chart, QStringLiteral("BitBtn1"))->text(),
              QStringLiteral("&Allkontod"));
    EXPECT_FALSE(zq::test::child<QPushButton>(*chart, QStringLiteral("BitBtn1"))->isHidden());

    // An account of no partner group: its own sub-account list.
    searchChart(*chart, QStringLiteral("5100"));
    // Filled inside the handler, because the list is gone by the time the click returns.
    QString label;
    QStringList rows;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmAllkontoList*>(w);
        ASSERT_NE(list, nullptr);
        label = zq::test::child<QLabel>(*list, QStringLiteral("lblKonto"))->text();
        rows = column(*list, QStringLiteral("ALLKONTO_NIMI"));
        // Escape closes the list and lets the blocked click below return; without it the test
        // would hang there.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    click(zq::test::child<QPushButton>(*chart, QStringLiteral("BitBtn1")));
    EXPECT_EQ(label, QStringLiteral("Konto: 5100 Mitmesugused tegevuskulud"));
    EXPECT_EQ(rows, QStringList{QStringLiteral("Kontoritarbed")});

    // The customers' account: through the finance partner list.
    searchChart(*chart, QStringLiteral("1200"));
    QString caption, firstLabel;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmPartnListFin*>(w);
        // The type of the window is what tells this route from the one above: here a plain
        // TfmAllkontoList would fail the test.
        ASSERT_NE(list, nullptr);
        caption = list->windowTitle();
        firstLabel = zq::test::child<QLabel>(*list, QStringLiteral("lblOtsiKood"))->text();
        QTest::keyClick(list, Qt::Key_Escape);
    });
    click(zq::test::child<QPushButton>(*chart, QStringLiteral("BitBtn1")));
    EXPECT_EQ(caption, QStringLiteral("Partnerid"));
    // The partner list labels its code field as a sub-account number when it is opened from an
    // account.
    EXPECT_EQ(firstLabel, QStringLiteral("Allkonto nr:"));

    // No account found: nothing to show the sub-accounts of.
    searchChart(*chart, QStringLiteral("9999"));
    // No handler is armed for this click, since it must end in the message and open no window.
    click(zq::test::child<QPushButton>(*chart, QStringLiteral("BitBtn1")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Vali konto")});
}

} // namespace
} // namespace zq::test
