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
    std::unique_ptr<TfmAllkontoList> showAllkontod(zq::ledger::TdmZQMainData& m, const QString& konto) {
        auto list = std::make_unique<TfmAllkontoList>(windows.services, nullptr, 0, QStringLiteral("Nõuded"),
                                                      konto, true, &m.trBaasAndmed());
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return list;
    }
    static void search(TfmAllkontoList& list, const QString& nr) {
        typeInto(list.edNr, nr);
        QTest::keyClick(list.edNr, Qt::Key_Return);
    }
};

TEST_F(AllkontoWindows, ADeletedSubAccountIsReplacedAndItsJournalRowsMove) {
    const int row = addEntryRow(QStringLiteral("1200"), 3);
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    search(*list, QStringLiteral("3"));
    ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
    QString deletedShown, buttonAfterChoice;
    bool contractEnabled = false;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmAllkontoKustutamine*>(w);
        ASSERT_NE(dialog, nullptr);
        deletedShown = dialog->dblAllkontoNr->text() + u' ' + dialog->dblAllkontoNimi->text();
        EXPECT_FALSE(dialog->btOtsiLeping->isEnabled());
        whenModal(
            [](QWidget* c) {
                auto* chooser = qobject_cast<TfmAllkontoAsendamiseksList*>(c);
                ASSERT_NE(chooser, nullptr);
                EXPECT_TRUE(zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias"))->isHidden());
                typeInto(chooser->edNr, QStringLiteral("1"));
                QTest::keyClick(chooser->edNr, Qt::Key_Return); // searches
                QTest::keyClick(chooser->edNr, Qt::Key_Return); // chooses
                if (chooser->isVisible())
                    chooser->reject();
            },
            dialog);
        click(dialog->btOtsiAsendusAllkonto);
        buttonAfterChoice = dialog->btAsenda->text();
        contractEnabled = dialog->btOtsiLeping->isEnabled();
        click(dialog->btAsenda);
    });
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(deletedShown, QStringLiteral("3 Pärnu Ehitus AS"));
    EXPECT_EQ(buttonAfterChoice, QStringLiteral("Asenda"));
    EXPECT_TRUE(contractEnabled);
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Hoiatus"));
    EXPECT_EQ(
        dialogs.Recorded().back().text,
        QStringLiteral("Kustutame allkonto: \n3 Pärnu Ehitus AS\n ja asendame allkontoga:\n1 Põhjala Puit "
                       "OÜ\n\nKas Sa ei sooviks tegevusest loobuda ?"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(allkontod(QStringLiteral("1200")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("2:Saare Kala OÜ")}));
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(),
              0); // searched again: 3 is gone
}

TEST_F(AllkontoWindows, YesToTheWarningKeepsTheSubAccount) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    search(*list, QStringLiteral("2"));
    whenModal([](QWidget* w) { qobject_cast<TfmAllkontoKustutamine*>(w)->btAsenda->click(); });
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame allkonto: \n2 Saare Kala OÜ\n\nKas Sa"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(allkontod(QStringLiteral("1200")).size(), 3);
}

TEST_F(AllkontoWindows, TheDeletionDialogClearsTheContractWithTheReplacement) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    TfmAllkontoKustutamine dialog(windows.services, nullptr, list.get(), QStringLiteral("1200"), {}, false);
    EXPECT_EQ(dialog.AsendavAllkontoNr, -1);
    EXPECT_EQ(dialog.AsendavLepingId, 0);
    EXPECT_EQ(dialog.btAsenda->text(), QStringLiteral("Kustuta"));
    dialog.PickLeping = [](const QString&, zq::db::Transaction*, QString& name) {
        name = QStringLiteral("Rent");
        return QStringLiteral("7");
    };
    dialog.show();
    // A replacement chosen, then a contract, then a second choice cancelled.
    whenModal([](QWidget* c) {
        auto* chooser = qobject_cast<TfmAllkontoAsendamiseksList*>(c);
        typeInto(chooser->edNr, QStringLiteral("2"));
        QTest::keyClick(chooser->edNr, Qt::Key_Return);
        QTest::keyClick(chooser->edNr, Qt::Key_Return);
    });
    click(dialog.btOtsiAsendusAllkonto);
    EXPECT_EQ(dialog.AsendavAllkontoNr, 2);
    EXPECT_EQ(dialog.lblAsendavNimi->text(), QStringLiteral("Saare Kala OÜ"));
    click(dialog.btOtsiLeping);
    EXPECT_EQ(dialog.AsendavLepingId, 7);
    EXPECT_EQ(dialog.lblLepinguNimi->text(), QStringLiteral("Rent"));
    whenModal([](QWidget* c) { static_cast<QDialog*>(c)->reject(); }, &dialog);
    click(dialog.btOtsiAsendusAllkonto);
    EXPECT_EQ(dialog.AsendavAllkontoNr, -1);
    EXPECT_EQ(dialog.AsendavLepingId, -1);
    EXPECT_EQ(dialog.lblAsendavNimi->text(), QStringLiteral("Määramata"));
    EXPECT_EQ(dialog.lblLepinguNimi->text(), QStringLiteral("Määramata"));
    EXPECT_FALSE(dialog.btOtsiLeping->isEnabled());
    EXPECT_EQ(dialog.btAsenda->text(), QStringLiteral("Kustuta"));
}

TEST_F(AllkontoWindows, AnAddedSubAccountGetsTheNextNumberAndABlankNameIsRefused) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showAllkontod(m, QStringLiteral("1200"));
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TfmAllkontoNimi*>(w);
        ASSERT_NE(dialog, nullptr);
        typeInto(dialog->edNimi, QStringLiteral("   "));
        click(dialog->btOk);
        EXPECT_TRUE(dialog->isVisible());
        typeInto(dialog->edNimi, QStringLiteral("Uus Klient OÜ"));
        click(dialog->btOk);
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Allkontol peab olema nimi!")});
    EXPECT_EQ(list->edNr->text(), QStringLiteral("4"));
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              QStringList{QStringLiteral("Uus Klient OÜ")});
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 4), QStringLiteral("Uus Klient OÜ"));
}

TEST_F(AllkontoWindows, TheSearchAcrossAccountsListsEachNumberAndNameOnceAndRefusesAText) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmAKKontotaList>(&m.trBaasAndmed(), false, 1);
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta"))->isHidden());
    typeInto(list->edNr, QStringLiteral("2"));
    QTest::keyClick(list->edNr, Qt::Key_Return);
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                     QStringLiteral("Allkonto nimi")),
              (QStringList{QStringLiteral("Jüri Õunapuu"), QStringLiteral("Saare Kala OÜ")}));
    typeInto(list->edNr, QString());
    typeInto(list->edNimi, QStringLiteral("oü"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    const QStringList names = column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                                     QStringLiteral("Allkonto nimi"));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.count(QStringLiteral("Saare Kala OÜ")), 1);
    typeInto(list->edNr, QStringLiteral("1 OR 1=1"));
    QTest::keyClick(list->edNr, Qt::Key_Return);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("täisarv")));
}

} // namespace
