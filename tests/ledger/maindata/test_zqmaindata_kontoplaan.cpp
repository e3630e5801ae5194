/*
 * Tests how accounts are copied from the central chart into the company's chart, and how the chart
 * datasets look after the cash flow classes an account allows. In the copy tests central() changes
 * the source rows and exec() the company's, open() brings up the module, and copy() runs
 * CopyKontoFromKeskbaas in a transaction of its own. Results are then read back from the company
 * tables. Where the copy asks something, the answer has to be queued beforehand, because the
 * question comes up in the middle of the call.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/querydataset.h"

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

class KontoplaanTest : public ZQFinanceTest {
protected:
    void central(const QStringList& statements) { execAsOwner(sysCentral, statements); }
    // A column name cannot be a bound parameter, so it is put into the statement text and must be
    // a fixed name from the test. The account number is bound.
    QVariant account(const QString& konto, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM KONTOPLAAN WHERE KONTO_NR = :K").arg(column),
                     {{QStringLiteral("K"), konto}});
    }
    // With an empty question the copy goes ahead without asking whether to fetch the account.
    bool copy(const QString& konto, bool overwrite, bool withSeotud, const QString& question = {}) {
        zq::db::Transaction tr(dm->dbFirma);
        const bool ok = zq().CopyKontoFromKeskbaas(konto, tr, question, overwrite, withSeotud);
        // Allows for a copy that has already ended the transaction. A false result is committed
        // too if tr is still active, so the checks after a refusal see whatever the copy left
        // behind.
        if (tr.isActive())
            tr.commit();
        return ok;
    }
};

TEST_F(KontoplaanTest, TemplateSelectTakesTheChartAndAccountAsParameters) {
    QStringList sql;
    QString prefix;
    TdmZQMainData::BuildKeskKontoplaanSql(sql, QString(), prefix, QStringLiteral(" 1200 "));
    // Seven fixed lines plus one condition. The account number itself never appears in the text,
    // just its parameter name.
    EXPECT_EQ(sql.size(), 8);
    EXPECT_EQ(sql.last(), QStringLiteral("WHERE KONTO_NR=:KONTO_NR"));
    // The prefix is what the next condition must begin with: "AND " once a WHERE is there, "WHERE
    // " as long as there is none.
    EXPECT_EQ(prefix, QStringLiteral("AND "));
    // The prefix goes in as "AND " from the first call, yet the chart condition starts with WHERE,
    // and the old lines are gone: both arguments are reset, not continued.
    TdmZQMainData::BuildKeskKontoplaanSql(sql, QStringLiteral("EE"), prefix, QStringLiteral("1200"));
    EXPECT_EQ(sql.mid(7), (QStringList{QStringLiteral("WHERE KONTOPLAAN.KPLAAN_ID=:KPLAAN_ID"),
                                       QStringLiteral("AND KONTO_NR=:KONTO_NR")}));
    TdmZQMainData::BuildKeskKontoplaanSql(sql, QString(), prefix, QString());
    EXPECT_EQ(sql.size(), 7);
    EXPECT_EQ(prefix, QStringLiteral("WHERE "));
}

TEST_F(KontoplaanTest, AMissingAccountIsCopiedWithItsRulesAndCashFlowClasses) {
    // Gives the central account values that are easy to recognise, so the checks below prove that
    // the rule and the start date came from there. KASUTUSEL_KUNI is not set and has to arrive as
    // null.
    central({QStringLiteral("UPDATE KONTOPLAAN SET ARVE_K = 3, KASUTUSEL_ALATES = '2020-01-01' "
                            "WHERE KPLAAN_ID = 'EE' AND KONTO_NR = '1020'")});
    // The demo bank receipt is on the account.
    exec({QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID IN (SELECT HEAD_ID FROM KANDE_READ WHERE "
                         "KONTO_NR = '1020')"),
          QStringLiteral("DELETE FROM KONTOPLAAN WHERE KONTO_NR = '1020'")});
    open();
    EXPECT_TRUE(copy(QStringLiteral("1020"), false, false));
    EXPECT_EQ(account(QStringLiteral("1020"), QStringLiteral("KONTO_NIMI")).toString(),
              QStringLiteral("Arveldusarve"));
    EXPECT_EQ(account(QStringLiteral("1020"), QStringLiteral("ARVE_K")).toInt(), 3);
    EXPECT_EQ(account(QStringLiteral("1020"), QStringLiteral("KASUTUSEL_ALATES")).toDate(),
              QDate(2020, 1, 1));
    EXPECT_TRUE(account(QStringLiteral("1020"), QStringLiteral("KASUTUSEL_KUNI")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LUBATUD_RVK_D WHERE KONTO_NR = '1020'")), 3);
    // The allowed classes refer to RV_KLASS, so the classes themselves have to be present in the
    // company too, as does the account's class KV in K_KLASS.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RV_KLASS")), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT KL_NIMI FROM K_KLASS WHERE KL_KOOD = 'KV'")).toString().isEmpty(),
              false);
    // An account that cannot be had is reported by the result, not by an exception.
    EXPECT_FALSE(copy(QStringLiteral("9999"), false, false));
}

TEST_F(KontoplaanTest, AnExistingAccountIsLeftAloneWithoutOverwrite) {
    exec({QStringLiteral("UPDATE KONTOPLAAN SET KONTO_NIMI = 'Oma nimi' WHERE KONTO_NR = '5300'")});
    open();
    // True although the row stays as it was: the result says that the company has the account, not
    // that something was written.
    EXPECT_TRUE(copy(QStringLiteral("5300"), false, false));
    EXPECT_EQ(account(QStringLiteral("5300"), QStringLiteral("KONTO_NIMI")).toString(),
              QStringLiteral("Oma nimi"));
    // Overwriting replaces the company's own name with the central one.
    EXPECT_TRUE(copy(QStringLiteral("5300"), true, false));
    EXPECT_EQ(account(QStringLiteral("5300"), QStringLiteral("KONTO_NIMI")).toString(),
              QStringLiteral("Põhivara kulum"));
}

TEST_F(KontoplaanTest, DependentAccountsComeAlongAndTheQuestionIsAskedFirst) {
    // The demo posts its depreciation to 1790: the machines' account here
    // depends on a depreciation account of the central chart alone.
    central(
        {QStringLiteral("INSERT INTO KONTOPLAAN (KPLAAN_ID, KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                        "VALUES ('EE', '1791', 'Uute seadmete kulum', 'AKT', 'PV', 10)"),
         QStringLiteral(
             "INSERT INTO SOLTUVAD_KONTOD (KPLAAN_ID, KONTO_NR, SOLTUV_KONTO_NR) VALUES ('EE', '1700', "
             "'1791')")});
    // The demo's acquisitions of its assets are on the account: a company
    // without the account has no entries on it either.
    exec({QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID IN (SELECT HEAD_ID FROM KANDE_READ WHERE "
                         "KONTO_NR = '1700')"),
          QStringLiteral("DELETE FROM KONTOPLAAN WHERE KONTO_NR = '1700'")});
    open();
    // Queued before the copy that asks; the second argument is a part of the question's text.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Proovime"));
    EXPECT_FALSE(copy(QStringLiteral("1700"), false, true, QStringLiteral("Ei leia kontot. Proovime?")));
    // After No neither the account nor its dependent one may exist.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTOPLAAN WHERE KONTO_NR IN ('1700', '1791')")), 0);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Proovime"));
    // Asked for with its dependent accounts, 1700 brings 1791 along through the SOLTUVAD_KONTOD
    // row added above.
    EXPECT_TRUE(copy(QStringLiteral("1700"), false, true, QStringLiteral("Ei leia kontot. Proovime?")));
    // Filtering on group 10 makes the count of 2 also prove that both accounts kept their
    // sub-account group.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTOPLAAN WHERE KONTO_NR IN ('1700', '1791') AND "
                                   "AKG_ID = 10")),
              2);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Kinnita"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KontoplaanTest, AChangedGroupIsAskedAndRefusingLeavesTheChart) {
    // The central chart now has 1200 in group 2 while the company still has it in group 1, so
    // overwriting meets a different group.
    central(
        {QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = 2 WHERE KPLAAN_ID = 'EE' AND KONTO_NR = '1200'")});
    open();
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Olemasolev allkontogrupp erineb!"));
    EXPECT_FALSE(copy(QStringLiteral("1200"), true, false));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Konto ülekirjutamine"));
    EXPECT_EQ(
        dialogs.Recorded().front().text,
        QStringLiteral("NB! Olemasolev allkontogrupp erineb! Olemasolevad allkontod tõstetakse ümber uude "
                       "gruppi!\nJätkame?"));
    EXPECT_EQ(dialogs.Messages(), QStringList()); // the refusal is a silent abort
    // The refusal covers the whole copy: the account keeps group 1 and its customers stay where
    // they are.
    EXPECT_EQ(account(QStringLiteral("1200"), QStringLiteral("AKG_ID")).toInt(), 1);
    // The demo's five customers on 1200: 1, 2, 3, Lõuna Logistika's 5 and 7.
    EXPECT_EQ(allkontod(QStringLiteral("1200")).size(), 5);
}

TEST_F(KontoplaanTest, AcceptingAChangedGroupMovesTheSubAccountsIntoIt) {
    central(
        {QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = 2 WHERE KPLAAN_ID = 'EE' AND KONTO_NR = '1200'")});
    // A posting on customer 3, Pärnu Ehitus AS, shows whether entry rows follow when sub-accounts
    // are renumbered.
    const int row = addEntryRow(QStringLiteral("1200"), 3);
    open();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Olemasolev allkontogrupp erineb!"));
    EXPECT_TRUE(copy(QStringLiteral("1200"), true, false));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(account(QStringLiteral("1200"), QStringLiteral("AKG_ID")).toInt(), 2);
    // Saare Kala is 2 in the suppliers' group as well, and Lõuna Logistika
    // (5 among the customers) is 1 there: each takes its number of the new
    // group. 3 is another supplier there, so that customer gets a new
    // number, above Baltic Trade's 7, which nobody holds there and which
    // stays; so does Põhjala Puit, whose 1 is Lõuna Logistika's now.
    EXPECT_EQ(allkontod(QStringLiteral("1200")),
              (QStringList{QStringLiteral("1:Lõuna Logistika AS"), QStringLiteral("2:Saare Kala OÜ"),
                           QStringLiteral("7:Baltic Trade SIA"), QStringLiteral("8:Põhjala Puit OÜ"),
                           QStringLiteral("9:Pärnu Ehitus AS")}));
    // The posting moved from 3 to 9 together with its customer. Left at 3 it would carry a number
    // that belongs to another supplier in the new group.
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 9);
}

TEST_F(KontoplaanTest, NewGroupZeroAsksNothingAndKeepsTheNumbers) {
    // Without a central group there is no other group whose numbers could clash, so nothing is
    // asked and no sub-account is renumbered.
    central(
        {QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = NULL WHERE KPLAAN_ID = 'EE' AND KONTO_NR = '1200'")});
    open();
    EXPECT_TRUE(copy(QStringLiteral("1200"), true, false));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_TRUE(account(QStringLiteral("1200"), QStringLiteral("AKG_ID")).isNull());
    EXPECT_EQ(allkontod(QStringLiteral("1200")).size(), 5);
    // The account's own counter starts at its highest number, Baltic Trade's 7.
    EXPECT_EQ(count(QStringLiteral("SELECT LAST_ID FROM ALLKONTO_NUMBRID WHERE KONTO_NUMBER = '1200'")), 7);
}

TEST_F(KontoplaanTest, ADefaultCashFlowClassBecomesAllowedAndCannotBeRemoved) {
    exec({QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('2', 'Investeerimine')")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& chart = m.quFKontoplaan();
    chart.open();
    ASSERT_TRUE(chart.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    chart.edit();
    // Sets the default debit class alone; nothing in this test adds class 2 to the allowed ones by
    // hand.
    chart.setValue(QStringLiteral("DEF_RVK_ID_D"), QStringLiteral("2"));
    chart.post();
    // The rule is not visible to this query after the post. It appears once commitBaasAndmed has
    // run, which the same query shows with 1.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM LUBATUD_RVK_D WHERE KONTO_NR = '1200' AND RVK_ID = '2'")),
        0);
    m.commitBaasAndmed();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM LUBATUD_RVK_D WHERE KONTO_NR = '1200' AND RVK_ID = '2'")),
        1);

    chart.open();
    // The allowed classes below are those of the chart's current row, so the chart has to stand on
    // 1200 before they are opened.
    ASSERT_TRUE(chart.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    EXPECT_EQ(chart.value(QStringLiteral("LUBATUD_RVK_D_LIST")).toString(), QStringLiteral("2"));
    zq::db::QueryDataSet& debit = m.quFLubatRvkDeb();
    debit.open();
    ASSERT_EQ(debit.recordCount(), 1);
    try {
        // Caught by hand because the message matters as well; the failure after this call reports
        // a delete that went through.
        debit.deleteRecord();
        ADD_FAILURE() << "the default class was deleted";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Vaikimisi kasutatavat rahavoo klassifikaatorit ei saa kustutada!"));
    }
    EXPECT_EQ(debit.recordCount(), 1);
    // A class that is not the default goes, and the chart row shows it.
    debit.append();
    // Only the class is filled in. The account has to come from the chart row the dataset belongs
    // to.
    debit.setValue(QStringLiteral("RVK_ID"), QStringLiteral("1"));
    debit.post();
    // The list is in class order, not in order of entry, and the chart row shows it without being
    // opened again.
    EXPECT_EQ(chart.value(QStringLiteral("LUBATUD_RVK_D_LIST")).toString(), QStringLiteral("1, 2"));
    // Deleting acts on the current row, so the move to class 1 is needed: on class 2 the delete
    // would be refused as before.
    ASSERT_TRUE(debit.locate(QStringLiteral("RVK_ID"), QStringLiteral("1")));
    debit.deleteRecord();
    EXPECT_EQ(chart.value(QStringLiteral("LUBATUD_RVK_D_LIST")).toString(), QStringLiteral("2"));
    m.commitBaasAndmed();
}

} // namespace
