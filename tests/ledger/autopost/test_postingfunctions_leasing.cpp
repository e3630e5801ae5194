// The leasing-contract functions of the posting language in a company that
// keeps leasing contracts: currencies, flags and projects of a contract, and
// the contract of a reference number on the entry's date.

#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

// Builds its own leasing company and logs in to it, because the tables have to be in place before
// the main data opens the company. The objects then depend on each other in a chain: dialogs, main
// data, journal-entry module, host.
class LeasingFunctions : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        remakeDemoAsLeasingCompany();
        // The table is made by the schema's owner, while the test logs in as demo, so PUBLIC needs
        // the right to read it.
        execAsOwner(sysFirma,
                    {QStringLiteral(
                         "CREATE TABLE LEP_PROJEKT (LEPING_ID INTEGER, PROJEKT_ID INTEGER, STATE INTEGER)"),
                     QStringLiteral("GRANT SELECT ON LEP_PROJEKT TO PUBLIC")});
        // The three contracts differ where a case has to tell them apart. Contract 7 has EUR for
        // the schedule and SEK for invoices, so SEK can only come from ARV_VAL. Contract 8 is
        // cancelled and alone with its reference. Only 7 has a project.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (6, 'Lõpetatud liising')"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (7, 'Jätkuv liising')"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (8, 'Ainult lõpetatud')"),
             // 6 and 7 share a reference: 6 was cancelled before the date, 7 runs.
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, VIITE_NR, "
                 "JOUST_KUUP, TYHIST_KUUP, ESIMENE, GRAAFIKU_PUNKTE, GRAAF_VAL, ARV_VAL, SUMMA, "
                 "ON_TARBIJAKREDIIT) VALUES (10, 6, 1, 0, 3, '1000080', '2025-01-01', '2026-02-01', "
                 "'2025-01-01', 36, 'USD', 'USD', 100, 1)"),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, VIITE_NR, "
                 "JOUST_KUUP, ESIMENE, GRAAFIKU_PUNKTE, GRAAF_VAL, ARV_VAL, SUMMA, ON_KREDIIDILIIN) "
                 "VALUES (11, 7, 1, 0, 3, '1000080', '2026-02-01', '2026-02-01', 24, 'EUR', 'SEK', 200, "
                 "1)"),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, VIITE_NR, "
                 "JOUST_KUUP, TYHIST_KUUP, ESIMENE, GRAAFIKU_PUNKTE, GRAAF_VAL, ARV_VAL, SUMMA) VALUES "
                 "(12, 8, 1, 0, 1, '1000093', '2025-01-01', '2025-06-01', '2025-01-01', 6, 'EUR', 'EUR', "
                 "50)"),
             QStringLiteral("INSERT INTO LEP_PROJEKT (LEPING_ID, PROJEKT_ID, STATE) VALUES (7, 1, 0)")});
        // In place before the login, and released in TearDown only after the main data is gone.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        // A failed login ends SetUp here and the test body does not run; kanne and host then stay
        // empty, which the resets in TearDown allow.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The cast holds because dm was created above as a TdmZQMainData.
        kanne = std::make_unique<zq::journal::TdmKanne>(static_cast<zq::ledger::TdmZQMainData&>(*dm));
        host = std::make_unique<zq::journal::TKanneFunctionHost>(*kanne);
    }
    void TearDown() override {
        // Reverse order of creation: the host refers to kanne and kanne to the main data, so each
        // goes before the object it uses.
        host.reset();
        kanne.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    std::string eval(const QString& call) {
        const VarData v = EvalFunction(*host, call, VarData::String);
        if (!v.IsDefined())
            return "<none>";
        if (v.IsNull())
            return "<null>";
        return v.GetAsString().toStdString();
    }

    // Declared before the scope that refers to it, so it is also destroyed after it.
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::journal::TdmKanne> kanne;
    std::unique_ptr<zq::journal::TKanneFunctionHost> host;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

TEST_F(LeasingFunctions, ContractsTheirCurrenciesFlagsProjectsAndReferences) {
    // Without the leasing module the cases below would say nothing, so the test stops here.
    ASSERT_TRUE(host->HasLeasingModule());
    kanne->NewKanne(0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    head.edit();
    // The reference functions take their date from the entry's head. On 1 June 2026 contract 6 has
    // been cancelled since February and 7 is running, so the shared reference 1000080 leads to 7.
    head.setValue(QStringLiteral("KANDE_KUUP"), QDate(2026, 6, 1));
    head.post();
    struct Case {
        const char* call;
        const char* result;
    };
    // The functions by reference first find the contract and then read from it: 1000080 gives 7,
    // and so SEK and project 1. Reference 1000093 finds contract 8 although it is cancelled, but 8
    // has no project, so the result has no value at all, which is not the same as NULL. The flag
    // that contract 7 leaves unset reads as 0. The last function takes the partner first and the
    // contract second.
    const Case cases[] = {
        {"$LEP_VAL('6')", "USD"},
        {"$LEP_ARVE_VAL('7')", "SEK"},
        {"$LEP_ON_TARBIJAKREDIIT('6')", "1"},
        {"$LEP_ON_TARBIJAKREDIIT('7')", "0"},
        {"$LEP_ON_KREDIIDILIIN('7')", "1"},
        {"$LEP_PROJEKT('7')", "1"},
        {"$LEP_PROJEKT('6')", "<none>"},
        // A cancelled contract only when none with the reference runs.
        {"$LEIA_VIITE_LEPING('1000080')", "7"},
        {"$LEIA_VIITE_LEPING(' 1000093 ')", "8"},
        {"$LEIA_VIITE_LEPING('0000000')", "<none>"},
        {"$LEIA_VIITE_LEP_ARVE_VAL('1000080')", "SEK"},
        {"$LEIA_VIITE_LEP_ARVE_VAL('0000000')", "<none>"},
        {"$LEIA_VIITE_LEP_PROJ('1000080')", "1"},
        {"$LEIA_VIITE_LEP_PROJ('1000093')", "<none>"},
        {"$VIITENUMBER_LEPING('7')", "1000080"},
        {"$VIITENUMBER_LEPING_PARTNER('1'; '8')", "1000093"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.result) << c.call;
}

} // namespace
} // namespace zq::test
