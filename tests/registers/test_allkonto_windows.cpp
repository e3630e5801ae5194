/*
 * Tests how a sub-account is deleted, replaced and added from the list of one account, and how the
 * search across accounts folds repeated numbers and names. A deletion runs through nested windows:
 * the list opens the deletion dialog, the dialog may open a chooser for the replacement, and a
 * warning then asks for the last word. Handlers and answers are prepared before the click that
 * sets this chain off. The results are read from the dialogs, from the grid and from the stored
 * rows.
 */
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmakkontotalist.h"
#include "registers/fmallkontokustutamine.h"
#include "registers/fmallkontolist.h"
#include "registers/fmallkontonimi.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QLabel>

using namespace zq::test;
using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

class AllkontoWindows : public RegistersTest {
protected:
    // The caller owns the window, which keeps a pointer into the main data it was given, so m has
    // to outlive it. That holds in the tests, where m is obtained before the list.
    std::unique_ptr<TfmAllkontoList> showAllkontod(zq::ledger::TdmZQMainData& m, const QString& konto) {
        auto list = std::make_unique<TfmAllkontoList>(windows.services, nullptr, 0, QStringLiteral("Nõuded"),
                                                      konto, true, &m.trBaasAndmed());
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return list;
    }
    // Sends a single Return, which searches. Deleting works on the row found this way, so it comes
    // before the click on btKustuta.
    static void search(TfmAllkontoList& list, const QString& nr) {
        typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edNr")), nr);
        QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNr")), Qt::Key_Return);
    }
};

// Follows a replacement through to the journal: sub-account 3 of 1200 is deleted in favour of 1,
// and the entry row booked on 3 must end up on 1.
TEST_F(AllkontoWindows, ADeletedSubAccountIsReplacedAndItsJournalRowsMove) {
    // The entry row is added before the program is opened, and its key is kept to read the same
    // row again after the deletion.
    const int row = addEntryRow(QStringLiteral("1200"), 3);
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    search(*list, QStringLiteral("3"));
    // One row makes it certain which sub-account the delete button acts on.
    ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
    QString deletedShown, buttonAfterChoice;
    bool contractEnabled = false;
    // The handlers nest like the windows. This one runs inside the click on btKustuta, and the
    // inner one inside the click on btOtsiAsendusAllkonto; each is armed before the click that
    // blocks.
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmAllkontoKustutamine*>(w);
        ASSERT_NE(dialog, nullptr);
        deletedShown = zq::test::child<QLabel>(*dialog, QStringLiteral("dblAllkontoNr"))->text() + u' ' +
                       zq::test::child<QLabel>(*dialog, QStringLiteral("dblAllkontoNimi"))->text();
        // A contract can be picked once a replacement sub-account is known. The same button is
        // read again after the choice and must be enabled by then.
        EXPECT_FALSE(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOtsiLeping"))->isEnabled());
        whenModal(
            [](QWidget* c) {
                auto* chooser = qobject_cast<TfmAllkontoAsendamiseksList*>(c);
                ASSERT_NE(chooser, nullptr);
                EXPECT_TRUE(zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias"))->isHidden());
                typeInto(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")), QStringLiteral("1"));
                QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")),
                                Qt::Key_Return); // searches
                QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")),
                                Qt::Key_Return); // chooses
                // If the second Return did not choose, the chooser is closed by hand, so the test
                // goes on to fail in its checks and does not hang in the modal loop.
                if (chooser->isVisible())
                    chooser->reject();
            },
            dialog);
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOtsiAsendusAllkonto")));
        // Taken before the next click, which finishes the dialog. With a replacement chosen the
        // button reads "Asenda"; without one it reads "Kustuta".
        buttonAfterChoice = zq::test::child<QPushButton>(*dialog, QStringLiteral("btAsenda"))->text();
        contractEnabled = zq::test::child<QPushButton>(*dialog, QStringLiteral("btOtsiLeping"))->isEnabled();
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btAsenda")));
    });
    // The question is put in the negative: it asks whether the user would not rather give up the
    // action. No therefore goes ahead with the deletion, and Yes cancels it.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(deletedShown, QStringLiteral("3 Pärnu Ehitus AS"));
    EXPECT_EQ(buttonAfterChoice, QStringLiteral("Asenda"));
    EXPECT_TRUE(contractEnabled);
    // Guards the back() calls below, which need at least one recorded dialog.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Hoiatus"));
    EXPECT_EQ(
        dialogs.Recorded().back().text,
        QStringLiteral("Kustutame allkonto: \n3 Pärnu Ehitus AS\n ja asendame allkontoga:\n1 Põhjala Puit "
                       "OÜ\n\nKas Sa ei sooviks tegevusest loobuda ?"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(allkontod(QStringLiteral("1200")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("2:Saare Kala OÜ"),
                           QStringLiteral("5:Lõuna Logistika AS"), QStringLiteral("7:Baltic Trade SIA")}));
    // The journal row has moved from sub-account 3 to its replacement, 1.
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(),
              0); // searched again: 3 is gone
}

