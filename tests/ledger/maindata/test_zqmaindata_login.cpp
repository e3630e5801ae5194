/*
 * Checks how the main data module logs a user in: which role each program ends up with, which
 * LoginResult a refusal gives, and what state is left behind. Login tries the roles in a fixed
 * order until one can read the user's row, then fills Kasutaja and the role flags from it. The
 * fixture tests vary grants and table rows on embedded Firebird, where passwords play no part. The
 * server tests repeat the main cases with real users and passwords, and are skipped when no test
 * server is available.
 */
#include "core/db/dberror.h"
#include "core/db/schema.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/support/server_installation.h"

using namespace zq::test;
using namespace zq::ledger;
using zq::maindata::LoginResult;

namespace {

using ZQLoginTest = ZQMainDataTest;

// REZUZO stands first in LoginRoles and admits the user, so the later roles are not needed. The
// accountant and technical flags both stay false under it, although AdminRoleName itself reads
// ACCOUNTANT.
TEST_F(ZQLoginTest, DemoLogsInUnderTheAdministratorRole) {
    TdmZQMainData& m = zqLogin();
    EXPECT_EQ(m.AdminRoleName, QStringLiteral("ACCOUNTANT"));
    EXPECT_EQ(m.LoginRoles, (QStringList{QStringLiteral("REZUZO"), QStringLiteral("ACCOUNTANT"),
                                         QStringLiteral("LUGEJA")}));
    EXPECT_EQ(m.Kasutaja().LoginRole, QStringLiteral("REZUZO"));
    EXPECT_EQ(m.Kasutaja().UserName, QStringLiteral("DEMO"));
    EXPECT_EQ(m.Kasutaja().EESNIMI, QStringLiteral("Mari"));
    EXPECT_FALSE(m.isAccountantRoleLogin());
    EXPECT_FALSE(m.isTechnicalRoleLogin());
    EXPECT_EQ(m.lubatudFirmasid(), 1);
    EXPECT_EQ(m.Kasutaja().DataDir, folder.path());
    EXPECT_EQ(m.currency().tamEsitusValuutaLU().recordCount(), 4);
    dm.reset();
}

// One login attempt and its expected outcome. With raises set, the login must answer UnknownUser,
// and the three fields after it are not compared.
struct RoleCase {
    const char* name;
    const char* user;
    const char* centralRole;
    TZQProgram program;
    bool raises;
    const char* loginRole;
    bool accountant, technical;
};

// Joins the database fixture with the table of cases, so each case runs as a separate test on a
// newly built fixture.
class ZQLoginRoleTest : public ZQMainDataTest, public ::testing::WithParamInterface<RoleCase> {};

// A user without the administrator role goes on to the accountant role; the
// technical role exists only in the warehouse program; a user no tried
// role lets read the login view is an unknown user (2).
TEST_P(ZQLoginRoleTest, FirstRoleThatReadsTheUserRow) {
    const RoleCase& c = GetParam();
    // The last argument is the same for every case, so only the central role and the program can
    // change the outcome.
    addUser(QString::fromLatin1(c.user), QString::fromLatin1(c.centralRole), QStringLiteral("ACCOUNTANT"));
    dm = std::make_unique<TdmZQMainData>(nullptr, c.program);
    if (c.raises) {
        // No tried role admits the name: the same answer a server gives an unknown user.
        EXPECT_EQ(dm->Login(QString::fromLatin1(c.user).toLower(), {}, {}), LoginResult::UnknownUser);
        EXPECT_FALSE(dm->isLoggedIn());
        return;
    }
    // The name is typed in lower case, while KAS_KOOD must come back in upper case as stored:
    // "pille" logs in as PILLE.
    ASSERT_EQ(dm->Login(QString::fromLatin1(c.user).toLower(), {}, {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QString::fromLatin1(c.loginRole));
    EXPECT_EQ(zq().isAccountantRoleLogin(), c.accountant);
    EXPECT_EQ(zq().isTechnicalRoleLogin(), c.technical);
    EXPECT_EQ(dm->Kasutaja().KAS_KOOD, QString::fromLatin1(c.user));
}

// The pairs with the same user show what the program decides: LAOMEES with SISSELOGIJA gets in
// through Warehouse but is unknown in Finance, while PILLE gets the same role and flags in both.
const RoleCase kRoleCases[] = {
    {"AccountantInFinance", "PILLE", "ACCOUNTANT", TZQProgram::Finance, false, "ACCOUNTANT", true, false},
    {"AccountantInWarehouse", "PILLE", "ACCOUNTANT", TZQProgram::Warehouse, false, "ACCOUNTANT", true, false},
    {"TechnicalInWarehouse", "LAOMEES", "SISSELOGIJA", TZQProgram::Warehouse, false, "SISSELOGIJA", false,
     true},
    {"TechnicalInFinance", "LAOMEES", "SISSELOGIJA", TZQProgram::Finance, true, "", false, false},
    {"NoRoleAtAll", "ROLLITU", "", TZQProgram::Warehouse, true, "", false, false},
    // The reader's read-only role is tried last in every program, after the
    // technical role of the warehouse program, and sets neither flag.
    {"ReaderInFinance", "LUGEJA1", "LUGEJA", TZQProgram::Finance, false, "LUGEJA", false, false},
    {"ReaderInWarehouse", "LUGEJA1", "LUGEJA", TZQProgram::Warehouse, false, "LUGEJA", false, false},
    {"ReaderInPayroll", "LUGEJA1", "LUGEJA", TZQProgram::Payroll, false, "LUGEJA", false, false},
    {"ReaderInFixedAssets", "LUGEJA1", "LUGEJA", TZQProgram::FixedAssets, false, "LUGEJA", false, false},
};
// The name becomes the last part of the test's full name, so it must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roles, ZQLoginRoleTest, ::testing::ValuesIn(kRoleCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A missing database setting has a result of its own, so a caller can tell it from a wrong user
// name.
TEST_F(ZQLoginTest, EmptyDatabaseSettingAnswersThree) {
    writeIni(QString(), folder.path(), {});
    dm = std::make_unique<TdmZQMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("demo"), {}, {}), LoginResult::DatabasePathNotSet);
    EXPECT_FALSE(dm->isLoggedIn());
}

TEST_F(ZQLoginTest, UserWithoutARowIsUnknownAndDisconnected) {
    // The grant makes ACCOUNTANT usable for this name, but no user row is added. Being admitted by
    // a role is therefore not enough, and the accountant flag must not stay set from the attempt.
    execAsOwner(sysCentral, {QStringLiteral("GRANT ACCOUNTANT TO ILMAREATA")});
    dm = std::make_unique<TdmZQMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("ilmareata"), {}, {}), LoginResult::UnknownUser);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_FALSE(zq().isAccountantRoleLogin());
}

