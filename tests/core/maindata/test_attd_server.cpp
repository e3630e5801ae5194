// The approval rules against the private test server: users who log in
// with their own passwords, as a client of any kind would.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/server_setup.h"

#include <QUuid>

using namespace zq::test;
using zq::util::EZQError;

namespace {

// A test gets a company database and an approver login of its own on the server. SetUp builds both
// and starts a round on document 20 with the approver as its one member, so the test body needs
// just connect to act as some user and refusalOf to try a statement.
class AttdServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        // Ten hex digits of a random UUID keep two runs on one server from meeting in the same
        // file or user name. They are upper case because Firebird stores an unquoted user name
        // that way, and the same string is later compared with KASUTAJA.
        const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        file = QStringLiteral("attd_%1.fdb").arg(tag);
        approver = QStringLiteral("MKA") + tag;
        company =
            createServerDatabase(*server, {QStringLiteral("company"), QStringLiteral("demo/company")}, file);
        execAsOwner(company, {QStringLiteral("CREATE USER %1 PASSWORD 'Kinnitaja1'").arg(approver)});
        // Set after CREATE USER has succeeded, so TearDown does not try to drop a user that was
        // not made.
        userMade = true;
        execAsOwner(company,
                    {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(approver),
                     QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2),
                     QStringLiteral("INSERT INTO MENETLUS_RING VALUES (5, 'Serveri ring')"),
                     QStringLiteral("INSERT INTO MENETLEJAD VALUES (5, :A, 1, 2, 5)"),
                     QStringLiteral(
                         "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (20, 'Arve')"),
                     QStringLiteral("EXECUTE PROCEDURE ATTD_ALUSTA_MENETLUS(20, 5)")},
                    {{QStringLiteral("A"), approver}});
    }
    // Runs after a skipped or failed SetUp too, hence the two checks. The user goes first because
    // dropping it needs the company connection, and an error there is swallowed so that the
    // database is still dropped.
    void TearDown() override {
        if (userMade)
            try {
                execAsOwner(company, {QStringLiteral("DROP USER %1").arg(approver)});
            } catch (...) {
            }
        if (company.isAttached())
            company.drop();
    }
    zq::db::Database connect(const QString& user, const QString& password) {
        zq::db::ConnectionParams p;
        p.database = server->connectionString(file);
        p.user = user;
        p.password = password;
        p.role = QStringLiteral("ACCOUNTANT");
        return zq::db::Database::attach(p);
    }
    // Returns an empty string when the statement ran and was committed, otherwise the error's
    // message. The commit is inside the try, so a refusal raised there counts too.
    static QString refusalOf(zq::db::Database& db, const QString& sql) {
        zq::db::Transaction tr(db);
        try {
            zq::db::Query(tr, sql).execute();
            tr.commit();
            return {};
        } catch (const EZQError& e) {
            return e.message();
        }
    }

    std::optional<TestServer> server;
    QString file, approver;
    zq::db::Database company;
    bool userMade = false;
};

// The other user holds the same role as the approver, so the refusals come from membership in the
// round and not from missing rights. Both ways in are tried: the procedure and a direct update of
// the mark.
TEST_F(AttdServerTest, OnlyTheMemberDecidesWhateverAnotherUserSends) {
    zq::db::Database other = connect(server->user2, server->password2);
    EXPECT_TRUE(refusalOf(other, QStringLiteral("EXECUTE PROCEDURE ATTD_OTSUSTA(20, 1, NULL)"))
                    .contains(QStringLiteral("ei ole selle manuse menetleja")));
    EXPECT_TRUE(refusalOf(other, QStringLiteral("UPDATE ATTD_DOKUMENT_TUTVU SET KINNITATUD = 1 WHERE "
                                                "ATTD_DOCUMENT_ID = 20 AND KASUTAJA = '%1'")
                                     .arg(approver))
                    .contains(QStringLiteral("ainult menetleja ise")));
    EXPECT_THROW(connect(approver, QStringLiteral("vale parool")), EZQError);

    zq::db::Database member = connect(approver, QStringLiteral("Kinnitaja1"));
    EXPECT_EQ(refusalOf(member, QStringLiteral("EXECUTE PROCEDURE ATTD_OTSUSTA(20, 1, 'Korras')")),
              QString());
    EXPECT_EQ(selectAsOwner(
                  company, QStringLiteral("SELECT KINNITATUD FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 20"))
                  .toInt(),
              1);
}

} // namespace
