#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QUuid>

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

// Real Firebird users and roles on the private test server: the central and
// the company database are made there from the schema scripts.
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        tag = QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        centralFile = QStringLiteral("md_%1_central.fdb").arg(tag);
        companyFile = QStringLiteral("md_%1_demo.fdb").arg(tag);
        central = create({QStringLiteral("central"), QStringLiteral("demo/central")}, centralFile);
        company = create({QStringLiteral("company"), QStringLiteral("demo/company")}, companyFile);
        admin = QStringLiteral("MDA") + tag;
        accountant = QStringLiteral("MDB") + tag;
        execAsOwner(central, {QStringLiteral("CREATE USER %1 PASSWORD 'Algne1salasõna'").arg(admin),
                              QStringLiteral("CREATE USER %1 PASSWORD 'Teine2salasõna'").arg(accountant)});
        usersMade = true;
        const QString host = QStringLiteral("%1/%2").arg(server->host).arg(server->port);
        execAsOwner(
            central,
            {QStringLiteral("UPDATE FIRMAD SET FILE_NAME = :F WHERE FIR_KOOD = 'DEMO'"),
             QStringLiteral("UPDATE SERVERS SET SERVER_HOST = :H WHERE SERVER_ID = 1"),
             QStringLiteral(
                 "INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, IS_ADMIN) VALUES (:A, :A, 'Admin', 1)"),
             QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI) VALUES (:B, :B, 'Pille')"),
             QStringLiteral(
                 "INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME) VALUES (:A, 'DEMO', 'REZUZO')"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME) VALUES (:B, 'DEMO', "
                            "'ACCOUNTANT')")},
            {{QStringLiteral("F"), companyFile},
             {QStringLiteral("H"), host},
             {QStringLiteral("A"), admin},
             {QStringLiteral("B"), accountant}});
        execAsOwner(central, {QStringLiteral("GRANT REZUZO TO %1").arg(admin),
                              QStringLiteral("GRANT ACCOUNTANT TO %1").arg(accountant)});
        execAsOwner(company, {QStringLiteral("GRANT REZUZO TO %1").arg(admin),
                              QStringLiteral("GRANT ACCOUNTANT TO %1").arg(accountant)});
        iniPath = local.file(QStringLiteral("zqini.ini"));
        savedIni = useServerIni(iniPath, *server, centralFile);
    }
    void TearDown() override {
        dm.reset();
        qputenv("ZQ_INI", savedIni);
        if (usersMade)
            for (const QString& u : {admin, accountant})
                try {
                    execAsOwner(central, {QStringLiteral("DROP USER %1").arg(u)});
                } catch (...) {
                }
        for (zq::db::Database* db : {&company, &central})
            if (db->isAttached())
                db->drop();
    }
    zq::db::Database create(const QStringList& folders, const QString& file) {
        return createServerDatabase(*server, folders, file);
    }

    std::optional<TestServer> server;
    TempFolder local;
    QString tag, centralFile, companyFile, admin, accountant, iniPath;
    zq::db::Database central, company;
    bool usersMade = false;
    std::unique_ptr<TdmMainData> dm;
    QByteArray savedIni;
};

TEST_F(ServerLoginTest, GoodAndBadCredentialsAndEachRole) {
    dm = std::make_unique<TdmMainData>();
    EXPECT_EQ(dm->Login(admin, QStringLiteral("vale parool"), {}), LoginResult::UnknownUser);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_EQ(dm->Login(QStringLiteral("POLE_") + tag, QStringLiteral("x"), {}), LoginResult::UnknownUser);
    ASSERT_EQ(dm->Login(admin.toLower(), QStringLiteral("Algne1salasõna"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("REZUZO"));
    EXPECT_TRUE(dm->Kasutaja().IS_ADMIN);
    EXPECT_TRUE(dm->dbMainDataParams.database.startsWith(server->host + u'/'));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->isFirmaOpen());
    EXPECT_EQ(dm->RoleName(), QStringLiteral("REZUZO"));
    // The demo has closed its year 2025; a module can be locked only where finance is still open.
    EXPECT_FALSE(dm->IsPeriodOpen(ModuleId::Finance, false, QDate(2025, 12, 31)));
    EXPECT_TRUE(dm->SetPeriodLock(ModuleId::Warehouse, QStringLiteral("serveris"), QDate(2026, 1, 31)));

    ASSERT_EQ(dm->Login(accountant, QStringLiteral("Teine2salasõna"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->Kasutaja().IS_ADMIN);
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(dm->RoleName(), QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->SetPeriodLock(ModuleId::Warehouse, {}, QDate(2026, 2, 28)));
    EXPECT_EQ(dm->GetModuleLockDate(ModuleId::Warehouse), QDate(2026, 1, 31));
}

TEST_F(ServerLoginTest, PasswordChangesOnEveryServer) {
    dm = std::make_unique<TdmMainData>();
    ASSERT_EQ(dm->Login(accountant, QStringLiteral("Teine2salasõna"), {}), LoginResult::Ok);
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    EXPECT_FALSE(dm->ChangeUserPassword(QStringLiteral("vale"), QStringLiteral("Uus3'parool")));
    EXPECT_TRUE(dm->ChangeUserPassword(QStringLiteral("Teine2salasõna"), QStringLiteral("Uus3'parool")));
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("VIGA: Kasutajaõigused puuduvad või vale parool"),
                           QStringLiteral("Teie parool on muudetud")}));
    EXPECT_EQ(dm->Kasutaja().Password, QStringLiteral("Uus3'parool"));
    EXPECT_EQ(dm->Login(accountant, QStringLiteral("Teine2salasõna"), {}), LoginResult::UnknownUser);
    EXPECT_EQ(dm->Login(accountant, QStringLiteral("Uus3'parool"), {}), LoginResult::Ok);
}

} // namespace
