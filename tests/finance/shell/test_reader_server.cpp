/*
 * Logs a reader in as a real database user on the test server and checks what its grants allow.
 * Finance, warehouse and payroll each open the demo company under LUGEJA, two attempts to write
 * are refused, and saving a report's parameter set succeeds. Every test gets its own installation
 * and user from SetUp, and TearDown removes the installation. Without a server the tests are
 * skipped. Login has to come before OpenFirma, and both before any reading or writing.
 */
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/server_installation.h"

#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ui/framework/report_param_sets.h"

using namespace zq::ledger;
using namespace zq::maindata;

namespace {

// A reader as a real Firebird user on the private test server: both the
// central and the company database have granted it their read-only role
// only.
class ReaderServerTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here and the test body does not run, so site stays empty in that
    // case and resetting it in TearDown does nothing.
    void SetUp() override {
        server = zq::test::testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        site.emplace(*server, QStringLiteral("rd"), true);
        // The site is created first because its tag makes the name unique: users belong to the
        // whole server, and installations side by side must not share one.
        reader = QStringLiteral("RDL") + site->tag;
        site->addUser({.name = reader,
                       .password = QStringLiteral("Luge1ja"),
                       .firstName = QStringLiteral("Lugeja"),
                       .centralRole = QStringLiteral("LUGEJA"),
                       .companyRole = QStringLiteral("ACCOUNTANT"),
                       .reader = 1,
                       .payroll = 1});
        site->useIni();
    }
    void TearDown() override { site.reset(); }

    // site is built from the server and declared after it, so it is also destroyed first.
    std::optional<zq::test::TestServer> server;
    std::optional<zq::test::ServerInstallation> site;
    QString reader;
};

TEST_F(ReaderServerTest, EachProgramsMainDataOpensTheCompanyOfAReader) {
    for (const TZQProgram program : {TZQProgram::Finance, TZQProgram::Warehouse, TZQProgram::Payroll}) {
        SCOPED_TRACE(static_cast<int>(program));
        TdmZQMainData m(nullptr, program);
        ASSERT_EQ(m.Login(reader, QStringLiteral("Luge1ja"), QString()), LoginResult::Ok);
        // The role is already LUGEJA after the login, before a company is opened.
        EXPECT_EQ(m.Kasutaja().LoginRole, QStringLiteral("LUGEJA"));
        EXPECT_FALSE(m.isAccountantRoleLogin());
        EXPECT_FALSE(m.isTechnicalRoleLogin());
        EXPECT_NO_THROW(m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT")));
        ASSERT_TRUE(m.isFirmaOpen());
        EXPECT_EQ(m.RoleName(), QStringLiteral("LUGEJA"));
        zq::partners::TdmPartnerData partners(m);
        zq::ledger::TdmLaduMainData ladu(m, partners);
        EXPECT_NO_THROW(partners.AfterFinanceFirmaOpened());
        EXPECT_NO_THROW(m.OpenKeskbaasAndmed());
        // Readers read; they do not write.
        EXPECT_THROW(m.settings().SetSetupParamStr(QStringLiteral("ARVE_JALUS"), QStringLiteral("muu")),
                     zq::db::DbError);
        // The same refusal is expected for a plain SQL statement as for a write through the
        // settings object above.
        EXPECT_THROW(TdmMainData::ExecSqlStatement(QStringLiteral("DELETE FROM VAL_KURSS"), m.dbMainData),
                     zq::db::DbError);
    }
}

// The one thing a reader writes in the central database: the parameter sets
// of the reports it runs, saved through the report windows' own store.
TEST_F(ReaderServerTest, AReaderSavesAReportParameterSet) {
    TdmZQMainData m(nullptr, TZQProgram::Finance);
    ASSERT_EQ(m.Login(reader, QStringLiteral("Luge1ja"), QString()), LoginResult::Ok);
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    ASSERT_TRUE(m.isFirmaOpen());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // The answer is laid ready before saveSet(), which asks for the set's name while it runs.
    dialogs.answerInput(QStringLiteral("Lugeja komplekt"));
    zq::ui::ReportParamSets sets(m.dbMainData);
    sets.open(QStringLiteral("KUJUARU"), {m.GetFirKood(), m.KPLAAN_ID(), m.IsAdmin()});
    const std::optional<int> id = sets.saveSet(true, {QStringLiteral("edMarkus=lugeja")});
    ASSERT_TRUE(id.has_value());
    // The row is read back as the owner, so the check does not depend on the reader's own rights.
    // Trimming drops any padding before MADE_BY is compared with the login name.
    EXPECT_EQ(zq::test::selectAsOwner(site->central,
                                      QStringLiteral("SELECT MADE_BY FROM ARU_MEM WHERE ARU_MEM_ID = :I"),
                                      {{QStringLiteral("I"), *id}})
                  .toString()
                  .trimmed(),
              reader);
}

} // namespace
