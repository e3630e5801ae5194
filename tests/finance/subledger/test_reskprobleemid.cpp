// Credit control over real central and company databases: the chart's
// problem accounts as conditions, the problem-partner list with its overdue
// balance and days by the window's choices, and the sub-ledger of the
// partner under the cursor. Dates count back from today, as the list does.
#include "finance/subledger/omreskmitukontot.h"
#include "finance/subledger/reskfilters.h"

#include "core/util/error.h"
#include "tests/finance/subledger/resk_entries.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

namespace {

// Works on two databases: the central one holds the chart's problem accounts, the company one
// holds partners, problems and entries. The two partners are chosen to differ, Delta with an open
// debt and Eeta with a settled one.
class ReskProbleemid : public ::testing::Test {
protected:
    void SetUp() override {
        // Both databases live in one folder, so each needs a file name of its own.
        firma = zq::test::databaseFromSchema(
            folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("firma.fdb"));
        keskbaas =
            zq::test::databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                         QStringLiteral("central.fdb"));
        defineProblemAccounts(keskbaas);
        const QDate t = QDate::currentDate();
        // Partner 96, the manager, is inserted before Delta, which names it as agent. Sub-account
        // 95 is tied to partner 95 through PART_AK_VAST. Sub-account 96 has no such tie, so Eeta's
        // name can come only from the sub-account and no manager is shown. The one planned action
        // belongs to problem 901, which leaves Delta's other problem, 902, without any.
        zq::test::execAll(
            firma,
            {// The list is this test's own problems only.
             QStringLiteral("DELETE FROM LAEKUMISE_PROBLEEMID"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KLIENT) VALUES (96, 2, 'Mari "
                            "Kliendihaldur', 0)"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT, AGENT_ID) VALUES (95, 'Delta', "
                 "'OÜ', 1, 96)"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 95, "
                 "'Delta')"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 96, "
                 "'Eeta OÜ')"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (95, 1, 95)"),
             // Two running problems of Delta (their balance rows merge) and
             // one of Eeta, whose debts are settled.
             QStringLiteral(
                 "INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND) VALUES "
                 "(901, '1200', 95, 1)"),
             QStringLiteral(
                 "INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND) VALUES "
                 "(902, '1200', 95, 1)"),
             QStringLiteral(
                 "INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND) VALUES "
                 "(903, '1200', 96, 1)"),
             QStringLiteral(
                 "INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG) VALUES "
                 "(901, 901, '%1')")
                 .arg(t.addDays(3).toString(Qt::ISODate))});
        // Delta: 100 due 45 days ago, 50 due 14 days ago, 30 paid 5 days ago:
        // 120 left, of which the older debt is the oldest unpaid one.
        zq::test::addReceivable(firma, 9101, 95, QStringLiteral("EUR"), t.addDays(-60), t.addDays(-45), 100,
                                0);
        zq::test::addReceivable(firma, 9102, 95, QStringLiteral("EUR"), t.addDays(-30), t.addDays(-14), 50,
                                0);
        zq::test::addReceivable(firma, 9103, 95, QStringLiteral("EUR"), t.addDays(-5), t.addDays(-5), 0, 30);
        // Eeta's 60 is paid in full ten days later, leaving a zero balance and no overdue days
        // although the problem is still recorded.
        zq::test::addReceivable(firma, 9104, 96, QStringLiteral("EUR"), t.addDays(-30), t.addDays(-20), 60,
                                0);
        zq::test::addReceivable(firma, 9105, 96, QStringLiteral("EUR"), t.addDays(-10), t.addDays(-10), 0,
                                60);
    }