// The counterpart of the deletion above: Yes accepts the offer to give up, so nothing is removed.
TEST_F(AllkontoWindows, YesToTheWarningKeepsTheSubAccount) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    search(*list, QStringLiteral("2"));
    // Confirms at once without choosing a replacement, so the deletion goes straight to the
    // warning.
    whenModal([](QWidget* w) { zq::test::child<QPushButton>(w, QStringLiteral("btAsenda"))->click(); });
    // With no replacement the question follows directly on the name of the deleted sub-account;
    // the part about replacing is left out. The text given here is a fragment that breaks off in
    // mid-sentence, not the whole question.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame allkonto: \n2 Saare Kala OÜ\n\nKas Sa"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The demo's 1, 2, 3, 5 (Lõuna Logistika as a buyer) and 7 stay.
    EXPECT_EQ(allkontod(QStringLiteral("1200")).size(), 5);
}

// The contract belongs to the replacement: when a second choice is cancelled, the earlier
// replacement is dropped, and the contract goes with it.
TEST_F(AllkontoWindows, TheDeletionDialogClearsTheContractWithTheReplacement) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    // The contract picker answers contract 7; no partner replacement is asked.
    struct RentContractPicker : TAllkontoKustutamisePickers {
        // The picker returns the key as text and hands the name back through the reference. The
        // dialog turns "7" into the integer 7 and shows "Rent".
        QString PickLeping(const QString&, zq::db::Transaction*, QString& name) override {
            name = QStringLiteral("Rent");
            return QStringLiteral("7");
        }
        // ADD_FAILURE is used because the function returns a value, which rules out the fatal
        // macros.
        QString PickPartnerFinAllkonto(const QString&, zq::db::Transaction*, const QString&, int&,
                                       QString&) override {
            ADD_FAILURE() << "no partner replacement outside partner mode";
            return {};
        }
    } pickers;
    // The dialog is built directly, so the list's own delete step and its warning are not
    // involved. It is declared after the list and the pickers it points to, and so is destroyed
    // before them.
    TfmAllkontoKustutamine dialog(windows.services, nullptr, list.get(), QStringLiteral("1200"), {}, false,
                                  &pickers);
    auto* btAsenda = zq::test::child<QPushButton>(dialog, QStringLiteral("btAsenda"));
    auto* btOtsiAsendusAllkonto =
        zq::test::child<QPushButton>(dialog, QStringLiteral("btOtsiAsendusAllkonto"));
    auto* btOtsiLeping = zq::test::child<QPushButton>(dialog, QStringLiteral("btOtsiLeping"));
    auto* lblAsendavNimi = zq::test::child<QLabel>(dialog, QStringLiteral("lblAsendavNimi"));
    auto* lblLepinguNimi = zq::test::child<QLabel>(dialog, QStringLiteral("lblLepinguNimi"));
    EXPECT_EQ(dialog.AsendavAllkontoNr, -1);
    // Before any choice the contract is 0, but after a cancelled choice it is -1. Code that asks
    // whether a contract is set has to treat both values as none.
    EXPECT_EQ(dialog.AsendavLepingId, 0);
    EXPECT_EQ(btAsenda->text(), QStringLiteral("Kustuta"));
    // Shown without a modal loop, so the clicks below run from the test body.
    dialog.show();
    // A replacement chosen, then a contract, then a second choice cancelled.
    whenModal([](QWidget* c) {
        auto* chooser = qobject_cast<TfmAllkontoAsendamiseksList*>(c);
        typeInto(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")), QStringLiteral("2"));
        QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")), Qt::Key_Return);
        // The first Return searched for 2; this one chooses the row found.
        QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr")), Qt::Key_Return);
    });
    click(btOtsiAsendusAllkonto);
    EXPECT_EQ(dialog.AsendavAllkontoNr, 2);
    EXPECT_EQ(lblAsendavNimi->text(), QStringLiteral("Saare Kala OÜ"));
    click(btOtsiLeping);
    EXPECT_EQ(dialog.AsendavLepingId, 7);
    EXPECT_EQ(lblLepinguNimi->text(), QStringLiteral("Rent"));
    // Cancelling does not fall back to sub-account 2, chosen before. It resets both values, both
    // labels and the two buttons to the state without a replacement.
    whenModal([](QWidget* c) { static_cast<QDialog*>(c)->reject(); }, &dialog);
    click(btOtsiAsendusAllkonto);
    EXPECT_EQ(dialog.AsendavAllkontoNr, -1);
    EXPECT_EQ(dialog.AsendavLepingId, -1);
    EXPECT_EQ(lblAsendavNimi->text(), QStringLiteral("Määramata"));
    EXPECT_EQ(lblLepinguNimi->text(), QStringLiteral("Määramata"));
    EXPECT_FALSE(btOtsiLeping->isEnabled());
    EXPECT_EQ(btAsenda->text(), QStringLiteral("Kustuta"));
}

