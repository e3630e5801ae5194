/*
 * Logs a TdmMainData in to a Firebird server as an administrator and as an accountant, and checks
 * what each account may then do. The fixture first makes the installation and both accounts and
 * points the settings at them; each test then creates its data module in dm and logs in before it
 * opens a company or changes a password. Without a configured server the tests are skipped.
 */
#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_installation.h"

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

// Real Firebird users and roles on the private test server: the central and
// the company database are made there from the schema scripts.
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so after a skip site and dm stay empty; TearDown copes
        // with that, as resetting an empty optional or pointer does nothing.
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        site.emplace(*server, QStringLiteral("md"), true);
        tag = site->tag;
        // The installation's tag ends both user names, which ties them to this one installation on
        // a server that outlives the test.
        admin = QStringLiteral("MDA") + tag;
        accountant = QStringLiteral("MDB") + tag;
        site->addUser({.name = admin,
                       .password = QStringLiteral("Algne1salasõna"),
                       .firstName = QStringLiteral("Admin"),
                       .isAdmin = 1,
                       .centralRole = QStringLiteral("REZUZO"),
                       .companyRole = QStringLiteral("REZUZO")});
        site->addUser({.name = accountant,
                       .password = QStringLiteral("Teine2salasõna"),
                       .firstName = QStringLiteral("Pille"),
                       .centralRole = QStringLiteral("ACCOUNTANT"),
                       .companyRole = QStringLiteral("ACCOUNTANT")});
        site->useIni();
    }
    void TearDown() override {
        // The data module goes first, while the databases it is logged in to still exist; only
        // then is the installation removed.
        dm.reset();
        site.reset();
    }

    std::optional<TestServer> server;
    std::optional<ServerInstallation> site;
    QString tag, admin, accountant;
    std::unique_ptr<TdmMainData> dm;
};

TEST_F(ServerLoginTest, GoodAndBadCredentialsAndEachRole) {
    dm = std::make_unique<TdmMainData>();
    // A wrong password and an unknown name give the same answer, so a caller cannot tell from the
    // result which of the two was wrong.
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
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, false, QDate(2025, 12, 31)));
    EXPECT_TRUE(
        dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, QStringLiteral("serveris"), QDate(2026, 1, 31)));

    // Logs in again on the same module without a logout: the user, the role and the open company
    // all have to change over to the accountant.
    ASSERT_EQ(dm->Login(accountant, QStringLiteral("Teine2salasõna"), {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->Kasutaja().IS_ADMIN);
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_EQ(dm->RoleName(), QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, {}, QDate(2026, 2, 28)));
    // The refused call asked for 28 February; the date read back is still the administrator's 31
    // January, so the refusal changed nothing.
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Warehouse), QDate(2026, 1, 31));
}

TEST_F(ServerLoginTest, PasswordChangesOnEveryServer) {
    dm = std::make_unique<TdmMainData>();
    ASSERT_EQ(dm->Login(accountant, QStringLiteral("Teine2salasõna"), {}), LoginResult::Ok);
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The new password contains an apostrophe, which must survive whatever statement sets it; the
    // login with it at the end proves that it was stored unchanged.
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