    // Both accounts have direction 1, so direction 0 finds nothing. They differ in that 1210 has
    // no claim account for late interest, which the contract test relies on. The first ALGNE_KONTO
    // is padded with spaces, while the conditions expected below hold plain 1200.
    static void defineProblemAccounts(zq::db::Database& db) {
        zq::test::execAll(
            db, {QStringLiteral("DELETE FROM PROBLEEMI_KONTOD"),
                 QStringLiteral(
                     "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                     "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI, VIIVISE_TULUKONTO, VIIVISE_NOUDEKONTO) "
                     "VALUES (901, 'EE', '1200', 'Ostjad', ' 1200 ', '1290', 1, 'Ostjad', '3810', "
                     "'1250')"),
                 QStringLiteral(
                     "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                     "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI, VIIVISE_TULUKONTO) VALUES (902, 'EE', "
                     "'1210', 'Muud', '1210', '1291', 1, 'Muud', '3810')")});
    }

    // "sub-account saldo days name/manager" of the list.
    static QStringList list(TdmOMReskMitukontot& m) {
        // Builds the statement anew on each call, so choices set since the last call take effect.
        // The list has to be opened after that and before its rows are read.
        m.BuildProbleemidSql(0);
        m.OpenProbleemsedPartnerid();
        QStringList out;
        for (const ProbleemnePartner& p : m.ProbleemsedPartnerid())
            out << QStringLiteral("%1 %2 %3 %4/%5")
                       .arg(p.ALLKONTO_NR)
                       .arg(p.PROBL_SALDO.rescaled(2).toString())
                       .arg(p.VOLA_PAEVI ? QString::number(*p.VOLA_PAEVI) : QStringLiteral("-"), p.NIMI,
                            p.AGENT_NIMI);
        return out;
    }

    // Declared ahead of the databases on purpose of order: members are destroyed in reverse, so
    // both databases go before the folder that holds their files.
    zq::test::TempFolder folder;
    zq::db::Database firma;
    zq::db::Database keskbaas;
};

TEST_F(ReskProbleemid, ProblemAccountsAsConditions) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    EXPECT_EQ(m.ProbleemiKontodSql(QStringLiteral("R.KONTO_NR")),
              QStringLiteral("R.KONTO_NR IN('1200','1210')"));
    EXPECT_EQ(m.ProbleemiKontodList(), QStringLiteral("1200;1210"));
    // The extra argument here narrows the accounts to those named, whereas the second argument of
    // ProbleemiKontodList below leaves the named ones out.
    EXPECT_EQ(m.ProbleemiKontodSql(QStringLiteral("R.KONTO_NR"), {QStringLiteral("1210")}),
              QStringLiteral("R.KONTO_NR IN('1210')"));
    EXPECT_EQ(m.ProbleemiKontodList({}, {QStringLiteral("1210")}), QStringLiteral("1200"));
    // The extra condition is repeated for each account. AND binds tighter than OR, so the parts
    // need no brackets of their own, only the pair around the whole.
    EXPECT_EQ(
        m.BuildProbleemiKontodFilter(true, QStringLiteral("R.KONTO_NR"), QStringLiteral("R.SUUND=1"), {}, {}),
        QStringLiteral("(R.KONTO_NR='1200' AND R.SUUND=1 OR R.KONTO_NR='1210' AND R.SUUND=1)"));
    // Payables have no problem accounts in this chart.
    m.SetSuund(0);
    // The accounts are opened again after the change of direction, and this time there are none.
    m.OpenProbleemiKontod(true);
    try {
        m.BuildProbleemidSql(0);
        FAIL() << "a list without problem accounts";
    } catch (const zq::util::EZQError& e) {
        // The text is compared too, so an EZQError raised for some other reason does not pass for
        // this one.
        EXPECT_EQ(e.message(), QStringLiteral("Probleemikontod määramata"));
    }
    // Without the contract properties late interest applies everywhere.
    EXPECT_TRUE(m.IsViivisegaKonto(QStringLiteral("1210")));
}

