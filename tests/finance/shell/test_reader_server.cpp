#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/server_setup.h"

#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ui/framework/report_param_sets.h"

#include <QUuid>

using namespace zq::ledger;
using namespace zq::maindata;

namespace {

using zq::test::execAsOwner;

// A reader as a real Firebird user on the private test server: both the
// central and the company database have granted it their read-only role
// only.
class ReaderServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = zq::test::testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        tag = QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        centralFile = QStringLiteral("rd_%1_central.fdb").arg(tag);
        companyFile = QStringLiteral("rd_%1_demo.fdb").arg(tag);
        central = zq::test::createServerDatabase(
            *server, {QStringLiteral("central"), QStringLiteral("demo/central")}, centralFile);
        company = zq::test::createServerDatabase(
            *server, {QStringLiteral("company"), QStringLiteral("demo/company")}, companyFile);
        reader = QStringLiteral("RDL") + tag;
        execAsOwner(central, {QStringLiteral("CREATE USER %1 PASSWORD 'Luge1ja'").arg(reader)});
        userMade = true;
        const QString host = QStringLiteral("%1/%2").arg(server->host).arg(server->port);
        execAsOwner(
            central,
            {QStringLiteral("UPDATE FIRMAD SET FILE_NAME = :F WHERE FIR_KOOD = 'DEMO'"),
             QStringLiteral("UPDATE SERVERS SET SERVER_HOST = :H WHERE SERVER_ID = 1"),
             QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI) VALUES (:U, :U, 'Lugeja')"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME, LUGEJA, "
                            "PALGAMOODULI_KASUTUS) VALUES (:U, 'DEMO', 'ACCOUNTANT', 1, 1)")},
            {{QStringLiteral("F"), companyFile}, {QStringLiteral("H"), host}, {QStringLiteral("U"), reader}});
        execAsOwner(central, {QStringLiteral("GRANT LUGEJA TO %1").arg(reader)});
        execAsOwner(company, {QStringLiteral("GRANT LUGEJA TO %1").arg(reader)});
        iniPath = local.file(QStringLiteral("zqini.ini"));
        savedIni = zq::test::useServerIni(iniPath, *server, centralFile);
    }
    void TearDown() override {
        if (!server)
            return;
        qputenv("ZQ_INI", savedIni);
        if (userMade)
            try {
                execAsOwner(central, {QStringLiteral("DROP USER %1").arg(reader)});
            } catch (...) {
            }
        for (zq::db::Database* db : {&company, &central})
            if (db->isAttached())
                db->drop();
    }

    std::optional<zq::test::TestServer> server;
    zq::test::TempFolder local;
    QString tag, centralFile, companyFile, reader, iniPath;
    zq::db::Database central, company;
    bool userMade = false;
    QByteArray savedIni;
};

TEST_F(ReaderServerTest, EachProgramsMainDataOpensTheCompanyOfAReader) {
    for (const TZQProgram program : {TZQProgram::Finance, TZQProgram::Warehouse, TZQProgram::Payroll}) {
        SCOPED_TRACE(static_cast<int>(program));
        TdmZQMainData m(nullptr, program);
        ASSERT_EQ(m.Login(reader, QStringLiteral("Luge1ja"), QString()), LoginResult::Ok);
        EXPECT_EQ(m.Kasutaja().LoginRole, QStringLiteral("LUGEJA"));
        EXPECT_FALSE(m.isAccountantRoleLogin());
        EXPECT_FALSE(m.isTechnicalRoleLogin());
        EXPECT_NO_THROW(m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT")));
        ASSERT_TRUE(m.isFirmaOpen());
        EXPECT_EQ(m.RoleName(), QStringLiteral("LUGEJA"));
        zq::partners::TdmPartnerData partners(m);
        zq::warehouse::TdmLaduMainData ladu(m, partners);
        EXPECT_NO_THROW(partners.AfterFinanceFirmaOpened());
        EXPECT_NO_THROW(m.OpenKeskbaasAndmed());
        // Readers read; they do not write.
        EXPECT_THROW(m.SetSetupParamStr(QStringLiteral("ARVE_JALUS"), QStringLiteral("muu")),
                     zq::db::DbError);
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
    dialogs.answerInput(QStringLiteral("Lugeja komplekt"));
    zq::ui::ReportParamSets sets(m.dbMainData);
    sets.open(QStringLiteral("KUJUARU"), {m.GetFirKood(), m.KPLAAN_ID(), m.IsAdmin()});
    const std::optional<int> id = sets.saveSet(true, {QStringLiteral("edMarkus=lugeja")});
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(zq::test::selectAsOwner(central,
                                      QStringLiteral("SELECT MADE_BY FROM ARU_MEM WHERE ARU_MEM_ID = :I"),
                                      {{QStringLiteral("I"), *id}})
                  .toString()
                  .trimmed(),
              reader);
}

} // namespace