TEST_F(AllkontoWindows, AnAddedSubAccountGetsTheNextNumberAndABlankNameIsRefused) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    // One handler covers both attempts: the blank name must leave the dialog open, so the second
    // name is typed into the same window.
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TfmAllkontoNimi*>(w);
        ASSERT_NE(dialog, nullptr);
        typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")), QStringLiteral("   "));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
        EXPECT_TRUE(dialog->isVisible());
        typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")),
                 QStringLiteral("Uus Klient OÜ"));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Allkontol peab olema nimi!")});
    // The customers' group is at 7 (5 and 6 the suppliers' own on 2015, 7
    // Baltic Trade SIA's).
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr"))->text(), QStringLiteral("8"));
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              QStringList{QStringLiteral("Uus Klient OÜ")});
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 8), QStringLiteral("Uus Klient OÜ"));
}

// Several accounts can carry the same number and name, and the search shows such a pair once.
// Different names under one number stay separate rows.
TEST_F(AllkontoWindows, TheSearchAcrossAccountsListsEachNumberAndNameOnceAndRefusesAText) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmAKKontotaList>(&m.trBaasAndmed(), false, 1);
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta"))->isHidden());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), QStringLiteral("2"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), Qt::Key_Return);
    // Number 2 gives three rows because three different names carry it.
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              (QStringList{QStringLiteral("Jüri Õunapuu"), QStringLiteral("Saare Kala AS"),
                           QStringLiteral("Saare Kala OÜ")}));
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), QString());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("oü"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    const QStringList names = column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                                     QStringLiteral("Allkonto nimi"));
    // Sorting a copy checks the order without listing the names. QStringList::sort compares
    // character codes and not by a language's alphabet, so the result is expected in that order,
    // with case ignored.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.count(QStringLiteral("Saare Kala OÜ")), 1);
    // The name text is still in its field; the number field alone is enough to refuse the search.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), QStringLiteral("1 OR 1=1"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNr")), Qt::Key_Return);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("täisarv")));
}

} // namespace