TEST_F(ReskProbleemid, LateInterestNeedsBothAccountsWhenContractsAreKept) {
    // A folder of its own for the leasing database; the chart still comes from the fixture's
    // central database.
    zq::test::TempFolder other;
    zq::db::Database leasing = zq::test::databaseFromSchema(
        other, {QStringLiteral("company"), QStringLiteral("company_leasing")}, QStringLiteral("leasing.fdb"));
    TdmOMReskMitukontot m(leasing, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    EXPECT_TRUE(m.HasLepingIse());
    // Account 1200 has both an income account, 3810, and a claim account, 1250, so interest
    // applies, also when it is looked up by its problem account 1290. For 1210 only the income
    // account is filled in. An account outside the table is not restricted at all.
    EXPECT_TRUE(m.IsViivisegaKonto(QStringLiteral("1200")));
    EXPECT_TRUE(m.IsViivisegaKonto(QStringLiteral("1290"))) << "found by its problem account";
    EXPECT_FALSE(m.IsViivisegaKonto(QStringLiteral("1210"))) << "no claim account";
    EXPECT_TRUE(m.IsViivisegaKonto(QStringLiteral("1300"))) << "not a problem account";
    // The contract register has the contract kinds: the list runs with the
    // contract columns.
    m.BuildProbleemidSql(0);
    EXPECT_TRUE(m.ProbleemsedPartneridSql().contains(QStringLiteral("PROBL_LEPING_ID")));
    m.OpenProbleemsedPartnerid();
    // No problems are recorded in this database, so the check is that the statement with contract
    // columns runs, not what it returns.
    EXPECT_TRUE(m.ProbleemsedPartnerid().empty());
}

TEST_F(ReskProbleemid, PartnerListByTheWindowsChoices) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    // The balance is 100 + 50 - 30 = 120. The payment of 30 leaves 70 of the older debt open, so
    // the days are still counted from that one: 45. The name joins NIMI and OMVORM.
    const QString delta = QStringLiteral("95 120.00 45 Delta OÜ/Mari Kliendihaldur");
    const QString eeta = QStringLiteral("96 0.00 - Eeta OÜ/");
    EXPECT_EQ(list(m), QStringList({delta, eeta})) << "no window: every problem partner, largest first";
    EXPECT_EQ(m.BaasValuuta(), QStringLiteral("EUR"));

    struct Case {
        const char* name;
        ProbleemiValikud valikud;
        QStringList expected;
    };
    const QDate t = QDate::currentDate();
    ProbleemiValikud all, withDebt, noActions, planned, plannedOther, one;
    // Eeta's balance is zero, so this choice leaves only Delta.
    withDebt.AinultProblSaldoga = true;
    // Delta stays in the list because problem 902 has no action, even though 901 has one.
    noActions.ProbleemiValik = 2;
    planned.ProbleemiValik = 3;
    planned.TehaKuupaev = t.addDays(3);
    // One day beside the planned one: the date must match exactly, so the list is empty.
    plannedOther.ProbleemiValik = 3;
    plannedOther.TehaKuupaev = t.addDays(4);
    one.ProbleemiValik = 5;
    // Brings up the row of sub-account 96, which is Eeta.
    one.PartnerFilterId = 96;
    const std::vector<Case> cases = {
        {"all", all, {delta, eeta}},
        {"only with a problem debt", withDebt, {delta}},
        {"problems without actions", noActions, {delta, eeta}},
        {"an action planned on the day", planned, {delta}},
        {"nothing planned that day", plannedOther, {}},
        {"one partner", one, {eeta}},
    };
    // The same model serves all cases, so each set of choices must fully replace the one before
    // it. The case after the empty list shows that rows come back.
    for (const Case& c : cases) {
        m.SetProbleemiValikud(c.valikud);
        EXPECT_EQ(list(m), c.expected) << c.name;
    }
    ProbleemiValikud bad;
    // An unknown choice is accepted when it is set and refused only when the statement is built.
    bad.ProbleemiValik = 6;
    m.SetProbleemiValikud(bad);
    EXPECT_THROW(m.BuildProbleemidSql(0), zq::util::EZQError);
}