// Embedded Firebird takes any name; one that no role admits is an unknown
// user, not an error that would end the program.
TEST_F(ZQLoginTest, NameWithoutAnyRoleIsUnknown) {
    dm = std::make_unique<TdmZQMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("keegi_muu"), {}, {}), LoginResult::UnknownUser);
    EXPECT_FALSE(dm->isLoggedIn());
}

// Nothing of an earlier login survives a failed one: not the user's columns,
// not the role flags, not the open company and its plug-in binding.
TEST_F(ZQLoginTest, NoFlagSurvivesAFailedLogin) {
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    addUser(QStringLiteral("LAOMEES"), QStringLiteral("SISSELOGIJA"), QStringLiteral("ACCOUNTANT"));
    // The first login must succeed and open a company, otherwise the checks after the failed login
    // would hold without anything having been cleared.
    TdmZQMainData& m = zqLogin(QStringLiteral("pille"));
    ASSERT_TRUE(m.isAccountantRoleLogin());
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    ASSERT_NE(m.getFirLink(), nullptr);
    // Runs on the same object as the successful login. The only central role of LAOMEES is
    // SISSELOGIJA, which is not tried in this program, so the answer is UnknownUser.
    EXPECT_EQ(m.Login(QStringLiteral("laomees"), {}, {}), LoginResult::UnknownUser);
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_FALSE(m.isAccountantRoleLogin());
    EXPECT_FALSE(m.isTechnicalRoleLogin());
    EXPECT_EQ(m.lubatudFirmasid(), 0);
    EXPECT_TRUE(m.Kasutaja().KAS_KOOD.isEmpty());
    EXPECT_TRUE(m.Kasutaja().EESNIMI.isEmpty());
    EXPECT_TRUE(m.Kasutaja().LoginRole.isEmpty());
    EXPECT_FALSE(m.isFirmaOpen());
    EXPECT_EQ(m.getFirLink(), nullptr);
}

// Under the technical role a failure after the user row was found fails the
// login as under any other role.
TEST_F(ZQLoginTest, TechnicalRoleFailureReadingTheUserFailsTheLogin) {
    addUser(QStringLiteral("LAOMEES"), QStringLiteral("SISSELOGIJA"), QStringLiteral("ACCOUNTANT"));
    // The role can still read the user's row but no longer the currencies, so the failure comes
    // after the user is found. It has to surface as DbError, not as UnknownUser.
    execAsOwner(sysCentral, {QStringLiteral("REVOKE SELECT ON VALUUTAD FROM ROLE SISSELOGIJA")});
    dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse);
    EXPECT_THROW(dm->Login(QStringLiteral("laomees"), {}, {}), zq::db::DbError);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_FALSE(zq().isTechnicalRoleLogin());
    EXPECT_TRUE(dm->Kasutaja().KAS_KOOD.isEmpty());
    // Only the columns from the user's row are cleared; the name used for the attempt stays, in
    // upper case.
    EXPECT_EQ(dm->Kasutaja().UserName, QStringLiteral("LAOMEES"));
}

