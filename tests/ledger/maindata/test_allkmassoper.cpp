#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/memdataset.h"
#include "ledger/maindata/allkmassoper.h"

#include <algorithm>

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;
using zq::ledger::MoveAllkontodToGroup;
using zq::ledger::TAllkontoValik;

namespace {

// The customers' group has 1200 with 1 "Põhjala Puit OÜ", 2 "Saare Kala OÜ",
// 3 "Pärnu Ehitus AS" and 7 "Baltic Trade SIA", 1290 with 2 "Saare Kala AS"
// (the number's second name) and 4 "Tartu Mööbel OÜ", and 2015 with the
// suppliers' own 5 and 6; its counter is at 7. The tests add
// account 1210 with sub-accounts of their own, already in the new group as
// its editor posts it, and move them.
class AllkMassOperTest : public ZQFinanceTest {
protected:
    void addAccount(const QString& konto, const QVariant& group, const QList<TAllkontoValik>& subAccounts) {
        exec({QStringLiteral(
                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES (:K, 'Test', "
                 "'AKT', :G)")},
             {{QStringLiteral("K"), konto}, {QStringLiteral("G"), group}});
        for (const TAllkontoValik& a : subAccounts)
            exec({QStringLiteral(
                     "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES (:K, :N, :A)")},
                 {{QStringLiteral("K"), konto}, {QStringLiteral("N"), a.Nr}, {QStringLiteral("A"), a.Nimi}});
    }
    bool move(int oldGroup, int newGroup, QString* error = nullptr,
              const zq::ledger::TAllkontoPickList& pick = {}) {
        zq::db::Transaction tr(dm->dbFirma);
        return MoveAllkontodToGroup(QStringLiteral("1210"), oldGroup, newGroup, error, true, tr, pick);
    }
    QVariant groupCounter(int group) {
        return value(QStringLiteral("SELECT LAST_ID FROM ALLKONTO_GR_NUMBRID WHERE AKG_ID = :G"),
                     {{QStringLiteral("G"), group}});
    }
};

TEST_F(AllkMassOperTest, TheSameGroupAndAnAccountWithoutSubAccountsChangeNothing) {
    addAccount(QStringLiteral("1210"), 1, {});
    open();
    EXPECT_TRUE(move(1, 1));
    EXPECT_TRUE(move(0, 1));
    EXPECT_EQ(groupCounter(1).toInt(), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALLKONTO_NUMBRID")), 0);
}

TEST_F(AllkMassOperTest, AGroupWithoutOtherSubAccountsOnlyTakesTheHighestNumber) {
    // A group of its own: the demo's groups all hold sub-accounts.
    exec({QStringLiteral("INSERT INTO AKGRUPP (AKG_ID, AKG_NIMI) VALUES (8, 'Sõidukid')")});
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTOPLAAN WHERE AKG_ID = 8")), 0);
    addAccount(QStringLiteral("1210"), 8, {{4, QStringLiteral("Auto")}, {12, QStringLiteral("Buss")}});
    open();
    EXPECT_TRUE(move(0, 8));
    EXPECT_EQ(groupCounter(8).toInt(), 12);
    EXPECT_EQ(allkontod(QStringLiteral("1210")),
              (QStringList{QStringLiteral("4:Auto"), QStringLiteral("12:Buss")}));
}

TEST_F(AllkMassOperTest, LeavingTheGroupSetsTheAccountsOwnCounter) {
    addAccount(QStringLiteral("1210"), QVariant(), {{4, QStringLiteral("Auto")}});
    open();
    EXPECT_TRUE(move(1, 0));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT LAST_ID FROM ALLKONTO_NUMBRID WHERE AKG_ID = 0 AND KONTO_NUMBER = '1210'")),
              4);
}

TEST_F(AllkMassOperTest, NamesMatchNumbersClashOrStayAndRowsFollowTheirSubAccounts) {
    addAccount(QStringLiteral("1210"), 1,
               {{2, QStringLiteral("Tundmatu Firma")},
                {5, QStringLiteral("\"Põhjala Puit\" OÜ")},
                {8, QStringLiteral("Eraldi Klient")}});
    const int former5 = addEntryRow(QStringLiteral("1210"), 5);
    const int former2 = addEntryRow(QStringLiteral("1210"), 2);
    const int former8 = addEntryRow(QStringLiteral("1210"), 8);
    open();
    EXPECT_TRUE(move(0, 1));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // 5 is the group's Põhjala Puit (1) and takes its name; 2 is Saare Kala
    // in the group, so Tundmatu Firma gets the next number above the
    // account's 8; 8 is free in the group (its highest is 7) and stays.
    EXPECT_EQ(allkontod(QStringLiteral("1210")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("8:Eraldi Klient"),
                           QStringLiteral("9:Tundmatu Firma")}));
    EXPECT_EQ(rowValue(former5, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(rowValue(former2, QStringLiteral("ALLKONTO_NR")).toInt(), 9);
    EXPECT_EQ(rowValue(former8, QStringLiteral("ALLKONTO_NR")).toInt(), 8);
    EXPECT_EQ(groupCounter(1).toInt(), 9);
}

TEST_F(AllkMassOperTest, ASubAccountMergesIntoOneThatKeepsTheNumber) {
    addAccount(QStringLiteral("1210"), 1,
               {{1, QStringLiteral("Põhjala Puit OÜ")}, {5, QStringLiteral("põhjala puit")}});
    const int keeps = addEntryRow(QStringLiteral("1210"), 1);
    const int merged = addEntryRow(QStringLiteral("1210"), 5);
    open();
    EXPECT_TRUE(move(0, 1));
    EXPECT_EQ(allkontod(QStringLiteral("1210")), QStringList{QStringLiteral("1:Põhjala Puit OÜ")});
    EXPECT_EQ(rowValue(keeps, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(rowValue(merged, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
}

TEST_F(AllkMassOperTest, TwoSubAccountsSwapNumbersEachWithItsOwnRows) {
    addAccount(QStringLiteral("1210"), 1,
               {{1, QStringLiteral("Saare Kala OÜ")}, {2, QStringLiteral("Põhjala Puit OÜ")}});
    const int saare = addEntryRow(QStringLiteral("1210"), 1);
    const int pohjala = addEntryRow(QStringLiteral("1210"), 2);
    open();
    // Saare Kala is number 2 of the group under both its names: the user
    // takes it from the pick list.
    QStringList offered;
    EXPECT_TRUE(move(0, 1, nullptr, [&](const QString&, const QList<TAllkontoValik>& rows) {
        for (const TAllkontoValik& v : rows)
            offered << QString::number(v.Nr) + u':' + v.Nimi;
        return std::optional<int>(2);
    }));
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2:Saare Kala AS"), QStringLiteral("2:Saare Kala OÜ")}));
    // The pick list answers a number, so the number's first name is taken.
    EXPECT_EQ(allkontod(QStringLiteral("1210")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("2:Saare Kala AS")}));
    EXPECT_EQ(rowValue(saare, QStringLiteral("ALLKONTO_NR")).toInt(), 2);
    EXPECT_EQ(rowValue(pohjala, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALLKONTOD WHERE ALLKONTO_NR >= 500000")), 0);
}

TEST_F(AllkMassOperTest, ATargetHeldByASubAccountTakingANewNumberIsFreedFirst) {
    // Row order: the holder first, then the other way round.
    for (const bool holderFirst : {true, false}) {
        SCOPED_TRACE(holderFirst);
        exec({QStringLiteral("DELETE FROM KANDE_READ"),
              QStringLiteral("DELETE FROM ALLKONTOD WHERE KONTO_NR = '1210'"),
              QStringLiteral("DELETE FROM KONTOPLAAN WHERE KONTO_NR = '1210'"),
              QStringLiteral("UPDATE ALLKONTO_GR_NUMBRID SET LAST_ID = 4 WHERE AKG_ID = 1")});
        const int holderNr = holderFirst ? 1 : 3;
        const int moverNr = holderFirst ? 9 : 2;
        // The holder's number is a group number of someone else; the mover
        // is named like that someone.
        const QString target =
            holderFirst ? QStringLiteral("Põhjala Puit OÜ") : QStringLiteral("Pärnu Ehitus AS");
        addAccount(QStringLiteral("1210"), 1, {{holderNr, QStringLiteral("Tundmatu")}, {moverNr, target}});
        const int holderRow = addEntryRow(QStringLiteral("1210"), holderNr);
        const int moverRow = addEntryRow(QStringLiteral("1210"), moverNr);
        open();
        EXPECT_TRUE(move(0, 1));
        // A new number is above the account's and the group's (7: Baltic
        // Trade SIA on 1200).
        const int next = std::max({holderNr, moverNr, 7}) + 1;
        EXPECT_EQ(allkontod(QStringLiteral("1210")),
                  (QStringList{QString::number(holderNr) + QLatin1Char(':') + target,
                               QString::number(next) + QStringLiteral(":Tundmatu")}));
        EXPECT_EQ(rowValue(moverRow, QStringLiteral("ALLKONTO_NR")).toInt(), holderNr);
        EXPECT_EQ(rowValue(holderRow, QStringLiteral("ALLKONTO_NR")).toInt(), next);
    }
}

TEST_F(AllkMassOperTest, AnUnclearNameIsChosenFromThePickList) {
    addAccount(QStringLiteral("1210"), 1, {{6, QStringLiteral("Saare")}});
    open();
    QString caption;
    QList<TAllkontoValik> offered;
    EXPECT_TRUE(move(0, 1, nullptr, [&](const QString& c, const QList<TAllkontoValik>& rows) {
        caption = c;
        offered = rows;
        return std::optional<int>(2);
    }));
    EXPECT_EQ(caption, QStringLiteral("6: Saare : valige allkonto vaste"));
    // Both names of the group's number 2.
    QStringList names;
    for (const TAllkontoValik& v : offered)
        names << QString::number(v.Nr) + u':' + v.Nimi;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("2:Saare Kala AS"), QStringLiteral("2:Saare Kala OÜ")}));
    // The pick list answers a number, so the number's first name is taken.
    EXPECT_EQ(allkontod(QStringLiteral("1210")), QStringList{QStringLiteral("2:Saare Kala AS")});
}

TEST_F(AllkMassOperTest, CancellingThePickListCanKeepTheSubAccountOrAbortTheMove) {
    // 8 is free in the customers' group (5 and 6 are the suppliers' own, 7
    // Baltic Trade SIA's).
    addAccount(QStringLiteral("1210"), 1,
               {{8, QStringLiteral("Saare")}, {1, QStringLiteral("Põhjala Puit OÜ AS")}});
    open();
    auto cancel = [](const QString&, const QList<TAllkontoValik>&) { return std::optional<int>(); };
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Säilitame eraldi allkontona?"))
        .Answer(DialogAnswer::No, QStringLiteral("Katkestame protsessi?"))
        .Answer(DialogAnswer::No, QStringLiteral("Säilitame eraldi allkontona?"))
        .Answer(DialogAnswer::Yes, QStringLiteral("Katkestame protsessi?"));
    QString error;
    EXPECT_FALSE(move(0, 1, &error, cancel));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(error, QStringLiteral("VIGA: Protsess katkestati"));
    EXPECT_TRUE(dialogs.Messages().contains(error));
    EXPECT_EQ(dialogs.Recorded()[0].text, QStringLiteral("8: Saare\r\nSäilitame eraldi allkontona?"));
    EXPECT_EQ(dialogs.Recorded()[0].defaultAnswer, DialogAnswer::No);
    EXPECT_EQ(allkontod(QStringLiteral("1210")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ AS"), QStringLiteral("8:Saare")}));

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Säilitame eraldi allkontona?"));
    EXPECT_TRUE(move(0, 1, &error, cancel));
    EXPECT_EQ(allkontod(QStringLiteral("1210")),
              (QStringList{QStringLiteral("1:Põhjala Puit OÜ"), QStringLiteral("8:Saare")}));
}

TEST_F(AllkMassOperTest, TheWorkingTableShowsTheActionsByName) {
    zq::ledger::TdmAllkMassOper module;
    module.AddPlanRow(1, QStringLiteral("A"), false, QStringLiteral("A"), 1);
    module.AddPlanRow(2, QStringLiteral("B"), false, QStringLiteral("C"), 2);
    module.AddPlanRow(3, QStringLiteral("D"), false, QStringLiteral("D"), 4);
    module.AddPlanRow(5, QStringLiteral("E"), true, QString(), 0);
    module.AddPlanRow(6, QStringLiteral("F"), false, QString(), 0);
    QStringList shown;
    auto& table = module.tamAllkAKGVahe();
    for (table.first(); !table.eof(); table.next())
        shown << table.fieldByName(QStringLiteral("ACTION")).displayText();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("NONE"), QStringLiteral("MUUDA_NIMI"), QStringLiteral("YLEMINEK"),
                           QStringLiteral("UUS_NR"), QStringLiteral("NONE")}));
    EXPECT_EQ(zq::ledger::TdmAllkMassOper::ActionText(4), QStringLiteral("KONFLIKT"));
    EXPECT_EQ(zq::ledger::TdmAllkMassOper::ActionText(9), QStringLiteral("?"));
}

} // namespace