TEST_F(ReskProbleemid, AccountGroupsGiveTheSameBalances) {
    // The parameters are stored before the model is created. The first names account 1200, the
    // second holds text that is no account of this chart.
    zq::test::execAll(firma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                             "('VOLAKONTOD_YLE_AJA_1', '1200')"),
                              QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                             "('VOLAKONTOD_YLE_AJA_2', 'x')")});
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    // list() builds the statement, so it has to run before the statement text is examined. The
    // KONTO_GRUPP check proves that the grouped form was used, and the rows must equal those of
    // the ungrouped list.
    const QStringList rows = list(m);
    EXPECT_TRUE(m.ProbleemsedPartneridSql().contains(QStringLiteral("KONTO_GRUPP")));
    EXPECT_EQ(rows, QStringList({QStringLiteral("95 120.00 45 Delta OÜ/Mari Kliendihaldur"),
                                 QStringLiteral("96 0.00 - Eeta OÜ/")}));
}

TEST_F(ReskProbleemid, SubLedgerOfThePartnerUnderTheCursor) {
    TdmOMReskMitukontot m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    ProbleemiValikud v;
    // Asks for the sub-ledger to be shown along with the list; the interest rate and the interval
    // limits are likewise set before the list is opened.
    v.NaitaArveldusi = true;
    m.SetProbleemiValikud(v);
    m.SetViiviseMaar(0.5);
    m.SetMurdePaevad(QStringLiteral("15,39"));
    m.BuildProbleemidSql(0);
    m.OpenProbleemsedPartnerid();
    // The largest balance comes first, so index 0 is Delta. The checks that follow expect the
    // account and sub-account filters, the head row and the summary to belong to that partner.
    m.SetPartnerIndex(0);
    EXPECT_EQ(m.KontoFilter(), QStringLiteral("1200;1210"));
    EXPECT_EQ(m.AllkontoFilter(), QStringLiteral("95"));
    EXPECT_EQ(m.AlgKuupaev(), QStringLiteral("01.01.1900"));
    ASSERT_EQ(m.Pais().size(), 1u);
    EXPECT_EQ(m.Pais()[0].KOOD, 95);
    EXPECT_EQ(m.Pais()[0].NIMI, QStringLiteral("Delta"));
    // The closing balance of the sub-ledger agrees with the 120 shown in the problem list.
    EXPECT_EQ(m.Pais()[0].SALDO_LOPUKS, zq::Decimal::fromInt(120));
    // Keyed by the explanation, so the checks do not depend on row order. A missing summary row
    // yields an empty string, which fails the comparison.
    std::map<QString, QString> koond;
    for (const KoondRida& k : m.Koond())
        koond[k.SELGITUS] = k.SALDO ? k.SALDO->rescaled(2).toString() : QStringLiteral("-");
    EXPECT_EQ(koond[QStringLiteral("Võlad kokku")], QStringLiteral("120.00"));
    // The payment of 30 goes to the older debt, leaving 70 of it at 45 days. The 50 is 14 days
    // old, just under the first limit of 15.
    EXPECT_EQ(koond[QStringLiteral("Alla 15 päeva")], QStringLiteral("50.00"));
    EXPECT_EQ(koond[QStringLiteral("39 ja enam päeva")], QStringLiteral("70.00"));
}

TEST(ReskKontoList, TypedAccountListsStayLiterals) {
    // Spaces around an account are trimmed, the quote is doubled and the closing semicolon adds no
    // empty account to the list.
    EXPECT_EQ(BuildKontoListFilter(QStringLiteral(" 1200; 12'10 ;"), QStringLiteral("C")),
              QStringLiteral("C IN ('1200','12''10')"));
    // Only the bracketed form and the quoted lower bound are checked here, not the whole text of
    // the range condition.
    const QString range = BuildKontoListFilter(QStringLiteral("1200..1299"), QStringLiteral("C"));
    EXPECT_TRUE(range.startsWith(QLatin1Char('('))) << range.toStdString();
    EXPECT_TRUE(range.contains(QStringLiteral("'1200'"))) << range.toStdString();
    EXPECT_EQ(BuildKontoListFilter(QString(), QStringLiteral("C")), QString());
}

} // namespace