TEST_F(ZQLoginTest, FixedAssetsProgramKeepsFewerUserColumns) {
    // All three columns get values other than their defaults, so that empty or zero results in the
    // second login show the columns were left out and not merely unset.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET ISIKUKOOD = '38001010000', CHECK_ID_CARD = 2, "
                                "IS_SCHEDULED_TASK = 1 WHERE KASUTAJA = 'DEMO'")});
    TdmZQMainData& finance = zqLogin();
    EXPECT_EQ(finance.Kasutaja().ISIKUKOOD, QStringLiteral("38001010000"));
    EXPECT_EQ(finance.Kasutaja().CHECK_ID_CARD, 2);
    TdmZQMainData& assets = zqLogin(QStringLiteral("demo"), TZQProgram::FixedAssets);
    EXPECT_TRUE(assets.Kasutaja().ISIKUKOOD.isEmpty());
    EXPECT_EQ(assets.Kasutaja().CHECK_ID_CARD, 0);
    EXPECT_FALSE(assets.Kasutaja().IS_SCHEDULED_TASK);
    // The first name is still filled, which proves the row itself was read in this program too.
    EXPECT_EQ(assets.Kasutaja().EESNIMI, QStringLiteral("Mari"));
}

// Real Firebird users with passwords on the private test server.
class ZQServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        site.emplace(*server, QStringLiteral("zq"), false);
        const QStringList roles = {QStringLiteral("REZUZO"), QStringLiteral("ACCOUNTANT"),
                                   QStringLiteral("SISSELOGIJA")};
        for (int i = 0; i < 3; ++i) {
            // Index 0 gives the name "ZQA" plus the site's tag with password "Parool0x", index 1
            // "ZQB" with "Parool1x", index 2 "ZQC" with "Parool2x".
            users << QStringLiteral("ZQ%1").arg(QChar(u'A' + i)) + site->tag;
            site->addUser(
                {.name = users[i], .password = QStringLiteral("Parool%1x").arg(i), .centralRole = roles[i]});
        }
        site->useIni();
    }
    // The module goes first because it may still be connected to the site's database. This also
    // runs after a skipped SetUp, where both resets find nothing to release.
    void TearDown() override {
        dm.reset();
        site.reset();
    }
    // Each call replaces the module with a new one, so no flag or user column can carry over from
    // the previous attempt.
    LoginResult login(TZQProgram program, int user, const QString& password) {
        dm = std::make_unique<TdmZQMainData>(nullptr, program);
        return dm->Login(users[user].toLower(), password, {});
    }

    std::optional<TestServer> server;
    std::optional<ServerInstallation> site;
    // Same order as the roles in SetUp: 0 is REZUZO, 1 is ACCOUNTANT, 2 is SISSELOGIJA.
    QStringList users;
    std::unique_ptr<TdmZQMainData> dm;
};

TEST_F(ZQServerLoginTest, EachRoleAndAWrongPassword) {
    // A wrong password gets the same answer as an unknown name, in both programs and for users of
    // different roles.
    for (TZQProgram program : {TZQProgram::Finance, TZQProgram::Warehouse}) {
        EXPECT_EQ(login(program, 0, QStringLiteral("vale")), LoginResult::UnknownUser);
        EXPECT_FALSE(dm->isLoggedIn());
        EXPECT_EQ(login(program, 2, QStringLiteral("vale")), LoginResult::UnknownUser);
    }
    ASSERT_EQ(login(TZQProgram::Finance, 0, QStringLiteral("Parool0x")), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("REZUZO"));
    EXPECT_FALSE(dm->isAccountantRoleLogin());
    // The host in front of the path shows that the connection went to the server and not to an
    // embedded database.
    EXPECT_TRUE(dm->dbMainDataParams.database.startsWith(server->host + u'/'));

    ASSERT_EQ(login(TZQProgram::Finance, 1, QStringLiteral("Parool1x")), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    EXPECT_TRUE(dm->isAccountantRoleLogin());

    // The technical role is tried only in the warehouse program, so this login needs Warehouse
    // where the two before it used Finance.
    ASSERT_EQ(login(TZQProgram::Warehouse, 2, QStringLiteral("Parool2x")), LoginResult::Ok);
    EXPECT_TRUE(dm->isTechnicalRoleLogin());
    EXPECT_FALSE(dm->isAccountantRoleLogin());
    EXPECT_EQ(dm->Kasutaja().UserName, users[2]);
    // The same user in the finance program has no role that may read the row:
    // not a user of this program.
    EXPECT_EQ(login(TZQProgram::Finance, 2, QStringLiteral("Parool2x")), LoginResult::UnknownUser);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_FALSE(dm->isTechnicalRoleLogin());
}

} // namespace
