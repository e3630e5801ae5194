/*
 * Checks how MakeInterestEntries moves a contract's accrued interest from a calculation account to
 * the account paired with it, and how those pairs are read from settings text. SetUp posts the
 * interest, a test stores the settings as the database owner and calls the module, and the outcome
 * is read back from the entry tables. A filled INTR_VP_LEPING_ID tells the entries the module made
 * from the posted ones. Whether the table LEPING_ISE exists decides the course of a run: without
 * it one named contract goes through both lists, with it each contract goes by its class.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/query.h"
#include "tests/support/error_of.h"

using namespace zq::test;
using namespace zq::ledger;

namespace {

// The interim date lies after the accruals of 1 March 2026, so they count towards the balances,
// and after the start of both contracts in LEPING_ISE.
const QDate kDate(2026, 3, 31);

// Contracts 3 and 4 with interest accrued on the calculation accounts: 1400
// (claims, taken to 1200) and 2600 (liabilities, taken to 2000).
class Interest : public ZQFinanceTest {
protected:
    void SetUp() override {
        ZQFinanceTest::SetUp();
        // Only contract 4 is added; the tests use contract 3 of the demo company as it stands.
        exec({QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (4, 'Laenuleping')")});
        // Claims stand in debit and liabilities in credit, so contract 3 starts with 25 on 1400
        // and -7.5 on 2600. The counter accounts 4000 and 5000 belong to no pair in setAccounts.
        accrue(1, 3, "1400", "4000", "25");  // contract 3 earned 25
        accrue(2, 3, "5000", "2600", "7.5"); // and owes 7.50
        accrue(3, 4, "1400", "4000", "40");
        accrue(4, 4, "5000", "2600", "12");
    }
    // A posted entry dated 1.3.2026: debit on one account, credit on the other, both rows of the contract.
    void accrue(int id, int leping, const char* deebet, const char* kreedit, const char* summa) {
        // Row ids are derived from the entry id, so entry 3 gets rows 31 and 32, and each call in
        // a test needs an id of its own. The amount goes in as text, which keeps 7.5 out of
        // floating point. The rows leave STATE out although balance() counts only state 0, so the
        // database has to fill it.
        exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) VALUES "
                             "(:H, :H, 1, 0, '2026-03-01')"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM) VALUES "
                  "(:H * 10 + 1, :H, :D, :L, :S, 0)"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM) VALUES "
                  "(:H * 10 + 2, :H, :K, :L, 0, :S)")},
             {{QStringLiteral("H"), id},
              {QStringLiteral("L"), leping},
              {QStringLiteral("D"), QString::fromLatin1(deebet)},
              {QStringLiteral("K"), QString::fromLatin1(kreedit)},
              {QStringLiteral("S"), QString::fromLatin1(summa)}});
    }
    // MATCHING on the name replaces an existing value, so a test can set the same parameter again
    // and again without leaving a second row.
    void setParam(const char* name, const QString& text) {
        exec({QStringLiteral(
                 "UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V) "
                 "MATCHING (PARAM_NAME)")},
             {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), text}});
    }
    // Claims go from 1400 to 1200 and liabilities from 2600 to 2000. The third part of the second
    // pair becomes the description of the entry; it contains a blank, which would end the pair if
    // the text were not in quotes.
    void setAccounts() {
        setParam("VAHEPUNKTI_KONTOD_D", QStringLiteral("1400:1200;"));
        setParam("VAHEPUNKTI_KONTOD_K", QStringLiteral("\"2600:2000:Intress tasumisele\""));
    }
    // The contract's balance (debit minus credit) on the account, as text.
    QString balance(int leping, const char* konto) {
        // COALESCE turns the missing sum of a contract without rows into zero. The sign follows
        // debit minus credit, so a claim of 25 reads 25.0000 and a liability of 7.5 reads -7.5000.
        return value(QStringLiteral(
                         "SELECT CAST(COALESCE(SUM(D_SUM - K_SUM), 0) AS VARCHAR(20)) FROM KANDE_READ "
                         "WHERE STATE = 0 AND LEPING_ID = :L AND KONTO_NR = :K"),
                     {{QStringLiteral("L"), leping}, {QStringLiteral("K"), QString::fromLatin1(konto)}})
            .toString();
    }
    // The accruals from SetUp have no INTR_VP_LEPING_ID and stay out of this count.
    int interestEntries() {
        return count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE INTR_VP_LEPING_ID IS NOT NULL AND "
                                    "STATE = 0"));
    }
    // A run over all contracts stores one record per date here; a run for a single contract stores
    // none.
    int runRecords() { return count(QStringLiteral("SELECT COUNT(*) FROM INTR_VP_SESS")); }
    // A step of 0 reads the generator without advancing it, so a test can compare the value before
    // and after a run.
    int generator() {
        return count(QStringLiteral("SELECT GEN_ID(GEN_INTR_VP_SESS_ID, 0) FROM RDB$DATABASE"));
    }

    // The contract-properties table of the leasing companies, with classes.
    void addContractProperties(int klass3, int klass4) {
        // The table is created in an exec call of its own because Firebird accepts rows only once
        // the creation is committed. The grant lets users other than the owner read it.
        if (count(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LEPING_ISE'")) == 0)
            exec({QStringLiteral(
                      "CREATE TABLE LEPING_ISE (LEPING_ID INTEGER NOT NULL PRIMARY KEY, LEPINGU_KLASS "
                      "SMALLINT, STATE SMALLINT, JOUST_KUUP DATE, TYHIST_KUUP DATE, GRAAFIKU_PUNKTE "
                      "INTEGER, ESIMENE DATE)"),
                  QStringLiteral("GRANT ALL ON LEPING_ISE TO PUBLIC")});
        // Contract 3 has no end date and contract 4 ends on 31 December 2026, so both are valid on
        // kDate and neither is on 30 June 2025.
        exec({QStringLiteral(
                  "INSERT INTO LEPING_ISE (LEPING_ID, LEPINGU_KLASS, STATE, JOUST_KUUP, GRAAFIKU_PUNKTE, "
                  "ESIMENE) VALUES (3, :K3, 0, '2026-01-01', 12, '2026-01-31')"),
              QStringLiteral(
                  "INSERT INTO LEPING_ISE (LEPING_ID, LEPINGU_KLASS, STATE, JOUST_KUUP, TYHIST_KUUP, "
                  "GRAAFIKU_PUNKTE, ESIMENE) VALUES (4, :K4, 0, '2026-01-01', '2026-12-31', 3, "
                  "'2026-01-31')")},
             {{QStringLiteral("K3"), klass3}, {QStringLiteral("K4"), klass4}});
    }
};

// A semicolon or a blank ends a pair, the two together end it once, and quotes protect blanks
// inside a description. A closing semicolon adds no item, but a doubled one in the middle gives an
// empty item. Splitting refuses nothing: "1110;7500" simply becomes two items without an equals
// sign, and it is ReadCalcAccountPairs that rejects them.
TEST(CalcAccountPairs, TheTextSplitsIntoPairs) {
    const struct {
        const char* text;
        QStringList items;
    } cases[] = {
        {"1110:7500;", {QStringLiteral("1110=7500")}},
        {"1110:7500;1120:7600:Selgitus", {QStringLiteral("1110=7500"), QStringLiteral("1120=7600=Selgitus")}},
        {"1110:7500 1120:7600", {QStringLiteral("1110=7500"), QStringLiteral("1120=7600")}},
        {"1110:7500; 1120:7600", {QStringLiteral("1110=7500"), QStringLiteral("1120=7600")}},
        {"\"1110:7500:Intress kuu eest\"", {QStringLiteral("1110=7500=Intress kuu eest")}},
        {"1110;7500", {QStringLiteral("1110"), QStringLiteral("7500")}},
        {"1110:7500;;1120:7600", {QStringLiteral("1110=7500"), QString(), QStringLiteral("1120=7600")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TdmZQMainData::SplitCalcAccountPairs(QString::fromUtf8(c.text)), c.items) << c.text;
}

// The steps build on each other: no setting at all, then a general one, then the company's own on
// top of it. A missing setting gives nullopt, while a malformed one throws, so callers can tell
// the two apart.
TEST_F(Interest, TheCompanysSettingWinsAndAMalformedOneIsNamed) {
    TdmZQMainData& m = open();
    EXPECT_EQ(m.ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_D")), std::nullopt);
    // The general value is stored in the central database after the module was opened and is still
    // found by the next read, so the earlier nullopt was not remembered.
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, "
                                            "PARAM_STR_VALUE) VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), "
                                            "'VAHEPUNKTI_KONTOD_D', 'EE', '1400:1200')")});
    EXPECT_EQ(m.ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_D")),
              QStringList{QStringLiteral("1400=1200")});
    // The general row stays in place, so getting 1410=1210 shows that the company's row is
    // preferred.
    setParam("VAHEPUNKTI_KONTOD_D", QStringLiteral("1410:1210;"));
    EXPECT_EQ(m.ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_D")),
              QStringList{QStringLiteral("1410=1210")});
    // In order: two items without a target account, an empty source, an empty target, and an empty
    // item between two good pairs. One bad item is enough to refuse the whole setting.
    for (const char* bad : {"1110;7500", ":7500", "1110:", "1110:7500;;1120:7600"}) {
        setParam("VAHEPUNKTI_KONTOD_D", QString::fromLatin1(bad));
        EXPECT_EQ(ErrorOf([&] { m.ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_D")); }),
                  "Viga arvutuskontode kirjelduses 'VAHEPUNKTI_KONTOD_D'")
            << bad;
    }
}

// The second argument decides what missing accounts mean: with false the call returns quietly and
// makes nothing, with true it throws.
TEST_F(Interest, WithoutAccountsNothingHappensOrTheRunIsRefused) {
    TdmZQMainData& m = open();
    m.MakeInterestEntries(3, false, false, kDate);
    EXPECT_EQ(interestEntries(), 0);
    EXPECT_EQ(ErrorOf([&] { m.MakeInterestEntries(3, true, false, kDate); }), "Arvutuskontod kirjeldamata");
}

TEST_F(Interest, ALockedPeriodIsRefusedBeforeTheSettingsAreRead) {
    // The setting is malformed on purpose. If it were read before the lock was checked, the error
    // would speak of the calculation accounts.
    setParam("VAHEPUNKTI_KONTOD_D", QStringLiteral("1110;7500"));
    TdmZQMainData& m = open();
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2026-03-31' WHERE FIR_KOOD = "
                                            "'DEMO' AND MOODULI_ID = 0")});
    // The lock row was changed behind the module's back after open(), so the locks must be loaded
    // again before the call.
    ASSERT_TRUE(m.periodLocks().LoadModuleLocks());
    const std::string message = ErrorOf([&] { m.MakeInterestEntries(3, true, false, kDate); });
    EXPECT_EQ(message.find("arvutuskontode"), std::string::npos) << message;
    // The check above would also pass if nothing were thrown, so this one makes sure that the run
    // was refused.
    EXPECT_NE(message, "<no error>");
    EXPECT_EQ(interestEntries(), 0);
}

// Without LEPING_ISE the contract has no class to choose a side, so both the claims list and the
// liabilities list are applied, which gives one entry for each.
TEST_F(Interest, OneContractWithoutPropertiesRunsBothListsAndTakesAFreshRunNumber) {
    setAccounts();
    TdmZQMainData& m = open();
    const int before = generator();
    m.MakeInterestEntries(3, true, false, kDate);
    EXPECT_EQ(balance(3, "1400"), QStringLiteral("0.0000"));
    EXPECT_EQ(balance(3, "1200"), QStringLiteral("25.0000"));
    EXPECT_EQ(balance(3, "2600"), QStringLiteral("0.0000"));
    EXPECT_EQ(balance(3, "2000"), QStringLiteral("-7.5000"));
    EXPECT_EQ(balance(4, "1400"), QStringLiteral("40.0000")); // the other contract is left alone
    EXPECT_EQ(interestEntries(), 2);
    EXPECT_EQ(generator(), before + 1);
    // The run number is taken from the generator, yet no row is stored under it.
    EXPECT_EQ(runRecords(), 0);
    // The condition on account 2000 picks the liabilities entry out of the two, the only one whose
    // pair carries a description.
    EXPECT_EQ(
        value(QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE INTR_VP_LEPING_ID = 3 AND "
                             "EXISTS (SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = KANDE_HEAD.HEAD_ID AND "
                             "R.KONTO_NR = '2000')"))
            .toString(),
        QStringLiteral("Intress tasumisele"));
    // Every interest entry balances and is dated at the interim date.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM KANDE_HEAD H WHERE H.INTR_VP_LEPING_ID IS NOT NULL AND "
                  "(H.KANDE_KUUP <> '2026-03-31' OR (SELECT SUM(R.D_SUM - R.K_SUM) FROM KANDE_READ "
                  "R WHERE R.HEAD_ID = H.HEAD_ID) <> 0)")),
              0);

    // Run again: the calculation accounts are clear, nothing more is made.
    m.MakeInterestEntries(3, true, true, kDate);
    EXPECT_EQ(interestEntries(), 2);
    // If the claim were moved a second time, this would read 50.0000.
    EXPECT_EQ(balance(3, "1200"), QStringLiteral("25.0000"));
}

// The settings are written as the owner before the login; the run itself then has to manage with
// the rights of the ACCOUNTANT role. Contract 4 gives two entries, 40 for the claim and 12 for the
// liability.
TEST_F(Interest, AnAccountantRunsTheInterestEntries) {
    setAccounts();
    addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    TdmZQMainData& m = zqLogin(QStringLiteral("MARI"));
    m.OpenFirma(QStringLiteral("DEMO"), QStringLiteral("MARI"), QString(), QStringLiteral("ACCOUNTANT"));
    m.MakeInterestEntries(4, true, false, kDate);
    EXPECT_EQ(balance(4, "1200"), QStringLiteral("40.0000"));
    EXPECT_EQ(interestEntries(), 2);
}

// Contract 0 stands for all contracts. They are found through LEPING_ISE, so without that table a
// contract has to be named.
TEST_F(Interest, WithoutPropertiesAllContractsNeedAContract) {
    setAccounts();
    TdmZQMainData& m = open();
    EXPECT_EQ(ErrorOf([&] { m.MakeInterestEntries(0, true, false, kDate); }), "Leping määramata");
    EXPECT_EQ(interestEntries(), 0);
}

TEST_F(Interest, AllContractsRunByTheirClassUnderOneRunRecordPerDate) {
    setAccounts();
    // The classes differ so that one run shows both sides: contract 3 moves only its claim,
    // contract 4 only its liability.
    addContractProperties(1, 2);
    TdmZQMainData& m = open();
    ASSERT_TRUE(m.HasLepingIse());
    m.MakeInterestEntries(0, true, false, kDate);
    EXPECT_EQ(balance(3, "1200"), QStringLiteral("25.0000")); // class 1: the claim side only
    EXPECT_EQ(balance(3, "2600"), QStringLiteral("-7.5000"));
    EXPECT_EQ(balance(4, "1400"), QStringLiteral("40.0000")); // class 2: the liability side only
    EXPECT_EQ(balance(4, "2000"), QStringLiteral("-12.0000"));
    EXPECT_EQ(runRecords(), 1);
    const int run = count(QStringLiteral("SELECT INTR_VP_SESS_ID FROM INTR_VP_SESS WHERE INTR_VP_KUUP = "
                                         "'2026-03-31'"));
    // Two contracts with one side each make two entries, and both must carry the number of the
    // single run record.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND INTR_VP_SESS_ID = :S"),
              {{QStringLiteral("S"), run}}),
        2);

    // More interest accrues; the repeated run replaces its entries under the same record.
    accrue(5, 3, "1400", "4000", "5");
    m.MakeInterestEntries(0, true, false, kDate);
    EXPECT_EQ(runRecords(), 1);
    // The first 25 and the new 5 together make 30. Adding a further entry of 5 would give the same
    // balance, so the entry count below is what shows the replacement.
    EXPECT_EQ(balance(3, "1200"), QStringLiteral("30.0000"));
    EXPECT_EQ(balance(3, "1400"), QStringLiteral("0.0000"));
    // Had the old entries stayed valid beside new ones, more than two would be counted here.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND INTR_VP_SESS_ID = :S"),
              {{QStringLiteral("S"), run}}),
        2);
}

TEST_F(Interest, NoValidContractAndUnknownAccountsAreRefusedAndNothingIsKept) {
    setAccounts();
    addContractProperties(1, 2);
    TdmZQMainData& m = open();
    // The contracts start in 2026; the demo has closed 2025, so the year
    // before them is reopened to ask about a date without a contract.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2024-12-31' WHERE FIR_KOOD = "
                                            "'DEMO' AND MOODULI_ID = 0")});
    // As the lock date was changed directly in the database, the module must reload it; otherwise
    // the closed year would be reported instead of the missing contract.
    ASSERT_TRUE(m.periodLocks().LoadModuleLocks());
    EXPECT_EQ(ErrorOf([&] { m.MakeInterestEntries(0, true, false, QDate(2025, 6, 30)); }),
              "Ei leidnud ühtegi kehtivat lepingut");
    // Contract 4's class-2 account does not exist: the run stops and its first entries roll back.
    setParam("VAHEPUNKTI_KONTOD_K", QStringLiteral("2600:2999"));
    const std::string message = ErrorOf([&] { m.MakeInterestEntries(0, true, false, kDate); });
    EXPECT_NE(message.find("Arvutuskonto 2999 puudub kontoplaanist"), std::string::npos) << message;
    EXPECT_EQ(interestEntries(), 0);
    // The run record must vanish together with the entries, so that a failed run leaves no trace
    // of the date.
    EXPECT_EQ(runRecords(), 0);
}

} // namespace
